// The jacquard's texture table, a window of its own beside the tool's: a
// weave double-clicked in its grid is handed over to the jacquard, whose
// fill then lays it; the laws hold over the steps it makes.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkJacquardTextures : public walk::TWalker {};

TEST_F(GestureWalkJacquardTextures, AWeaveHandedOverFromTheTableIsLaidAndTakenBack) {
    ExpectLawsHold("Jacquard", 8, R"(
tool
set TextureGrid 0
click 20,20
set TextureGrid 9
click 60,50
undo
redo
undo
save
reopen
)");
}

// The first weave handed over chooses the palette's first free entry to
// draw with: it raised the design's used colours with no step, which no
// Ctrl+Z could take back. Now it is a step, as a user's choice of it is.
TEST_F(GestureWalkJacquardTextures, TheFirstWeaveChoosesTheFreeEntryInAStep) {
    ExpectLawsHold("Jacquard", 8, R"(
tool
colour 9
set TextureGrid 0
undo
redo
save
reopen
)");
}

// A selection holds the connected area's fill in: it laid the weave over
// the whole area under the click, past the selection.
TEST_F(GestureWalkJacquardTextures, TheSelectionHoldsTheAreaFillIn) {
    ExpectLawsHold("Jacquard", 8, R"(
tool
select 175,400 281,490
set TextureGrid 0 ok 391040
click 551,439 alt
undo
redo
)", walk::kLargeDesign);
}

} // namespace
