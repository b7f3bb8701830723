// A step tied to another (Rasterize Vector Objects, whose pixels and whose
// objects' removal are one action over both histories; the layer window's
// Merge and Flatten, whose undo puts the layers they took back) standing
// undone while the layer list changes under it: a layer added, two rows
// exchanged, one hidden, merged or deleted. Its redo and undo give back the
// designs the designer saw, the layers it took where they stand, and a
// deletion that leaves the action unable to come again takes both of its
// steps, so that neither history gives half of it.
#include "walk/WalkRunner.h"
#include "walk/WalkSnapshot.h"

#include "image/window/MainImageForm.h"

namespace {

using namespace walk;

class GestureWalkRasterizeLayers : public TWalker {
protected:
    struct TLayerWalk {
        const char* what;
        const char* tool;
        const char* lines;
    };
    // Each walk on an indexed and a full-colour design.
    void ExpectEachHoldsAtBothDepths(std::initializer_list<TLayerWalk> walks) {
        for (const TLayerWalk& w : walks)
            for (const int depth : {8, 24}) {
                SCOPED_TRACE(QStringLiteral("%1, %2 bits").arg(w.what).arg(depth).toStdString());
                ExpectLawsHold(w.tool, depth, w.lines);
            }
    }
    // The walk holds, and its last line, a Ctrl+Y, leaves the design as the
    // walk before it left it: the pixels, the layers and the objects.
    void ExpectTheLastRedoGivesNothing(const TLayerWalk& w, int depth, QSize size = kSmallDesign) {
        SCOPED_TRACE(QStringLiteral("%1, %2 bits").arg(w.what).arg(depth).toStdString());
        const QString lines = QString::fromUtf8(w.lines);
        ASSERT_TRUE(lines.endsWith(QStringLiteral("redo\n")));
        ExpectLawsHold(w.tool, depth, lines.chopped(int(qstrlen("redo\n"))), size);
        ASSERT_NE(MainImageForm, nullptr);
        const TDesignShot before = TakeShot(*MainImageForm);
        ExpectLawsHold(w.tool, depth, lines, size);
        ASSERT_NE(MainImageForm, nullptr);
        EXPECT_EQ(Differences(before, TakeShot(*MainImageForm), kEverything).toStdString(), std::string());
    }
};

// The rasterize's flatten taken back, a layer added and exchanged with the
// one the flatten had taken, then Ctrl+Y and Ctrl+Z: the undo put the layer
// back right above the background, where it no longer stood, so the layer
// added and it changed places.
TEST_F(GestureWalkRasterizeLayers, TheFlattensUndoPutsTheLayersBackWhereTheyStood) {
    ExpectLawsHold("VectorFreeDraw", 8, R"(
tool
rasterize ok 611765
tool
undo
layer new
layer 2 swap 3
tool
redo
undo
)");
}

// The rasterize's flatten taken back and the layer it took deleted: Ctrl+Y
// flattened again, the deleted layer's pixels back in the background, and
// took the objects with it; the deletion takes the whole action now.
TEST_F(GestureWalkRasterizeLayers, DeletingALayerTheFlattenTookTakesTheRasterize) {
    ExpectTheLastRedoGivesNothing({"the large design's flatten, its layer deleted", "Undo",
                                   "tool\nrasterize ok 504735\nundo\nlayer delete\nredo\n"},
                                  8, kLargeDesign);
}

// "ok 3" rasterizes with anti-aliasing, which flattens the free pen's two
// layers; "ok 4" without, into the layer drawn on.
TEST_F(GestureWalkRasterizeLayers, EveryLayerCommandOverAStepStandingUndone) {
    ExpectEachHoldsAtBothDepths({
        {"flatten, a row added and exchanged", "FreePen",
         "tool\nrasterize ok 3\nundo\nlayer new\nlayer 2 swap 3\nredo\nundo\nredo\n"},
        {"flatten, its layer exchanged back and forth between redo and undo", "FreePen",
         "tool\nlayer new\nrasterize ok 3\nundo\nlayer 2 swap 3\nredo\nlayer new\nundo\nlayer 3 swap 4\nredo\nundo\n"},
        {"into a layer exchanged", "FreePen",
         "tool\nlayer 2\nrasterize ok 4\nundo\nlayer new\nlayer 2 swap 3\nredo\nundo\nredo\n"},
        {"flatten, its layer deleted", "FreePen", "tool\nrasterize ok 3\nundo\nlayer delete\nredo\nundo\n"},
        {"flatten, a layer added after it deleted", "FreePen",
         "tool\nrasterize ok 3\nundo\nlayer new\nlayer delete\nredo\nundo\nredo\n"},
        {"into a layer deleted while it stands", "FreePen", "tool\nlayer 2\nrasterize ok 4\nlayer delete\nundo\nredo\n"},
        {"flatten, a layer added over it deleted", "FreePen",
         "tool\nrasterize ok 3\nlayer new\nlayer delete\nundo\nredo\n"},
        {"flatten, a layer hidden", "FreePen", "tool\nrasterize ok 3\nundo\nlayer 2 hidden\nredo\nundo\n"},
        {"flatten, the layers merged over it", "FreePen", "tool\nrasterize ok 3\nundo\nlayer merge\nundo\nredo\nredo\n"},
        {"a layer added over the flatten", "FreePen", "tool\nrasterize ok 3\nlayer new\nundo\nredo\nundo\n"},
        {"the layer window's flatten, a row added and exchanged", "FreePen",
         "tool\nlayer new\nlayer flatten\nundo\nlayer new\nlayer 2 swap 4\nredo\nundo\nredo\n"},
        {"the layer window's merge, a row added and exchanged", "FreePen",
         "tool\nlayer merge\nundo\nlayer new\nlayer 2 swap 3\nredo\nundo\nredo\n"},
        {"the vector line's rasterize, a row added and exchanged", "VectorLine",
         "tool\nrasterize ok 3\ntool\nundo\nlayer new\nlayer 2 swap 3\ntool\nredo\nundo\n"},
    });
}

// The walk starts its laws again after a deletion, so it cannot tell what a
// Ctrl+Y gives then: each of these gave back half an action or a deleted
// layer's pixels.
TEST_F(GestureWalkRasterizeLayers, NoHalfOfAnActionComesBackAfterADeletion) {
    const TLayerWalk walks[] = {
        // The objects' removal came again without the pixels that went with the layer.
        {"into a layer deleted while it stands undone", "FreePen",
         "tool\nlayer 2\nrasterize ok 4\nundo\nlayer delete\nredo\n"},
        {"flatten, its layer deleted", "FreePen", "tool\nrasterize ok 3\nundo\nlayer delete\nredo\n"},
        // The objects' removal came again alone after a step was made over the rasterize.
        {"flatten, the layers merged over it", "FreePen", "tool\nrasterize ok 3\nundo\nlayer merge\nundo\nredo\nredo\n"},
        // The flatten or merge came again with the deleted layer's pixels in the layer it went into.
        {"the layer window's flatten, a layer it took deleted", "FreePen",
         "tool\nlayer flatten\nundo\nlayer delete\nredo\n"},
        {"the layer window's merge, a layer it took deleted", "FreePen",
         "tool\nlayer new\nlayer merge\nundo\nlayer 3\nlayer delete\nredo\n"},
    };
    for (const TLayerWalk& w : walks)
        for (const int depth : {8, 24}) ExpectTheLastRedoGivesNothing(w, depth);
}

} // namespace
