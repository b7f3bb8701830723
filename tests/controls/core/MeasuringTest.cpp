#include "controls/core/Measuring.h"

#include <gtest/gtest.h>

namespace {

TEST(Measuring, RulerReadOuts) {
    struct Case { int mode; QPoint s, p; int unit, dpi; const char* text; } cases[] = {
        {mmOblique, {0, 0}, {3, 4}, 0, 200, "5.00"},
        {mmHorizontal, {0, 0}, {100, 37}, 1, 200, "0.50"},
        {mmHorizontal, {0, 0}, {100, 37}, 2, 200, "1.27"},
        {mmHorizontal, {100, 0}, {0, 99}, 0, 200, "100.00"},
        {mmVertical, {5, 10}, {80, 4}, 0, 200, "6.00"},
        {mmOblique, {0, 0}, {3, 4}, 7, 200, "5.00"},  // an unknown unit counts as dots
    };
    for (const auto& c : cases) {
        const QPoint v = RulerEnd(c.mode, c.s, c.p);
        EXPECT_EQ(RulerText(c.mode, c.s, v, c.unit, c.dpi), c.text) << c.mode << " " << c.unit;
    }
    // The horizontal ruler keeps the start's row, the vertical its column.
    EXPECT_EQ(RulerEnd(mmHorizontal, {4, 9}, {50, 70}), QPoint(50, 9));
    EXPECT_EQ(RulerEnd(mmVertical, {4, 9}, {50, 70}), QPoint(4, 70));
}

TEST(Measuring, ObliqueDistanceDoesNotOverflow) {
    // 60000^2 + 80000^2 is far beyond 32 bits.
    EXPECT_EQ(RulerText(mmOblique, {-30000, -40000}, {30000, 40000}, 0, 200), "100000.00");
}

TEST(Measuring, AngleBetweenLegs) {
    EXPECT_EQ(AngleText(MeasureAngle({10, 0}, {0, 0}, {0, 10})), "270.00 (90.00)");
    EXPECT_EQ(AngleText(MeasureAngle({0, 10}, {0, 0}, {10, 0})), "90.00 (270.00)");
    EXPECT_NEAR(MeasureAngle({10, 0}, {0, 0}, {10, 0}), 0.0, 1e-12);
    EXPECT_NEAR(MeasureAngle({-10, 0}, {0, 0}, {10, 0}), 180.0, 1e-12);
}

TEST(Measuring, StraightenedLegs) {
    EXPECT_EQ(StraightenLeg({0, 0}, {3, 10}), QPoint(0, 10));
    EXPECT_EQ(StraightenLeg({0, 0}, {10, 10}), QPoint(10, 0));  // a tie goes horizontal
    EXPECT_EQ(StraightenLeg({5, 5}, {20, 7}), QPoint(20, 5));
}

TEST(Measuring, LabelSitsAwayFromTheLine) {
    const QSize label(40, 12), control(400, 300);
    // Oblique towards bottom right: label above and left of the end.
    EXPECT_EQ(MeasureLabelPlace(mmOblique, {200, 100}, 10, 10, label, control), QPoint(155, 83));
    EXPECT_EQ(MeasureLabelPlace(mmOblique, {200, 100}, -10, -10, label, control), QPoint(205, 105));
    // Horizontal: the vertical side depends on the half of the control.
    EXPECT_EQ(MeasureLabelPlace(mmHorizontal, {200, 200}, 10, 0, label, control), QPoint(155, 183));
    EXPECT_EQ(MeasureLabelPlace(mmHorizontal, {200, 100}, -10, 0, label, control), QPoint(205, 105));
    // Vertical: the horizontal side depends on the half of the control.
    EXPECT_EQ(MeasureLabelPlace(mmVertical, {300, 100}, 0, 10, label, control), QPoint(255, 83));
    EXPECT_EQ(MeasureLabelPlace(mmVertical, {100, 100}, 0, -10, label, control), QPoint(105, 105));
}

TEST(Measuring, GridGapsInPixels) {
    const TGridGaps cm = GridGapsInPixels(2, 1.0, 2.0, 254);
    EXPECT_NEAR(cm.gx, 100.0, 1e-9);
    EXPECT_NEAR(cm.gy, 200.0, 1e-9);
    const TGridGaps inch = GridGapsInPixels(1, 0.5, 1.0, 200);
    EXPECT_DOUBLE_EQ(inch.gx, 100.0);
    const TGridGaps other = GridGapsInPixels(9, 3.0, 4.0, 200);
    EXPECT_DOUBLE_EQ(other.gx, 3.0);
    EXPECT_DOUBLE_EQ(other.gy, 4.0);
}

TEST(Measuring, SnapToGrid) {
    const TGridGaps ten{10, 10};
    struct Case { int x; int expected; } cases[] = {{12, 10}, {18, 20}, {13, 13}, {17, 17}, {10, 10}, {0, 0}, {22, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(SnapPointToGrid({c.x, c.x}, ten, 3), QPoint(c.expected, c.expected)) << c.x;
    // Fractional gaps snap to the truncated grid position.
    EXPECT_EQ(SnapCoordinate(38, 12.6, 3), 37);
    // Gaps below 5 pixels snap nothing.
    EXPECT_EQ(SnapPointToGrid({12, 18}, {4, 10}, 3), QPoint(12, 18));
    EXPECT_EQ(SnapPointToGrid({12, 18}, {10, 4.99}, 3), QPoint(12, 18));
}

} // namespace
