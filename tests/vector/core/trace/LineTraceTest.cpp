// Line tracing on small drawings: holes in strokes closed, strokes thinned
// to connected centre lines (a two-pixel diagonal included), branches and
// loops walked, corners found where a drawn polygon has them and the loop cut
// there, ends snapped onto junctions, and the centre
// line of a stroke of known width fitted along its middle.
#include "vector/core/trace/LineTrace.h"

#include "vector/core/trace/HarrisCorners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kPaper = 1;

// An 8-bit drawing in index 7 (black, or `ink` as a colour) on white paper.
TTraceRaster Drawing(int w, int h, const std::function<bool(int, int)>& ink, std::uint32_t inkColour = 0) {
    TTraceRaster r;
    EXPECT_TRUE(r.Create(w, h, 8));
    r.Colours[kPaper] = 0xFFFFFF;
    r.Colours[7] = inkColour;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) r.Row(y)[x] = ink(x, y) ? 7 : kPaper;
    return r;
}

struct TThinned {
    std::vector<std::uint8_t> ink;
    int w, h;
    int Count() const { return int(std::count(ink.begin(), ink.end(), 1)); }
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && ink[std::size_t(y * w + x)]; }
    // The 8-connected pieces of the line.
    int Pieces() const {
        std::vector<bool> seen(ink.size());
        int pieces = 0;
        for (int i = 0; i < w * h; ++i) {
            if (!ink[std::size_t(i)] || seen[std::size_t(i)]) continue;
            ++pieces;
            std::vector<int> stack{i};
            seen[std::size_t(i)] = true;
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p % w + dx, y = p / w + dy;
                        if (At(x, y) && !seen[std::size_t(y * w + x)]) {
                            seen[std::size_t(y * w + x)] = true;
                            stack.push_back(y * w + x);
                        }
                    }
            }
        }
        return pieces;
    }
    // Pixels with more than two line neighbours.
    int Thick() const {
        int thick = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!At(x, y)) continue;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) n += (dx || dy) && At(x + dx, y + dy);
                thick += n > 2;
            }
        return thick;
    }
};

TThinned Thin(const TTraceRaster& r) {
    TThinned t{InkMap(r, kPaper), r.Width, r.Height};
    ThinInk(t.ink, t.w, t.h);
    return t;
}

} // namespace

TEST(LineTrace, StrokesThinToConnectedOnePixelLines) {
    struct Case {
        const char* name;
        std::function<bool(int, int)> ink;
        int minPixels, maxPixels;
    };
    const Case cases[] = {
        {"bar 5 wide", [](int x, int y) { return x >= 5 && x < 45 && y >= 8 && y < 13; }, 30, 42},
        // The case simultaneous removal loses: both pixels of each step would go.
        {"diagonal 2 wide", [](int x, int y) { return x >= 5 && x < 35 && (y - x == 0 || y - x == 1); }, 25, 35},
        {"diagonal 3 wide", [](int x, int y) { return x >= 5 && x < 35 && y - x >= -1 && y - x <= 1; }, 25, 35},
        {"circle 4 wide", [](int x, int y) { const double d = std::hypot(x - 25, y - 22); return d >= 12 && d < 16; }, 70, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TThinned t = Thin(Drawing(50, 45, c.ink));
        EXPECT_GE(t.Count(), c.minPixels);
        EXPECT_LE(t.Count(), c.maxPixels);
        EXPECT_EQ(t.Pieces(), 1);
        EXPECT_EQ(t.Thick(), 0);
    }
}

TEST(LineTrace, HolesBelowTheLimitAreClosed) {
    // A stroke with holes of 1 (at its edge row, left to the next step), 4 and 5 pixels.
    const auto stroke = [](int x, int y) {
        if (y < 2 || y > 7) return false;
        if (x == 3 && y == 7) return false;
        if (x >= 8 && x < 10 && y >= 4 && y < 6) return false;
        if (x >= 14 && x < 19 && y == 4) return false;
        return x >= 1 && x < 28;
    };
    TTraceRaster r = Drawing(30, 10, stroke);
    FillSmallHoles(r, kPaper, 5);
    EXPECT_EQ(r.Row(5)[9], 2) << "an 8-bit hole takes index 2";
    EXPECT_EQ(r.Row(4)[8], 2);
    EXPECT_EQ(r.Row(7)[3], kPaper) << "a hole open to the paper round the stroke is no hole";
    EXPECT_EQ(r.Row(4)[16], kPaper) << "a hole of 5 pixels stays";
    EXPECT_EQ(r.Row(0)[0], kPaper);

    // 24 bits: each span of a hole takes the colour of the ink left of it.
    TTraceRaster c;
    ASSERT_TRUE(c.Create(12, 6, 24));
    constexpr std::int32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) TTracePixel24::Set(c.Row(y), x, y >= 1 && y <= 4 && x >= 1 && x <= 10 ? (x < 5 ? kRed : kBlue) : kWhite);
    for (const auto& [x, y] : {std::pair{5, 2}, std::pair{6, 2}, std::pair{3, 3}}) TTracePixel24::Set(c.Row(y), x, kWhite);
    FillSmallHoles(c, kWhite, 5);
    EXPECT_EQ(TTracePixel24::Get(c.Row(2), 5), kRed);
    EXPECT_EQ(TTracePixel24::Get(c.Row(2), 6), kRed);
    EXPECT_EQ(TTracePixel24::Get(c.Row(3), 3), kRed);
    EXPECT_EQ(TTracePixel24::Get(c.Row(0), 0), kWhite);
}

