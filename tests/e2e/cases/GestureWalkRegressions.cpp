// Walks the gesture walker found breaking a law, shrunk to their gesture
// lines and replayed: each failed on the program before its mending.
#include "walk/WalkRunner.h"
#include "walk/WalkSnapshot.h"

#include "image/window/MainImageForm.h"

#include <QDir>
#include <utility>

namespace {

class GestureWalkRegression : public walk::TWalker {};

// Rasterize Vector Objects with its question cancelled: it let the
// selection go and left an undo step behind before it asked; it asks first
// now, and a No or Cancel changes nothing.
TEST_F(GestureWalkRegression, RasterizeCancelledLeavesTheSelectionAndNoStep) {
    ExpectEachHolds({{"FreePen", 24, "tool\nrasterize\n"},
                     {"FreePen", 8, "tool\nselect 10,10 40,30\nrasterize\n"}});
}

// The mask pen chosen while a tool that leaves its presses to the pen is
// current (the image assembly before its work area): the press painted the
// layer's pixels with the pen the free pen had before, while its step saved
// the image mask, so Ctrl+Z left the pixels painted. The pen now paints where
// its kind's step saves, whichever tool is current.
TEST_F(GestureWalkRegression, TheMaskPenUnderAnotherToolPaintsTheMaskItsStepSaves) {
    for (const int depth : {24, 8})
        ExpectLawsHold("ImageAssemble", depth, R"(
tool
layer 1
tool
pen sbMask
click 400,9
undo
)", walk::kLargeDesign);
}

// Move and copy in Copy mode: a press that becomes a drag carries the copy
// and places it where the button comes up; the press placed it over its
// source, which a copy must never touch.
TEST_F(GestureWalkRegression, ACopyDraggedOffItsSourceLeavesTheSource) {
    ExpectLawsHold("MoveCopy", 24, R"(
select 31,44 56,64
drag 24,3 78,34
)");
    ExpectLawsHold("MoveCopy", 8, R"(
select 40,28 68,50
press 19,56
release 29,19
)");
}

// Move and copy in Move mode: Enter pressed while the button is down places
// the moved part where the pointer is, and the release places it again from
// there, one step each. The walker saw both steps come at the release and
// took the selection of the last for the first's, so Ctrl+Y over the first
// was held to the second's selection; each step now leaves its own.
TEST_F(GestureWalkRegression, TwoMovesPlacedWithinOnePressRedoOneAtATime) {
    ExpectLawsHold("MoveCopy", 8, R"(
select 75,45 85,62
tool
set rzrbMove on
press 52,34
key Return
release 85,24
drag 41,9 3,57 shift alt
undo
undo
undo
redo
redo
redo
)");
}

// Two moves in Move mode, one after the other: each takes the selection to
// where its piece was placed, the second from where the first left it (a
// second move that left the selection at the first place kept its size).
TEST_F(GestureWalkRegression, EachMoveTakesTheSelectionToWhereItsPieceWasPlaced) {
    for (const char* second : {"click 60,50", "drag 30,20 62,48"})
        ExpectLawsHold("MoveCopy", 24, QStringLiteral(R"(
select 20,15 36,27
tool
set rzrbMove on
click 40,20
%1
undo
redo
)").arg(second));
}

// A move on a canvas Enlarge Canvas cut narrower than the design it began
// on: the piece placed against the new right edge is cut by it, and the
// walk held it to the edges of the canvas it started on.
TEST_F(GestureWalkRegression, AMoveIsHeldToTheEdgesOfTheCanvasAsItNowStands) {
    ExpectLawsHold("MoveCopy", 8, R"(
select 348,335 573,415
tool
set rzrbMove on
select 134,443 447,467
canvas enlarge 419,780 clear
tool
click 307,340
)", walk::kLargeDesign);
}

// The work area's Whole with a rectangle half made (its first corner
// pressed) gives the rectangle up: leaving the tool (Ctrl+Y ends it) dropped
// the whole selection with the rectangle.
TEST_F(GestureWalkRegression, WholeGivesUpTheRectangleHalfMade) {
    ExpectLawsHold("WorkArea", 8, R"(
tool
drag 52,24 58,56
push rzmtbtFull
redo
)");
}

// The vector object edit's anti-alias box changes the selected objects in one undo step.
TEST_F(GestureWalkRegression, AntiAliasOfTheSelectedObjectsIsOneStep) {
    ExpectLawsHold("VectorObjectEdit", 8, R"(
tool
drag 69,48 19,4
set cbObjAntialiasing2 off
undo
redo
)");
}

// "First point" closes only a path being drawn: with none it closed the
// last object of the layer, with no undo step.
TEST_F(GestureWalkRegression, FirstPointWithNoPathBeingDrawnChangesNothing) {
    ExpectLawsHold("VectorRectangle", 8, R"(
tool
push btFirstPoint
)");
}

// "First point" after Shift continued a path under the last one (its end at
// 90,17) closed the last path of the list, which no step had saved.
TEST_F(GestureWalkRegression, FirstPointClosesThePathContinuedNotTheLast) {
    ExpectLawsHold("VectorLine", 24, R"(
tool
drag 42,71 4,22
click 46,65
save
reopen
drag 90,17 60,36 shift
drag 63,32 65,52 ctrl alt
push btFirstPoint
)");
}


// After processing's Rearrange: Ctrl+Z gives back the palette's count of
// used colours with its colours (the count grew before the step was taken).
TEST_F(GestureWalkRegression, RearrangeIsUndoneWithThePalettesCount) {
    ExpectLawsHold("AfterProcessing", 8, R"(
tool
push rzbitbtnRearrange
undo
redo
)");
}

// Grouping by the user's colours on a layered design: the palette
// rearranged after it renumbers every layer, and Ctrl+Z gives every layer back.
TEST_F(GestureWalkRegression, GroupingALayeredDesignIsUndoneOnEveryLayer) {
    ExpectLawsHold("Grouping", 8, R"(
tool
key Return
undo
redo
)");
}

// The undo key comes up in the box a tool taken up again after the undo
// puts the focus in (separation's overlap box): the next Ctrl+Y acts.
TEST_F(GestureWalkRegression, TheKeyAfterAnUndoActsWhereverTheFocusWent) {
    ExpectLawsHold("Separate", 8, R"(
tool
key Return
undo
redo
)");
}

// A user types into a tool window's number box after clicking into it, which
// makes its window active. The print dialog closed left no window active, and
// the walker typed the overlap's Ctrl+A into the box as it was: the work-area
// hot key took it and selected the whole design, a step of its own before the
// run's. The walker makes the box's window active first, as the click does.
TEST_F(GestureWalkRegression, ANumberTypedAfterTheSeparationPrintDialogIsTheBoxs) {
    ExpectLawsHold("Separate", 8, R"(
tool
push sbPrint
set spEditOverlap 2
undo
redo
undo
)");
}

// The reproportion tool applies its rectangle with the Ctrl key alone: the
// Ctrl of Ctrl+Z applied it, and the Z took that back instead of the step before.
TEST_F(GestureWalkRegression, TheCtrlOfCtrlZAppliesNoReproportion) {
    ExpectLawsHold("Reproportion", 8, R"(
select 1,58 21,71
tool
undo
redo
)");
}

// A copy pasted floats until a press places it; Ctrl+Z then gives back the
// layer and its mask as they were before the paste.
TEST_F(GestureWalkRegression, APlacedPasteIsUndoneWhole) {
    ExpectLawsHold("FloatingMerge", 24, R"(
select 10,10 40,34
key C ctrl
unselect
select 10,10 40,34
unselect
tool
drag 42,32 23,54
undo
)");
}

// Ctrl+Z with the automatic repeat or the jacquard current takes back the
// step their start recorded (the repeat view, the weave's design): taken up
// again after the undo, the tool recorded that step anew, so Ctrl+Z did nothing.
TEST_F(GestureWalkRegression, CtrlZTakesBackTheStepAToolsStartRecorded) {
    ExpectLawsHold("AutoRepeat", 8, R"(
select 62,40 74,46
tool
undo
)");
    ExpectLawsHold("Jacquard", 8, R"(
tool
undo
)");
}

// The dot box changed with a rectangle half made starts the rectangle again:
// it was finished from a first corner kept for the other style (the
// design's corner when none was), drawing where nobody pressed.
TEST_F(GestureWalkRegression, ADottedRectangleStaysOnItsSides) {
    ExpectLawsHold("Draw", 8, R"(
tool
push sbRect 0
drag 60,10 37,2 13,45
set rzcbDot on
drag 13,58 36,35
)");
}

// Draw: an outline press that traces nothing (the last click) drops its
// step, but the layer's and the mask's tile steps it had opened stayed, so
// Ctrl+Z stepped over them and left the outline before it in the layer mask.
TEST_F(GestureWalkRegression, AnOutlineIsUndoneWithTheMask) {
    ExpectLawsHold("Draw", 8, R"(
tool
click 14,65 ctrl alt
dblclick 76,60
set sbOut on
drag 60,27 54,29 ctrl alt
click 3,49
drag 18,12 86,3
click 21,0
undo
)");
}

// The style tool opens its step with the first style it puts down: its
// start and Fix each recorded an empty step, and the style taken up again
// after Ctrl+Z recorded its start anew, so Ctrl+Z after Fix took nothing back.
TEST_F(GestureWalkRegression, FixWithNoStyleDrawnLeavesTheHistoryAsItWas) {
    ExpectLawsHold("Style", 24, R"(
tool
push rztbFixStyle
undo
)");
}

// A paste given up (Ctrl+Y ends it with nothing to redo) takes back the
// step its start recorded, with the colours it appended: the palette went
// back without a step, and the empty step left took the next Ctrl+Z.
TEST_F(GestureWalkRegression, APasteGivenUpLeavesNoStep) {
    ExpectLawsHold("FloatingMerge", 8, R"(
select 10,10 40,34
key C ctrl
unselect
tool
redo
)");
}

// Ctrl+Z with the colourway combination taken up again ends it without
// writing its colourway: it asked, wrote the colourway and took it straight
// back, so the colourway written by Esc before stayed.
TEST_F(GestureWalkRegression, CtrlZEndsTheColourwayCombinationWithoutWriting) {
    ExpectLawsHold("Colourway", 8, R"(
tool
key Escape
tool
undo
)");
}

// Ctrl+Z at the start of the mirror drawing goes no further, and says so:
// it did nothing without a word.
TEST_F(GestureWalkRegression, CtrlZAtTheMirrorDrawingsStartSaysWhyItStops) {
    ExpectLawsHold("Reflection", 24, R"(
tool
drag 67,65 48,0
push rzRun
undo
)");
}

// Cancel of the mirror drawing takes back the steps drawn in the mirror
// with the source it puts back: they stayed in the history, and Ctrl+Z
// after Cancel wrote the mirror's strokes again.
TEST_F(GestureWalkRegression, CancelOfTheMirrorDrawingTakesBackItsSteps) {
    ExpectLawsHold("Reflection", 24, R"(
tool
push rzRun
tool
drag 73,49 90,57
push rzCancel
)");
}

// A design closed with the mirror drawing still on (the walk's reopen):
// the reflection ended in the window's destructor, and the refresh of the
// main window's items it asked for searched children being destroyed.
TEST_F(GestureWalkRegression, ADesignClosedWithTheMirrorDrawingOnOpensAgain) {
    ExpectLawsHold("Reflection", 24, R"(
tool
push rzRun
end
save
reopen
)");
}

// Apply and Cancel of the mirror drawing make the source rectangle the
// selection within a step of the history: it was set without one, and
// Ctrl+Z after them left it.
TEST_F(GestureWalkRegression, TheMirrorDrawingsEndSelectsItsSourceWithinAStep) {
    ExpectLawsHold("Reflection", 24, R"(
tool
click 91,55
push rzRun
tool
push rzCancel
undo
)");
    ExpectLawsHold("Reflection", 24, R"(
tool
click 91,55
push rzRun
tool
push rzApply
undo
)");
}

// Enter in the repeat view drops the selection within a step of the
// history: it was dropped without one, and Ctrl+Z after it did not bring
// the selection back.
TEST_F(GestureWalkRegression, EnterInTheRepeatViewDropsTheSelectionWithinAStep) {
    ExpectLawsHold("AutoRepeat", 24, R"(
select 19,12 73,68
tool
key 2
select 20,35 80,61
drag 34,31 74,44
key Return
undo
)");
}

// A design saved while the repeat view is on and opened again is the
// design, not the view's tiled picture: the save wrote the view's enlarged
// bitmaps, the unit's copies over the design. A unit painted in the view
// comes back as painted, where it came from.
TEST_F(GestureWalkRegression, SavedInTheRepeatViewTheDesignOpensAgainAsItWas) {
    const char* const walks[] = {
        R"(
select 41,59 72,67
tool
save
reopen
)",
        R"(
select 41,59 72,67
tool
drag 44,65 71,26
save
reopen
)",
    };
    for (const char* lines : walks)
        for (const int depth : {24, 8}) ExpectLawsHold("AutoRepeat", depth, lines);
}

