// The paths of a window's layer that the older container cannot hold.
#include "vector/core/edit/FakeLayerHost.h"
#include "vector/core/objects/VecObjects.h"
#include "vector/core/files/VecRecordFormat.h"

#include <gtest/gtest.h>

using namespace vectest;

namespace {

// The paths the older container cannot hold: more than 340 segments, of the
// window unless every window is asked for, selected ones only when asked,
// within the work area's rectangle when there is one; counted, and selected
// when asked.
TEST(VecBlockLongPaths, TheOnesOverThreeHundredAndFortySegmentsAreFoundAsAsked) {
    TVecDataList objects;
    objects.push_back(Path(1, 340, 10, 10));   // 0: short enough
    objects.push_back(Path(1, 341, 10, 10));   // 1: too long
    objects.push_back(Path(1, 400, 500, 500)); // 2: too long, outside the rectangle
    objects.push_back(Path(2, 341, 10, 10));   // 3: another window's
    objects[2]->Selected = true;
    TFakeLayerHost window(1);
    TNVector layer(window);
    layer.ObjectList = std::move(objects);
    const TVecRect area{0, 0, 200, 200};
    struct TCase {
        const char* name;
        const TVecRect* rect;
        std::int32_t flags;
        int count;
    };
    const TCase cases[] = {
        {"the window, anywhere", nullptr, vecfile::kAnyAnchorInClip, 2},
        {"in the work area", &area, vecfile::kAnyAnchorInClip, 1},
        {"every window, the rectangle not used", &area, vecfile::kEveryWindow, 3},
        {"the selected only, the rectangle not used", &area, vecfile::kSelectedOnly, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TVecSelection::SelectObjectsInImageRect(layer, 1, c.rect, c.flags, false), c.count);
    }
    EXPECT_FALSE(layer.ObjectList[1]->Selected) << "counting selected something";
    EXPECT_FALSE(layer.HasSelection);
    EXPECT_EQ(TVecSelection::SelectObjectsInImageRect(layer, 1, &area, vecfile::kAnyAnchorInClip, true), 1);
    EXPECT_TRUE(layer.ObjectList[1]->Selected);
    EXPECT_FALSE(layer.ObjectList[0]->Selected);
    EXPECT_TRUE(layer.HasSelection);
}

} // namespace
