#include "tools/draw/core/OutlineTrace.h"
#include "tools/draw/core/ShapeRaster.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {
using TPixelSet = std::set<std::pair<int, int>>;

TPixelSet Pixels(const std::vector<TPixelRun>& runs) {
    TPixelSet set;
    for (const TPixelRun& r : runs)
        for (int x = r.x0; x <= r.x1; ++x)
            set.insert({x, r.y});
    return set;
}

// All the rows' runs of a polygon, checking that the rows come top to bottom, each once.
std::vector<TPixelRun> PolygonRuns(const std::vector<TDrawPoint>& polygon, int clipW, int clipH) {
    std::vector<TPixelRun> runs;
    PolygonRows(polygon, clipW, clipH, [&runs](const TPixelRun* row, std::size_t count) {
        EXPECT_GT(count, 0u);
        EXPECT_TRUE(runs.empty() || runs.back().y < row[0].y) << "rows out of order";
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(row[i].y, row[0].y);
        runs.insert(runs.end(), row, row + count);
    });
    return runs;
}
} // namespace

TEST(EllipseRuns, RingAndDiscAreSymmetricAndTheRingLeavesTheInsideOpen) {
    const TPixelSet disc = Pixels(EllipseRuns(21, 21, 1, true));
    const TPixelSet ring = Pixels(EllipseRuns(21, 21, 1, false));
    EXPECT_TRUE(disc.count({10, 10}));
    EXPECT_FALSE(ring.count({10, 10}));
    EXPECT_TRUE(ring.count({10, 0}) && ring.count({0, 10}) && ring.count({20, 10}) && ring.count({10, 20}));
    EXPECT_FALSE(disc.count({0, 0})) << "corners of the box stay outside";
    for (const auto& [x, y] : ring) {
        EXPECT_TRUE(ring.count({20 - x, y})) << x << "," << y;
        EXPECT_TRUE(ring.count({x, 20 - y})) << x << "," << y;
        EXPECT_TRUE(disc.count({x, y})) << "the ring lies within the disc";
    }
    // A wider pen thickens the ring inward; it stays inside the box.
    const TPixelSet thick = Pixels(EllipseRuns(21, 21, 5, false));
    EXPECT_GT(thick.size(), ring.size() * 3);
    EXPECT_FALSE(thick.count({10, 10}));
    for (const auto& [x, y] : thick)
        EXPECT_TRUE(x >= 0 && x < 21 && y >= 0 && y < 21);
    EXPECT_TRUE(EllipseRuns(0, 5, 1, true).empty());
    EXPECT_TRUE(EllipseRuns(1 << 15, 1 << 15, 1, true).empty()) << "too large to render";
}

TEST(PolygonRuns, NonzeroWindingFillsOverlapsAndSelfCrossings) {
    // A square: the pixels whose centres lie inside.
    EXPECT_EQ(Pixels(PolygonRuns({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 10, 10)).size(), 16u);
    // A five-pointed star drawn in one stroke: its centre is wound twice and is filled.
    const std::vector<TDrawPoint> star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    const TPixelSet filled = Pixels(PolygonRuns(star, 100, 100));
    EXPECT_TRUE(filled.count({50, 50}));
    EXPECT_TRUE(filled.count({50, 10}));
    EXPECT_FALSE(filled.count({5, 80}));
    // A loop through the same square twice is the square.
    EXPECT_EQ(Pixels(PolygonRuns({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}}, 10, 10)).size(),
              16u);
    // Clipped to the image.
    const TPixelSet clipped = Pixels(PolygonRuns({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, 3, 3));
    EXPECT_EQ(clipped.size(), 9u);
    EXPECT_TRUE(PolygonRuns({{0, 0}, {9, 9}}, 10, 10).empty());
}

// The winding number of each pixel centre straight from the edges, for
// self-crossing figures whose edges change places from row to row: the row
// pass keeps its crossings sorted incrementally and reuses a row's inside
// ends while its edges neither come, go nor change places, and an entry
// left out of place or a stale end shows up here as a wrong pixel. Small
// figures of few points cross often; larger ones of many points run long
// stretches of rows unchanged, and points on a coarse grid give equal
// crossings and level edges.
TEST(PolygonRuns, SelfCrossingFiguresMatchTheWindingNumberAtEveryPixel) {
    struct TCase {
        int side, figures, maxPoints, grid;
    };
    const TCase cases[] = {{48, 40, 19, 1}, {160, 12, 60, 1}, {160, 12, 40, 8}};
    std::mt19937 random(20261218);
    for (const TCase& c : cases) {
        for (int figure = 0; figure < c.figures; ++figure) {
            const int side = c.side;
            std::uniform_int_distribution<int> coordinate(-side / 8, side + side / 8);
            std::vector<TDrawPoint> polygon(size_t(3 + figure % (c.maxPoints - 2)));
            for (TDrawPoint& p : polygon) p = {coordinate(random) / c.grid * c.grid, coordinate(random) / c.grid * c.grid};
            const TPixelSet filled = Pixels(PolygonRuns(polygon, side, side));
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const double cx = x + 0.5, cy = y + 0.5;
                    int winding = 0;
                    for (size_t i = 0; i < polygon.size(); ++i) {
                        const TDrawPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
                        if (a.y == b.y || cy < std::min(a.y, b.y) || cy >= std::max(a.y, b.y)) {
                            continue;
                        }
                        // Measured from the upper end, whichever way the edge runs: an
                        // edge shared by two figures then crosses each row at one x.
                        const TDrawPoint top = a.y < b.y ? a : b;
                        const double crossing =
                            double(top.x) + (cy - double(top.y)) * (double(b.x - a.x) / double(b.y - a.y));
                        if (crossing <= cx) {
                            winding += a.y < b.y ? 1 : -1;
                        }
                    }
                    ASSERT_EQ(filled.count({x, y}) == 1, winding != 0)
                        << "side " << side << " figure " << figure << " pixel " << x << "," << y;
                }
            }
        }
    }
}