TEST(LineTrace, OnePointHolesTakeTheirEastNeighbour) {
    TTraceRaster r;
    ASSERT_TRUE(r.Create(8, 8, 8));
    std::fill(r.Pixels.begin(), r.Pixels.end(), std::uint8_t(5));
    const auto set = [&](int x, int y, int v) { r.Row(y)[x] = std::uint8_t(v); };
    set(3, 3, kPaper);  // four ink edge neighbours: closed
    set(4, 3, 9);       // its east neighbour, whose value it takes
    set(2, 5, kPaper);  // with a paper neighbour below: stays
    set(2, 6, kPaper);
    set(6, 2, kPaper);  // in the last two columns: never looked at
    set(0, 4, kPaper);  // in column 0
    FillOnePointHoles(r, kPaper);
    EXPECT_EQ(r.Row(3)[3], 9);
    EXPECT_EQ(r.Row(5)[2], kPaper);
    EXPECT_EQ(r.Row(6)[2], kPaper);
    EXPECT_EQ(r.Row(2)[6], kPaper);
    EXPECT_EQ(r.Row(4)[0], kPaper);
    // Diagonal neighbours play no part: paper on all four diagonals still closes.
    TTraceRaster d;
    ASSERT_TRUE(d.Create(6, 6, 8));
    std::fill(d.Pixels.begin(), d.Pixels.end(), std::uint8_t(kPaper));
    for (const auto& [x, y] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 2}, std::pair{2, 3}}) d.Row(y)[x] = 7;
    FillOnePointHoles(d, kPaper);
    EXPECT_EQ(d.Row(2)[2], 7);
}

