// Walks in which one action of the designer took more than one step of a
// history, or one Ctrl+Z took back less than the action: each replays the
// walker's shrunk list and holds the laws over it.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkOneStep : public walk::TWalker {};

// Round chosen as the pen's shape with objects selected: the shape went to
// the objects in two steps of the vector history, so one Ctrl+Z left them
// half changed.
TEST_F(GestureWalkOneStep, ChoosingThePensShapeIsOneStepOfTheVectorHistory) {
    ExpectLawsHold("VectorProportion", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
drag 11,1 92,2 shift
tool
push btProportionReset ok 569926
click 87,23
click 30,16 ctrl alt
push rzbtnPenShape 0
)");
}

// Run after Next in the colour change's HLS/CMY page: the tool's end folded
// Run into Next's step, and the Ctrl+Z that followed found its history moved
// and took nothing back. One Ctrl+Z takes Run back.
TEST_F(GestureWalkOneStep, OneUndoTakesTheColourChangesRunBack) {
    ExpectLawsHold("ColorChange", 8, R"(
tool
set rzrbHLSCMY on
push sbHLSAll
push sbHLSCMYNext
key Return ok 973955
undo
)");
}

} // namespace