// A continuous run (the stitch tool's stroke, the drawing tool's lines, the
// text tool's preview) goes on in the step its start took only while that
// is the latest: after a step of another kind came between (the selection
// dropped) the next segment went into that step, and Ctrl+Z took back the
// selection and left the segment; the text tool's end dropped the
// selection's step as its own, and Ctrl+Z went two steps back.
TEST_F(GestureWalkRegression, ARunGoingOnAfterAnotherStepTakesAStepOfItsOwn) {
    ExpectLawsHold("Stitch", 8, R"(
tool
select 11,58 85,67
dblclick 54,29
unselect
press 33,4
undo
)");
    ExpectLawsHold("Draw", 24, R"(
tool
select 77,50 92,61
click 60,44
click 26,14 ctrl alt
unselect
click 46,23
undo
)");
    ExpectLawsHold("Text", 24, R"(
tool
set rzcbSizeType 1
select 55,58 65,71
click 51,64
click 84,57
unselect
undo
)");
}

// The mirror drawing's start drops the selection within a step of the
// history: it was dropped without one, and Ctrl+Z after the drawing did not
// bring the selection back.
TEST_F(GestureWalkRegression, TheMirrorDrawingsStartDropsTheSelectionWithinAStep) {
    ExpectLawsHold("Reflection", 8, R"(
tool
push rzRun
tool
key Return
tool
click 45,44
key Return
tool
key Return
undo
undo
)");
}

// Move and copy's rotation types place the image where the button goes
// down (a rotating mirror dragged from 4,38 lands there): what a copy of
// them changes stays around the press and the release, off its source.
TEST_F(GestureWalkRegression, ARotatingMirrorCopyPlacesWhereThePressWas) {
    ExpectLawsHold("MoveCopy", 8, R"(
select 53,29 72,49
tool
key 6
drag 81,51 45,14 shift ctrl alt
drag 4,38 73,35 83,34
)");
}

// The colour change's source picked (a middle click) opens the step the
// target chosen in the palette then writes into: Ctrl+Z takes both back.
TEST_F(GestureWalkRegression, AColourChangedFromAPickedSourceIsOneStep) {
    ExpectLawsHold("ColorChange", 24, R"(
tool
click 66,36 middle
colour 39
undo
redo
)");
}

// Bring To Front with every object selected moves none: it recorded a
// step for each in place, and the one for place 0 was taken back as "to
// the front", so Ctrl+Z put the first object last.
TEST_F(GestureWalkRegression, BringingObjectsAlreadyInFrontToTheFrontIsUndoneExactly) {
    ExpectLawsHold("VectorArrange", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
push btFront
undo
)");
}

// A new object that has no segment yet is the latest step's own: the text
// put on a path (before its first letter) and the line whose only segment
// Backspace took back. What is typed or drawn into it goes on in that step,
// and Ctrl+Z takes it back with the object.
TEST_F(GestureWalkRegression, AnObjectWithoutASegmentYetGrowsInTheStepThatMadeIt) {
    ExpectEachHolds({
        {"VectorLine", 24, R"(
tool
push sbCurveTextDraw
key X
undo
redo
)"},
        {"VectorProportion", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 95,20 6,49
push sbCurveTextEdit
key 7
undo
redo
)"},
        {"VectorCircle", 8, R"(
tool
drag 34,10 27,19 19,51 0,17
key 1
drag 39,43 21,50
drag 76,63 28,13 21,63 63,11
key Backspace
dblclick 46,53
undo
)"},
    });
}

// A drag that ends right of or below the design lets the button go for the
// tool too: the vector tools went on dragging the selection with no button
// held, and the next pointer move moved it again without a step.
TEST_F(GestureWalkRegression, ADragEndingBeyondTheDesignEndsForTheTool) {
    const struct {
        const char* tool;
        const char* lines;
    } walks[] = {
        {"VectorArrange", R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 32,29 98,52
click 22,29
)"},
        {"VectorRotation", R"(
tool sbObjectEdit
drag 0,0 95,71
tool
release 92,55
drag 56,41 21,73
click 77,15
)"},
        {"VectorUndoRedo", R"(
tool
key Q
drag 91,18 96,69
drag 76,71 36,70 shift
)"},
    };
    for (const auto& w : walks) ExpectLawsHold(w.tool, 8, w.lines);
}