TEST(LineTrace, TheGreyPictureIsTheDrawingsColours) {
    struct TCase {
        const char* name;
        int bits;
        std::uint32_t colour;  // COLORREF of the line pixel
        int grey;
    };
    // 0.3 x 100 + 0.59 x 150 + 0.11 x 200 = 140.5: cut to 140 at 8 bits, rounded to 141 at 24.
    const TCase cases[] = {{"white 8", 8, 0xFFFFFF, 255}, {"white 24", 24, 0xFFFFFF, 255},
                           {"mixed 8", 8, 0xC89664, 140}, {"mixed 24", 24, 0xC89664, 141},
                           {"black 24", 24, 0x000000, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTraceRaster r;
        ASSERT_TRUE(r.Create(2, 1, c.bits));
        const std::int32_t paper = c.bits == 8 ? kPaper : 0xFFFFFF;
        const std::int32_t value = c.bits == 8 ? 7 : std::int32_t((c.colour >> 16 & 0xFF) | (c.colour & 0xFF00) | (c.colour & 0xFF) << 16);
        r.Colours[kPaper] = 0xFFFFFF;
        r.Colours[7] = c.colour;
        if (c.bits == 8) r.Row(0)[0] = 7, r.Row(0)[1] = std::uint8_t(kPaper);
        else TTracePixel24::Set(r.Row(0), 0, value), TTracePixel24::Set(r.Row(0), 1, paper);
        // Only the line pixels keep their colour; the rest shows the paper.
        const std::vector<std::uint8_t> grey = GreyPicture(r, {1, 0}, paper);
        EXPECT_EQ(grey[0], c.grey);
        EXPECT_EQ(grey[1], 255);
    }
}

// The corner search reads the colours, the strongest answer setting the
// scale: beside a black square's outline, the same outline in a grey near the
// paper's gives no corners; on its own it gives its four.
TEST(LineTrace, AFaintOutlineBesideABlackOneHasNoCorners) {
    const auto square = [](int x, int y, int left) {
        const bool inOuter = x >= left + 9 && x <= left + 51 && y >= 9 && y <= 51;
        return inOuter && !(x >= left + 12 && x <= left + 48 && y >= 12 && y <= 48);
    };
    struct TCase {
        const char* name;
        bool black;
        std::size_t corners, faint;
    };
    for (const TCase& c : {TCase{"faint beside black", true, 4, 0}, TCase{"faint alone", false, 4, 4}}) {
        SCOPED_TRACE(c.name);
        TTraceRaster r = Drawing(120, 60, [&](int x, int y) { return square(x, y, 60) || (c.black && square(x, y, 0)); }, 0xF0F0F0);
        // The left square in index 8, black.
        r.Colours[8] = 0x000000;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (r.Row(y)[x] == 7) r.Row(y)[x] = 8;
        const TThinned thin = Thin(r);
        const std::vector<tagDPOINT> anchors =
            harris::Anchors({}, harris::Corners(GreyPicture(r, thin.ink, kPaper), thin.w, thin.h));
        EXPECT_EQ(anchors.size(), c.corners);
        EXPECT_EQ(std::count_if(anchors.begin(), anchors.end(), [](const tagDPOINT& a) { return a.x > 60; }), std::ptrdiff_t(c.faint));
    }
}

TEST(LineTrace, BranchesMeetAtJunctionsAndLoopsCloseOnThemselves) {
    // A plus sign: four branches from its centre.
    const TThinned plus = Thin(Drawing(41, 41, [](int x, int y) {
        return (std::abs(x - 20) <= 1 && y >= 3 && y <= 37) || (std::abs(y - 20) <= 1 && x >= 3 && x <= 37);
    }));
    const auto branches = WalkCentreLines(plus.ink, plus.w, plus.h);
    int longBranches = 0;
    for (const TTracedLine& l : branches) {
        EXPECT_FALSE(l.Closed);
        longBranches += l.Points.size() > 10;
    }
    EXPECT_EQ(longBranches, 4);

    // A ring: one closed walk through every line pixel.
    const TThinned ring = Thin(Drawing(50, 45, [](int x, int y) {
        const double d = std::hypot(x - 25, y - 22);
        return d >= 12 && d < 16;
    }));
    const auto loops = WalkCentreLines(ring.ink, ring.w, ring.h);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_TRUE(loops[0].Closed);
    EXPECT_EQ(loops[0].Points.front(), loops[0].Points.back());
    EXPECT_EQ(int(loops[0].Points.size()) - 1, ring.Count());
}

TEST(LineTrace, CornersOfADrawnSquareAreFoundWhereTheyAreAndCutItsOutline) {
    // The outline of a square from (10, 10) to (50, 50), three pixels wide.
    const auto square = [](int x, int y) {
        const bool inOuter = x >= 9 && x <= 51 && y >= 9 && y <= 51;
        const bool inInner = x >= 12 && x <= 48 && y >= 12 && y <= 48;
        return inOuter && !inInner;
    };
    const TTraceRaster drawing = Drawing(60, 60, square);
    const TThinned thin = Thin(drawing);
    const std::vector<tagDPOINT> corners = harris::Corners(GreyPicture(drawing, thin.ink, kPaper), thin.w, thin.h);
    const auto nearCorner = [](const tagDPOINT& p, double centre, double reach) {
        return std::min(std::fabs(p.x - centre), std::fabs(p.x - (60 - centre))) <= reach &&
               std::min(std::fabs(p.y - centre), std::fabs(p.y - (60 - centre))) <= reach;
    };
    // A corner may answer on two neighbouring pixels; the anchors keep one.
    const std::vector<tagDPOINT> anchors = harris::Anchors({}, corners);
    ASSERT_EQ(anchors.size(), 4u);
    for (const tagDPOINT& c : anchors) EXPECT_TRUE(nearCorner(c, 10.0, 2.5)) << c.x << "," << c.y;

    TTraceControl control;
    const auto lines = TraceLines(Drawing(60, 60, square), kPaper, control);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].Closed);
    EXPECT_EQ(control.Done.load(), control.Total.load());
    // The fitted outline keeps to the middle of the stroke and has a segment
    // end at each corner.
    int ends = 0;
    for (const BezierCurvePoints& s : lines[0].Segments) {
        for (const tagDPOINT& p : {s.P0, s.P3}) {
            const double side = std::min({std::fabs(p.x - 10.5), std::fabs(p.x - 50.5), std::fabs(p.y - 10.5), std::fabs(p.y - 50.5)});
            EXPECT_LE(side, 1.5);
        }
        ends += nearCorner(s.P3, 10.5, 2.5);
    }
    EXPECT_GE(ends, 4);
}

