// Where a line crosses a path and the anchors put there: a curved segment
// crossed twice, a crossing on an anchor, a line that stops short.
#include "PathShapes.h"
#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/geometry/PathEdit.h"

#include <gtest/gtest.h>

namespace {

// An arch from (0, 100) over (50, 25) to (100, 100), one cubic segment.
std::unique_ptr<TVecData> Arch() { return pathtest::FromPoints(0, {{0, 100}, {0, 0}, {100, 0}, {100, 100}}, false); }

TEST(PathEdit, ALineCrossingOneSegmentTwiceGetsTwoAnchorsOnIt) {
    auto arch = Arch();
    const std::vector<TPathCrossing> crossings = LineCrossings(*arch, {-10, 60}, {110, 60});
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_EQ(crossings[0].segment, 0);
    EXPECT_LT(crossings[0].t, crossings[1].t);
    const std::vector<std::int32_t> anchors = AnchorsAtCrossings(*arch, crossings);
    ASSERT_EQ(anchors, (std::vector<std::int32_t>{3, 6}));
    EXPECT_EQ(arch->Count, 3);
    // Both new anchors lie on the line, on either side of the arch, and the arch keeps its ends.
    for (std::int32_t a : anchors) EXPECT_NEAR(arch->Points[std::size_t(a)].y, 60, 1.0) << a;
    EXPECT_LT(arch->Points[3].x, 50);
    EXPECT_GT(arch->Points[6].x, 50);
    EXPECT_EQ(arch->Points.front(), (tagDPOINT{0, 100}));
    EXPECT_EQ(arch->Points.back(), (tagDPOINT{100, 100}));
}

TEST(PathEdit, CrossingsOnAnAnchorAndBeyondTheLinesEnds) {
    // A box crossed through two of its corners: the corners are taken, nothing is split.
    auto box = pathtest::Box(0, 10, 10, 50, 50);
    const std::vector<TPathCrossing> diagonal = LineCrossings(*box, {0, 0}, {60, 60});
    const std::vector<std::int32_t> corners = AnchorsAtCrossings(*box, diagonal);
    EXPECT_EQ(box->Count, 4);
    EXPECT_EQ(corners, (std::vector<std::int32_t>{0, 6}));
    // A line that ends inside the box crosses it once.
    auto other = pathtest::Box(0, 10, 10, 50, 50);
    EXPECT_EQ(LineCrossings(*other, {0, 30}, {30, 30}).size(), 1u);
    EXPECT_TRUE(LineCrossings(*other, {0, 70}, {60, 70}).empty());
}

} // namespace
