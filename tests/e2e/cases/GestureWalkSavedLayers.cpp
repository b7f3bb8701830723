// Walks that saved a design and opened it again to find it changed in its
// layers, shrunk to their gesture lines and replayed.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkSavedLayers : public walk::TWalker {};

// A colour picked with Shift from the design became the palette's background
// entry, and the design saved with a blank new layer drawn on: opening it
// gave that layer the entry's colour as its background, and its untouched
// parts, read as white, showed the new colour.
TEST_F(GestureWalkSavedLayers, APickedBackgroundColourLeavesABlankLayerAsSaved) {
    ExpectLawsHold("StyleCombo", 24, R"(
tool
push sbSelectColor
layer new
select 5,48 88,60
layer 2
click 69,55 shift
undo
save
reopen
)");
}

// The background renamed and the layer above merged into it: a design of
// one layer was saved without its layer block, and opening it named the
// layer as a file without one names it.
TEST_F(GestureWalkSavedLayers, AMergeIntoARenamedLayerKeepsItsNameThroughTheFile) {
    ExpectLawsHold("VectorColor", 8, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
layer 1
layer rename R32
layer merge
save
reopen
)");
}

} // namespace
