#include "tools/stitch/core/StitchCurve.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
TStitchState PlainCentre() {
    TStitchState s;
    s.Lines[0].Kind = s.Lines[2].Kind = skNone;
    s.Lines[1].Kind = skPlain;
    return s;
}
} // namespace

TEST(StitchCurve, StepLengthIsOnePeriodOfTheLinesPattern) {
    struct Case {
        int kind;
        TDotStyle pair;
        int w;
        double step;
    };
    const Case cases[] = {
        {skDashes, {3, 1}, 2, 8.0}, {skZigzag, {4, 3}, 2, 8.0}, {skBars, {5, 3}, 2, 6.0},
        {skCrosses, {5, 3}, 1, 8.0}, {skPlain, {}, 3, 3.0},     {skNone, {}, 3, 0.0},
        {skPlain, {}, 0, 1.0},  // a pen of width 0 steps by one pixel
    };
    for (const Case& c : cases) {
        TStitchLine line;
        line.Kind = c.kind;
        if (c.kind < kPairedKinds)
            line.DotGap[size_t(c.kind)] = c.pair;
        EXPECT_DOUBLE_EQ(CurveStepLength(line, c.w), c.step) << "kind " << c.kind;
    }
}

TEST(StitchCurve, BendOnTheChordGivesTheStraightStitch) {
    for (TDrawPoint bend : {TDrawPoint{20, 20}, TDrawPoint{0, 0}, TDrawPoint{60, 60}, TDrawPoint{-10, -10}}) {
        TStitchState s = PlainCentre();
        std::vector<TStitchPiece> out;
        AppendStitchCurve(s, {0, 0}, {40, 40}, bend, 1, false, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].dash, (TDash{{0, 0}, {40, 40}}));
    }
}

TEST(StitchCurve, PiecesWalkFromTheBendAlongEachHalfParabola) {
    // A and B level, the bend above their middle: the axis is vertical and
    // each half is y = 10 - (x - 10)^2 / 10 through the bend (10, 10).
    TStitchState s = PlainCentre();
    std::vector<TStitchPiece> out;
    AppendStitchCurve(s, {0, 0}, {20, 0}, {10, 10}, 1, false, out);
    ASSERT_GE(out.size(), 4u);
    // The first piece of the half towards A, worked by hand: p1 = (sqrt(1.4) - 1) / 0.2.
    EXPECT_EQ(out[0].dash, (TDash{{10, 10}, {9, 10}}));
    size_t half = 0;
    for (size_t i = 1; i < out.size(); ++i)
        if (out[i].dash.a == TDrawPoint{10, 10})
            half = i;
    ASSERT_GT(half, 0u) << "the half towards B starts at the bend again";
    for (size_t i = 0; i < out.size(); ++i) {
        const TDash& d = out[i].dash;
        if (i != 0 && i != half) {
            EXPECT_EQ(d.a, out[i - 1].dash.b) << "piece " << i << " continues the last";
        }
        for (TDrawPoint p : {d.a, d.b}) {
            const double y = 10.0 - (p.x - 10.0) * (p.x - 10.0) / 10.0;
            EXPECT_NEAR(p.y, y, 1.5) << "piece " << i << " at " << p.x;
        }
        EXPECT_EQ(i < half, d.b.x <= 10) << "piece " << i;
    }
    // Each half stops short of its end by less than two steps.
    EXPECT_LE(std::abs(out[half - 1].dash.b.x - 0), 2);
    EXPECT_LE(std::abs(out.back().dash.b.x - 20), 2);
    EXPECT_FALSE(s.ReverseSide);
}

TEST(StitchCurve, SideLinesChangeSidesBetweenTheHalves) {
    // Centre and Line1 plain, 2 pen widths apart: along the cap-shaped curve
    // Line1 lies outside (above) the curve on both halves.
    TStitchState s = PlainCentre();
    s.Lines[0].Kind = skPlain;
    std::vector<TStitchPiece> out;
    AppendStitchCurve(s, {0, 100}, {200, 100}, {100, 0}, 5, false, out);
    int above = 0, below = 0;
    for (const TStitchPiece& p : out)
        if (p.line == 0) {
            const double x = p.dash.a.x, curve = (x - 100.0) * (x - 100.0) / 100.0;
            (p.dash.a.y < curve ? above : below)++;
        }
    EXPECT_GT(above, 10);
    EXPECT_EQ(below, 0);
}

TEST(StitchCurve, LinesOfDifferentKindsStepDifferently) {
    TStitchState s;
    s.Lines[0].Kind = skDashes;   // step 4
    s.Lines[1].Kind = skPlain;    // step 1
    s.Lines[2].Kind = skNone;
    std::vector<TStitchPiece> out;
    AppendStitchCurve(s, {0, 100}, {200, 100}, {100, 0}, 1, false, out);
    int dashes = 0, plain = 0, none = 0;
    for (const TStitchPiece& p : out)
        (p.line == 0 ? dashes : p.line == 1 ? plain : none)++;
    EXPECT_EQ(none, 0);
    EXPECT_GT(plain, 3 * dashes);
    EXPECT_GT(dashes, 10);
}
