/*
 * Checks two pieces of plane geometry against values worked out by hand. A vector is split into
 * parts along and across a direction, and a point is measured against a segment, where the line
 * width decides how far past an end still counts as a hit.
 */
#include "vector/core/geometry/PlaneGeometry.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

TEST(PlaneGeometry, ProjectionSplitsAlongAndAcross) {
    // The direction's length must not scale the result: (2, 0) gives the same parts as (1, 0)
    // would.
    const TVectorProjection p = ProjectVector(tagDPOINT(3, 4), tagDPOINT(2, 0));
    EXPECT_DOUBLE_EQ(p.AlongX, 3.0);
    EXPECT_DOUBLE_EQ(p.AlongY, 0.0);
    EXPECT_DOUBLE_EQ(p.AcrossX, 0.0);
    EXPECT_DOUBLE_EQ(p.AcrossY, 4.0);
    EXPECT_DOUBLE_EQ(p.AlongLength, 3.0);
    EXPECT_DOUBLE_EQ(p.AcrossLength, 4.0);

    // Onto a zero direction nothing lies along; nothing becomes NaN.
    const TVectorProjection z = ProjectVector(tagDPOINT(3, 4), tagDPOINT(0, 0));
    // Dividing by the zero squared length would give NaN. The whole vector counts as across
    // instead, with length 5.
    EXPECT_EQ(z.AlongLength, 0.0);
    EXPECT_DOUBLE_EQ(z.AcrossLength, 5.0);
}

struct TSegmentCase {
    const char* name;
    int x1, y1, x2, y2, px, py;
    float width;
    double expected;
};

// Past an end the reach is half the width plus 0.25, bound included: width 3.5 reaches exactly 2,
// width 2 just 1.25. A segment of zero length skips this limit, giving 5 at width 1.
TEST(PlaneGeometry, PointToSegmentDistanceCases) {
    const TSegmentCase cases[] = {
        {"foot on the segment: perpendicular, no width test", 0, 0, 10, 0, 5, 3, 1.0f, 3.0},
        {"beyond the end, within half the width and a quarter", 0, 0, 10, 0, 12, 0, 4.0f, 2.0},
        {"beyond the end, out of reach", 0, 0, 10, 0, 12, 0, 2.0f, kSegmentNotHit},
        {"reach bound included", 0, 0, 10, 0, 12, 0, 3.5f, 2.0},
        {"before the start measures to the start", 0, 0, 10, 0, -3, 0, 6.0f, 3.0},
        {"diagonal, past the far end", 0, 0, 10, 10, 12, 13, 8.0f, std::sqrt(13.0)},
        {"diagonal, past the far end, narrow", 0, 0, 10, 10, 12, 13, 6.0f, kSegmentNotHit},
        {"on an end point", 0, 0, 10, 10, 10, 10, 0.0f, 0.0},
        {"zero length: distance to its point", 3, 4, 3, 4, 6, 8, 1.0f, 5.0},
        {"zero length, on its point", 3, 4, 3, 4, 3, 4, 1.0f, 0.0},
        {"ends at the int limits do not overflow", INT_MIN, 0, INT_MAX, 0, 0, 5, 1.0f, 5.0},
    };
    for (const TSegmentCase& c : cases) {
        const double d = PointToSegmentDistance(c.x1, c.y1, c.x2, c.y2, c.px, c.py, c.width);
        EXPECT_NEAR(d, c.expected, 1e-12) << c.name;
    }
}
