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

} // namespace
