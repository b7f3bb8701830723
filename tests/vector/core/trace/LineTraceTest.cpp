// Line tracing on small drawings: holes in strokes closed, strokes thinned
// to connected centre lines (a two-pixel diagonal included), branches and
// loops walked, corners found where a drawn polygon has them and the loop cut
// there, ends snapped onto junctions, and the centre
// line of a stroke of known width fitted along its middle.
#include "vector/core/trace/LineTrace.h"

#include "vector/core/trace/HarrisCorners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr int kPaper = 1;

TTraceRaster Drawing(int w, int h, const std::function<bool(int, int)>& ink) {
    TTraceRaster r;
    EXPECT_TRUE(r.Create(w, h, 8));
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
    // A stroke with holes of 1, 4 and 5 pixels.
    const TTraceRaster r = Drawing(30, 10, [](int x, int y) {
        if (y < 2 || y > 7) return false;
        if (x == 3 && y == 4) return false;
        if (x >= 8 && x < 10 && y >= 4 && y < 6) return false;
        if (x >= 14 && x < 19 && y == 4) return false;
        return x >= 1 && x < 28;
    });
    std::vector<std::uint8_t> ink = InkMap(r, kPaper);
    FillSmallHoles(ink, 30, 10, 5);
    EXPECT_EQ(ink[4 * 30 + 3], 1);
    EXPECT_EQ(ink[5 * 30 + 9], 1);
    EXPECT_EQ(ink[4 * 30 + 16], 0);
    EXPECT_EQ(ink[0], 0);  // the paper round the stroke stays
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
    const TThinned thin = Thin(Drawing(60, 60, square));
    std::vector<std::uint8_t> grey(thin.ink.size());
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = thin.ink[i] ? 0 : 255;
    const std::vector<tagDPOINT> corners = harris::Corners(grey, thin.w, thin.h);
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
