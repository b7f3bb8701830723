// Walks of the long soaks that broke a law, shrunk to their gesture lines
// and replayed: each failed on the program before its mending.
#include "walk/WalkRunner.h"

#include <initializer_list>
#include <utility>

namespace {

class GestureWalkSoak : public walk::TWalker {};

// A saved copy closed, then the pen manager opened before the program heard
// that the copy's window had gone: with the manager holding the keys no
// design window was current, and the program let go of the design still
// open. The design the tools served stays theirs.
TEST_F(GestureWalkSoak, AToolWindowHoldingTheKeysKeepsTheDesignCurrentWhenACopyCloses) {
    ExpectLawsHold("FreePen", 8, R"(
tool
saveas tga
undo
drag 76,59 54,50 right
pen sbScratch 0 ok 891278
)");
}

// The mask pen chosen in the middle of a stitched chain: the next segment
// went on in the chain's step, which had saved the layer, and painted the
// image mask, so Ctrl+Z left the mask painted. A chain goes on only on what
// its step saved.
TEST_F(GestureWalkSoak, TheMaskPenChosenInAStitchedChainStartsAStepOfTheMasks) {
    ExpectLawsHold("Stitch", 8, R"(
tool
drag 552,143 172,353
press 5,284
pen sbMask ok 98672
click 298,388
undo
)", walk::kLargeDesign);
}

// A design of the paper's entries only, saved after a redo with nothing to
// redo had moved the grid's choice down to the paper: opening it chose the
// first drawing entry again, and that choice made the entry used, so the
// design opened was not the one saved. Opening keeps the file's count.
TEST_F(GestureWalkSoak, OpeningADesignLeavesTheEntriesItUsesAsSaved) {
    ExpectLawsHold("Grouping", 8, R"(
tool
key Return ok 529087
colour 2
layer 1
select 79,33 89,45
undo
key Return ok 68708
redo
save
reopen
)");
}

// The same through a cut and the history walked down and up again: the
// undo past the choice's step moved the grid's choice to the paper.
TEST_F(GestureWalkSoak, OpeningADesignAfterItsHistoryWasWalkedKeepsItsEntries) {
    ExpectLawsHold("Jacquard", 8, R"(
tool
edit cut ok 691591
select 32,19 88,39
colour 2
undo
undo
undo
undo
undo
redo
redo
redo
redo
unselect
save
reopen
)");
}

// The mask pen chosen, then the pattern tool started again: the tool's
// writer took the strokes and painted the pattern into the layer and its
// mask, but the stroke's step, of the mask pen's kind, saved the display
// mask only, so Ctrl+Z left the layer's mask painted. The step saves what
// the strokes' writer paints.
TEST_F(GestureWalkSoak, AStrokeInThePatternToolWithTheMaskPenChosenIsTakenBack) {
    ExpectLawsHold("PatternRepeat", 24, R"(
select 552,130 591,281
tool
pen sbMask
key Escape ok 204245
tool
press 328,515
undo
)", walk::kLargeDesign);
}

// The repeat view up, another layer made current and painted on, then the
// view stopped: Stop dropped every step above the view's start, the stroke's
// too, so the stroke stayed without a step and no Ctrl+Z took it back. A
// step of another layer's pixels is none of the view's: it stays.
TEST_F(GestureWalkSoak, TheRepeatViewsStopKeepsTheStepOfAStrokeOnAnotherLayer) {
    ExpectLawsHold("AutoRepeat", 24, R"(
select 97,126 111,168
tool
layer 1
drag 422,335 242,404 283,386 116,267
select 493,403 579,506
push rzbtStop
undo
)", walk::kLargeDesign);
    // A layer made new while the view was up, its mask painted with it.
    ExpectLawsHold("AutoRepeat", 24, R"(
select 89,244 151,415
tool
select 55,101 538,484
layer new
drag 240,105 363,215
tool
push rzbtStop ok 893562
undo
)", walk::kLargeDesign);
}

// A layer made after a step of every layer of an indexed design (a
// grouping run) and drawn on: the redo of that step stepped every layer's
// history, the new one's too, and drew the undone dab again. The step goes
// over the layers it saved.
TEST_F(GestureWalkSoak, ARedoOfAStepOfEveryLayerLeavesALayerMadeAfterIt) {
    ExpectLawsHold("Grouping", 8, R"(
tool
colour 7
key Return ok 129162
layer new
click 204,278
undo
undo
redo
)", walk::kLargeDesign);
}

// The layer window during the mirror drawing: a layer added or chosen there
// became the one Cancel restored the drawing's source into, outside any
// step. The layer window stays disabled while the drawing is on.
TEST_F(GestureWalkSoak, CancelOfTheMirrorDrawingRestoresOnlyTheLayerItStartedOn) {
    ExpectLawsHold("Reflection", 24, R"(
tool
key Return
layer new
tool
press 74,53
push rzCancel
)");
    ExpectLawsHold("Reflection", 8, R"(
tool
push rzRun
drag 86,57 92,20 70,6
layer 1
tool
push rzCancel
)");
    ExpectLawsHold("Reflection", 8, R"(
tool
key Return
click 83,62
layer 1
tool
push rzCancel ok 674429
)");
}

// The repeat view's Stop folds the view's steps into its start step, whose
// shot the walk had forgotten while the view was up: the walk learned the
// design again at the first undo but kept the selection it saw with the view
// up (none), so a Ctrl+Y to the fold was held to that. The program gives
// the selection Stop put back, which is the design the designer saw.
TEST_F(GestureWalkSoak, ARedoToTheRepeatViewsFoldGivesTheSelectionStopPutBack) {
    ExpectLawsHold("AutoRepeat", 8, R"(
select 36,31 71,40
tool
click 32,47
push rzbtStop ok 864291
tool
undo
undo
redo
)");
    ExpectLawsHold("AutoRepeat", 8, R"(
select 0,458 116,494
tool
drag 404,513 550,172
push rzbtStop
undo
redo
)", walk::kLargeDesign);
    // Steps of another layer kept above the view's start: their selections
    // were seen with the view up, and are learned again as their designs are.
    ExpectLawsHold("AutoRepeat", 24, R"(
select 339,475 525,519
tool
layer 1
click 553,334
drag 144,38 30,481
select 26,86 244,191
push rzbtStop ok 601899
tool
image IIntensityDetectItem ok 54078
click 519,107
dblclick 345,171
undo
undo
undo
undo
undo
undo
undo
undo
redo
)", walk::kLargeDesign);
}

// The mask pen chosen while the repeat view is up gives the view's picture
// an all-clear mask; the walk gave every design its histories hold that
// same mask, of the view's size, so the Ctrl+Z that closes the view was held
// to a mask the design cannot have. Each design takes a clear mask of its
// own size.
TEST_F(GestureWalkSoak, TheMaskPenChosenInTheRepeatViewLeavesEachDesignAClearMaskOfItsSize) {
    ExpectLawsHold("AutoRepeat", 8, R"(
select 37,56 86,62
tool
pen sbMask
undo
)");
}

// The mask pen chosen with the repeat view up, the unit's mask painted and
// the view laid out again: the layout spreads the view's mask with the
// unit's, which the walk took for the design's own mask changed without a
// step. A mask made in the view has none of the design's waiting aside, so
// the design's is the clear mask Stop gives it, with the unit as painted.
TEST_F(GestureWalkSoak, AMaskMadeInTheRepeatViewIsTheDesignsOnlyWithinTheUnit) {
    ExpectLawsHold("AutoRepeat", 24, R"(
select 61,19 92,60
tool
pen sbMask
click 17,56
key 2
)");
    // Stop leaves the unit's mask, as painted, in the design.
    ExpectLawsHold("AutoRepeat", 24, R"(
select 61,19 92,60
tool
pen sbMask
click 17,56
click 48,41
click 77,40
push rzbtStop
undo
redo
)");
}

// Edit > Cut on another layer while the repeat view was up, then Stop: the
// view kept the steps of other layers' strokes only, so the cut lost its step
// and Ctrl+Z took back the view's start instead. A step of another layer's
// own pixels stays, whatever command made it.
TEST_F(GestureWalkSoak, TheRepeatViewsStopKeepsTheStepOfACutOnAnotherLayer) {
    ExpectLawsHold("AutoRepeat", 24, R"(
select 384,428 463,461
tool
layer 1
select 163,146 488,239
edit cut ok 629585
push rzbtStop
undo
)", walk::kLargeDesign);
    ExpectLawsHold("AutoRepeat", 8, R"(
select 66,53 95,66
tool
layer 1
tool
pen sbScratch 1 ok 681526
edit cut ok 179301
push rzbtStop
undo
)");
}

// Another layer made current while the repeat view was up, then Stop: the
// window went back to the repeat layer but the layers kept the other one as
// current, so the next view started on one layer and its stroke painted
// another. Stop makes the repeat layer current in both.
TEST_F(GestureWalkSoak, TheRepeatViewsStopMakesTheRepeatLayerCurrentAgain) {
    ExpectLawsHold("AutoRepeat", 8, R"(
select 73,50 89,56
tool
press 15,51
click 17,32 right
layer 1
tool
push rzbtStop
tool
drag 88,67 13,0 30,21
)");
}

// A line of a continuous run pressed, and the outline chosen by its key 7
// before the button came up: the press had drawn its segment in the run's
// step, as a run goes on, but the walk judged it by the shape chosen at the
// release, whose presses each take a step of their own, and so took the
// segment for a change without a step. A press is judged by the shape it
// was made with: the run's segment in the run's step, and an outline
// pressed before the line is chosen again in a step of its own.
TEST_F(GestureWalkSoak, AShapeChosenWhileTheButtonIsHeldLeavesThePressToTheShapeItWasMadeWith) {
    ExpectLawsHold("Draw", 8, R"(
tool
click 75,55
click 90,54 shift
press 28,19
key 7
release 51,8
)");
    ExpectLawsHold("Draw", 8, R"(
tool
click 75,55
click 90,54
key 7
press 40,30
key 1
release 40,30
undo
)");
}

// PatternRepeat: the spray lays the whole motif cut from the selection on
// every point of its path, turned to the path's direction, and marks the
// layer painted under it; the walker took the spray's reach for the free
// pen's, the path grown by a pen's size, and a motif turned upright on a
// path running down reached 80 pixels past it. The program stamps as it
// should; the walker now reaches the path grown by half the turned motif's
// diagonal (and half its height when it stands beside the path).
TEST_F(GestureWalkSoak, TheImageSprayReachesAsFarAsItsStampsDo) {
    ExpectLawsHold("PatternRepeat", 24, R"(
select 38,82 199,166
tool
set rzImgSpray on
drag 483,339 209,331 53,501 249,450 shift ctrl alt
)", walk::kLargeDesign);
    // A circle runs round its first press as far as its second; beside the
    // path a tall motif stands half its height further off, and both sides
    // stack it on its mirror image; a square turned to a slanting path
    // reaches as far as half its diagonal.
    const std::pair<int, const char*> walks[] = {
        {24, "select 300,40 420,100\ntool\nset rzImgSpray on\nset rzckShape 4\nclick 300,300\nclick 380,300\n"},
        {24, "select 300,40 320,140\ntool\nset rzImgSpray on\nset rzckPosition 2\ndrag 100,300 300,300\n"},
        {8, "select 300,40 320,140\ntool\nset rzImgSpray on\nset rzckPosition 3\ndrag 100,300 300,300\n"},
        {24, "select 300,40 360,100\ntool\nset rzImgSpray on\ndrag 100,100 300,300\n"},
    };
    for (const auto& walk : walks) ExpectLawsHold("PatternRepeat", walk.first, walk.second, walk::kLargeDesign);
}

// Rasterize with anti-aliasing while the reflection was shown: the flatten
// made the bottom layer current and took the top layer away with a region
// bitmap still of the reflection's canvas size. After Apply, Ctrl+Z brought
// the layer back and the next Ctrl+Z put the selection before the reflection
// into that bitmap, clipped to the canvas. A layer that stops being current
// gets a region bitmap of its own size back.
TEST_F(GestureWalkSoak, TheLayerARasterizeTakesAwayUnderTheReflectionGetsItsSelectionBackWhole) {
    ExpectLawsHold("Reflection", 8, R"(
tool
select 6,20 81,48
key Return
rasterize ok 925011
tool
push rzApply ok 527516
undo
undo
undo
)");
    ExpectLawsHold("Reflection", 8, R"(
tool
select 30,10 540,300
key Return
rasterize ok 925011
tool
push rzApply ok 527516
undo
undo
undo
redo
redo
redo
)", walk::kLargeDesign);
}

// Objects copied and pasted with the object tool float until a click puts
// them down, and that click places them in the paste's own step: Ctrl+Z takes
// the paste back placed, Ctrl+Y puts it down again where the click put it.
// The walker took the placement for a change without a step of its own.
TEST_F(GestureWalkSoak, PastedObjectsArePutDownInThePastesOwnStep) {
    ExpectLawsHold("VectorObjectEdit", 24, R"(
tool
click 23,9
edit copy ok 413196
edit paste
click 27,18
)");
    // Put down by a drag's press and carried on, then taken back and again.
    const QString pasted = "tool\nclick 23,9\nedit copy\nedit paste\n";
    for (const char* placed : {"click 27,18\nundo\nredo\nundo\nredo\nsave\nreopen\n", "drag 60,40 20,30\nundo\nredo\n"})
        ExpectLawsHold("VectorObjectEdit", 24, pasted + QString::fromLatin1(placed));
}

// Delete pressed while the vector repeat ran for the selection: the block's
// objects went from the design, but the repeat held the block by those
// objects, and the next click copied them from memory given back (a kind
// and a window of no object), so Ctrl+Z and Ctrl+Y gave another design
// back. The repeat keeps copies of its block as it started and lays those.
TEST_F(GestureWalkSoak, TheVectorRepeatLaysItsBlockAfterTheBlockIsDeletedWhileItRuns) {
    ExpectLawsHold("VectorRepeat", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
click 359,212
drag 416,434 128,153
layer 2 hidden
tool
push btTemp
drag 225,276 33,166
select 193,313 585,416
drag 198,378 378,360
set eUserDash6 Z5X1
image IEMosaicItem ok 839549
tool
key Delete ok 176740
drag 580,515 315,66
click 530,432
drag 83,159 232,98 168,262
click 286,284
undo
undo
redo
redo
)", walk::kLargeDesign);
}

// Rasterize just after Text on path was pressed: the new text and the path
// it runs along left the layer as two plain objects, and Ctrl+Z put the
// text back on a copy of its own path, so the next Ctrl+Z, of the text's
// making, took the text away and left its path beside the object it was
// made from. Burnt, a text leaves with its path and comes back on it.
TEST_F(GestureWalkSoak, ATextOnAPathTakenBackFromARasterizeRunsAlongItsPathAgain) {
    ExpectLawsHold("VectorCutting", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
dblclick 48,71
select 23,52 81,63
push sbCurveTextDraw
rasterize ok 325512
tool
undo
undo
)");
}

// Edit > Paste with no vector objects on the clipboard after the objects
// were dragged above the design: measuring the selection stretched the
// bounds of a path lying wholly above it down to the design's top edge, a
// change no undo step held. A path's bounds are its own points' wherever
// it lies.
TEST_F(GestureWalkSoak, APasteOfNothingLeavesThePathsDraggedAboveTheDesignAsTheyAre) {
    ExpectLawsHold("VectorCutting", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 42,44 95,5
edit paste ok 617771
)");
}

// A style of the vector library put down on the design: its vector objects
// joined the vector layer and its lines cleared the layer's mask with no
// undo step at all (the vector library keeps no base to lift styles back
// to), so no Ctrl+Z took them back. Each vector style put down now records
// a step of its own first. A style goes where it is clicked, as large as it
// is, selection or not (the click with Ctrl+Alt is no pan: the style takes it).
TEST_F(GestureWalkSoak, AVectorStylePutDownTakesAStepOfItsOwn) {
    ExpectLawsHold("Style", 24, R"(
tool
select 250,222 344,266
set rzbitbtnVector on
set StringGrid 4
click 527,358 ctrl alt
set rzbitbtnBitmap on
)", walk::kLargeDesign);
}

// A bitmap style put down on a 256-colour design and the tool left: its
// lines' palette entry became a used colour only as the window closed, a
// change of the design that no undo step held. The entry counts as used as
// soon as lines are drawn in it, within the step that put the style down.
TEST_F(GestureWalkSoak, TheStyleLinesEntryIsUsedWithinThePlacementsStep) {
    ExpectLawsHold("Style", 8, R"(
tool
set StringGrid 4
click 234,53
key Escape
)", walk::kLargeDesign);
}

// Rasterize flattened the layers, Ctrl+Z put them back, a layer was made
// new and Ctrl+Y flattened again: the redo took every layer above the
// bottom one, the new one too, which no undo step held. A redo of the
// flatten takes only the layers the flatten took; a layer made since stays.
TEST_F(GestureWalkSoak, ARedoOfTheRasterizesFlattenLeavesALayerMadeSince) {
    ExpectLawsHold("VectorObjectEdit", 24, R"(
tool
rasterize ok 148339
tool
undo
layer new
tool
redo
undo
)", walk::kLargeDesign);
}

// --- Vector tools ---

// Text along a path made from the panel and saved as SVG before a character
// was typed: the path was left to its text's group and the text passed over
// for holding no character, so the copy opened again lost the path. The path
// of an empty text is written on its own, as every file keeps it.
TEST_F(GestureWalkSoak, ThePathOfATextWithNoCharacterYetIsKeptInAnSvgCopy) {
    ExpectLawsHold("VectorArrange", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
release 516,440
push sbCurveTextEdit
saveas svg
)", walk::kLargeDesign);
}

// Objects cut and pasted, given a dashed line while they floated, and the
// paste ended by a click on a layer: the paste went with the records it
// guessed were its own, the newest, which were the dashes' step, so the
// paste's step stayed with objects no longer there and Ctrl+Z took back
// nothing that could be seen. Giving a paste up takes back its own step and
// every step made on its objects while they floated.
TEST_F(GestureWalkSoak, APasteGivenUpTakesBackTheStepsMadeOnItWhileItFloated) {
    ExpectLawsHold("VectorPointAdd", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
edit cut ok 641000
edit paste
set EditPenStyleBox 2
layer 1
undo
)", walk::kLargeDesign);
}

// The same by the other ways there: a copy, the other changes a floating
// paste takes (its width, a nudge by the arrow key), and the other commands
// that give it up (Esc, the tool's end, another paste, Delete), with the
// object tool too and on a 256-colour design, and after a paste put down or
// taken back by Ctrl+Z, which stays as it ended; and a move or copy of the
// move-copy tool nudged while it floats, which its cancel left with the
// move's step standing and the objects in the design's corner.
TEST_F(GestureWalkSoak, EveryWayOfGivingUpAPasteTakesBackTheStepsMadeOnIt) {
    ExpectEachHolds({
        {"VectorPointAdd", 24, "edit copy\nedit paste\nset EditPenStyleBox 2\nlayer 1\nundo\n"},
        {"VectorPointAdd", 8, "edit cut\nedit paste\nset EditPenStyleBox 2\nlayer 1\nundo\n"},
        {"VectorPointAdd", 24, "edit cut\nedit paste\nset EditPenComboBox 4\nkey Escape\nundo\nredo\n"},
        {"VectorPointAdd", 24, "edit cut\nedit paste\nkey Right\nkey Escape\nundo\nredo\n"},
        {"VectorPointAdd", 24, "edit cut\nedit paste\nset EditPenStyleBox 1\nend\nundo\nredo\n"},
        {"VectorPointAdd", 24, "edit cut\nedit paste\nset EditPenStyleBox 1\nedit paste\nundo\nredo\n"},
        {"VectorPointAdd", 24, "edit cut\nedit paste\nset EditPenStyleBox 1\nkey Delete\nundo\nredo\n"},
        {"VectorObjectEdit", 24, "edit copy\nedit paste\nset EditPenStyleBox 1\nkey Escape\nundo\nredo\n"},
        {"VectorPointAdd", 24, "edit copy\nedit paste\nclick 300,300\nedit paste\nset EditPenStyleBox 1\nkey Escape\nundo\n"},
        {"VectorPointAdd", 24, "edit copy\nedit paste\nset EditPenStyleBox 1\nundo\nedit paste\nkey Escape\nundo\n"},
        {"VectorMoveCopy", 24, "push btCut\nkey Right\nkey Escape\nundo\nredo\n"},
        {"VectorMoveCopy", 8, "push btCopy\nkey Right\nend\nundo\nredo\n"},
    }, QStringLiteral("tool sbObjectEdit\ndrag 0,0 95,71\ntool\n"), walk::kLargeDesign);
}

// A paste, copy or move changed while it floated (a dash, a width, a nudge
// by the arrow key) and then put down by a click: the click went into the
// newest step, the change's, so Ctrl+Z took the change and the put-down back
// at once and left the objects in the image's corner, where no step had had
// them like that. Put down after such a change, the objects take a step of
// their own.
TEST_F(GestureWalkSoak, PuttingDownObjectsChangedWhileTheyFloatedIsAStepOfItsOwn) {
    ExpectEachHolds({
        {"VectorPointAdd", 24, "edit copy\nedit paste\nset EditPenStyleBox 2\nclick 60,40\nundo\nundo\nredo\nredo\n"},
        {"VectorPointAdd", 8, "edit cut\nedit paste\nset EditPenComboBox 4\nset EditPenStyleBox 1\nclick 60,40\nundo\n"},
        {"VectorObjectEdit", 24, "edit copy\nedit paste\nkey Right\ndrag 60,40 20,30\nundo\nredo\n"},
        {"VectorMoveCopy", 24, "push btCut\nkey Right\nclick 60,40\nundo\nundo\nredo\n"},
        {"VectorMoveCopy", 8, "push btCopy\nkey Right\nclick 60,40\nundo\nsave\nreopen\n"},
    }, QStringLiteral("tool sbObjectEdit\ndrag 0,0 95,71\ntool\n"), walk::kLargeDesign);
}

// A text of two lines saved as SVG: the line break went into the text's
// payload as it stood, the XML reading made it a line feed, the payload's
// reader took that for a field's end, and the copy opened again held no text.
TEST_F(GestureWalkSoak, ATextWithALineBreakComesBackFromAnSvgCopy) {
    ExpectLawsHold("VectorText", 24, R"(
tool
click 80,347
key Z
key Return
key X
saveas svg
)", walk::kLargeDesign);
}

// Edit > Cut while a line was being drawn: the cut took a step, and the next
// segment went on in the line's older step, so no undo could take it back.
// A cut ends the line being drawn; what follows starts a step of its own.
TEST_F(GestureWalkSoak, ACutEndsTheLineBeingDrawnSoItsNextSegmentIsAStepOfItsOwn) {
    ExpectLawsHold("VectorPathColor", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
key 1 ok 434799
drag 82,70 14,1
click 43,64
edit cut ok 190949
dblclick 18,37 right
)");
}

// A press that applies the proportion frame is one step with the drag that
// follows it, the frame's handles held with Shift and Alt alike.
TEST_F(GestureWalkSoak, AProportionFrameAppliedByAPressIsOneStepWithItsDrag) {
    ExpectLawsHold("VectorProportion", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 22,14 2,49 shift
click 64,21 shift alt
tool
drag 73,54 93,20 shift alt
)");
}

// The rotation frame applied by the press of a drag after a new selection
// is one step with that drag.
TEST_F(GestureWalkSoak, ARotationFrameAppliedByAPressIsOneStepWithItsDrag) {
    ExpectLawsHold("VectorRotation", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 23,2 48,16 shift
select 46,46 72,53
drag 41,62 85,61 shift
)");
}

// A stitch's side lines stand their spaces in widths of the pen: with the
// airbrush's wide spray they stood beyond the reach the walk reckoned for the
// pen it starts with (the walk's fault, not the stitch's).
TEST_F(GestureWalkSoak, AStitchDrawnWithAWidePenReachesItsSideLines) {
    ExpectLawsHold("Stitch", 8, R"(
tool
set StitchCombo1 4
colour 8
canvas enlarge 138,106 clear
pen sbAirBrush
tool
click 3,31
drag 0,63 46,68
)");
}

// The stripe's Run with One Repeat and a selection standing: the selection
// goes at Run, so the click places the whole repeat; it was kept, and the
// repeat placed outside it changed pixels the walk held out of reach.
TEST_F(GestureWalkSoak, TheStripesRunDropsTheSelectionBeforeTheRepeatIsPlaced) {
    ExpectLawsHold("Stripe", 8, R"(
tool
colour 8
set rzgrdWeft 6
select 241,273 540,365
push rzbbtnRun
click 478,141 shift
)", walk::kLargeDesign);
}

// The colour change's pen page with a selection standing: its strokes go
// where the pen goes, across the selection's edge, as the free pen's do; the
// walk held them to the selection, as it holds the window's pages.
TEST_F(GestureWalkSoak, TheColourChangesPenReachesWhereItsStrokeGoes) {
    ExpectLawsHold("ColorChange", 8, R"(
tool
layer 1
select 12,8 50,43
set rzrbPen on ok 401832
drag 5,31 64,53 shift
colour 2
drag 37,63 57,7 68,2 0,17
undo
redo
)");
}

// Paste with nothing of the vector tool's on the clipboard, after a
// proportion change left a path's box a dot off its points: the paste
// fitted the selected path's box to its points without a step, which no
// undo took back. It measures the selection now and changes no object.
TEST_F(GestureWalkSoak, APasteWithNothingToPasteChangesNoObject) {
    ExpectLawsHold("VectorProportion", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 82,36 55,3
drag 32,6 4,3 shift ctrl
edit paste ok 812024
undo
redo
)");
}

// A dotted line drawn up and to the left: its last dot ended a dot past the
// point clicked (the end reckoned along the line's direction came out a
// hair short and was truncated), painting outside the pen's reach.
TEST_F(GestureWalkSoak, ADottedLinesLastDotEndsOnThePointClicked) {
    ExpectLawsHold("Draw", 24, R"(
tool
set rzcbDot on
click 66,69
click 34,18
undo
redo
)");
}

// A tapered line (pressure on) is laid in the pen manager's dabs, centred
// on its points: it reaches half the pen to the right too, where the
// drawing tool's own pen stops a dot short.
TEST_F(GestureWalkSoak, ATaperedLineReachesHalfItsPenOnEverySide) {
    ExpectLawsHold("Draw", 24, R"(
tool
set rzcbPressure on
drag 549,459 76,508 306,161 294,303
press 435,350
release 300,260
)", walk::kLargeDesign);
}

// A design of one layer at 256 colours cut narrower, then made wider: the
// tiles it gained were left blank, which a file keeps as a flag its reader
// fills with its own background (entry 255) where the design showed its
// background, entry 1. The gained tiles are filled as they come now, as a
// full-colour design's are.
TEST_F(GestureWalkSoak, ACanvasGrownAgainKeepsItsBackgroundThroughTheFile) {
    ExpectLawsHold("Style", 8, R"(
tool
canvas enlarge 325,465 clear
layer flatten
canvas enlarge 643,492 clear
save
reopen
)", walk::kLargeDesign);
}

// The pattern repeat's spray after Ctrl+Z took its selection back: the
// undo ends the tool and takes it up again, cutting its motif anew from
// the whole layer; the walk kept the motif of the selection it started on
// and held the whole layer's copies to that motif's reach.
TEST_F(GestureWalkSoak, ThePatternsMotifAfterAnUndoIsCutAnew) {
    ExpectLawsHold("PatternRepeat", 8, R"(
select 539,349 561,468
tool
set rzImgSpray on
undo
drag 348,18 473,474 163,277 238,498 alt
)", walk::kLargeDesign);
}

// Cut in the automatic repeat view, of a selection over a copy the view
// shows: the unit that copy repeats changes, wherever it stands; the walk
// held the cut to the selection.
TEST_F(GestureWalkSoak, ACutInTheRepeatViewChangesTheUnit) {
    ExpectLawsHold("AutoRepeat", 24, R"(
select 509,44 589,484
tool
image IIntensityDetectItem ok 830305
select 87,387 131,508
edit cut
undo
)", walk::kLargeDesign);
}

// After a rasterize a text begun and nothing typed stays in the object
// list: Save As into a picture asks and writes a copy, the design keeping
// its name, as for any design with objects; the walk counted only objects
// with segments and wanted the design renamed.
TEST_F(GestureWalkSoak, SaveAsAPictureWithATextBegunWritesACopy) {
    ExpectLawsHold("VectorText", 8, R"(
tool
rasterize ok 65151
tool
click 41,41 shift ctrl
key Delete
saveas pct
)");
}

// A move of a piece the top layer paints only in part (a strip of the
// large block): the selection it left was the painted strip alone, not the
// piece, and the next move, put where the image mask hides the whole piece,
// left no selection at all, so the tool ended with the strip cleared and
// nothing written. The selection goes with the whole piece, at both depths.
TEST_F(GestureWalkSoak, AMovedPieceTakesItsWholeSelectionAlong) {
    for (int depth : {8, 24})
        ExpectLawsHold("MoveCopy", depth, R"(
select 472,395 547,456
tool
key F2
drag 570,16 441,332 220,46
click 464,258
)", walk::kLargeDesign);
}

// A press of the Kasuri pen in the repeat view paints nothing and takes no
// step, yet its release had the repeat display carry the latest step to the
// copies: after a cut, whose copies had not followed it, and after undos
// past a change of the repeat's kind, those pixels changed without a step.
// A cut's copies follow it in its own step, and a stroke that took no step
// leaves the copies alone.
TEST_F(GestureWalkSoak, APressThatTakesNoStepInTheRepeatViewLeavesTheCopiesAlone) {
    ExpectLawsHold("AutoRepeat", 8, R"(
select 43,10 95,50
tool
drag 40,21 73,0
select 6,34 26,71
edit cut
pen sbScratch 1 ok 265104
click 26,61
)");
    ExpectLawsHold("AutoRepeat", 8, R"(
select 79,49 87,64
tool
click 12,26
click 33,41
key 3 ok 409379
drag 41,27 63,48
pen sbScratch 1 ok 425918
undo
undo
undo
dblclick 43,27
)");
}

// A layer made while the repeat view was up and drawn on, the repeat layer
// current again, then Stop: the stroke's step stays above the view's start,
// as the latest step, and its Ctrl+Z makes the stroke's layer current. The
// walk held that step to the layer current at Stop, as if Stop had made it.
TEST_F(GestureWalkSoak, TheLatestStepStopKeepsIsHeldToTheLayerItWasMadeOn) {
    ExpectLawsHold("AutoRepeat", 8, R"(
select 61,13 79,33
tool
layer new
select 30,49 47,68
drag 79,23 81,47
layer 2
tool
key Escape
undo
)");
}

// Esc with the button held in a stroke in the repeat view: Stop freed the
// view's bitmaps while the stroke still held their rows, and the release let
// go of rows on bitmaps that were gone. The stroke ends with the view.
TEST_F(GestureWalkSoak, EscWithTheButtonHeldInTheRepeatViewEndsTheStrokeWithTheView) {
    ExpectLawsHold("AutoRepeat", 8, R"(
select 126,222 363,488
tool
press 430,50
move 318,514
key Escape
move 59,479
release 551,499
)", walk::kLargeDesign);
}

// A drop chosen in the half-drop's box, then the tool ended: as its window
// went, the box's line lost the focus and reported the edit to a window
// already taken down.
TEST_F(GestureWalkSoak, TheRepeatWindowGoesWithItsDropBoxJustChosen) {
    ExpectLawsHold("AutoRepeat", 8, R"(
select 421,112 553,291
tool
key 2
set ComboBoxWH1 7/8
end
)", walk::kLargeDesign);
}

// A paste floating on a 256-colour design, a cut while it floats (a step of
// its own above the paste's), then Esc: the paste given up took the colours
// it had appended out of the palette without a step, under the cut's step
// that holds them, so no undo could bring the palette back as it stood.
// They stay while a step made since holds them.
TEST_F(GestureWalkSoak, APasteGivenUpAfterACutKeepsTheColoursTheCutsStepHolds) {
    ExpectLawsHold("FloatingMerge", 8, R"(
select 10,10 40,34
key C ctrl
unselect
tool
edit cut
key Escape ok 869417
undo
redo
)", walk::kLargeDesign);
}

// A rasterize while the stripe window stands (its step appends the colours
// of the objects), then Esc with no Run: the window put back the palette's
// used count it found at its start, older than the rasterize's step, so the
// colours that step added went black with no step to bring them back. Esc
// takes back only what the window's own preview appended since.
TEST_F(GestureWalkSoak, TheStripeWindowLeftWithoutARunKeepsTheColoursOfAStepSince) {
    ExpectLawsHold("Stripe", 8, R"(
tool
colour 7
rasterize ok 674431
tool
drag 12,27 73,62 shift
key Escape
)");
    ExpectLawsHold("Stripe", 8, R"(
tool
rasterize ok 674431
tool
key Escape
)");
}

} // namespace
