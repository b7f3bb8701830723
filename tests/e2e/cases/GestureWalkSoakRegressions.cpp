// Walks of the long soaks that broke a law, shrunk to their gesture lines
// and replayed: each failed on the program before its mending.
#include "walk/WalkRunner.h"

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

} // namespace
