/*
 * Checks the layout of a pair of rulers along the edges of a control, as plain numbers and lines
 * rather than painted pixels. Ruler2DScale picks the tick spacing S in pixels and the value V of
 * one tick; Ruler2DTicks turns unit, zoom and start into positioned ticks and labels, and
 * Ruler2DMarkers places the lines that follow an image point. Most cases use a strip 24 thick, so
 * the first tick of a top ruler that starts at 0 stands at x 24.
 */
#include "controls/core/Ruler2DLayout.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Stands in for font metrics, 6 pixels a character and 13 high, so expected label positions don't
// depend on installed fonts: "0.00" is 24 wide.
const auto kText = [](const QString& text) { return QSize(6 * int(text.size()), 13); };

std::vector<TRuler2DTick> TopTicks(TUnit unit, int dpi, double zoom, int start = 0, int W = 400) {
    return Ruler2DTicks(csTopLeft, TRulerAxis::Horizontal, unit, dpi, zoom, start, W, 200, 24, kText);
}

// Keeps tick order and drops unlabelled ticks, so an index here is not an index into the ticks.
std::vector<QString> Labels(const std::vector<TRuler2DTick>& ticks) {
    std::vector<QString> labels;
    for (const auto& t : ticks)
        if (t.labelled)
            labels.push_back(t.label);
    return labels;
}

TEST(Ruler2DScale, TickSpacingPerUnitAndZoom) {
    // S is V times the pixels of one unit at that zoom. For uInch at zoom 4 that is 160 x 4 / 64 =
    // 10; for uDot, 100 pixels a unit at zoom 1, zoom 1/16 gives 10 x 6.25 = 62.5.
    struct Case { TUnit unit; int dpi; double zoom; double S; double V; } cases[] = {
        {uDot, 160, 1.0, 10.0, 0.1},
        {uCm, 160, 1.0, 160 * 0.393700787401575 / 10, 0.1},
        {uInch, 160, 4.0, 10.0, 1.0 / 64},
        {uCm, 160, 0.25, 160 * 0.25 * 0.393700787401575, 1.0},
        {uDot, 160, 16.0, 16.0, 0.01},
        {uDot, 160, 1.0 / 16, 62.5, 10.0},
    };
    for (const auto& c : cases) {
        const TRuler2DScale s = Ruler2DScale(c.unit, c.dpi, c.zoom);
        ASSERT_TRUE(s.valid) << c.unit << " " << c.zoom;
        EXPECT_NEAR(s.S, c.S, 1e-9) << c.unit << " " << c.zoom;
        EXPECT_NEAR(s.V, c.V, 1e-12) << c.unit << " " << c.zoom;
        // At zoom 1 and above ticks end below 3N apart, below zoom 1 above N.
        if (c.zoom >= 1)
            EXPECT_LT(s.S, 3.0 * s.N);
        else
            EXPECT_GT(s.S, double(s.N));
    }
}

TEST(Ruler2DScale, ImpossibleScalesEndAtOnce) {
    // A zero zoom or resolution has no spacing; extreme ones still end.
    EXPECT_FALSE(Ruler2DScale(uDot, 160, 0.0).valid);
    EXPECT_FALSE(Ruler2DScale(uDot, 160, -2.0).valid);
    EXPECT_FALSE(Ruler2DScale(uCm, 0, 1.0).valid);
    EXPECT_FALSE(Ruler2DScale(uInch, -160, 1.0).valid);
    EXPECT_FALSE(Ruler2DScale(uDot, 160, std::nan("")).valid);
    EXPECT_TRUE(Ruler2DScale(uDot, 160, 1e-300).valid);
    EXPECT_TRUE(Ruler2DScale(uDot, 160, 1e300).valid);
    // The tick list must pass an invalid scale on as an empty list, not loop or divide by it.
    EXPECT_TRUE(TopTicks(uCm, 0, 1.0).empty());
}

