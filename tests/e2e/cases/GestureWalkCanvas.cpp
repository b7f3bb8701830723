// Resize Canvas, Enlarge Canvas and the design's corner set by its hot key,
// walked with both answers to the question that comes before the history
// goes: Cancel keeps the canvas and every step, OK changes the size and
// starts the history again; save and reopen keep the new canvas. The size
// the canvas has changes nothing.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkCanvas : public walk::TWalker {};

// Cancel keeps the strokes' steps: two Ctrl+Z take them back, two Ctrl+Y
// give them again, and the canvas keeps its size.
TEST_F(GestureWalkCanvas, CancelKeepsTheCanvasAndEveryStep) {
    for (const char* command : {"resize", "enlarge", "corner"})
        ExpectLawsHold("FreePen", 24, QStringLiteral(R"(
tool
drag 10,10 40,40
drag 20,50 60,60
canvas %1 50,40 keep
undo
undo
redo
redo
save
reopen
)").arg(command));
}

// OK changes the canvas as asked and the history starts again from it;
// the strokes after it are taken back to it, and the file keeps its size.
TEST_F(GestureWalkCanvas, OkChangesTheCanvasAndStartsTheHistoryAgain) {
    for (const int depth : {24, 8})
        for (const char* command : {"resize 90,70", "enlarge 90,70", "enlarge 40,30", "corner 50,40"})
            ExpectLawsHold("FreePen", depth, QStringLiteral(R"(
tool
drag 10,10 40,40
undo
drag 20,50 60,60
canvas %1 clear
tool
drag 5,5 30,20
undo
redo
save
reopen
)").arg(command));
}

// Resized or enlarged to the size it has (OK or Enter with the sizes
// untouched, or the corner where it stands), the canvas changes in nothing:
// nothing is asked, the strokes' steps stay for Ctrl+Z and Ctrl+Y. It asked
// before the history went, and took the size for a new one.
TEST_F(GestureWalkCanvas, TheCanvasOwnSizeChangesNothing) {
    for (const char* command : {"resize", "enlarge"})
        ExpectLawsHold("FreePen", 24, QStringLiteral(R"(
tool
drag 10,10 40,40
canvas %1 96,72 clear
undo
redo
)").arg(command));
    for (const char* command : {"resize", "enlarge", "corner"})
        ExpectLawsHold("FreePen", 8, QStringLiteral(R"(
tool
canvas enlarge 50,40 clear
tool
drag 20,20 45,35
canvas %1 50,40 clear
undo
redo
save
reopen
)").arg(command));
}

// Resize Canvas at the design's own size with no step to lose: the walk
// wanted the resize's own step, which the program rightly does not take.
TEST_F(GestureWalkCanvas, TheDesignsOwnSizeResizedTakesNoStep) {
    ExpectLawsHold("VectorDirectSelect", 24, R"(
tool
canvas resize 96,72 clear
)");
}

// The resize's own step, the history's one after it, holds the resized
// design: Ctrl+Z over it leaves the design as it is, Ctrl+Y too.
TEST_F(GestureWalkCanvas, TheResizesOwnStepHoldsTheResizedDesign) {
    for (const int depth : {24, 8})
        ExpectLawsHold("FreePen", depth, R"(
tool
drag 10,10 40,40
canvas resize 90,70 clear
undo
redo
undo
tool
drag 5,5 30,20
undo
save
reopen
)");
}

// With the automatic repeat view open the corner's click is refused with a
// word: the canvas keeps its size and the view's steps stay, Ctrl+Z and
// Ctrl+Y over them as before (on the design of several tiles, where the
// daily walks met it).
TEST_F(GestureWalkCanvas, TheCornerIsRefusedInTheRepeatView) {
    ExpectLawsHold("AutoRepeat", 8, R"(
select 188,458 403,514
tool
canvas corner 325,518 clear
undo
redo
canvas corner 90,60 keep
)", walk::kLargeDesign);
}

// While the mirror drawing is on the canvas keeps its size: its axis and
// area stand on it, and its Cancel gives back the design it began on (a
// canvas resized under it was cleared, then given the old pixels back
// without a step). The canvas commands are not offered, the corner's click
// is refused with a word; Cancel and Ctrl+Z then hold (on the design of
// several tiles, where a daily walk met it).
TEST_F(GestureWalkCanvas, TheCanvasKeepsItsSizeWhileTheMirrorDrawingIsOn) {
    ExpectLawsHold("Reflection", 8, R"(
tool
click 513,333
drag 138,202 541,156
key Return
canvas resize 541,575 clear
canvas corner 300,200 clear
tool
push rzCancel ok 732865
undo
)", walk::kLargeDesign);
}

} // namespace
