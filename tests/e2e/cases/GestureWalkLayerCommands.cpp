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

// Merge and Flatten are one step each, which Ctrl+Z takes back whole: the
// layers merged come back where they stood (a hidden one between them too),
// and Ctrl+Y takes the same ones again. They took the layers for good once,
// Ctrl+Z giving back the lowest layer's pixels alone.
TEST_F(GestureWalkLayerCommands, MergeAndFlattenAreTakenBackWhole) {
    for (const char* command : {"merge", "flatten"})
        for (const int depth : {24, 8})
            ExpectLawsHold("FreePen", depth, QStringLiteral(R"(
tool
drag 10,10 40,40
layer new
drag 20,50 60,60
layer new
layer 3 hidden
layer %1
undo
redo
undo
layer 2 swap 4
redo
undo
save
reopen
)").arg(command));
}

} // namespace