TEST(Ruler2DTicks, DotsAtDefaults) {
    const auto ticks = TopTicks(uDot, 160, 1.0, 0, 200);
    // Stops the test here if the list is short, since ticks up to index 10 are read below.
    ASSERT_GE(ticks.size(), 11u);
    // Full tick and label 0.00 at the strip's start.
    EXPECT_EQ(ticks[0].line, QLine(24, 23, 24, 0));
    EXPECT_TRUE(ticks[0].labelled);
    EXPECT_EQ(ticks[0].label, "0.00");
    EXPECT_EQ(ticks[0].labelAt, QPoint(27, 1));
    // Quarter ticks at 34 .. 64, half at 74.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(ticks[i].line, QLine(24 + 10 * i, 23, 24 + 10 * i, 18)) << i;
    EXPECT_EQ(ticks[5].line, QLine(74, 23, 74, 12));
    EXPECT_EQ(ticks[10].label, "1.00");
    EXPECT_EQ(ticks[10].labelAt, QPoint(127, 1));
    EXPECT_FALSE(ticks[5].labelled);
    // The last tick is the last that fits the control.
    EXPECT_LE(ticks.back().line.x1(), 199);
    EXPECT_EQ(ticks.size(), 18u);  // x = 24, 34, .. 194
}

TEST(Ruler2DTicks, LabelsPerUnit) {
    {
        const auto ticks = TopTicks(uCm, 160, 1.0, 0, 400);
        EXPECT_EQ(ticks[1].line.x1(), 30);   // 24 + 6.3
        // Positions come from the unrounded spacing and are cut at the end: 86.99 becomes 86.
        // Adding up whole steps of 6 would drift to 84.
        EXPECT_EQ(ticks[10].line.x1(), 86);  // one centimetre: 24 + 62.99
        EXPECT_EQ(ticks[10].kind, 0);
        const auto labels = Labels(ticks);
        ASSERT_GE(labels.size(), 3u);
        EXPECT_EQ(labels[0], "0.00");
        EXPECT_EQ(labels[1], "1.00");
        EXPECT_EQ(labels[2], "2.00");
    }
    {
        // Ticks are 1/64 inch and 10 pixels apart with a label on every eighth, so "9/8" is tick
        // 72 at x 744 and needs the 800 width.
        const auto ticks = TopTicks(uInch, 160, 4.0, 0, 800);
        const auto labels = Labels(ticks);
        const std::vector<QString> expected = {"0", "1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8", "1", "9/8"};
        ASSERT_GE(labels.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(labels[i], expected[i]) << i;
        EXPECT_EQ(ticks[8].kind, 1);
        EXPECT_EQ(ticks[8].line, QLine(104, 23, 104, 8));   // two-thirds length
        EXPECT_EQ(ticks[3].line, QLine(54, 23, 54, 16));    // one-third length
    }
    {
        // Ten ticks of 15.748 pixels separate two labels: x 24, 181 and 338, with the next one
        // past 400.
        const auto labels = Labels(TopTicks(uCm, 160, 0.25, 0, 400));
        ASSERT_EQ(labels.size(), 3u);  // 0, 10 and 20 cm within 400 pixels
        EXPECT_EQ(labels[0], "0.00");
        EXPECT_EQ(labels[1], "10.00");
    }
}

TEST(Ruler2DTicks, StartBetweenTicks) {
    // The first tick is the first at or after the start: index 4 lies at 40, which is 5 past 35,
    // hence x 24 + 5 = 29.
    const auto ticks = TopTicks(uDot, 160, 1.0, 35, 200);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].index, 4);
    EXPECT_EQ(ticks[0].line.x1(), 29);
    EXPECT_EQ(ticks[0].kind, 3);
    EXPECT_EQ(ticks[1].index, 5);
    EXPECT_EQ(ticks[1].line.x1(), 39);
    EXPECT_EQ(ticks[1].kind, 2);
}

TEST(Ruler2DTicks, NegativeStartKeepsTheSignOfTheIndex) {
    const auto dots = TopTicks(uDot, 160, 1.0, -100, 200);
    EXPECT_EQ(dots[0].index, -10);
    EXPECT_EQ(dots[0].kind, 0);
    EXPECT_EQ(dots[0].label, "-1.00");
    // Index 5 has kind 2 in the test above, but -5 has kind 3; in C++ the remainder -5 % 10 is -5,
    // not 5.
    EXPECT_EQ(dots[5].index, -5);
    EXPECT_EQ(dots[5].kind, 3);
    // Inch labels leave the sign out.
    const auto inches = TopTicks(uInch, 160, 4.0, -20, 400);
    // The start is in unzoomed pixels: -20 x 4 = -80, and at 10 pixels a tick that is index -8, or
    // 8/64 of an inch.
    EXPECT_EQ(inches[0].index, -8);
    EXPECT_EQ(inches[0].label, "1/8");
}

