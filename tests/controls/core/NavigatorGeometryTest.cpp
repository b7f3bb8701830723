/*
 * Checks the integer arithmetic behind a small overview picture of a design, with no window and no
 * painting. FitNavigatorScale yields a TNavigatorScale, a whole-number enlargement or reduction,
 * which NavigatorViewRect then uses to place the view's frame inside the picture.
 * NavigatorPressToPosition goes the opposite way, from a point in the picture to a scroll
 * position. The zoom step table is tested apart from these, and the tests share no state.
 */
#include "controls/core/NavigatorGeometry.h"

#include <array>
#include <gtest/gtest.h>

namespace {

// A reduction is the smallest factor whose truncated quotient fits: 100000 / 1076 gives 92, while
// 100000 / 1075 still gives 93.
TEST(FitNavigatorScale, WholeFactorThatFitsThePanel) {
    // Panel 100 x 137: usable 92 x 129.
    struct Case { int w, h; bool in; int f; } cases[] = {
        {1000, 500, false, 11},  // 1000 / 10 = 100 > 92
        {40, 30, true, 2},       // 40 x 3 = 120 > 92
        {92, 129, true, 1},
        {93, 10, false, 2},
        {10, 10, true, 9},
        {1, 1, true, 92},
        {100000, 3, false, 1076},
    };
    for (const auto& c : cases) {
        const TNavigatorScale s = FitNavigatorScale(c.w, c.h, 92, 129);
        EXPECT_EQ(s.zoomInMode, c.in) << c.w << "x" << c.h;
        EXPECT_EQ(s.factor, c.f) << c.w << "x" << c.h;
        EXPECT_FALSE(s.Overflows(c.w, c.h, 92, 129)) << c.w << "x" << c.h;
    }
    // The getter for the direction not in use stays 1, so ZoomIn over ZoomOut is the ratio in both
    // modes.
    const TNavigatorScale reduced = FitNavigatorScale(1000, 500, 92, 129);
    EXPECT_EQ(reduced.ZoomIn(), 1);
    EXPECT_EQ(reduced.ZoomOut(), 11);
    EXPECT_EQ(reduced.Scale(1000), 90);
    EXPECT_EQ(reduced.Scale(500), 45);
    const TNavigatorScale enlarged = FitNavigatorScale(40, 30, 92, 129);
    EXPECT_EQ(enlarged.ZoomIn(), 2);
    EXPECT_EQ(enlarged.ZoomOut(), 1);
}

// Zero or negative sizes must neither divide by zero nor give a factor of 0.
TEST(FitNavigatorScale, EmptyDesignOrTinyPanelGivesOneToOne) {
    for (auto [w, h, aw, ah] : {std::array{0, 10, 92, 129}, std::array{10, 0, 92, 129}, std::array{10, 10, 0, 129},
                                std::array{10, 10, 92, -3}, std::array{-5, 10, 92, 129}}) {
        const TNavigatorScale s = FitNavigatorScale(w, h, aw, ah);
        EXPECT_EQ(s.ZoomIn(), 1);
        EXPECT_EQ(s.ZoomOut(), 1);
    }
}

TEST(ZoomSteps, TableAndReverseLookup) {
    // The round trip holds only while no two steps share a zoom pair the reverse lookup would
    // confuse.
    for (int position = 0; position < kZoomStepCount; ++position) {
        const TZoomStep* step = ZoomStepAt(position);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(ZoomStepPosition(step->zoomIn, step->zoomOut), position) << position;
    }
    EXPECT_EQ(ZoomStepAt(-1), nullptr);
    EXPECT_EQ(ZoomStepAt(17), nullptr);
    const TZoomStep* seven = ZoomStepAt(7);
    EXPECT_EQ(seven->zoomIn, 2);
    EXPECT_EQ(seven->zoomOut, 3);
    EXPECT_STREQ(seven->text, "2/3");
    EXPECT_EQ(seven->snapDistance, 10);
    EXPECT_EQ(ZoomStepAt(0)->snapDistance, 100);
    EXPECT_EQ(ZoomStepAt(16)->snapDistance, 2);
    // Large zoom-ins name their step whatever the zoom-out; other pairs none.
    EXPECT_EQ(ZoomStepPosition(8, 3), 14);
    EXPECT_EQ(ZoomStepPosition(5, 1), -1);
    EXPECT_EQ(ZoomStepPosition(1, 5), -1);
}

TEST(NavigatorPress, EdgesScrollToTheEnds) {
    // Picture 90 x 45 of a 1000 x 500 design; the window sees 300 x 200.
    const int W = 90, H = 45, bw = 1000, bh = 500, vw = 300, vh = 200;
    EXPECT_EQ(NavigatorPressToPosition(5, 5, W, H, bw, bh, vw, vh, false), QPoint(0, 0));
    EXPECT_EQ(NavigatorPressToPosition(W - 5, H - 5, W, H, bw, bh, vw, vh, false), QPoint(700, 300));
    // The outer 10 pixels on each side count as the ends, so 45 is 35 into a band of 90 - 20 = 70,
    // half of the 1000 - 300 scroll range: 350.
    EXPECT_EQ(NavigatorPressToPosition(45, 20, W, H, bw, bh, vw, vh, false), QPoint(700 * 35 / 70, 300 * 10 / 25));
    // Outside the picture is clamped first.
    EXPECT_EQ(NavigatorPressToPosition(-40, 400, W, H, bw, bh, vw, vh, false), QPoint(0, 300));
    // Bottom-up designs count rows from the bottom.
    EXPECT_EQ(NavigatorPressToPosition(5, 5, W, H, bw, bh, vw, vh, true), QPoint(0, 300));
    EXPECT_EQ(NavigatorPressToPosition(5, H - 5, W, H, bw, bh, vw, vh, true), QPoint(0, 0));
    // A view larger than the design always gives position 0.
    EXPECT_EQ(NavigatorPressToPosition(45, 20, W, H, bw, bh, 5000, 5000, false), QPoint(0, 0));
    // A picture exactly 20 wide has no middle band to divide by.
    EXPECT_EQ(NavigatorPressToPosition(10, 10, 20, 20, bw, bh, vw, vh, false), QPoint(0, 0));
}

TEST(NavigatorViewRect, TopDownAndBottomUp) {
    const TNavigatorScale s = FitNavigatorScale(1000, 500, 92, 129);  // reduced by 11
    // The position is in design pixels and gets divided, 110 / 11 = 10 and 220 / 11 = 20; the size
    // 27 x 18 is already in picture pixels.
    const QRect top = NavigatorViewRect(s, 110, 220, 27, 18, 45, false);
    EXPECT_EQ(top, QRect(10, 20, 27, 18));
    const QRect bottom = NavigatorViewRect(s, 110, 220, 27, 18, 45, true);
    EXPECT_EQ(bottom, QRect(10, 45 - 20 - 18, 27, 18));
}

} // namespace