namespace {
// A picture of palette indices and the tracer's view of it.
struct TIndexPicture {
    int w, h;
    std::vector<std::uint8_t> px;
    TIndexPicture(int width, int height, std::uint8_t fill) : w(width), h(height), px(size_t(width * height), fill) {}
    void Rect(int x0, int y0, int x1, int y1, std::uint8_t v) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                px[size_t(y * w + x)] = v;
    }
    TOutlineTrace Trace(TDrawPoint seed, int pen, int shape = 0) const {
        const std::uint8_t colour = px[size_t(seed.y * w + seed.x)];
        return TraceOutline(
            w, h,
            [&](int y, std::uint64_t* out) {
                for (int x = 0; x < w; ++x)
                    if (px[size_t(y * w + x)] == colour)
                        out[x >> 6] |= std::uint64_t(1) << (x & 63);
            },
            seed, {0, 0, w, h}, MakeOutlineFootprint(pen, shape));
    }
};
} // namespace

TEST(OutlineTrace, BandAlongTheInsideOfAnyIndexIncludingTheHighOnes) {
    for (int index : {0, 128, 253, 254, 255}) {
        TIndexPicture pic(30, 30, std::uint8_t(index == 0 ? 7 : 0));
        pic.Rect(5, 5, 24, 24, std::uint8_t(index));
        const TOutlineTrace one = pic.Trace({15, 15}, 1);
        ASSERT_EQ(one.result, TTraceResult::Traced) << index;
        TPixelSet expected;
        for (int i = 5; i <= 24; ++i)
            expected.insert({i, 5}), expected.insert({i, 24}), expected.insert({5, i}), expected.insert({24, i});
        EXPECT_EQ(Pixels(one.band), expected) << "pen 1: the border ring itself, index " << index;
        const TPixelSet three = Pixels(pic.Trace({15, 15}, 3, 1).band);
        EXPECT_TRUE(three.count({7, 15}) && !three.count({8, 15})) << "square pen 3: a band 3 wide, index " << index;
        for (const auto& [x, y] : three)
            EXPECT_TRUE(x >= 5 && x <= 24 && y >= 5 && y <= 24) << "never outside the area";
    }
}

