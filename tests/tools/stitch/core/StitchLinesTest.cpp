/*
 * Pins the pieces a straight stitch is made of and where the two side lines lie. The piece tests
 * build a state with only the centre line, run it through AppendStraightStitch and check the
 * resulting end points for a given pen width. CalcStitchPosition is tested apart: it completes the
 * centre segment from its start and the given end and places the side segments beside it, so the
 * start must be set first.
 */
#include "tools/stitch/core/StitchLines.h"

#include <gtest/gtest.h>

namespace {

// A state whose only line is the centre line, of `kind`, along (x1, y1)-(x2, y2).
TStitchState CentreOnly(int kind, TDotStyle pair, int x1, int y1, int x2, int y2) {
    TStitchState s;
    s.Lines[0].Kind = s.Lines[2].Kind = skNone;
    s.Lines[1].Kind = kind;
    // Only kinds below kPairedKinds have a pair to index, so the pair given with skPlain or skNone
    // is ignored.
    if (kind < kPairedKinds)
        s.Lines[1].DotGap[size_t(kind)] = pair;
    s.Lines[1].Segment = {x1, y1, x2, y2};
    return s;
}

std::vector<TDash> Pieces(const TStitchState& s, int w, bool preview = false) {
    std::vector<TStitchPiece> out;
    AppendStraightStitch(s, w, preview, out);
    std::vector<TDash> dashes;
    for (const TStitchPiece& p : out)
        dashes.push_back(p.dash);
    return dashes;
}

TDash D(int x1, int y1, int x2, int y2) { return {{x1, y1}, {x2, y2}}; }

} // namespace

