// File > Rasterize Vector Objects answered Yes, walked: the pixels' step and
// the objects' removal are one action over both histories, which one Ctrl+Z
// takes back and one Ctrl+Y gives again whole, from whichever history the
// tool's Ctrl+Z reaches; with anti-aliasing on a design of several layers the
// flatten goes with it, and its undo brings the layers back as they stood.
#include "walk/WalkRunner.h"

#include "image/window/MainImageForm.h"

namespace {

using namespace walk;

class GestureWalkRasterize : public TWalker {
protected:
    int LayersNow() const { return MainImageForm ? MainImageForm->LayerCount() : -1; }
};

// "ok 4" answers No (without anti-aliasing), "ok 3" Yes (with it, which
// flattens the free pen's two layers). Ctrl+Z reaches the raster history
// with the tool ended, the vector history with the vector line current.
TEST_F(GestureWalkRasterize, OneUndoTakesBackTheWholeRasterize) {
    ExpectEachHolds({
        {"FreePen", 24, "tool\nrasterize ok 4\nundo\nredo\nundo\nsave\nreopen\n"},
        {"FreePen", 8, "tool\nrasterize ok 4\nundo\nredo\nsave\nreopen\n"},
        {"FreePen", 24, "tool\nrasterize ok 3\nundo\nredo\nundo\nredo\nsave\nreopen\n"},
        {"FreePen", 8, "tool\nlayer 2 hidden\nrasterize ok 3\nundo\nredo\nundo\n"},
        {"FreePen", 24, "tool\nlayer 1\nrasterize ok 3\nundo\nclick 20,20\nundo\nredo\nredo\n"},
        {"VectorLine", 24, "tool\nrasterize ok 4\ntool\nundo\nend\nundo\nredo\n"},
        {"VectorLine", 8, "tool\nrasterize ok 3\ntool\nundo\nredo\nend\nundo\nredo\n"},
    });
}

// A line drawn after the rasterize stands above its step in the vector
// history: the raster history's Ctrl+Z gives the pixels back and leaves the
// line, and the vector history's Ctrl+Z takes the line back, then the
// objects' removal, each history its own.
TEST_F(GestureWalkRasterize, AStepAboveTheRasterizeInOneHistoryPartsItsSteps) {
    ExpectEachHolds({
        {"VectorLine", 24, "tool\nrasterize ok 4\ntool\nclick 10,10\nclick 50,40\nclick 60,20\nkey Return\nend\nundo\ntool\nundo\nundo\nredo\n"},
        {"VectorLine", 8, "tool\nrasterize ok 3\ntool\nclick 10,10\nclick 50,40\nclick 60,20\nkey Return\nundo\nundo\nend\nundo\nredo\n"},
    });
}

// The selection the rasterize lets go comes back with its undo.
TEST_F(GestureWalkRasterize, ItsUndoGivesTheSelectionBack) {
    ExpectEachHolds({
        {"Draw", 8, "tool\nselect 71,24 91,36\nselect 51,58 66,70\nrasterize ok 826600\nundo\nredo\n"},
        {"FreePen", 24, "tool\nselect 10,10 40,30\nrasterize ok 3\nundo\nredo\nundo\n"},
    });
}

// Rasterized and flattened, the design is one layer without objects, which
// a picture holds whole: Save As writes it without asking.
TEST_F(GestureWalkRasterize, APictureHoldsTheFlattenedDesignWhole) {
    ExpectLawsHold("VectorEllipse", 8, "tool\nrasterize ok 365889\npress 3,64\nsaveas ras\nclick 20,20\nsave\nreopen\n");
}

// The vector undo window's Redo after the raster history's Ctrl+Z took back
// a selection above the rasterize.
TEST_F(GestureWalkRasterize, TheVectorUndoWindowKeepsTheRasterizeWhole) {
    ExpectLawsHold("VectorUndoRedo", 8, "tool\nrasterize ok 298551\ntool\nselect 54,37 79,43\nundo\npush btRedo\nend\nundo\nundo\n");
    // Its Undo over the rasterize takes the pixels' step with the objects'.
    ExpectLawsHold("VectorUndoRedo", 8, "tool\nrasterize ok 421348\ntool\npush btUndo\npush btRedo\nend\nundo\n");
    ExpectLawsHold("VectorUndoRedo", 8, "tool\nrasterize ok 421348\ntool\npush btUndo\nend\nredo\nundo\n");
}

// The flatten's undo gives the layers back, and its redo takes them again.
TEST_F(GestureWalkRasterize, TheFlattenGoesWithTheRasterizeStep) {
    ExpectLawsHold("FreePen", 24, "tool\nrasterize ok 3\n");
    EXPECT_EQ(LayersNow(), 1);
    ExpectLawsHold("FreePen", 24, "tool\nrasterize ok 3\nundo\n");
    EXPECT_EQ(LayersNow(), 2);
    ExpectLawsHold("FreePen", 24, "tool\nrasterize ok 3\nundo\nredo\n");
    EXPECT_EQ(LayersNow(), 1);
}

// The flatten shows a hidden bottom layer to take the others in; its undo
// hides it again, as the designer left it.
TEST_F(GestureWalkRasterize, ItsUndoHidesAHiddenBottomLayerAgain) {
    ExpectEachHolds({
        {"FreePen", 24, "tool\nlayer 1 hidden\nrasterize ok 3\nundo\n"},
        {"FreePen", 8, "tool\nlayer 1 hidden\nrasterize ok 3\nundo\nredo\nundo\n"},
    });
}

} // namespace
