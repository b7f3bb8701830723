/*
 * Checks two ways of smoothing a plane of colour indexes. MajoritySmooth reads one plane and
 * writes the winning colour of the square around a pixel into another, while SmoothArea starts
 * from a seed pixel, changes the plane in place and returns a rectangle with exclusive right and
 * bottom edges. The tests paint small planes with Plane and FillRect, keep a copy where they need
 * one, and compare the outcome pixel by pixel or through Changes. Where a layer mask takes part,
 * 0x00 marks a painted pixel and 0xFF background.
 */
#include "tools/effects/core/Smoothing.h"

#include <gtest/gtest.h>

namespace {

TBytePlane Plane(int w, int h, std::uint8_t fill) {
    TBytePlane p;
    // EXPECT, not ASSERT: a fatal assertion returns without a value and would not compile in a
    // function that returns a plane.
    EXPECT_TRUE(p.Create(w, h, fill));
    return p;
}

void FillRect(TBytePlane& p, int x0, int y0, int x1, int y1, std::uint8_t v) {  // x1, y1 exclusive
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            p.At(x, y) = v;
}

// Pixels that differ between two planes.
std::vector<std::pair<int, int>> Changes(const TBytePlane& a, const TBytePlane& b) {
    std::vector<std::pair<int, int>> out;
    // Row by row, so the list is ordered by y, then x; expected lists must use the same order.
    // Both planes must have the same size, as only a's is used as the limit.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y))
                out.emplace_back(x, y);
    return out;
}

// A colour of -1 smooths pixels of every colour; otherwise only pixels of that colour may change.
// Without a mask the whole plane counts as selected.
TBytePlane SmoothAll(const TBytePlane& source, int colour, int bound, const TBytePlane* selected = nullptr) {
    const TBytePlane all = Plane(source.width, source.height, 1);
    // Starts as a copy, because pixels that are not decided keep what the result already holds.
    TBytePlane result = source;
    MajoritySmooth(source, selected ? *selected : all, colour, SmoothRadius(bound), result, nullptr, 1);
    return result;
}

} // namespace

// The radius is half the bound, rounded down: 7 gives 3, hence a square 7 pixels across.
TEST(Smoothing, RadiusOfBound) {
    const int expected[][2] = {{2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}, {9, 4}};
    for (const auto& [bound, radius] : expected)
        EXPECT_EQ(SmoothRadius(bound), radius) << bound;
}

TEST(Smoothing, TiesGoToTheColourThatReachedTheCountFirst) {
    struct Case { std::uint8_t square[9]; std::uint8_t expected; };
    // Counting runs row by row. In the first square 4 and 7 both end at three, but 4 gets its
    // third at the fifth cell and 7 at the sixth. In the last one 8 is first to three, yet 3 wins
    // with a fourth.
    const Case cases[] = {{{4, 7, 7, 4, 4, 7, 2, 2, 2}, 4}, {{4, 7, 4, 7, 7, 4, 2, 2, 2}, 7},
                          {{9, 9, 9, 9, 5, 9, 9, 9, 9}, 9}, {{3, 3, 8, 8, 8, 3, 3, 1, 1}, 3}};
    for (const Case& c : cases) {
        TBytePlane p = Plane(3, 3, 0);
        std::copy(c.square, c.square + 9, p.bytes.begin());
        EXPECT_EQ(SmoothAll(p, -1, 2).At(1, 1), c.expected);
    }
}