TEST(OutlineTrace, RingFollowsTheNearestBorderAndEdgesAreNoBorder) {
    // A ring-shaped area: frame 2..27 around a hole 12..17; pressed near the hole.
    TIndexPicture pic(30, 30, 1);
    pic.Rect(2, 2, 27, 27, 9);
    pic.Rect(12, 12, 17, 17, 1);
    const TPixelSet band = Pixels(pic.Trace({19, 15}, 1).band);
    EXPECT_TRUE(band.count({18, 15}));
    EXPECT_FALSE(band.count({2, 15})) << "the outer border keeps its colour";

    // An area touching the left edge: no band along column 0.
    TIndexPicture edge(20, 20, 3);
    edge.Rect(0, 5, 9, 14, 4);
    const TPixelSet left = Pixels(edge.Trace({4, 10}, 1).band);
    EXPECT_FALSE(left.count({0, 10}));
    EXPECT_TRUE(left.count({9, 10}));

    // One colour everywhere: no border to trace.
    TIndexPicture plain(16, 16, 255);
    EXPECT_EQ(plain.Trace({8, 8}, 2).result, TTraceResult::NoBorder);
    // A one-pixel area is its own ring.
    TIndexPicture dot(16, 16, 0);
    dot.Rect(8, 8, 8, 8, 200);
    EXPECT_EQ(Pixels(dot.Trace({8, 8}, 3).band), (TPixelSet{{8, 8}}));
}

TEST(OutlineTrace, AKeptWorkspaceTracesAsFreshPlanesDo) {
    // Traces of different areas and sizes one after the other in one
    // workspace: nothing of an earlier trace may show in a later one.
    TIndexPicture big(40, 30, 1);
    big.Rect(3, 3, 36, 26, 9);
    TIndexPicture small(20, 20, 4);
    small.Rect(8, 2, 12, 17, 6);
    TTraceWorkspace kept;
    const auto traced = [&kept](const TIndexPicture& pic, TDrawPoint seed, int pen) {
        const std::uint8_t colour = pic.px[size_t(seed.y * pic.w + seed.x)];
        return Pixels(TraceOutline(
                          pic.w, pic.h,
                          [&](int y, std::uint64_t* out) { MatchBytes(&pic.px[size_t(y * pic.w)], pic.w, colour, out); },
                          seed, {0, 0, pic.w, pic.h}, MakeOutlineFootprint(pen, 0), kept)
                          .band);
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(traced(big, {20, 15}, 3), Pixels(big.Trace({20, 15}, 3).band)) << round;
        EXPECT_EQ(traced(small, {10, 10}, 1), Pixels(small.Trace({10, 10}, 1).band)) << round;
        EXPECT_EQ(traced(big, {1, 1}, 2), Pixels(big.Trace({1, 1}, 2).band)) << "the frame around the block, " << round;
    }
}

TEST(OutlineTrace, MatchBytesMarksEveryEqualByteAndNothingPastTheRow) {
    for (int width : {1, 15, 16, 63, 64, 65, 127, 200}) {
        std::vector<std::uint8_t> row(size_t(width) + 16, 7);  // equal bytes past the row must not count
        for (int x = 0; x < width; ++x)
            row[size_t(x)] = std::uint8_t((x * 37 + x / 5) % 3 == 0 ? 7 : 200 + x % 50);
        std::vector<std::uint64_t> out(size_t(width + 63) / 64, ~std::uint64_t(0));
        MatchBytes(row.data(), width, 7, out.data());
        for (int x = 0; x < int(out.size()) * 64; ++x) {
            const bool expected = x < width && row[size_t(x)] == 7;
            ASSERT_EQ(bool((out[size_t(x >> 6)] >> (x & 63)) & 1u), expected) << "width " << width << ", x " << x;
        }
    }
}

TEST(OutlineTrace, RoundFootprintRows) {
    const TOutlineFootprint pen = MakeOutlineFootprint(3, 0);
    EXPECT_EQ(pen.reach, 2);
    EXPECT_EQ(pen.halfWidth, (std::vector<int>{1, 2, 2, 2, 1}));
    EXPECT_EQ(MakeOutlineFootprint(1, 0).halfWidth, (std::vector<int>{0}));
}

TEST(EllipseRuns, AWidePenRingReachesTheBoxAndIsRound) {
    const TPixelSet ring = Pixels(EllipseRuns(81, 81, 12, false));
    // Centre row: the ring from the box's edge, the pen's width deep.
    EXPECT_TRUE(ring.count({0, 40}) && ring.count({80, 40}) && ring.count({40, 0}) && ring.count({40, 80}));
    EXPECT_TRUE(ring.count({11, 40}) && !ring.count({13, 40}));
    // Round, not square: the box's corner region stays empty.
    EXPECT_FALSE(ring.count({6, 6}));
    EXPECT_FALSE(ring.count({10, 10}));
}
