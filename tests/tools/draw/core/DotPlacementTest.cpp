#include "tools/draw/core/DotPlacement.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <utility>

TEST(DotPlacement, FittedDotCountDependsOnDirectionAndEveryDotIsCentred) {
    // (0,0)-(100,0): L = 101, period 4 x 5 = 20, n = 6; the reverse: L = 99, n = 5.
    const auto forward = FitDots({0, 0}, {100, 0}, {3, 1}, 5);
    const auto backward = FitDots({100, 0}, {0, 0}, {3, 1}, 5);
    ASSERT_EQ(forward.size(), 6u);
    ASSERT_EQ(backward.size(), 5u);
    // T = 6 x 8 = 48; dot i runs from (8i + 2)/48 to (8i + 6)/48 of the segment.
    EXPECT_EQ(forward[0], (TDash{{4, 0}, {13, 0}}));
    EXPECT_EQ(forward[5], (TDash{{88, 0}, {96, 0}}));
}

TEST(DotPlacement, FittedSpecialCases) {
    struct Case {
        const char* what;
        TDrawPoint a, b;
        TDotStyle style;
        int pen;
        std::vector<TDash> expected;
    };
    const Case cases[] = {
        {"coinciding ends: one dab there", {7, 7}, {7, 7}, {3, 1}, 2, {{{7, 7}, {7, 7}}}},
        {"zero period: the segment solid", {0, 0}, {30, 0}, {0, 0}, 4, {{{0, 0}, {30, 0}}}},
        {"pen size 0: the segment solid", {0, 0}, {0, 9}, {3, 1}, 0, {{{0, 0}, {0, 9}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitDots(c.a, c.b, c.style, c.pen), c.expected) << c.what;
    for (const TDash& d : FitDots({0, 0}, {50, 20}, {1, 2}, 3))
        EXPECT_EQ(d.a, d.b) << "a dot length of 1 is a single dab";
}

TEST(DotPlacement, RunningDotsStartAtTheFirstEndAndCutTheLast) {
    // Period (3 + 1) x 5 = 20 over 50 pixels: dots at 0, 20, 40; dot length (3 - 1) x 5 = 10.
    const auto dots = RunningDots({0, 0}, {50, 0}, {3, 1}, 5);
    const std::vector<TDash> expected{{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}, {{40, 0}, {50, 0}}};
    EXPECT_EQ(dots, expected);
    // The last end is truncated, not rounded: 45 x cos(atan2(1, 2)) etc.
    // The last dot stops at the segment's end.
    EXPECT_EQ(RunningDots({0, 0}, {0, 25}, {3, 1}, 5).back(), (TDash{{0, 20}, {0, 25}}));
    EXPECT_EQ(RunningDots({3, 4}, {3, 4}, {3, 1}, 5), (std::vector<TDash>{{{3, 4}, {3, 4}}}));
    // Upward and to the left, where the end reckoned along the direction
    // comes out a hair short of the point (33.99999, 17.99999): the last dot
    // still ends on the point, not a dot past it.
    EXPECT_EQ(RunningDots({66, 69}, {34, 18}, {3, 1}, 12).back().b, (TDrawPoint{34, 18}));
    EXPECT_EQ(RunningDots({0, 0}, {9, 0}, {0, 0}, 5), (std::vector<TDash>{{{0, 0}, {9, 0}}}));
}

TEST(DotPlacement, PerimeterMarksAndPositions) {
    std::vector<std::uint8_t> marks(101, 0);
    MarkPerimeterDots(100, marks, {3, 1}, 5);
    // n = 101 / 20 + 1 = 6, T = 48: dot i covers 100 x (8i + 2)/48 .. 100 x (8i + 6)/48, rounded.
    std::vector<std::uint8_t> expected(101, 0);
    for (auto [first, last] : {std::pair{4, 13}, {21, 29}, {38, 46}, {54, 63}, {71, 79}, {88, 96}})
        for (int i = first; i <= last; ++i)
            expected[size_t(i)] = 1;
    EXPECT_EQ(marks, expected);
    std::vector<std::uint8_t> solid(11, 0);
    MarkPerimeterDots(10, solid, {0, 0}, 3);
    EXPECT_EQ(std::count(solid.begin(), solid.end(), 1), 11) << "a zero period marks the whole perimeter";

    EXPECT_EQ(PerimeterPosition(0, 0, 10.0), 15);
    EXPECT_EQ(PerimeterPosition(5, 0, 10.0), 0);
    EXPECT_EQ(PerimeterPosition(0, 5, 10.0), 15) << "below the centre: a quarter on, clockwise on screen";
    EXPECT_EQ(PerimeterPosition(10, -0.01, 10.0), int(2 * kDrawPi * 10) ) << "just above the right: just below 2 pi R";
}

TEST(DotPlacement, LineAngleGrowsClockwiseOnScreen) {
    EXPECT_DOUBLE_EQ(LineAngleDegrees(0, -10), 270.0);
    EXPECT_DOUBLE_EQ(LineAngleDegrees(10, 0), 0.0);
    EXPECT_DOUBLE_EQ(LineAngleDegrees(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(LineAngleDegrees(0, 10), 90.0);
}