TEST(Smoothing, ChooseColourTakesOnlyTheClickedColourInsideTheSelection) {
    TBytePlane p = Plane(12, 10, 9);
    p.At(4, 4) = 5;   // lone pixel of the clicked colour
    p.At(7, 5) = 6;   // lone pixel of another colour
    p.At(0, 3) = 5;   // on the rectangle's edge
    p.At(9, 2) = 5;   // outside the selection mask
    TBytePlane selected = Plane(12, 10, 1);
    selected.At(9, 2) = 0;
    const TBytePlane result = SmoothAll(p, 5, 2, &selected);
    EXPECT_EQ(Changes(p, result), (std::vector<std::pair<int, int>>{{4, 4}}));
    EXPECT_EQ(result.At(4, 4), 9);

    // "whole" takes the other lone colour too, still not the edge or the unselected one.
    const TBytePlane whole = SmoothAll(p, -1, 2, &selected);
    EXPECT_EQ(Changes(p, whole), (std::vector<std::pair<int, int>>{{4, 4}, {7, 5}}));
}

TEST(Smoothing, DecisionsReadTheColoursBeforeTheSmoothing) {
    // A diagonal staircase: after row 1 changes, row 2 would decide otherwise.
    TBytePlane p = Plane(6, 6, 2);
    FillRect(p, 0, 0, 6, 2, 3);
    p.At(2, 2) = 3;
    p.At(3, 2) = 3;
    TBytePlane expected = p;
    // Each pixel by hand from the source: (2,2) and (3,2) see six 3s of nine: they stay 3.
    // (1,2): 3,3,3 / 2,2,3 / 2,2,2 -> 3 first reaches 3, 2 reaches 4 later... counted below.
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 5; ++x) {
            // Choices are read from p and stored in expected, so no decided pixel influences a
            // later one.
            int counts[256] = {}, best = 0;
            std::uint8_t choice = p.At(x, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::uint8_t c = p.At(x + dx, y + dy);
                    // Strictly greater, so a colour that merely draws level does not displace the
                    // leader. At (1,2) colour 3 leads with four until the last cell gives 2 its
                    // fifth.
                    if (++counts[c] > best) { best = counts[c]; choice = c; }
                }
            expected.At(x, y) = choice;
        }
    const TBytePlane result = SmoothAll(p, -1, 2);
    EXPECT_EQ(result.bytes, expected.bytes);
}

TEST(Smoothing, LayerMaskFollowsTheNewColour) {
    TBytePlane p = Plane(5, 5, 1);
    p.At(2, 2) = 7;
    FillRect(p, 0, 0, 5, 1, 7);
    p.At(1, 2) = 7;
    TBytePlane mask = Plane(5, 5, 0x00), result = p;
    // The third argument takes all colours, the fourth is the radius itself, and the last is the
    // background index that sets the mask to 0xFF.
    MajoritySmooth(p, Plane(5, 5, 1), -1, 1, result, &mask, 1);
    EXPECT_EQ(result.At(2, 2), 1);
    EXPECT_EQ(mask.At(2, 2), 0xFF);          // became the background index
    // Five 7s against four 1s: the pixel turns from background index to 7, so its mask must say
    // painted.
    EXPECT_EQ(result.At(1, 1), 7);
    EXPECT_EQ(mask.At(1, 1), 0x00);
    EXPECT_EQ(mask.At(0, 0), 0x00);          // not decided: as it was
}

TEST(Smoothing, SelectionTooSmallForTheSquareChangesNothing) {
    TBytePlane p = Plane(4, 9, 3);
    p.At(2, 4) = 8;
    // Bound 4 gives radius 2, and a 5 x 5 square does not fit into four columns.
    EXPECT_EQ(SmoothAll(p, -1, 4).bytes, p.bytes);
}

TEST(AreaSmoothing, OnePixelLineVanishes) {
    TBytePlane p = Plane(20, 12, 2);
    FillRect(p, 3, 6, 17, 7, 5);
    const TBytePlane before = p;
    const TAreaRect f = SmoothArea(p, nullptr, 8, 6, 5, 2, 1);
    // The rectangle still spans the line as it was, although none of its pixels remain.
    EXPECT_EQ(f.left, 3);
    EXPECT_EQ(f.right, 17);
    EXPECT_EQ(f.top, 6);
    EXPECT_EQ(f.bottom, 7);
    for (int x = 3; x < 17; ++x)
        EXPECT_EQ(p.At(x, 6), 2) << x;
    EXPECT_EQ(Changes(before, p).size(), 14u);
}

