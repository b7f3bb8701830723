// The layer drawn on, held by the laws: a row of the layer window clicked
// makes its layer current, and Ctrl+Z and Ctrl+Y over a step make the layer
// it was made on current again.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkCurrentLayer : public walk::TWalker {};

// Strokes on both layers taken back and given again: each Ctrl+Z and Ctrl+Y
// shows its stroke on the layer it was drawn on, that layer current.
TEST_F(GestureWalkCurrentLayer, UndoAndRedoMakeTheLayerOfTheirStepCurrent) {
    for (const int depth : {24, 8})
        ExpectLawsHold("FreePen", depth, R"(
tool
drag 10,10 40,40
layer 1
tool
drag 20,50 60,60
undo
undo
layer 1
redo
redo
)");
}

// A row clicked after Ctrl+Y: the key's Ctrl is up again by then, so the
// press makes the row's layer current (it took a Ctrl-press once, which
// picks the layer's pixels as a selection instead).
TEST_F(GestureWalkCurrentLayer, ARowClickedAfterARedoMakesItsLayerCurrent) {
    ExpectLawsHold("VectorCircle", 8, R"(
tool
layer 1
redo
layer 2
)");
}

} // namespace
