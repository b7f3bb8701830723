// Range Modify's similarity: the frame the selection's rectangle goes to for
// the four points, worked by hand; coinciding points 0 and 2 are refused.
#include "tools/transform/core/RangeModify.h"

#include <gtest/gtest.h>

namespace range_test {

struct Case {
    const char* what;
    QPoint points[4];
    double scale;
    TFrameCorners corners;  // of the rectangle (10, 20) - (50, 40)
};

TEST(RangeModify, SegmentsGiveTheFrame) {
    const Case cases[] = {
        {"unchanged", {{10, 20}, {10, 20}, {50, 20}, {50, 20}}, 1, {10, 20, 10, 40, 50, 20}},
        {"moved", {{12, 25}, {19, 21}, {30, 25}, {37, 21}}, 1, {17, 16, 17, 36, 57, 16}},
        // Segment 2 -> 0 doubled: scaled about (10, 20), then point 0 on point 1.
        {"doubled", {{10, 20}, {10, 20}, {20, 20}, {30, 20}}, 2, {10, 20, 10, 60, 90, 20}},
        // The direction from 2 to 0 points left, from 3 to 1 down: a quarter
        // turn counter-clockwise on screen about (30, 30), point (50, 20) onto (0, 0).
        {"quarter turn", {{50, 20}, {0, 0}, {60, 20}, {0, -10}}, 1, {0, 40, 20, 40, 0, 0}},
    };
    for (const Case& c : cases) {
        TRangeTransform t;
        ASSERT_TRUE(RangeTransform(10, 20, 50, 40, c.points, t)) << c.what;
        EXPECT_DOUBLE_EQ(t.scale, c.scale) << c.what;
        EXPECT_NEAR(t.corners.x0, c.corners.x0, 1e-9) << c.what;
        EXPECT_NEAR(t.corners.y0, c.corners.y0, 1e-9) << c.what;
        EXPECT_NEAR(t.corners.x1, c.corners.x1, 1e-9) << c.what;
        EXPECT_NEAR(t.corners.y1, c.corners.y1, 1e-9) << c.what;
        EXPECT_NEAR(t.corners.x3, c.corners.x3, 1e-9) << c.what;
        EXPECT_NEAR(t.corners.y3, c.corners.y3, 1e-9) << c.what;
    }
    const QPoint same[4] = {{5, 5}, {9, 9}, {5, 5}, {1, 1}};
    TRangeTransform t;
    EXPECT_FALSE(RangeTransform(10, 20, 50, 40, same, t));
}

} // namespace range_test
