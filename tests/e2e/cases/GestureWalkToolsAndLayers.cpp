// Walks that mixed a tool's own work with the layer window's commands,
// shrunk to their gesture lines and replayed: each failed before its mending.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkToolsAndLayers : public walk::TWalker {};

// The repeat view opened on a selection holds the layers: Flatten is refused
// and says so. The walk took the refusal for a flatten not done (the walk's
// fault, not the program's).
TEST_F(GestureWalkToolsAndLayers, FlattenWhileTheRepeatViewIsOpenIsRefusedWithAWord) {
    ExpectLawsHold("AutoRepeat", 8, R"(
select 70,55 78,65
tool
layer flatten
)");
}

// The layer deleted took every step of the image mask's store with it; the
// slots those steps had held for after-images stayed, and the colourway's
// write on the layer left saved its before-image into one of them, where
// Ctrl+Z's after-image then went: the undo put the selection's mask back
// painted. A store emptied keeps no slot.
TEST_F(GestureWalkToolsAndLayers, AColourwayWrittenAfterALayerWithItsStepsWentIsUndoneExactly) {
    ExpectLawsHold("Colourway", 8, R"(
tool
select 408,492 546,502
layer delete
tool
select 102,377 529,383
key Escape
undo
)", walk::kLargeDesign);
}

} // namespace