TEST(StitchLines, DashesFollowTheirPeriodAndAreCutAtTheEnd) {
    struct Case {
        int w;
        std::vector<TDash> expected;
    };
    // Lengths count pen stamps: with pen 3 a dash of 3 ends (3 - 1) * 3 = 6 further on and the
    // next starts after (3 + 1) * 3 = 12. With pen 1 the sixth dash starts at 30, the segment's
    // end, and is cut to a point.
    const Case cases[] = {
        {1, {D(10, 10, 12, 10), D(14, 10, 16, 10), D(18, 10, 20, 10), D(22, 10, 24, 10), D(26, 10, 28, 10),
             D(30, 10, 30, 10)}},
        {3, {D(10, 10, 16, 10), D(22, 10, 28, 10)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pieces(CentreOnly(skDashes, {3, 1}, 10, 10, 30, 10), c.w), c.expected) << "pen " << c.w;
    // The preview's device line leaves out its last pixel: the dash ends one further.
    const auto preview = Pieces(CentreOnly(skDashes, {3, 1}, 10, 10, 30, 10), 1, true);
    EXPECT_EQ(preview.front(), D(10, 10, 13, 10));
    EXPECT_EQ(preview.back(), D(30, 10, 30, 10));  // a dash of one stamp stays a point
}

TEST(StitchLines, ZigzagCornersAlternateAboutTheLine) {
    const auto pieces = Pieces(CentreOnly(skZigzag, {4, 3}, 0, 10, 20, 10), 1);
    ASSERT_EQ(pieces.size(), 12u);  // 11 corners and the last piece to the end
    // The corners sit in the middle of 11 equal parts, 20 * (2j + 1) / 22 rounded: j = 1 gives
    // 2.73, so 3.
    const int xs[] = {1, 3, 5, 6, 8, 10, 12, 14, 15, 17, 19};
    EXPECT_EQ(pieces[0].a, (TDrawPoint{0, 10}));
    for (int j = 0; j < 11; ++j) {
        EXPECT_EQ(pieces[size_t(j)].b, (TDrawPoint{xs[j], j % 2 == 0 ? 11 : 9})) << "corner " << j;
        if (j > 0) {
            EXPECT_EQ(pieces[size_t(j)].a, pieces[size_t(j - 1)].b);
        }
    }
    EXPECT_EQ(pieces.back(), D(19, 11, 20, 10));
}

TEST(StitchLines, BarsStandAcrossABaseLine) {
    const auto pieces = Pieces(CentreOnly(skBars, {5, 3}, 0, 10, 30, 10), 1);
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(pieces[0], D(0, 10, 30, 10));
    // Bars are centred in 8 equal parts: 30 * (2j + 1) / 16 gives 1.875, so 2, for the first. Dot
    // 5 is their height, two pixels either side of y = 10.
    const int xs[] = {2, 6, 9, 13, 17, 21, 24, 28};
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(pieces[size_t(j + 1)], D(xs[j], 12, xs[j], 8)) << "bar " << j;
}

TEST(StitchLines, CrossesHaveTwoBarsAtRightAngles) {
    const auto pieces = Pieces(CentreOnly(skCrosses, {5, 3}, 10, 10, 40, 10), 1);
    ASSERT_EQ(pieces.size(), 8u);  // four crosses
    // The first centre is 10 + 30 / 8 = 13.75, so 14, and 5 stamps reach 2 pixels from it each
    // way.
    EXPECT_EQ(pieces[0], D(12, 12, 16, 8));
    EXPECT_EQ(pieces[1], D(12, 8, 16, 12));
    // The preview's crosses are a little larger.
    const auto stitched = Pieces(CentreOnly(skCrosses, {9, 1}, 10, 50, 200, 50), 3);
    const auto shown = Pieces(CentreOnly(skCrosses, {9, 1}, 10, 50, 200, 50), 3, true);
    EXPECT_EQ(stitched[0].b.x - stitched[0].a.x, 24);
    EXPECT_EQ(shown[0].b.x - shown[0].a.x, 25);
}

TEST(StitchLines, PlainAndNoLine) {
    EXPECT_EQ(Pieces(CentreOnly(skPlain, {}, 5, 6, 50, 60), 2), (std::vector<TDash>{D(5, 6, 50, 60)}));
    EXPECT_TRUE(Pieces(CentreOnly(skNone, {}, 5, 6, 50, 60), 2).empty());
}

TEST(StitchLines, ZeroLengthSegmentsStillGetTheirStitch) {
    // Start and end coincide, so there is no length to divide and no direction to follow, yet each
    // paired kind must leave a mark.
    for (int kind : {skDashes, skZigzag, skBars, skCrosses}) {
        const auto pieces = Pieces(CentreOnly(kind, {3, 3}, 7, 7, 7, 7), 2);
        EXPECT_FALSE(pieces.empty()) << "kind " << kind;
    }
    EXPECT_EQ(Pieces(CentreOnly(skDashes, {1, 1}, 7, 7, 7, 7), 1), (std::vector<TDash>{D(7, 7, 7, 7)}));
}

TEST(StitchLines, SideLinesLieBesideTheCentreLine) {
    struct Case {
        TStitchSegment centre;
        bool reverse;
        TStitchSegment line1, line3;
    };
    // With the default spaces and pen 3 the side lines lie 6 pixels off. y grows downwards, so
    // Line1 is above a segment going right and to the right on screen of one going down. A point
    // counts as going down, and ReverseSide swaps the two sides.
    const Case cases[] = {
        {{100, 100, 200, 100}, false, {100, 94, 200, 94}, {100, 106, 200, 106}},
        {{100, 100, 100, 200}, false, {106, 100, 106, 200}, {94, 100, 94, 200}},
        {{100, 100, 100, 100}, false, {106, 100, 106, 100}, {94, 100, 94, 100}},
        {{100, 100, 200, 100}, true, {100, 106, 200, 106}, {100, 94, 200, 94}},
    };
    for (const Case& c : cases) {
        TStitchState s;
        s.ReverseSide = c.reverse;
        s.Lines[1].Segment = {c.centre.X1, c.centre.Y1, 0, 0};
        CalcStitchPosition(s, {c.centre.X2, c.centre.Y2}, 3);
        const auto eq = [](const TStitchSegment& a, const TStitchSegment& b) {
            return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
        };
        EXPECT_EQ(s.Lines[1].Segment.X2, c.centre.X2);
        EXPECT_TRUE(eq(s.Lines[0].Segment, c.line1)) << c.centre.X2 << "," << c.centre.Y2 << " reverse " << c.reverse;
        EXPECT_TRUE(eq(s.Lines[2].Segment, c.line3)) << c.centre.X2 << "," << c.centre.Y2 << " reverse " << c.reverse;
    }
    // Spaces of 0 put all three lines on the centre line.
    TStitchState s;
    s.Space = {0, 0};
    s.Lines[1].Segment = {10, 20, 0, 0};
    CalcStitchPosition(s, {90, 70}, 5);
    for (const TStitchLine& line : s.Lines)
        EXPECT_TRUE(line.Segment.X1 == 10 && line.Segment.Y1 == 20 && line.Segment.X2 == 90 && line.Segment.Y2 == 70);
}

TEST(StitchLines, LongSegmentsKeepTheirCentresInPlace) {
    // 120,003 corners along 60,000 pixels: X2 times 2N would overflow 32 bits.
    const auto pieces = Pieces(CentreOnly(skZigzag, {1, 1}, 0, 5, 60000, 5), 1);
    ASSERT_EQ(pieces.size(), 120004u);
    // The odd stride visits both even and odd corners. Dot 1 leaves them no height, hence y stays
    // 5.
    for (size_t j = 0; j + 1 < pieces.size(); j += 997) {
        const double cx = 60000.0 * double(2 * j + 1) / double(2 * 120003);
        EXPECT_NEAR(pieces[j].b.x, cx, 1.0) << "corner " << j;
        EXPECT_EQ(pieces[j].b.y, 5);
    }
    const auto bars = Pieces(CentreOnly(skBars, {3, 1}, 0, 0, 100000, 0), 1);
    // The last of 50,000 bars belongs half a spacing of 2 before the end, at 99,999; the product
    // 100,000 * 99,999 also exceeds 32 bits.
    EXPECT_NEAR(bars.back().a.x, 100000.0 * (2.0 * 50000 - 1) / (2.0 * 50000), 1.0);
}