TEST(LineTrace, TheSmoothingWindowIsTheRoundedGaussian) {
    const auto& g = harris::GaussianWindow();
    float sum = 0;
    for (const auto& row : g)
        for (const float v : row) sum += v;
    EXPECT_NEAR(sum, 1.0016f, 1e-4f);
    EXPECT_FLOAT_EQ(g[5][5], 0.0376f);
    EXPECT_FLOAT_EQ(g[6][6], 0.0376f);
    EXPECT_FLOAT_EQ(g[0][5], 0.0009f);
    EXPECT_FLOAT_EQ(g[0][0], 0.0f);
    EXPECT_FLOAT_EQ(g[11][11], 0.0f);
}

TEST(LineTrace, CornersNearAJunctionAreNoAnchorsAndEndsSnapOntoJunctions) {
    const std::vector<tagDPOINT> junctions = {{20, 20}};
    // Within 5 in both x and y of an anchor before it: dropped; 5 away in x: kept.
    const auto anchors = harris::Anchors(junctions, {{24, 24}, {25, 20}, {27, 22}, {40, 40}});
    ASSERT_EQ(anchors.size(), 3u);
    EXPECT_EQ(anchors[1], tagDPOINT(25, 20));
    EXPECT_EQ(anchors[2], tagDPOINT(40, 40));

    struct TCase {
        tagDPOINT from;
        bool snaps;
    };
    for (const TCase& c : {TCase{{21.5, 21.5}, true}, TCase{{22.9, 20}, true}, TCase{{23, 20}, false}}) {
        tagDPOINT p = c.from;
        // Only the junctions at the head of the anchors are snap targets.
        EXPECT_EQ(harris::SnapToNearest(p, anchors, junctions.size(), 3.0f), c.snaps);
        EXPECT_EQ(p, c.snaps ? tagDPOINT(20, 20) : c.from);
    }
    tagDPOINT nearCorner{25.5, 20};
    EXPECT_FALSE(harris::SnapToNearest(nearCorner, anchors, junctions.size(), 3.0f));
}

TEST(LineTrace, AStrokeOfKnownWidthGivesItsCentreLine) {
    for (const int width : {1, 3, 6}) {
        SCOPED_TRACE(width);
        const TTraceRaster r = Drawing(100, 40, [&](int x, int y) { return x >= 10 && x < 90 && y >= 15 && y < 15 + width; });
        TTraceControl control;
        const auto lines = TraceLines(r, kPaper, control);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FALSE(lines[0].Closed);
        EXPECT_EQ(lines[0].Value, 7);
        // Away from its ends (where thinning bends the line into a corner of
        // the stroke) the segment ends keep to the middle of the stroke.
        const double middle = 15 + width / 2.0;
        for (const BezierCurvePoints& s : lines[0].Segments)
            for (const tagDPOINT& p : {s.P0, s.P3}) {
                if (p.x > 10 + width && p.x < 90 - width) {
                    EXPECT_NEAR(p.y, middle, 1.0);
                }
            }
        const double left = std::min(lines[0].Segments.front().P0.x, lines[0].Segments.back().P3.x);
        const double right = std::max(lines[0].Segments.front().P0.x, lines[0].Segments.back().P3.x);
        EXPECT_LT(left, 10 + width);
        EXPECT_GT(right, 90 - width);
    }
}

TEST(LineTrace, CancelStopsTheRun) {
    const TTraceRaster r = Drawing(40, 40, [](int x, int y) { return x == y; });
    TTraceControl control;
    control.Cancel = true;
    EXPECT_TRUE(TraceLines(r, kPaper, control).empty());
}
