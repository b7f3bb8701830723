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

} // namespace
