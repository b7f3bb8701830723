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

// The background hidden and the layer above it deleted: the design of one
// layer shows it, as its file does (the file kept no hidden only layer, so
// the design opened again was shown where the one saved was hidden).
TEST_F(GestureWalkLayerCommands, TheOnlyLayerADeleteLeavesIsShown) {
    ExpectLawsHold("ColorChange", 8, R"(
tool
layer 1 hidden
layer delete
saveas tex
reopen
)", walk::kLargeDesign);
}

// Merge onto a layer above the background (hidden): the upper layer's
// pixels go onto it through the upper layer's mask, and the two masks make
// one, so that what either layer held is the merged layer's. The walk
// composes the merged layer itself.
TEST_F(GestureWalkLayerCommands, MergeOntoALayerKeepsWhatEitherMaskHeld) {
    for (const int depth : {24, 8})
        ExpectLawsHold("FreePen", depth, R"(
tool
layer 2
drag 10,10 40,40
layer new
drag 20,50 60,60
layer 1 hidden
layer merge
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

// Showing or hiding a layer is no step: a layer hidden after a merge stays
// hidden when Ctrl+Z puts the merged layers back, and one hidden after that
// Ctrl+Z stays hidden when Ctrl+Y merges again, unless the merge leaves it
// the only layer, which the layer window cannot hide (a flatten): then it is
// shown, and hidden again by the next Ctrl+Z. Ctrl+Z showed the layer merged
// into as it was at the merge, Ctrl+Y showed it always.
TEST_F(GestureWalkLayerCommands, ALayerHiddenAfterAMergeStaysHiddenThroughUndoAndRedo) {
    for (const char* lines : {R"(
tool
layer 1 hidden
layer merge
layer 2 hidden
undo
)",
                              R"(
tool
layer 1 hidden
layer merge
undo
layer 2 hidden
redo
)",
                              R"(
tool
layer flatten
undo
layer 1 hidden
redo
undo
)"})
        ExpectLawsHold("Fill", 8, QString::fromLatin1(lines));
}

// The rows a layer shown, exchanged or renamed after a merge names are its
// layers, which stand elsewhere in the design before the merge: a layer
// hidden between the merged ones shown or renamed, or two rows exchanged,
// the undo puts the merged layers back among them, and the layers keep what
// was done to them.
TEST_F(GestureWalkLayerCommands, LayersShownExchangedOrRenamedAfterAMergeKeepItThroughItsUndo) {
    for (const char* lines : {R"(
tool
layer new
layer new
layer 3 hidden
layer merge
layer 2 shown
undo
redo
undo
)",
                              R"(
tool
layer new
layer new
layer 2 hidden
layer 4 hidden
layer merge
layer 2 swap 3
undo
redo
undo
)",
                              R"(
tool
layer new
layer new
layer 3 hidden
layer merge
layer 2
layer rename Q1
undo
redo
undo
)"})
        ExpectLawsHold("Fill", 8, QString::fromLatin1(lines));
}

} // namespace
