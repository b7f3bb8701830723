// The walker's gestures of the program's menus and the pen manager, replayed
// from their lines: each does in the program what its line says (Edit's
// Cut, Copy and Paste, the Image menu's commands, Rasterize, the pen kinds
// and sizes, a dialog accepted with "ok <n>" or rejected), and the laws hold
// over it.
#include "walk/WalkRunner.h"

#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"
#include "tools/pens/PenManagerForm.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecData.h"

namespace {

using namespace walk;

class GestureWalkCommands : public TWalker {
protected:
    // The lines replayed on the free pen's walk design, the laws held; fails naming the law broken.
    void Replayed(int depth, const QString& lines) { ExpectLawsHold("FreePen", depth, lines); }
    // The raster history's position after the lines.
    int StepsAfter(int depth, const QString& lines) {
        Replayed(depth, lines);
        return MainImageForm && MainImageForm->Undo ? MainImageForm->Undo->HistoryPosition() : -99;
    }
};

TEST_F(GestureWalkCommands, CommandLinesReadBackAsWritten) {
    for (const char* line : {"edit cut", "edit copy", "edit paste ok 12", "pen sbCrayon", "pen sbScratch 1",
                             "pen rzsePenSize 7", "image GrayScaleItem", "image ISolarizeItem ok 99", "rasterize",
                             "rasterize ok 4", "push sbOK 2 ok 31", "key Return ok 5", "set seSize 4 ok 8"}) {
        const std::optional<TGesture> g = ParseLine(QString::fromLatin1(line));
        ASSERT_TRUE(g) << line;
        EXPECT_EQ(ToLine(*g), QString::fromLatin1(line));
    }
    for (const char* wrong : {"edit", "edit move", "image", "pen", "rasterize ok 0", "key Return ok x", "edit cut ok"})
        EXPECT_FALSE(ParseLine(QString::fromLatin1(wrong))) << wrong;
}

// Cut takes a step and clears the selection's inside; Copy takes none; a
// paste of the copy takes a step as it floats, kept when a press places it,
// given up when the tool is taken up first; with no selection Cut clears the
// whole layer.
TEST_F(GestureWalkCommands, CutCopyAndPasteTakeTheirStepsAndHoldTheLaws) {
    const QString selected = "tool\nselect 10,10 40,30\n";
    const int start = StepsAfter(24, selected);
    EXPECT_EQ(StepsAfter(24, selected + "edit copy\n"), start) << "Copy took a step";
    EXPECT_EQ(StepsAfter(24, selected + "edit cut\n"), start + 1) << "Cut took no step of its own";
    const TDesignShot cut = TakeShot(*MainImageForm);
    const TLayerShot& layer = cut.layers.back();
    EXPECT_EQ(layer.image.At(20, 20), layer.image.At(12, 12)) << "the selection's inside is of one colour after Cut";
    const QString copied = selected + "edit copy\nunselect\nedit paste\n";
    EXPECT_EQ(StepsAfter(24, copied + "click 60,40\n"), start + 2) << "the paste placed took no step";
    EXPECT_EQ(StepsAfter(24, copied + "tool\n"), start + 1) << "the paste given up left its step";
    for (int depth : {8, 24})
        Replayed(depth, "tool\nedit cut\nundo\nredo\nedit paste\nclick 30,30\ntool\nundo\nredo\nsave\nreopen\n");
}

// The pen manager's kinds and sizes chosen as the lines say.
TEST_F(GestureWalkCommands, PenLinesChooseThePenManagersKindsAndSizes) {
    struct TPenCase {
        const char* line;
        int kind;
    };
    for (const TPenCase& c : {TPenCase{"pen sbCrayon", pkCrayon}, TPenCase{"pen sbAirBrush", pkAirBrush},
                              TPenCase{"pen sbWater", pkWater}, TPenCase{"pen sbMask", pkMask},
                              TPenCase{"pen sbScratch 1", pkKasuri}, TPenCase{"pen sbScratch 0", pkSubScratch}}) {
        Replayed(24, QStringLiteral("tool\npen sbNormal\n%1\ndrag 10,10 50,40\nundo\nredo\n").arg(QLatin1String(c.line)));
        ASSERT_NE(PenManagerForm, nullptr);
        EXPECT_EQ(PenManagerForm->PenKind(), c.kind) << c.line;
    }
    Replayed(24, "tool\npen rzsePenSize 7\ndrag 10,10 50,40\n");
    EXPECT_EQ(PenManagerForm->GetPenSize(), 7);
}

// An Image menu command takes one step when its dialog is accepted, none
// when it is rejected; Rasterize puts the objects into the pixels when its
// question is answered Yes, and leaves them, and the history, when it is
// cancelled.
TEST_F(GestureWalkCommands, ImageCommandsAndRasterizeStepOnlyWhenTheirDialogIsAccepted) {
    const int start = StepsAfter(24, "tool\n");
    EXPECT_EQ(StepsAfter(24, "tool\nimage ISolarizeItem\n"), start) << "Solarize rejected took a step";
    EXPECT_EQ(StepsAfter(24, "tool\nimage ISolarizeItem ok 7\nundo\nredo\n"), start + 1) << "Solarize accepted took no step";
    const int selected = StepsAfter(24, "tool\nselect 10,10 40,30\n");
    EXPECT_EQ(StepsAfter(24, "tool\nselect 10,10 40,30\nimage IEMosaicItem ok 3\nundo\nredo\n"), selected + 1);
    const std::size_t objects = TakeShot(*MainImageForm).objects.size();
    ASSERT_GT(objects, 0u) << "the walk's design has vector objects";
    StepsAfter(24, "tool\nrasterize\n");
    EXPECT_EQ(TakeShot(*MainImageForm).objects.size(), objects) << "Rasterize rejected took the objects";
    EXPECT_EQ(StepsAfter(24, "tool\nrasterize ok 3\n"), start + 1);
    EXPECT_TRUE(TakeShot(*MainImageForm).objects.empty()) << "Rasterize accepted left the objects";
}

// The Image menu's filters with a selection: each changes the inside of the
// selection alone (the walk holds every pixel outside it), and something
// there, over strokes that cross the selection's edge. The walks seldom
// reach the Image menu (a few times in thousands of gestures).
TEST_F(GestureWalkCommands, ImageFiltersWithASelectionChangeItsInsideAlone) {
    const QString drawn = "tool\ndrag 5,5 90,60\ndrag 90,5 5,60\ndrag 5,35 90,35\nselect 20,15 60,45\n";
    Replayed(24, drawn);
    ASSERT_NE(MainImageForm, nullptr);
    const TDesignShot before = TakeShot(*MainImageForm);
    // Posterize, Edge Enhance and Gray Scale leave the strokes' plain colours as they are.
    struct TFilter {
        const char* line;
        bool changes;
    };
    for (const TFilter& f : {TFilter{"IIntensityDetectItem ok 5", true}, TFilter{"ISolarizeItem ok 5", true},
                             TFilter{"IEPosterizeItem ok 5", false}, TFilter{"IEMosaicItem ok 5", true},
                             TFilter{"IEAverageItem ok 5", true}, TFilter{"IEMedianItem ok 5", true},
                             TFilter{"IESharpenItem ok 5", true}, TFilter{"IEAddNoiseItem ok 4", true},
                             TFilter{"IEEmbossItem ok 5", true}, TFilter{"IEEdgeEnhanceItem ok 5", false},
                             TFilter{"ISGradientItem ok 5", true}, TFilter{"ISLaplacianItem ok 5", true},
                             TFilter{"ISSobelItem ok 5", true}, TFilter{"ISPrewittItem ok 5", true},
                             TFilter{"ISShiftandDifferenceItem ok 5", true}, TFilter{"ISLineSegmentItem ok 5", true},
                             TFilter{"GrayScaleItem", false}}) {
        Replayed(24, drawn + QStringLiteral("image %1\nundo\nredo\n").arg(QLatin1String(f.line)));
        ASSERT_NE(MainImageForm, nullptr);
        const QRect changed = ChangedBounds(before, TakeShot(*MainImageForm));
        if (f.changes) {
            EXPECT_FALSE(changed.isEmpty()) << f.line << " changed nothing inside the selection";
        }
        EXPECT_TRUE(changed.isEmpty() || before.selection.boundingRect().contains(changed))
            << f.line << " changed pixels outside the selection";
    }
}

} // namespace
