// Walks of Grouping that broke a law in a long soak, shrunk to their gesture
// lines and replayed: each failed on the program before its mending.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkGroupingRedo : public walk::TWalker {};

// Grouping's Return merged colours over every layer; a layer added after it,
// then a click of the tool, two undos and one redo: the redo has to bring
// back the merged layers exactly as Return left them.
TEST_F(GestureWalkGroupingRedo, RedoAfterANewLayerGivesBackTheGroupedDesign) {
    ExpectLawsHold("Grouping", 8, R"(
tool
colour 5
key Return ok 523754
layer new
click 195,13
undo
undo
redo
)", walk::kLargeDesign);
}

} // namespace
