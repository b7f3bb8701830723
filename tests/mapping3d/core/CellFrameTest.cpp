// The placing of a row's pixels in a cell, two at a time against one at a
// time: the same pixels, places and order for every kind of cell, span and
// choice of pixels.
#include "mapping3d/core/CellFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct TPlacedRowPixel {
    int x;
    double u, v;
    bool operator==(const TPlacedRowPixel& o) const { return x == o.x && u == o.u && v == o.v; }
};

template <class Run>
std::vector<TPlacedRowPixel> CellFramePlaced(Run&& run) {
    std::vector<TPlacedRowPixel> placed;
    run([&](int x, double u, double v) { placed.push_back({x, u, v}); });
    return placed;
}

TEST(CellFrame, PairedRowsPlaceAsThePlainRowForEveryCellSpanAndChoice) {
    struct TFrameCase {
        QPoint corners[4];
        double width, height;
    };
    const TFrameCase frames[] = {
        {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, 20, 20},                 // square, pattern as wide
        {{{3, 1}, {41, 6}, {30, 27}, {9, 22}}, 17.5, 93.25},            // skewed, fractional pattern
        {{{0, 0}, {40, 0}, {30, 20}, {10, 20}}, 64, 64},                // trapezoid
        {{{5, 5}, {25, 0}, {12, 12}, {0, 25}}, 30, 30},                 // concave
        {{{-7, -3}, {13, 2}, {11, 19}, {-9, 14}}, 1e9, 3},              // pattern beyond 32 bits: plain only
        {{{100000, 2}, {100031, 9}, {100024, 40}, {99996, 31}}, 7, 11}, // far from the origin
    };
    struct TSpanCase {
        int from, to;
    };
    const TSpanCase spans[] = {{0, 20}, {-10, 45}, {3, 4}, {7, 7}, {9, 8}, {99990, 100040}};
    // Every pixel, none, every third, and all but odd ones: pairs wholly, partly and not wanted.
    const int choices[] = {1, 0, 3, 2};
    for (const TFrameCase& f : frames) {
        TCellFrame frame;
        for (int k = 0; k < 4; ++k) frame.Corner[k] = f.corners[k];
        ASSERT_TRUE(frame.MakeEdgeLines());
        for (const TSpanCase& s : spans)
            for (const int choice : choices)
                for (const auto noPlace : {TCellFrame::kLeaveAlone, TCellFrame::kPlaceAtOrigin})
                    for (int y = -2; y <= 42; y += 4) {
                        std::vector<int> asked, askedPlain;
                        auto wantFor = [choice](std::vector<int>& log) {
                            return [choice, &log](int x) {
                                log.push_back(x);
                                return choice != 0 && (x % choice + choice) % choice == 0;
                            };
                        };
                        const auto paired = CellFramePlaced([&](auto place) {
                            frame.PlaceRow(y, s.from, s.to, f.width, f.height, noPlace, wantFor(asked), place);
                        });
                        const auto plain = CellFramePlaced([&](auto place) {
                            frame.PlaceRowPlain(y, s.from, s.to, f.width, f.height, noPlace, wantFor(askedPlain), place);
                        });
                        ASSERT_EQ(paired, plain) << f.corners[1].x() << " span " << s.from << " y " << y;
                        ASSERT_EQ(asked, askedPlain);
                    }
    }
}

// A pixel on both edges of a pair has no place: left alone or put at the
// origin, whichever lane of a pair it falls in.
TEST(CellFrame, APixelOnBothEdgesOfAPairIsLeftAloneOrPutAtTheOriginInEitherLane) {
    TCellFrame frame;
    // A twisted cell: its left (3 to 0) and right (1 to 2) edges cross at (5, 5).
    frame.Corner[0] = {0, 0};
    frame.Corner[1] = {10, 0};
    frame.Corner[2] = {0, 10};
    frame.Corner[3] = {10, 10};
    ASSERT_TRUE(frame.MakeEdgeLines());
    for (const int from : {4, 5})
        for (const auto noPlace : {TCellFrame::kLeaveAlone, TCellFrame::kPlaceAtOrigin}) {
            const auto placed = CellFramePlaced([&](auto place) {
                frame.PlaceRow(5, from, 6, 10, 10, noPlace, [](int) { return true; }, place);
            });
            std::vector<int> xs;
            for (const TPlacedRowPixel& p : placed) xs.push_back(p.x);
            if (noPlace == TCellFrame::kLeaveAlone) {
                EXPECT_EQ(std::count(xs.begin(), xs.end(), 5), 0) << from;
            } else {
                ASSERT_EQ(std::count(xs.begin(), xs.end(), 5), 1) << from;
                const TPlacedRowPixel at = *std::find_if(placed.begin(), placed.end(), [](const TPlacedRowPixel& p) { return p.x == 5; });
                EXPECT_EQ(at.u, 0.0);
                EXPECT_EQ(at.v, 0.0);
            }
            EXPECT_EQ(xs.back(), 6) << from;
        }
}

} // namespace

namespace {

// The edges of a square cell from (0, 0) to (10, 10): each line and its
// length, and the places of single pixels in a 20 x 40 pattern rectangle.
TEST(CellFrame, EdgesAndTheMappedPointOfOnePixel) {
    TCellFrame frame;
    const QPoint corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::copy(std::begin(corners), std::end(corners), frame.Corner);
    frame.SetupEdge(0, 0, 1);
    EXPECT_EQ(frame.EdgeA[0], 0);
    EXPECT_EQ(frame.EdgeB[0], 10);
    EXPECT_EQ(frame.EdgeC[0], 0);
    EXPECT_EQ(frame.EdgeLength[0], 10);
    frame.SetupEdges();
    struct TEdge { double a, b, c; };
    const TEdge edges[4] = {{0, 10, 0}, {0, -10, 100}, {10, 0, 0}, {-10, 0, 100}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(frame.EdgeA[k], edges[k].a) << k;
        EXPECT_EQ(frame.EdgeB[k], edges[k].b) << k;
        EXPECT_EQ(frame.EdgeC[k], edges[k].c) << k;
        EXPECT_EQ(frame.EdgeLength[k], 10) << k;
    }
    struct TPointCase { int x, y; QPoint uv; };
    const TPointCase points[] = {{0, 0, {0, 0}}, {5, 5, {10, 20}}, {9, 1, {18, 4}}, {10, 10, {20, 40}}};
    for (const TPointCase& c : points) {
        EXPECT_EQ(frame.MapPoint(c.x, c.y, 20, 40), c.uv) << c.x << "," << c.y;
        const auto row = CellFramePlaced([&](auto place) {
            frame.PlaceRowPlain(c.y, c.x, c.x, 20, 40, TCellFrame::kPlaceAtOrigin, [](int) { return true; }, place);
        });
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(QPoint(int(row[0].u), int(row[0].v)), c.uv);
    }
    // A cell folded onto a line: a point on both side edges has no place.
    TCellFrame flat;
    const QPoint line[4] = {{0, 0}, {0, 0}, {0, 10}, {0, 10}};
    std::copy(std::begin(line), std::end(line), flat.Corner);
    EXPECT_FALSE(flat.MakeEdgeLines());
    flat.SetupEdges();
    EXPECT_EQ(flat.MapPoint(0, 5, 20, 40), QPoint(0, 0));
}

} // namespace
