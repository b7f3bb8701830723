// The layer window's Rename, Delete, Merge and Flatten, walked: each held to
// what it makes of the layers, and to the laws over the steps around it.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkLayerCommands : public walk::TWalker {};

// A name given to the layer drawn on is no step: Ctrl+Z after it takes back
// the stroke before, the name stays, and the file keeps it.
TEST_F(GestureWalkLayerCommands, ARenamedLayerKeepsItsNameThroughUndoAndTheFile) {
    for (const int depth : {24, 8})
        ExpectLawsHold("FreePen", depth, R"(
tool
drag 10,10 40,40
layer rename Z1
undo
redo
save
reopen
)");
}

// A layer deleted takes its strokes with it; the background's stroke
// before it is taken back and given again.
TEST_F(GestureWalkLayerCommands, ADeletedLayerLeavesTheOtherLayersSteps) {
    ExpectLawsHold("FreePen", 24, R"(
tool
layer 1
tool
drag 10,10 40,40
layer 2
tool
drag 20,50 60,60
layer delete
undo
redo
save
reopen
)");
}

} // namespace