// Enter in the user dash boxes gives the selected objects the dash in one
// undo step: they changed with none, and Ctrl+Z left the dash.
TEST_F(GestureWalkRegression, TheUserDashOfTheSelectionIsOneStep) {
    ExpectLawsHold("VectorCutting", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 74,6 69,42 30,9 shift ctrl alt
set eUserDash5 55
drag 83,62 94,30
set eUserDash2 11
undo
redo
)");
}

// Copy, Move and Reverse Copy float the selection in the step they take,
// and the click puts it down within that step: Ctrl+Z takes back the whole
// placement, the copies or the move.
TEST_F(GestureWalkRegression, AFloatingSelectionGoesDownInTheStepThatFloatedIt) {
    for (const char* button : {"btCopy", "btCut", "btReverseCopy"})
        for (const char* put : {"click 52,22", "drag 73,67 20,8"})
            ExpectLawsHold("VectorMoveCopy", 8, QStringLiteral(R"(
tool sbObjectEdit
drag 0,0 95,71
tool
push %1
%2
undo
redo
)").arg(QLatin1String(button), QLatin1String(put)));
}

// A click in the palette on an entry past the colours an indexed design
// uses makes it used within a step of the design's history: the count rose
// with no step, and no Ctrl+Z took it back (the jacquard's start and the
// grouping to the user's colours leave fewer colours in use than the palette shows).
TEST_F(GestureWalkRegression, ChoosingAColourPastTheUsedOnesIsAStep) {
    ExpectLawsHold("Jacquard", 8, R"(
tool
colour 11
undo
redo
)");
    ExpectLawsHold("Grouping", 8, R"(
tool
push ButtonUserRun
tool
colour 11
undo
redo
)");
}

// A middle press picking an object's colour in the vector fill takes the
// entry nearest to it, which may lie past the colours the design uses: the
// entry became used with no step, and Ctrl+Z left it used.
TEST_F(GestureWalkRegression, PickingAVectorColourPastTheUsedOnesIsAStep) {
    ExpectLawsHold("VectorFill", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
colour 7
click 47,45 middle
undo
redo
)");
}

// A palette already in order of use is rearranged with no step (the
// jacquard taken up again after a selection): its empty step made Ctrl+Z
// start the tool anew, which recorded another, so Ctrl+Z took nothing back.
TEST_F(GestureWalkRegression, ARearrangementThatChangesNothingLeavesNoStep) {
    ExpectLawsHold("Jacquard", 8, R"(
tool
select 47,4 72,60
unselect
undo
)");
}

// Ctrl+Z taken below where the walk began following the history (an undo
// the undo panel's Enter made): the step it takes back had the selection it
// gives back before it, and Ctrl+Y brings the one after it again.
TEST_F(GestureWalkRegression, ARedoBelowTheWalksStartBringsItsSelectionBack) {
    ExpectLawsHold("Undo", 24, R"(
tool
select 48,41 82,66
key Return
redo
tool
undo
redo
)");
}

// The reproportion's axis buttons open their direction menus as their
// own drop-downs, which a walk chooses from; a menu another control opens
// is closed as a user's Esc closes it (the menu a press opened itself left
// the walk waiting in it).
TEST_F(GestureWalkRegression, TheAxisMenuIsChosenFromAndThePerspectiveUndone) {
    for (const char* entry : {"0", "1"})
        ExpectLawsHold("Reproportion", 8, QStringLiteral(R"(
select 10,10 60,50
tool
push rzbtPersp
push rzmtXaxis %1
push rzbtnPerspRun
undo
redo
)").arg(QLatin1String(entry)));
}

// The zigzag panel (a pen style of the edit panel) converts the selected
// paths in the step its start took, its preview following the boxes until
// OK keeps it or Close takes the step back.
TEST_F(GestureWalkRegression, TheZigZagPreviewGoesOnInTheStepItsStartTook) {
    ExpectLawsHold("VectorRepeat", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
click 18,1
set EditPenStyleBox 6
set trbZigZagSize 5
)");
    for (const char* end : {"", "push btZigZagOK\nundo\nredo", "push btZigZagClose\nundo"})
        ExpectLawsHold("VectorObjectEdit", 8, QStringLiteral(R"(
tool
drag 0,0 95,71
set EditPenStyleBox 6
set trbZigZagSize 5
set trbZigZagSize 9
%1
)").arg(QLatin1String(end)));
}

// A path continued from its end with Shift grows by every press that
// follows in the step the first one took (the line tool standing in for the
// point tool after the design opened again).
TEST_F(GestureWalkRegression, APathContinuedFromItsEndGrowsInOneStep) {
    ExpectLawsHold("VectorPointDelete", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
reopen
click 60,8 shift
click 37,59
click 34,60
)");
    ExpectLawsHold("VectorLine", 24, R"(
tool
click 60,8 shift
click 37,59
click 34,60
undo
redo
)");
}

// Characters selected or marked as drawn in the stand-in face are editing
// marks a text's record keeps, no change of the design: a drag over a text
// or a box entered changed them with no step.
TEST_F(GestureWalkRegression, TheMarksOfTextBeingEditedAreNoChangeOfTheDesign) {
    ExpectLawsHold("VectorSquare", 24, R"(
tool
drag 83,62 5,60 alt
push sbCurveTextDraw
key J
click 67,47 shift
key Backspace
drag 9,65 20,37 alt
)");
    ExpectLawsHold("VectorText", 8, R"(
tool
drag 20,19 1,6
key 1
key J
key Z
drag 27,5 86,0 shift
dblclick 94,20
key Z
drag 34,17 37,9
)");
}

// Ctrl+Z with the undo panel's pen review open (PEN chosen) leaves the
// review for WHOLE and takes its step back; it did nothing (the review holds
// the history where it began) and the panel ended. Ctrl+Y brings it again.
// With the panel taken up again after its start step was taken back and
// redone, the jacquard's Ctrl+Z takes that step back once more instead of
// starting the tool anew, which recorded it again.
TEST_F(GestureWalkRegression, CtrlZTakesItsStepWhateverTheToolHolds) {
    ExpectLawsHold("Undo", 8, R"(
tool
select 75,4 88,11
select 72,13 93,46
set UndoPen on
undo
redo
)");
    ExpectLawsHold("Jacquard", 8, R"(
tool
undo
redo
tool
undo
)");
}

// Ctrl+Z after a colour chosen past the used ones and a selection dropped,
// with the jacquard current: the jacquard taken up again after the undo
// rearranged the palette (the chosen entry no pixel uses) as a step of its
// own, which dropped the redo, so Ctrl+Z took no step back.
TEST_F(GestureWalkRegression, TheJacquardTakenUpAgainAfterCtrlZRecordsNoStep) {
    ExpectLawsHold("Jacquard", 8, R"(
tool
select 31,0 39,69
colour 11
unselect
undo
redo
undo
undo
redo
redo
)");
}

// The colourway combination taken up again on a design saved and reopened
// leaves the palette as the file holds it.
TEST_F(GestureWalkRegression, TheColourwayTakenUpOnAReopenedDesignKeepsItsPalette) {
    ExpectLawsHold("Colourway", 8, R"(
tool
select 8,43 52,49
select 41,1 81,27
select 53,24 80,33
push sbAll
select 23,5 52,70
end
unselect
save
reopen
)");
}

// X ends a line, and drops the path it started when it has no segment left,
// with the step that made it: it dropped an empty text on a path instead
// (the latest object), with its step, leaving the path's copy in place of
// the path and nothing to undo.
TEST_F(GestureWalkRegression, EndingALineLeavesAnEmptyTextOnAPath) {
    const struct {
        const char* tool;
        const char* lines;
    } walks[] = {
        {"VectorPathColor", R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 9,19 79,43 shift
push sbCurveTextDraw
select 40,62 92,68
key 1
key X
undo
)"},
        {"VectorMoveCopy", R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 41,29 3,5 92,64
push sbCurveTextEdit
select 10,30 45,51
key X
)"},
        {"VectorLine", R"(
tool
push sbCurveTextDraw
press 65,23
key Q
key Backspace
undo
undo
select 73,25 91,39
drag 88,10 69,54
drag 73,25 54,42
undo
key X
undo
)"},
        {"VectorLine", R"(
tool
drag 10,10 40,30
click 60,50
key Backspace
key X
undo
redo
)"},
    };
    for (const auto& w : walks) ExpectLawsHold(w.tool, 8, w.lines);
}

// Ctrl+Z while a move floats takes its step back and ends the float: the
// click after it put the objects the undo had put back down again, with no step.
TEST_F(GestureWalkRegression, CtrlZEndsAFloatingMove) {
    ExpectLawsHold("VectorMoveCopy", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
push btCut
undo
click 60,33
undo
)");
}

// Ctrl+Z after a text along a path takes the text and the path's copy it
// runs along out together; the path drawn before it comes back as it was.
TEST_F(GestureWalkRegression, UndoOfACurveTextLeavesNoPathCopy) {
    ExpectLawsHold("VectorLine", 24, R"(
tool
click 79,38
drag 15,43 63,48 shift ctrl
key Backspace
push PenThickDown
drag 3,48 41,44
click 38,1 ctrl alt
push sbCurveTextDraw
undo
undo
)");
}

// Texts laid along paths keep their paths and colours through save and
// reopen: a second text on a curve came back on another path with another
// text's colour, and a text on a curve whose bounds were never set was lost.
TEST_F(GestureWalkRegression, TextsOnPathsComeBackFromTheFileAsTheyWent) {
    const char* secondText = R"(
tool
drag 51,56 0,53 50,22 55,38
key Q
drag 55,53 39,15
push sbCurveTextEdit
tool
click 39,14
click 41,4
push sbCurveTextDraw
key Q
save
reopen
)";
    ExpectLawsHold("VectorSquare", 24, secondText);
    ExpectLawsHold("VectorSquare", 8, secondText);
    ExpectLawsHold("VectorCurve", 8, R"(
tool
push sbCurveTextDraw
key J
select 30,35 42,59
drag 52,70 52,19
drag 74,51 72,53 65,21 40,71
push btDeletePoint
unselect
save
reopen
)");
}

// Stitch: a side line given crosses while a segment is half made stitches
// them at the side line's starting space of 2 pens, further than the walker
// let the stroke reach (it held the spaces to 1 pen and forgot where they start).
TEST_F(GestureWalkRegression, StitchKindChosenMidSegment) {
    ExpectLawsHold("Stitch", 24, R"(
tool
click 56,1
set StitchCombo3 3
click 52,21
)");
}

// Draw: Delete point takes the figure's step back and draws the points left
// under a new step at once; the walker took the new step for one that had
// recorded nothing yet. Whether the history's top reads as a new step depends
// on where the new step is made, so the walk is replayed a few times.
TEST_F(GestureWalkRegression, DeletePointDrawsTheFigureLeftUnderANewStep) {
    for (int replay = 0; replay < 8; ++replay)
        ExpectLawsHold("Draw", 24, R"(
tool
release 92,24
dblclick 42,56
click 89,19 alt
key 1
key 1
key Delete
drag 86,48 85,33
colour 9
undo
undo
drag 79,22 79,12 39,16
click 26,24
click 70,15
colour 6
set sbOut off
push rzbtDelete
undo
)");
}

// Draw: a curve's bend clicked after its start and a dragged end: the
// walker kept the last four points of the step's gestures for the curve's
// reach, but a move and a release repeat the point before them, so the
// curve's start fell out.
TEST_F(GestureWalkRegression, ACurveReachesFromItsStart) {
    ExpectLawsHold("Draw", 24, R"(
tool
set sbCurve on
click 49,71
press 55,2
move 68,32
release 95,9
click 40,51 shift
)");
}

// Mirror drawing begun with a step to redo (Return in the reflection tool
// after Ctrl+Z) begins where the history stands: no redo reaches past its
// start, so the step above it goes. It stayed, and Ctrl+Y took no step.
TEST_F(GestureWalkRegression, MirrorDrawingBegunAfterAnUndoDropsTheRedo) {
    ExpectLawsHold("Reflection", 8, R"(
tool
select 23,25 78,48
undo
key Return
redo
)");
}

// The work area's own Undo button puts an earlier selection back. It gave
// up no rectangle half made, so leaving the tool (Ctrl+Y ends it) dropped
// the selection it put back; and it took no step of the history, so after
// a Ctrl+Z the selection it put back was lost to a redo and the undos after it.
TEST_F(GestureWalkRegression, TheWorkAreasOwnUndoIsAStepOfTheHistory) {
    ExpectLawsHold("WorkArea", 24, R"(
tool
drag 46,60 30,5 shift ctrl
drag 67,65 65,31 71,50
set rzmtbtUndo on
drag 30,23 79,36 shift ctrl alt
push rzbitbtnRunUndo
redo
)");
    // STACK, then SWAP (offered once the button found an earlier selection).
    ExpectLawsHold("WorkArea", 8, R"(
tool
select 10,10 40,30
select 50,20 80,60
select 20,40 60,70
undo
undo
set rzmtbtUndo on
push rzbitbtnRunUndo
redo
undo
undo
redo
)");
    ExpectLawsHold("WorkArea", 8, R"(
tool
select 10,10 40,30
select 50,20 80,60
set rzmtbtUndo on
push rzbitbtnRunUndo
set rbSwap on
select 20,40 60,70
select 5,50 30,70
undo
undo
set rzmtbtUndo on
push rzbitbtnRunUndo
redo
undo
undo
redo
)");
}

// The region transform moved the selection after a Ctrl+Z with no step of
// its own: a redo and an undo after it lost the move.
TEST_F(GestureWalkRegression, AMoveOfTheRegionTransformIsAStep) {
    ExpectLawsHold("RegionTransform", 8, R"(
select 6,6 90,67
tool
select 21,39 54,53
undo
drag 21,43 24,56 shift
redo
undo
undo
redo
)");
}

// A text on a path emptied by Backspace and typed into again comes back
// into the design within the latest step, which holds the text whole, so
// Ctrl+Z gives it back as that step found it. The walker matched the other
// objects by their places among those kept, so the text's return read as a
// change no step recorded.
TEST_F(GestureWalkRegression, TypingIntoATextOnAPathEmptiedByBackspace) {
    ExpectEachHolds({
        {"VectorCutting", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 76,56 49,5
push sbCurveTextEdit
key Z
key Backspace
key J
undo
redo
)"},
        {"VectorKnife", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
tool sbObjectEdit
push sbCurveTextEdit
key Z
key Backspace
key 0
)"},
    });
}

// A letter typed into a text already in the list (entered by a click,
// after another text was made) changed it with no step of the vector
// history: the run of typing takes a step, undone and redone whole.
TEST_F(GestureWalkRegression, ALetterTypedIntoATextAlreadyMadeTakesAStep) {
    ExpectLawsHold("VectorText", 8, R"(
tool
click 39,26 shift
key 7
drag 37,38 -3,10
key J
drag 40,14 8,52
key J
undo
redo
)");
    ExpectLawsHold("VectorConvertDirection", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
key Q
push sbCurveTextEdit
drag 63,29 34,9 alt
key 7
dblclick 11,8
key Q
click 66,23
key Q
undo
redo
)");
}

// A letter typed into a text entered again after a step of something else
// (the objects moved, a new box typed into) went into that step, which does
// not hold the text: Ctrl+Z left the letter and took the other change back.
TEST_F(GestureWalkRegression, ALetterTypedIntoATextEnteredAgainTakesAStep) {
    ExpectEachHolds({
        {"VectorObjectEdit", 8, R"(
tool
drag 8,22 20,58
push sbCurveTextEdit
tool
drag 73,11 71,0 40,24
drag 94,47 54,68 39,68 25,68
push sbCurveTextEdit
key 7
undo
redo
)"},
        {"VectorCurve", 8, R"(
tool
push sbCurveTextDraw
key Z
drag 81,38 85,32 45,48 10,4
key 1
dblclick 69,10
key Q
undo
redo
)"},
    });
}

// The colour change's first step (the source colour picked, its pixels
// marked) is held open for the target's choice: a work-area key changing the
// selection recorded its step on top, and Ctrl+Z, ending the tool, took back
// both. The key gives the open step up first.
TEST_F(GestureWalkRegression, AWorkAreaKeyGivesUpTheColourChangesOpenStepFirst) {
    for (const int bits : {24, 8})
        ExpectLawsHold("ColorChange", bits, R"(
tool
select 53,8 87,46
drag 61,55 16,53 middle
unselect
undo
redo
)");
}

// Backspace before a new curve's first segment (its start and end pressed,
// no object made yet) recomputed the bounds of the last object of the list,
// a text read with the design, with no step.
TEST_F(GestureWalkRegression, BackspaceBeforeACurvesFirstSegmentLeavesTheLastObject) {
    ExpectLawsHold("VectorCurve", 8, R"(
tool
push sbCurveTextDraw
key 0
save
reopen
drag 78,35 81,68 66,47 26,68
click 14,65
key Backspace
)");
}

// Draw: a curve's step opens at its second point and the curve is drawn at
// its third, from a first point clicked before the step; the walker kept only
// the last four points of the opening drag and lost that first point, so the
// curve's start looked outside its reach.
TEST_F(GestureWalkRegression, ACurveReachesBackToThePointBeforeItsStep) {
    ExpectLawsHold("Draw", 8, R"(
tool
set sbCurve on
push rzbtnLType 0
click 74,56
drag 25,45 76,0
click 66,54
click 29,33 shift
drag 48,21 79,5 34,28 54,57
drag 68,17 35,2
)");
}

// Draw: moves and other buttons' clicks between a curve's first point and the
// press that opens its step pushed that first point out of the walker's last
// few points; the shape's points are its presses.
TEST_F(GestureWalkRegression, ACurveReachesItsFirstPressPastTheMovesAfterIt) {
    ExpectLawsHold("Draw", 8, R"(
tool
set sbCurve on
click 41,31
move 74,58
move 84,27
release 77,0
click 77,9 middle
click 95,59 alt
click 82,59
)");
}

// Draw: a curve is two parabolic arcs from its bend, and the arc's side
// rises past the bend when the axis leans; the walker's reach was the box of
// the curve's points, which the arc left above the bend.
TEST_F(GestureWalkRegression, ACurveBulgesPastTheBoxOfItsPoints) {
    ExpectLawsHold("Draw", 24, R"(
tool
click 55,49 shift
set sbCurve on
click 90,22
drag 15,19 20,48
)");
}

// Draw: a curve's step opens at its second point and the curve is drawn at
// its third; a step between them (the selection dropped) left the curve in
// no step of its own, so Ctrl+Z took back the other step and left the curve.
// In a continuous run the next curve's second point opens none, in separate
// curves it does.
TEST_F(GestureWalkRegression, ACurveDrawnAfterAStepBetweenItsPointsTakesAStep) {
    ExpectEachHolds({
        {"Draw", 8, R"(
tool
select 26,6 51,21
set sbCurve on
click 27,22
click 24,56
click 8,37
click 68,9
unselect
click 36,59
undo
)"},
        {"Draw", 24, R"(
tool
select 26,6 51,21
set sbCurve on
push rzbtnLType 0
click 27,22
click 24,56
unselect
click 8,37
undo
)"},
    });
}

// Cancel of the mirror drawing after a selection made while the mirror was
// on: its undo of that selection's step went on to the step below the
// drawing's start (the stroke made before Run lost its undo). The walker
// took Cancel's new step, standing lower than the steps it took back (or in
// the dropped record's memory), for the step it saw there, and held it to
// undo to the selection made in the drawing given up, not the one the
// history stands at below it (Ctrl+Z, Ctrl+Z, Ctrl+Y left no one selection).
TEST_F(GestureWalkRegression, CancelOfTheMirrorDrawingAfterASelectionUndoesExactly) {
    ExpectEachHolds({
        {"Reflection", 24, R"(
tool
push rzRun
select 33,32 67,50
drag 52,70 50,20 20,46
push rzCancel
undo
)"},
        {"Reflection", 8, R"(
tool
drag 46,9 44,19
key Return
select 76,50 85,60
push rzCancel
undo
)"},
        {"Reflection", 8, R"(
tool
key Return
tool
push rzCancel
tool
key Return
select 71,18 87,31
push rzCancel
undo
undo
redo
)"},
    });
}

// Draw: its pressure sizes set the pen's size (the start size is the pen
// manager's) and a tapered line's end, as wide as 50; the walker's reach
// held every stroke to the default pen's, so a dab or a line of a wider pen
// looked outside it. A pen widened and the pressure turned off again stays wide.
TEST_F(GestureWalkRegression, ADrawStrokeReachesAsFarAsItsWidestPen) {
    ExpectEachHolds({
        {"Draw", 8, R"(
tool
set rzcbPressure on
set StartSize 36
undo
dblclick 81,11
)"},
        {"Draw", 24, R"(
tool
set rzcbPressure on
set EndSize 40
click 40,30
click 60,30
)"},
        {"Draw", 8, R"(
tool
set rzcbPressure on
set StartSize 36
set rzcbPressure off
click 40,30
click 60,30
)"},
    });
}

// Delete pressed while the button is held clears the selection's inside;
// the laws wait for the release, and the walker took the release's reach
// alone, without the selection Delete reached.
TEST_F(GestureWalkRegression, DeleteWhileTheButtonIsHeldReachesTheSelection) {
    ExpectEachHolds({
        {"Draw", 24, R"(
tool
select 37,39 87,55
press 44,52
key Delete
release 48,36
)"},
        {"FreePen", 8, R"(
select 37,39 87,55
press 44,52
key Delete
release 48,36
)"},
    });
}

// Draw: First point draws the line back to the run's first point. It drew
// into the run's step without asking whether there was one: for separate
// lines (the button left on by a shape key) it changed the design without a
// step, which no undo could bring back.
TEST_F(GestureWalkRegression, TheLineBackToTheFirstPointTakesAStep) {
    ExpectLawsHold("Draw", 24, R"(
tool
push rzbtnLType 0
key 1
drag 25,70 65,31 shift ctrl
push rzbtFirst
)");
}

// A press on the design with the reflection tool's window open draws with
// the free pen in the mirror, but its moves and release stayed with the
// tool: the stroke never ended, went on drawing at the next hover after
// the tool had gone, without a step, and Ctrl+Z of a later stroke could not
// give the design back.
TEST_F(GestureWalkRegression, AStrokeBegunWithTheReflectionWindowOpenEndsAtItsRelease) {
    ExpectLawsHold("Reflection", 8, R"(
tool
key Return
tool
drag 78,23 46,58
push rzApply
tool
key Return
tool
key Escape
move 85,11
tool
push rzApply
click 1,60
undo
)");
}

// Run pressed while a free-pen stroke begun with the window open is still
// held: the stroke drew on after Run into its own step, below the mirror
// drawing's first, so Cancel's putting back of the source wiped what it drew
// after Run with no step to say so. Run ends the stroke first.
TEST_F(GestureWalkRegression, RunWhileAStrokeIsHeldEndsTheStrokeFirst) {
    ExpectLawsHold("Reflection", 8, R"(
tool
press 22,46
key Return
move 65,47
tool
drag 54,63 84,52
push rzCancel
)");
}

// A free-pen stroke held while a key took a step (2 turns the repeat to a
// half drop, which drops the selection in a step of its own): the stroke
// drew on into the selection's step, so Ctrl+Z of the drop took part of the
// stroke with it. The stroke goes on in a step of its own.
TEST_F(GestureWalkRegression, AStrokeDrawnOnAfterAKeyTookAStepTakesAStepOfItsOwn) {
    ExpectLawsHold("AutoRepeat", 8, R"(
select 40,61 69,68
tool
select 48,62 94,71
press 57,21
key 2
move 50,37
release 77,13
)");
}

// In the mirror drawing a stroke let go outside the working part kept on
// drawing: the release passed the pen by, so the next move drew on into the
// stroke's step after its release. A release anywhere ends the stroke.
TEST_F(GestureWalkRegression, AStrokeLetGoOutsideTheWorkingPartEnds) {
    ExpectLawsHold("Reflection", 8, R"(
tool
key Return
tool
press 71,58
release 3,19
press 12,25
move 79,37
release 46,39
)");
}

// With the undo count lowered to 2, a third step drops the oldest: the
// history keeps its length and its position, and the steps the walk saw each
// stand one place lower. The walker took the new step for one recorded in
// place of the latest and lost the step below it; with the count at 1 the
// new step drops every record the walk saw.
TEST_F(GestureWalkRegression, AStepPastTheUndoCountDropsTheOldest) {
    ExpectEachHolds({
        {"Undo", 8, R"(
tool
select 25,46 77,52
unselect
set EUndoMax 2
select 61,61 94,67
push UndoBtn
undo
)"},
        {"Undo", 8, R"(
tool
set EUndoMax 0
select 80,30 93,57
select 27,32 35,51
undo
)"},
    });
}

// A press puts floating copies down and the drag that follows moves them on.
// The drag took a step of its own from where the press had put them, so its
// undo left them there, a place no step recorded; the drag goes on in the
// step that floated them.
TEST_F(GestureWalkRegression, APlacementDraggedOnGoesOnInTheStepThatFloatedIt) {
    ExpectLawsHold("VectorMoveCopy", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
redo
click 21,11
select 8,12 60,38
push btReverseCopy
drag 1,44 21,10
undo
redo
)");
}

// Draw: a press held over Delete draws on in the run's step, and Delete
// clears the selection in a step of its own; Ctrl+Z takes back the clear
// alone. The walker held the press and the key to the laws as one gesture
// and wanted the undo to take back the press's line as well. A key that
// takes no step (Escape over a free-pen stroke) leaves the stroke one change.
TEST_F(GestureWalkRegression, AKeyMadeWhileTheButtonIsHeldIsAChangeOfItsOwn) {
    ExpectEachHolds({
        {"FreePen", 8, R"(
tool
press 11,3
key Escape
move 57,64
release 59,68
)"},
        {"Draw", 8, R"(
tool
select 12,24 84,70
drag 57,57 48,67
drag 76,22 3,19 alt
press 72,6
key Delete
undo
)"},
        {"Draw", 24, R"(
tool
select 82,13 90,29
drag 23,13 14,13
click 43,59 shift alt
press 66,64
key Delete
undo
)"},
    });
}

// First point draws the line back to the run's first point, which lay five
// presses and two steps back (Delete's and a new segment's): the walker's
// reach had let that press go.
TEST_F(GestureWalkRegression, TheLineBackToTheFirstPointReachesPressesStepsBack) {
    ExpectLawsHold("Draw", 24, R"(
tool
select 44,13 74,49
press 28,67
click 19,9
click 90,6 shift
key Delete
drag 37,24 36,46 right
click 74,55
push rzbtFirst
)");
}

// The undo panel's button took the Delete back and Ctrl+Y brought it again;
// the line drawn next grew by a click within its own step. The walker had
// forgotten the step a gesture took back, so it followed the redone one as
// the walk's start and held the line's growing to have no step at all.
TEST_F(GestureWalkRegression, AStepRedoneAfterTheUndoPanelTookItBackIsFollowed) {
    ExpectLawsHold("VectorPointAdd", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
tool sbObjectEdit
drag 43,13 28,43 18,60 13,9
key Delete
drag 81,60 8,6
tool
key 7
click 2,64
push btUndo
select 34,29 74,60
click 55,51
redo
press 12,27 shift
release 12,40
click 61,23
)");
}

// Taking up the rotation or the scaling with a typed text box selected
// changes no object: the box's centre, left where the box was placed while
// typing grew it, was taken again from the box then, with no step for
// Ctrl+Z to take back. The turn and the scaling take it again within their
// own step.
TEST_F(GestureWalkRegression, TakingUpTheRotationOrTheScalingLeavesATypedTextBoxAsItWas) {
    // The first gesture turns or scales the selection: a path is then there to take the text.
    const QString typed = QStringLiteral(R"(
tool sbObjectEdit
drag 0,0 95,71
tool
%1
push sbCurveTextEdit
drag 27,48 93,30 46,10 shift
key Z
click 71,52
key Return
tool sbObjectEdit
drag 0,0 95,71
tool
)");
    const struct {
        const char* tool;
        const char* first;
    } walks[] = {
        {"VectorRotation", "drag 91,4 26,15 29,59"},
        {"VectorProportion", "click 50,50"},
    };
    for (const auto& w : walks) {
        const QString lines = typed.arg(QLatin1String(w.first));
        ExpectLawsHold(w.tool, 8, lines);
        // Turned or scaled after all, then taken back, put again, saved and reopened.
        ExpectLawsHold(w.tool, 8, lines + QStringLiteral("drag 80,20 60,66\nundo\nredo\nsave\nreopen\n"));
    }
}

// A layer added to a 256-colour design (the layer window's New) is of the
// palette's second entry, in tiles never drawn on. Once another layer was
// current (a row clicked, an undo going back to its own layer) a save wrote
// those tiles as blank, and the file opened again gave them the reader's
// white: entry 255. The save now writes them as drawn.
TEST_F(GestureWalkRegression, ALayerAddedToA256ColourDesignComesBackFromItsFile) {
    ExpectEachHolds({
        {"Scratch", 8, R"(
tool
push sbWarp
layer new
undo
save
reopen
)"},
        {"FreePen", 8, R"(
tool
layer new
layer 1
save
reopen
)"},
    });
}

// Folds the walker holds to its own model of what they leave: the design as
// it stood before the gesture. The repeat view's Stop copies the unit as
// painted in the view back into the design (a click in the view paints a
// dot into the unit); a change of the colour change's page after Run takes
// back Run's step, its result standing in Next's with the copies now used.
TEST_F(GestureWalkRegression, AFoldLeavesTheDesignAsItStoodBeforeIt) {
    ExpectEachHolds({
        {"AutoRepeat", 24, R"(
select 57,20 88,61
tool
click 8,14
push rzbtStop
)"},
        {"ColorChange", 8, R"(
tool
set rzrbHLSCMY on
colour 3
push sbHLSCMYNext
key Return
key 2
)"},
        // Escape takes the preview of a picked colour back: a cancel, not a fold.
        {"ColorChange", 8, R"(
tool
colour 11
key Escape
)"},
    });
}

// On a design of several tiles a step's pixels lie in several tiles, and its
// undo and redo give back each of them (two strokes across the tiles' edge).
TEST_F(GestureWalkRegression, UndoAndRedoGiveBackEveryTileOfAStep) {
    ExpectLawsHold("Draw", 8, R"(
tool
drag 558,171 443,244 285,96 ctrl alt
drag 204,306 363,413 shift
undo
redo
)", walk::kLargeDesign);
}

// Shift+Alt pressed on the selection copies it, and the drag carries the
// copies off, one action: it took two steps, and the first Ctrl+Z left the
// copies lying unseen over their sources. The drag now goes on in the
// copies' step (the cutting tool's drag makes the same copy).
TEST_F(GestureWalkRegression, ACopyDraggedOffWithShiftAltIsOneStep) {
    ExpectLawsHold("VectorObjectEdit", 8, R"(
tool
click 58,41
drag 1,39 58,31 shift alt
undo
redo
undo
redo
save
reopen
)");
    ExpectLawsHold("VectorCutting", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 74,6 69,42 30,9 shift ctrl alt
undo
redo
)");
}

// A separate line (the line type's first entry) or any shape but a run of
// lines or a curve is a step of its own: Ctrl+Z takes back that shape and
// leaves the one before. Each line here has its own two clicks.
TEST_F(GestureWalkRegression, EachSeparateLineIsAStepOfItsOwn) {
    ExpectLawsHold("Draw", 24, R"(
tool
push rzbtnLType 0
click 10,10
click 40,40
click 60,20
click 80,60
undo
redo
)");
    ExpectLawsHold("Draw", 24, R"(
tool
push rzbtnLType 0
colour 28
click 12,77
click 185,493
drag 75,474 535,275
click 104,23
)", walk::kLargeDesign);
}

// A press of the vector repeat runs the repeat, a step of its own, and
// hands over to the object tool: the drag going on from it moved the
// selection with the drag mode a gesture before had left, in a second step.
// It selects now, as a drag begun off the selection does.
TEST_F(GestureWalkRegression, APressThatRunsTheVectorRepeatIsOneStep) {
    ExpectLawsHold("VectorRepeat", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 23,68 65,47
drag 90,16 0,21
tool
drag 56,19 48,55 shift
undo
redo
save
reopen
)");
}

// A design saved as the other depth's container (a 256-colour design as
// .tfc, a full-colour one as .tex) is written whole, header depth, palette,
// layers and objects; it takes the new name, and opened again (File > Open,
// a file handed over) it came back at the depth of its extension: one
// full-colour layer, its layers, palette and objects gone. It now opens at
// the depth its file holds.
TEST_F(GestureWalkRegression, ADesignSavedAsTheOtherDepthsContainerOpensAgainAsItWas) {
    ExpectEachHolds({
        {"FreePen", 8, R"(
tool
drag 10,10 50,40
saveas tfc
reopen
)"},
        {"FreePen", 24, R"(
tool
drag 10,10 50,40
saveas tex
reopen
)"},
    });
    // The file opened with File > Open holds the design as it was written.
    for (const auto& [depth, suffix] : {std::pair{8, "tfc"}, std::pair{24, "tex"}}) {
        const walk::TWalkResult r =
            Replay(*walk::FindWalkTool("FreePen"), depth, walk::ParseGestures(QStringLiteral("tool\nsaveas %1\n").arg(suffix)));
        ASSERT_FALSE(r.Failed()) << qPrintable(r.failure);
        const walk::TDesignShot written = walk::TakeShot(*MainImageForm);
        TMainImageForm* opened = OpenByMenu(QDir(MainImageForm->Directory).filePath(MainImageForm->FileName));
        ASSERT_NE(opened, nullptr);
        const QString wrong = walk::Differences(written, walk::TakeShot(*opened), walk::kRaster | walk::kObjects);
        EXPECT_TRUE(wrong.isEmpty()) << depth << " bits as ." << suffix << ":\n" << qPrintable(wrong);
    }
}

// A layer made current while a selection stands takes the selection with
// it: an undo back past the selection's step, then a redo over a step of
// the layer it left, gave the selection back on that layer.
TEST_F(GestureWalkRegression, ALayerMadeCurrentTakesTheSelectionWithIt) {
    ExpectLawsHold("Colourway", 8, R"(
tool
layer new
select 64,2 91,62
layer 2
undo
undo
undo
redo
)");
    // The selection's step taken back and forth from another layer than
    // the one it was made on: its redo brings the selection back there.
    ExpectLawsHold("Text", 24, R"(
select 74,24 92,71
layer new
undo
undo
redo
redo
)");
}

// The repeat tool taken up again with the background current while the
// view runs on the layer above: its horizontal repeat spread over the
// background itself, without a step. It now asks for the repeat layer and
// leaves the background as it is.
TEST_F(GestureWalkRegression, TheRepeatKindLeavesALayerOtherThanTheRepeatLayer) {
    ExpectLawsHold("AutoRepeat", 24, R"(
select 65,35 91,51
tool
layer 1
tool
set rzbtAHor on
)");
}

// A copy Save As wrote, opened with File > Open and closed again: the
// design taking over was activated while the copy's frame was deleting its
// children, and the refresh of the main window's items searched that frame.
TEST_F(GestureWalkRegression, ACopyOpenedAndClosedHandsTheProgramBackWhole) {
    ExpectLawsHold("Reflection", 24, R"(
tool
drag 92,58 364,414
layer new
tool
undo
undo
undo
push rzCancel
tool
tool
saveas pcx
press 110,30
move 320,450
move 567,365
move 62,296
release 102,156
press 45,351 shift alt
release 209,56
press 211,327
move 47,121
move 16,432
key Return
key Escape
move 371,202
move 152,467
release 233,12
tool
select 317,123 453,314
click 483,503
undo
undo
undo
)", walk::kLargeDesign);
}

// The mirror drawing started on a selection leaves the layer a region
// bitmap of the selection's size; the selection carried onto that layer
// later was clipped to it and was gone.
TEST_F(GestureWalkRegression, ASelectionCarriedOntoALayerIsWhole) {
    ExpectLawsHold("Reflection", 8, R"(
tool
select 60,2 90,63
key Return
layer 1
tool
key Return
layer 2
)");
}

// A vector file written by Save As and opened with File > Open held its
// objects 2 pixels lower than the design drew them: they floated as a merge
// from the corner of their box widened by the pens.
TEST_F(GestureWalkRegression, AVectorFileOpensWithItsObjectsWhereTheyWereDrawn) {
    ExpectEachHolds({
        {"FreePen", 24, "tool\ndrag 10,10 50,40\nsaveas vst\n"},
        {"FreePen", 8, "tool\nsaveas vst\n"},
    });
}


// The layer window during the mirror drawing: the menu state never heard
// of the drawing and enabled the window again at its next refresh, so a
// layer added there became current and Cancel restored the drawing's source
// (the stroke held when it started among it) into that layer, outside any
// step. The window stays disabled until the drawing ends.
TEST_F(GestureWalkRegression, TheLayerWindowStaysDisabledWhileTheMirrorDrawingIsOn) {
    ExpectLawsHold("Reflection", 24, R"(
tool
edit cut ok 427007
press 38,15
key Return ok 917164
layer new
tool
push rzCancel
undo
)");
    // A layer shown there (it was hidden before the drawing) stays hidden.
    ExpectLawsHold("Reflection", 24, R"(
tool
layer 1 hidden
tool
key Return
layer 1 shown
)");
}

// The proportion and rotation frames: a press applies the frame to the
// selected objects in one step, and the drag that follows it moved the
// selection in a second, so one Ctrl+Z left the objects scaled or turned.
// The press is the gesture's one step now.
TEST_F(GestureWalkRegression, APressThatAppliesTheFrameIsOneStepWithItsDrag) {
    ExpectEachHolds({
        {"VectorProportion", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
redo
drag 23,7 33,62 91,47 94,21
tool
drag 28,24 33,60 71,1
)"},
        {"VectorRotation", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
undo
click 8,60
select 24,45 37,56
drag 5,68 26,15 shift
)"},
        {"VectorRotation", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
tool sbObjectEdit
drag 24,64 90,14
drag 95,13 44,6 67,10 shift
tool
drag 16,17 84,2 alt
)"},
    });
}

// Save As with the colourway tool current: the walker ends the tool first,
// and the colourway's end writes its page in a step once asked. That step
// went by the laws unseen, so the next Ctrl+Z was held to the selection's
// step it had replaced; the end is held to the laws as a step of its own.
TEST_F(GestureWalkRegression, SaveAsEndsTheToolInAStepTheLawsSee) {
    ExpectLawsHold("Colourway", 8, R"(
tool
select 499,137 554,406
undo
saveas bmp
key Escape
undo
)", walk::kLargeDesign);
}

// Esc with the button still held in the automatic repeat view is Stop: the
// unit goes back and the view's steps fold into its start's, the press's
// step with them. The walker held the key to an undo of that step alone
// and wanted the design as it stood before the press.
TEST_F(GestureWalkRegression, EscWithTheButtonHeldInTheRepeatViewFoldsItsSteps) {
    ExpectLawsHold("AutoRepeat", 24, R"(
select 28,40 73,55
tool
press 68,54 alt
move 15,25
key Escape
)");
}

// The repeat view's Stop (its button, or Esc) with strokes on another layer
// than the repeat layer: the view's own steps go into its start's, the other
// layer's stay and move down in their place. The walker went on holding
// those places to the layers of the view's own steps it had seen there, and
// wanted Ctrl+Z over a kept stroke to make the repeat layer current.
TEST_F(GestureWalkRegression, StopKeepsAnotherLayersStepsOnTheirOwnLayer) {
    ExpectEachHolds({
        {"AutoRepeat", 8, R"(
select 3,13 31,29
tool
select 30,3 52,47
click 23,46
layer new
tool
click 50,49
drag 55,2 23,51
push rzbtStop ok 623205
undo
undo
)"},
    });
    ExpectLawsHold("AutoRepeat", 8, R"(
select 142,214 341,269
tool
drag 88,405 276,75
layer 1
tool
drag 272,199 171,23
click 356,298
key Escape
undo
undo
)", walk::kLargeDesign);
}

// The same with a selection made in the view and a layer added there: the
// kept steps' selections before them were the view's own steps', and the
// walker wanted Ctrl+Z over a kept stroke to give back a selection made in
// the view, which Stop had replaced with the unit's.
TEST_F(GestureWalkRegression, StopKeepsAnotherLayersStepsWithTheSelectionsTheyStandWith) {
    ExpectLawsHold("AutoRepeat", 24, R"(
select 119,385 149,437
tool
undo
undo
redo
tool
select 270,393 425,516
layer new
click 358,172
tool
click 299,23
drag 597,278 437,511 ctrl alt
push rzbtStop
tool
undo
undo
undo
redo
undo
)", walk::kLargeDesign);
}

// Esc under the mirror drawing asks what becomes of it: Yes applies it in a
// step of its own, No takes its steps back with the source, Cancel draws on.
TEST_F(GestureWalkRegression, EscUnderTheMirrorDrawingAsksWhatBecomesOfIt) {
    for (const char* answer : {"yes", "no", "cancel"})
        ExpectLawsHold("Reflection", 24, QStringLiteral(R"(
tool
push rzRun
drag 73,49 90,57
key Escape %1
drag 60,20 88,30
undo
undo
redo
)").arg(QLatin1String(answer)));
}

// A vector object edited, then a cut of a selection: Ctrl+Z in the design
// window takes back the change made last, whichever history holds it.
TEST_F(GestureWalkRegression, CtrlZAfterAVectorEditAndACutTakesTheLatestChange) {
    ExpectLawsHold("VectorKnife", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
select 0,15 13,40
edit cut
key Escape ok 447612
undo
)");
}

// Vector objects rasterized, the mirror started, left with Cancel and started
// again: Ctrl+Y under it gives back the step taken back last, whichever
// history holds it (the walk of 17 August 2027 found it refused).
TEST_F(GestureWalkRegression, CtrlYUnderTheMirrorAfterARasterizeGivesBackTheLatestStepTakenBack) {
    ExpectLawsHold("Reflection", 8, R"(
tool
key Return ok 292073
rasterize ok 211291
tool
push rzCancel
tool
push rzRun
redo
)", walk::kLargeDesign);
}

// A text box begun with a click, then Edit > Cut, Copy and Paste: the menu's
// object commands end the text being typed, and nothing changes the box
// without a step (the walk of 11 November 2028 found it grown by a line
// that no undo took back).
TEST_F(GestureWalkRegression, TheEditMenuEndsTheTextBeingTyped) {
    ExpectLawsHold("VectorText", 24, R"(
tool
click 40,70
edit cut
edit copy
edit paste ok 667642
)");
}

// A style chosen in the grid, put down and clicked again at once: the
// second click lifts it within the step that put it down (the walk of
// 11 February 2029 took the lift for a change without a step), and without
// that step the case fails.
TEST_F(GestureWalkRegression, AStyleJustPutDownIsLiftedWithinItsStep) {
    ExpectLawsHold("Style", 8, R"(
tool
set StringGrid 7
dblclick 587,491 right
)", walk::kLargeDesign);
}

// A Shift+click that ends the work area's rectangle also picks the colour
// under it: a colour past the used ones made a palette step above the
// rectangle's, which its first press opened, and Ctrl+Z took the pick back
// and left the rectangle, a design the user never saw. The pick and the
// rectangle are one step now, which one Ctrl+Z takes back whole.
TEST_F(GestureWalkRegression, ARectangleEndedByAColourPickIsOneStepWithThePick) {
    ExpectLawsHold("WorkArea", 8, R"(
tool
rasterize ok 282692
select 83,17 95,59
click 90,2
colour 10
click 58,60
drag 37,34 91,32 86,28 66,27
click 31,49 shift
undo
undo
redo
redo
undo
)");
}

// A colour chosen past the used ones is a palette step, which holds the
// palette alone: the selection stands as it was, through its undo and redo.
TEST_F(GestureWalkRegression, APaletteStepLeavesTheSelection) {
    ExpectLawsHold("Draw", 8, R"(
select 10,10 60,40
tool
colour 40
undo
undo
redo
redo
)");
}

// Letters typed into a text after a save go on in the step the text's first
// letters took (the text along a curve made in it, a new box brought in by
// its first key, a text picked and typed into): the design read as saved
// with the letters on it, so closing it asked nothing and the file kept the
// text as the save wrote it. So did Backspace, a size chosen and a paste
// (Ctrl+V) going on in that step. Each marks the design changed now.
TEST_F(GestureWalkRegression, TextTypedOnInItsStepAfterASaveMarksTheDesign) {
    ExpectEachHolds({
        {"VectorCurve", 24, R"(
tool
push sbCurveTextDraw
save
key J ok 951505
)"},
        {"VectorCurve", 8, R"(
tool
push sbCurveTextDraw
key J
save
key Q
undo
redo
)"},
        {"VectorText", 8, R"(
tool
click 20,30
key J
save
key X
)"},
        {"VectorText", 24, R"(
tool
click 20,30
key J
key Q
save
key Backspace
)"},
        {"VectorText", 24, R"(
tool
click 20,30
key J
save
set FontSizeComboBox 5
)"},
        {"VectorText", 8, R"(
tool
click 20,30
key J
key A ctrl
key C ctrl
key Right
save
key V ctrl
)"},
        {"VectorText", 24, R"(
tool
click 20,30
key J
key Escape
click 21,25
key Q
save
key X
)"},
    });
}

// A tool's open step taken over by another: a colour picked past the used
// ones (a step of the palette's) or a command's step came after the step a
// tool went on in. The styles were lifted, moved and put down inside the
// palette's step, and Ctrl+Z left the first style gone and Ctrl+Y lost the
// picked colour; the colour change wrote its target inside the pick's step;
// Draw's Delete point drew the figure again over a cut. Each now goes on in
// its own step only while that is the latest, and else takes a step of its
// own (a colour picked as the colour change's source or target is one step
// with the change it makes).
TEST_F(GestureWalkRegression, AToolsOpenStepEndsWhenAnotherStepComesBetween) {
    ExpectEachHolds({
        {"Style", 8, "tool\nset StringGrid 7\nclick 200,150\ncolour 40\nclick 200,150\nclick 300,300\nundo\nredo\n"},
        {"Style", 8, "tool\nset StringGrid 7\nclick 200,150\ncolour 40\npush rztbFixStyle\nundo\nundo\nredo\nredo\n"},
        {"Style", 8, "tool\nset StringGrid 7\nclick 200,150\ncolour 40\nset StringGrid 7\nclick 300,300\nundo\nundo\nredo\nredo\n"},
        {"Style", 24, "tool\nset StringGrid 7\nclick 200,150\nedit cut\nclick 200,150\nclick 300,300\nundo\nundo\nredo\nredo\n"},
    }, QString(), walk::kLargeDesign);
    ExpectEachHolds({
        {"ColorChange", 8, "tool\nclick 66,36 middle\ncolour 40\nundo\nundo\n"},
        {"ColorChange", 8, "tool\ncolour 40\ncolour 9\nundo\nundo\n"},
        {"ColorChange", 8, "tool\nclick 66,36 middle\nedit cut\ncolour 9\nundo\nundo\nredo\n"},
        {"ColorChange", 24, "tool\nset rzrbHLSCMY on\nedit cut\nset rzspedHueFull 40\nundo\nundo\nredo\n"},
        {"ColorChange", 24, "tool\nset rzrbHLSCMY on\nedit cut\nset rzrbWindow on\nundo\nredo\n"},
        {"ColorChange", 8, "tool\nset rzrbHLSCMY on\npush sbHLSAll\npush sbHLSCMYNext\ncolour 40\nset rzspedHue256 150\n"
                           "push sbHLSCMYPrev\nundo\nundo\nredo\n"},
        {"ColorChange", 8, "tool\nset rzrbHLSCMY on\npush sbHLSAll\npush sbHLSCMYNext\ncolour 40\nset rzrbWindow on\nundo\nredo\n"},
    });
    const char* const cutThenDelete =
        "tool\ndrag 78,3 91,52\nclick 28,71\nclick 69,22\nclick 30,65 right\ndrag 7,64 78,32\nedit cut ok 477852\npush rzbtDelete\n";
    const char* const onAfterACut =
        "tool\npush rzbtnLType 1\nclick 10,10\nclick 40,20\nedit cut\nclick 60,50\npush rzbtDelete\nundo\nundo\nredo\nredo\n";
    ExpectEachHolds({
        {"Draw", 8, cutThenDelete},
        {"Draw", 24, cutThenDelete},
        {"Draw", 8, onAfterACut},
        {"Draw", 24, onAfterACut},
        {"Draw", 8, "tool\npush rzbtnLType 1\nclick 10,10\nclick 40,20\ncolour 40\nclick 60,50\npush rzbtDelete\nundo\nundo\nredo\n"},
        {"Stitch", 8, "tool\nclick 10,10\nclick 40,20\ncolour 40\nclick 60,50\nundo\nundo\nredo\n"},
        {"Stitch", 24, "tool\nclick 10,10\nclick 40,20\nedit cut\nclick 60,50\nundo\nundo\nredo\nredo\n"},
        {"Text", 8, "tool\nset Edit AB\nclick 10,30\nclick 80,30\ncolour 40\nset seHeight 3\nundo\nundo\nredo\nredo\n"},
        {"Text", 24, "tool\nset Edit AB\nclick 10,30\nclick 80,30\nedit cut\nset seHeight 3\nundo\nundo\nredo\nredo\n"},
        {"FloatingMerge", 8, "tool\ncolour 40\nclick 30,30\nundo\nundo\nredo\nredo\n"},
        {"VectorText", 8, "tool\nclick 40,40\nkey J\ncolour 40\nkey Q\nundo\nundo\nredo\nredo\n"},
        {"VectorText", 8, "tool\nclick 40,40\nkey J\ncolour 40\nkey Q\nend\nundo\nundo\nundo\nredo\nredo\nredo\n"},
    });
    ExpectEachHolds({
        {"VectorMoveCopy", 8, "push btCopy\ncolour 40\nclick 60,40\nundo\nundo\nredo\nredo\n"},
        {"VectorMoveCopy", 8, "push btCopy\ncolour 40\nclick 60,40\nend\nundo\nundo\nundo\nredo\nredo\nredo\n"},
    }, QStringLiteral("tool sbObjectEdit\ndrag 0,0 95,71\ntool\n"), walk::kLargeDesign);
}

} // namespace
