// Walks the gesture walker found breaking a law, shrunk to their gesture
// lines and replayed: each failed on the program before its mending.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkRegression : public walk::TWalker {};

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

} // namespace
