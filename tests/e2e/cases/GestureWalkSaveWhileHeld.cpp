// Walks whose Ctrl+S came while a right-button drag's pop-up menu stood: the
// walk closes the menu as the save runs, and the save took that close for
// the Cancel of a window's close box, stopped and left the design marked as
// changed. Shrunk to their gesture lines and replayed.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkSaveWhileHeld : public walk::TWalker {};

TEST_F(GestureWalkSaveWhileHeld, DrawAfterARightDrag) {
    ExpectLawsHold("Draw", 24, R"(
tool
dblclick 55,51
drag 54,59 69,63 right
save
)");
}

TEST_F(GestureWalkSaveWhileHeld, UndoToolOverAHiddenLayer) {
    ExpectLawsHold("Undo", 24, R"(
tool
layer 1 hidden
drag 65,32 40,27 right
save
)");
}

TEST_F(GestureWalkSaveWhileHeld, ImageAssembleAfterACornerDragged) {
    ExpectLawsHold("ImageAssemble", 8, R"(
tool
drag 133,245 58,406 right
canvas corner 544,320 clear
save
)", walk::kLargeDesign);
}

TEST_F(GestureWalkSaveWhileHeld, ReflectionAfterACancelledMirror) {
    ExpectLawsHold("Reflection", 8, R"(
tool
edit copy
key Escape
tool
key Return
tool
colour 8
push rzCancel ok 434813
tool
drag 10,473 40,431 429,446 393,161 right
click 446,512
save
)", walk::kLargeDesign);
}

}  // namespace