TEST(AreaSmoothing, SquareLosesItsBumpAndCornersOnly) {
    // With 255 the area has the same index as the lone pixel at (35, 35), which must stay because
    // it is not connected to the square.
    for (const std::uint8_t colour : {std::uint8_t(6), std::uint8_t(255)}) {
        TBytePlane p = Plane(40, 40, 2);
        FillRect(p, 10, 10, 30, 30, colour);
        p.At(20, 9) = colour;                  // sticks out of the top side
        p.At(35, 35) = 255;                    // an unrelated pixel of index 255
        const TBytePlane before = p;
        SmoothArea(p, nullptr, 15, 15, colour, 2, 1);
        std::vector<std::pair<int, int>> expected = {{20, 9}, {10, 10}, {29, 10}, {10, 29}, {29, 29}};
        // Sorted by y, then x, to match the order in which Changes reports pixels.
        std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
        EXPECT_EQ(Changes(before, p), expected) << int(colour);
        for (const auto& [x, y] : expected)
            EXPECT_EQ(p.At(x, y), 2);
        EXPECT_EQ(p.At(35, 35), 255);
    }
}

TEST(AreaSmoothing, HoleAndNotchJoinTheArea) {
    TBytePlane p = Plane(40, 40, 3);
    FillRect(p, 5, 5, 35, 35, 8);
    FillRect(p, 18, 18, 21, 21, 4);   // 3 x 3 hole
    SmoothArea(p, nullptr, 6, 6, 8, 4, 1);
    for (int y = 18; y < 21; ++y)
        for (int x = 18; x < 21; ++x)
            EXPECT_EQ(p.At(x, y), 8) << x << "," << y;

    TBytePlane q = Plane(30, 30, 3);
    FillRect(q, 5, 5, 25, 25, 8);
    q.At(15, 5) = 3;                  // notch in the top edge
    SmoothArea(q, nullptr, 10, 10, 8, 2, 1);
    EXPECT_EQ(q.At(15, 5), 8);
}

TEST(AreaSmoothing, EdgeColumnsOutsideTheSquareNeverChange) {
    TBytePlane p = Plane(30, 30, 3);
    FillRect(p, 0, 5, 12, 25, 8);
    // The comma joins both assignments into the loop body, roughening columns 1 and 2 on rows 10,
    // 13, 16 and 19.
    for (int y = 10; y < 20; y += 3)
        p.At(1, y) = 3, p.At(2, y) = 4;
    const TBytePlane before = p;
    // Bound 9 means radius 4, so a square centred on columns 0 to 3 would reach past the left
    // edge.
    SmoothArea(p, nullptr, 6, 15, 8, 9, 1);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(p.At(x, y), before.At(x, y)) << x << "," << y;
}

TEST(AreaSmoothing, OnALayerOnlyPaintedPixelsJoin) {
    TBytePlane p = Plane(20, 20, 1);
    FillRect(p, 4, 4, 16, 16, 6);
    TBytePlane mask = Plane(20, 20, 0xFF);
    FillRect(mask, 4, 4, 16, 16, 0x00);
    FillRect(mask, 10, 4, 16, 16, 0xFF);  // right half of the square is background there
    const TAreaRect f = SmoothArea(p, &mask, 5, 8, 6, 2, 1);
    // Colour 6 runs on to column 15, but the area ends where the mask turns to background.
    EXPECT_EQ(f.right, 10);
    EXPECT_EQ(p.At(5, 8), 6);
    EXPECT_EQ(mask.At(5, 8), 0x00);
    EXPECT_EQ(p.At(4, 4), 1);             // the area's corner left it
    // The corner now has index 1, yet its mask stays painted, unlike in the majority smoothing
    // above.
    EXPECT_EQ(mask.At(4, 4), 0x00);
}
