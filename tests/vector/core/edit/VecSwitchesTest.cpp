// The switches of the selected objects: only the current window's selected
// objects change or count.
#include "vector/core/edit/FakeLayerHost.h"

#include <gtest/gtest.h>

namespace {

struct TSwitchFixture {
    TFakeLayerHost window{4};
    TNVector layer{window};
    TVecDraw engine;
    TSwitchFixture() {
        for (std::int32_t owner : {4, 4, 9}) {
            layer.ObjectList.push_back(SegmentPath(owner, 0, 0));
            layer.ObjectList.back()->Selected = true;
        }
        layer.ObjectList[1]->Selected = false;
        engine.SetNVector(&layer);
    }
};

TEST(RenderSwitches, SmoothingAndPenShapeChangeTheWindowsSelectionOnly) {
    TSwitchFixture f;
    f.engine.SetObjectAntialiasing(false);
    EXPECT_FALSE(f.layer.ObjectList[0]->Antialias);
    EXPECT_TRUE(f.layer.ObjectList[1]->Antialias);  // not selected
    EXPECT_TRUE(f.layer.ObjectList[2]->Antialias);  // another window's
    EXPECT_FALSE(f.engine.HasAntialiasedObject(true));
    EXPECT_TRUE(f.engine.HasAntialiasedObject(false));

    f.engine.SetObjectPenShape(true, true, -1);
    EXPECT_TRUE(f.layer.ObjectList[0]->Round);
    EXPECT_FALSE(f.layer.ObjectList[1]->Round || f.layer.ObjectList[2]->Round);
    f.engine.SetObjectPenShape(false, false, 0);
    EXPECT_FALSE(f.layer.ObjectList[0]->Round);
    f.engine.SetObjectPenShape(false, true, 1);  // picked but not selected
    EXPECT_FALSE(f.layer.ObjectList[1]->Round);
    f.engine.SetObjectPenShape(false, true, 99);
}

TEST(RenderSwitches, ACurveIsAHandleOffItsAnchor) {
    TSwitchFixture f;
    // Handles on their anchors: straight.
    for (auto& o : f.layer.ObjectList) {
        o->Count = 2;
        o->Points = {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 0}, {20, 5}, {20, 5}};
    }
    EXPECT_FALSE(f.engine.HasCurveInSelectedObject());
    f.layer.ObjectList[2]->Points[5] = {15, 5};  // another window's curve does not count
    EXPECT_FALSE(f.engine.HasCurveInSelectedObject());
    f.layer.ObjectList[0]->Points[5] = {15, 5};  // only the last in-handle leaves its anchor
    EXPECT_TRUE(f.engine.HasCurveInSelectedObject());
    TVecDraw empty;
    EXPECT_FALSE(empty.HasCurveInSelectedObject() || empty.HasAntialiasedObject(false));
}

} // namespace
