// The box of the pixels a list of paths covers: the curves rather than their
// control points, a straight line by its outline, the window and selection
// filters, and nothing for nothing.
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecObjects.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TVecData> Segment(std::int32_t window, std::vector<tagDPOINT> points, bool selected = false) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = 1;
    o->Points = std::move(points);
    o->PointFlags.assign(1, 0);
    o->Selected = selected;
    o->CalcBoundRect();
    return o;
}

TEST(VecRegionBox, TheCurvesNotTheirControlPointsAndTheFilters) {
    TVecDataList objects;
    // An arch from (0, 100) to (100, 100) whose handles reach up to y 0: the curve tops out at 25.
    objects.push_back(Segment(0, {{0, 100}, {0, 0}, {100, 0}, {100, 100}}));
    const TVecRect arch = TVecDraw::GetObjectsRegionBox(objects, 0, false);
    EXPECT_NEAR(arch.top, 25, 1);
    EXPECT_NEAR(arch.left, 0, 1);
    EXPECT_NEAR(arch.right, 101, 1);
    EXPECT_NEAR(arch.bottom, 101, 1);

    // A straight line, selected, of another window.
    objects.push_back(Segment(1, {{200, 10}, {200, 10}, {300, 10}, {300, 10}}, true));
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox(objects, 0, false), arch) << "another window's line counted";
    const TVecRect line = TVecDraw::GetObjectsRegionBox(objects, 1, false);
    EXPECT_EQ(line.left, 200);
    EXPECT_EQ(line.right, 301);
    EXPECT_EQ(line.top, 10);
    EXPECT_EQ(line.bottom, 11);
    const TVecRect both = TVecDraw::GetObjectsRegionBox(objects, -1, false);
    EXPECT_EQ(both.left, arch.left);
    EXPECT_EQ(both.top, 10);
    EXPECT_EQ(both.right, 301);
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox(objects, -1, true), line) << "the unselected arch counted";
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox({}, -1, false), (TVecRect{0, 0, 0, 0}));
}

} // namespace
