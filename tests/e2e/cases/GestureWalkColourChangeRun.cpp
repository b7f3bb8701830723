// The colour change's Run on the HLS/CMY page of a 256-colour design: the
// first Run keeps Next's step as the whole change, a later Run is a step of
// its own, and one Ctrl+Z takes back the last Run. What Ctrl+Z and Ctrl+Y
// give back is the change as committed: the copies Run kept are used
// colours there, where the tool showed them as prepared entries while it
// ran. The walker once held them to that running view and failed all three.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkColourChangeRun : public walk::TWalker {};

constexpr const char* kRunAfterNext = R"(
tool
set rzrbHLSCMY on
push sbHLSAll
push sbHLSCMYNext
push rzbtnRun256
)";

// A second Run after the hue changed: Ctrl+Z takes it back to the first Run's copies.
TEST_F(GestureWalkColourChangeRun, UndoAfterASecondRunGivesTheFirstRunsCopies) {
    ExpectLawsHold("ColorChange", 8, QString(kRunAfterNext) + R"(
set rzspedHue256 150
push rzbtnRun256
undo
)");
}
// Back after the hue changed keeps the change in a step of its own: Ctrl+Z
// takes it back to the first Run's copies.
TEST_F(GestureWalkColourChangeRun, UndoAfterBackGivesTheFirstRunsCopies) {
    ExpectLawsHold("ColorChange", 8, QString(kRunAfterNext) + R"(
set rzspedHue256 150
push sbHLSCMYPrev
undo
)");
}
// Ctrl+Z takes the first Run back whole, Ctrl+Y gives the change again as committed.
TEST_F(GestureWalkColourChangeRun, RedoGivesTheFirstRunBackCommitted) {
    ExpectLawsHold("ColorChange", 8, QString(kRunAfterNext) + R"(
undo
redo
)");
}

// Run keeps the design as it shows it, and Enter runs as the button does;
// the page changed after a later adjustment makes the copies used colours as
// the last Run left them (the adjustment since goes with the page), and
// Ctrl+Z and Ctrl+Y over the last Run give the change as committed.
TEST_F(GestureWalkColourChangeRun, APageChangeAfterRunKeepsTheCopiesTheLastRunLeft) {
    ExpectLawsHold("ColorChange", 8, QString(kRunAfterNext) + R"(
set rzspedHue256 150
key Return
set rzspedHue256 20
set rzrbWindow on
undo
redo
)");
}

} // namespace