TEST(Ruler2DTicks, EveryCoordinateSystemStaysInsideItsStrip) {
    const int W = 300, H = 200, t = 24;
    for (TCoordinateSystem cs : {csTopLeft, csBottomLeft, csBottomRight}) {
        for (TRulerAxis axis : {TRulerAxis::Horizontal, TRulerAxis::Vertical}) {
            const QRect strip = Ruler2DStripRect(cs, axis, W, H, t);
            const auto ticks = Ruler2DTicks(cs, axis, uDot, 160, 1.0, 0, W, H, t, kText);
            ASSERT_FALSE(ticks.empty());
            for (const auto& tick : ticks) {
                // Only the first end point is tested, because a csBottomRight tick ends at y 200,
                // one past the last row.
                EXPECT_TRUE(QRect(0, 0, W, H).contains(tick.line.p1())) << cs << int(axis);
                // Every tick starts on the strip's inner edge.
                EXPECT_TRUE(strip.adjusted(-1, -1, 1, 1).contains(tick.line.p1())) << cs << int(axis);
            }
            EXPECT_EQ(ticks[0].index, 0);
            EXPECT_EQ(ticks[0].label, "0.00");
        }
    }
    // Values grow upwards from the bottom in the two bottom systems.
    const auto left = Ruler2DTicks(csBottomLeft, TRulerAxis::Vertical, uDot, 160, 1.0, 0, W, H, t, kText);
    // Zero sits just above the bottom strip, at 200 - 24 - 1 = 175, and ticks go up by 10 from
    // there until y 5.
    EXPECT_EQ(left[0].line, QLine(23, 175, 0, 175));
    EXPECT_EQ(left[0].labelAt, QPoint(1, 175 - 13 - 2));
    EXPECT_EQ(left[1].line.y1(), 165);
    EXPECT_EQ(left.back().line.y1(), 5);
    const auto bottom = Ruler2DTicks(csBottomRight, TRulerAxis::Horizontal, uDot, 160, 1.0, 0, W, H, t, kText);
    EXPECT_EQ(bottom[0].line, QLine(276, 176, 276, 200));
    EXPECT_TRUE(bottom[0].clearBrush);
    // Here the label is centred on its tick, by half of its 24 pixels, and not set beside it.
    EXPECT_EQ(bottom[0].labelAt, QPoint(276 - 12, 200 - 13 - 1));
}

TEST(Ruler2DMarkers, FollowTheZoomedImagePoint) {
    // Each marker is the strip thickness plus the zoomed distance from the start: 24 + (15 - 5) x
    // 2 = 44 across and 24 + (7 - 3) x 2 = 32 down.
    const auto tl = Ruler2DMarkers(csTopLeft, {15, 7}, 5, 3, 2.0, 300, 200, 24);
    EXPECT_EQ(tl.first, QLine(44, 0, 44, 23));
    EXPECT_EQ(tl.second, QLine(0, 32, 23, 32));
    const auto bl = Ruler2DMarkers(csBottomLeft, {10, 10}, 0, 0, 1.0, 300, 200, 24);
    EXPECT_EQ(bl.first, QLine(34, 175, 34, 199));
    EXPECT_EQ(bl.second, QLine(0, 165, 23, 165));
    // Zoomed out, a point left of the start floors towards minus infinity.
    const auto frac = Ruler2DMarkers(csTopLeft, {-1, 0}, 0, 0, 0.5, 300, 200, 24);
    // -1 x 0.5 = -0.5 floors to -1, giving 24 - 1 = 23; cutting towards zero would put the marker
    // on 24, the place of point 0.
    EXPECT_EQ(frac.first.x1(), 23);
}

} // namespace
