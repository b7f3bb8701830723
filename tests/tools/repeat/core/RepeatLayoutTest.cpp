#include "tools/repeat/core/RepeatLayout.h"
#include "tools/repeat/core/UnitPoint.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

std::int32_t Mod(std::int64_t v, std::int32_t m) { return std::int32_t(((v % m) + m) % m); }

// The display written out as the rule a designer reads: beside the unit the
// columns (vertical half-drop) or rows (horizontal) are moved by the drop,
// the leading band back and the trailing band forward, both forward at half.
std::pair<int, int> ByRule(const TRepeatLayout& l, int x, int y) {
    const int L = l.Unit.left, T = l.Unit.top, W = l.Width(), H = l.Height();
    int sx = 0, sy = 0;
    if (l.Kind == rkHalfDropVertical) {
        const int d = l.VertDivide;
        if (x < L) sy = d == H / 2 ? d : -d;
        else if (x >= L + W) sy = d;
    } else if (l.Kind == rkHalfDropHorizontal) {
        const int d = l.HorzDivide;
        if (y < T) sx = d == W / 2 ? d : -d;
        else if (y >= T + H) sx = d;
    }
    return {L + Mod(std::int64_t(x) - L - sx, W), T + Mod(std::int64_t(y) - T - sy, H)};
}

struct TLayoutCase {
    int kind, left, top, width, height, drop;
};

const TLayoutCase kLayouts[] = {
    {rkNormal, 5, 5, 10, 10, 0},           {rkNormal, 9, 4, 7, 5, 0},
    {rkHalfDropVertical, 5, 5, 10, 10, 3}, {rkHalfDropVertical, 5, 5, 10, 10, 5},
    {rkHalfDropVertical, 5, 5, 10, 10, 6}, {rkHalfDropVertical, 8, 6, 7, 11, 5},
    {rkHalfDropVertical, 8, 6, 7, 11, 0},  {rkHalfDropVertical, 8, 6, 7, 11, 10},
    {rkHalfDropHorizontal, 5, 5, 10, 10, 2}, {rkHalfDropHorizontal, 6, 5, 11, 7, 5},
    {rkHalfDropHorizontal, 6, 5, 11, 7, 9},  {rkHalfDropHorizontal, 6, 5, 11, 7, 0},
};

TRepeatLayout Make(const TLayoutCase& c) {
    TRepeatLayout l;
    l.Kind = c.kind;
    l.Unit = {c.left, c.top, c.left + c.width, c.top + c.height};
    (c.kind == rkHalfDropVertical ? l.VertDivide : l.HorzDivide) = c.drop;
    return l;
}

TEST(RepeatLayout, PiecesTileTheDisplayAreaAndShowEveryUnitPixelOncePerRank) {
    for (const TLayoutCase& c : kLayouts) {
        const TRepeatLayout l = Make(c);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " unit " << c.width << "x" << c.height << " drop "
                                        << c.drop);
        const TTileRect a = l.DisplayArea();
        EXPECT_EQ(a.left, c.left - (c.width + 1) / 2);
        EXPECT_EQ(a.top, c.top - (c.height + 1) / 2);
        EXPECT_EQ(a.Width(), 2 * c.width);
        EXPECT_EQ(a.Height(), 2 * c.height);
        std::map<std::pair<int, int>, int> cover;
        std::map<std::tuple<int, int, int>, int> perRank;
        for (const TRepeatPiece& p : l.Pieces()) {
            for (int y = p.area.top; y < p.area.bottom; ++y)
                for (int x = p.area.left; x < p.area.right; ++x) {
                    ++cover[{x, y}];
                    const auto [ux, uy] = ByRule(l, x, y);
                    ASSERT_EQ(x + p.dx, ux) << x << "," << y;
                    ASSERT_EQ(y + p.dy, uy) << x << "," << y;
                    ++perRank[{ux, uy, p.rank}];
                    // The unit shows itself, and only there.
                    const bool inUnit = x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
                    ASSERT_EQ(p.rank == 0, inUnit);
                }
        }
        EXPECT_EQ(cover.size(), std::size_t(a.Width()) * std::size_t(a.Height()));
        for (const auto& [point, n] : cover)
            ASSERT_EQ(n, 1) << point.first << "," << point.second;
        EXPECT_EQ(perRank.size(), std::size_t(4 * c.width * c.height));
        for (const auto& [key, n] : perRank)
            ASSERT_EQ(n, 1);
    }
}

TEST(RepeatLayout, WorkedValuesOfTheSpread) {
    TRepeatLayout l;
    l.Unit = {5, 5, 15, 15};
    auto at = [&](int x, int y) {
        UnitPointOf(l, x, y);
        return std::pair{x, y};
    };
    EXPECT_EQ(at(0, 0), std::pair(10, 10));
    EXPECT_EQ(at(19, 19), std::pair(9, 9));
    l.Kind = rkHalfDropVertical;
    l.VertDivide = 3;
    EXPECT_EQ(at(0, 5), std::pair(10, 8));
    EXPECT_EQ(at(15, 5), std::pair(5, 12));
    // A drop of half the unit moves both side columns down: they show the same rows.
    l.VertDivide = 5;
    EXPECT_EQ(at(0, 5).second, 10);
    EXPECT_EQ(at(15, 5).second, 10);
    l.VertDivide = 4;
    EXPECT_NE(at(0, 5).second, at(15, 5).second);
    // Outside the display area a point stays itself.
    EXPECT_EQ(at(40, 40), std::pair(40, 40));
}

TEST(RepeatLayout, InvalidLayoutsHaveNoPieces) {
    TRepeatLayout l;
    EXPECT_TRUE(l.Pieces().empty());
    l.Unit = {0, 0, 4, 4};
    l.Kind = 3;
    EXPECT_TRUE(l.Pieces().empty());
}

TEST(RepeatLayout, UnitPlacementKeepsTheDisplayAreaOnTheCanvas) {
    struct TCase {
        TTileRect unit;
        int cw, ch;
        TTileRect placed;
    } cases[] = {
        {{3, 2, 10, 7}, 100, 100, {47, 48, 54, 53}},             // ceil(7/2) = 4 > 3: centred
        {{3, 4, 10, 9}, 100, 100, {47, 48, 54, 53}},             // odd width 3 from the edge moves
        {{4, 3, 11, 8}, 100, 100, {4, 3, 11, 8}},                // ceil(7/2) from the edge stays
        {{1000, 50, 1200, 450}, 400, 800, {100, 200, 300, 600}}, // the grown view canvas
        {{40, 40, 60, 60}, 100, 100, {40, 40, 60, 60}},          // room on every side
        {{86, 40, 96, 60}, 100, 100, {45, 40, 55, 60}},          // no room on the right
    };
    for (const TCase& c : cases) {
        const TTileRect p = PlaceRepeatUnit(c.unit, c.cw, c.ch);
        EXPECT_EQ(p, c.placed) << c.unit.left << "," << c.unit.top << " -> " << p.left << "," << p.top;
    }
}

} // namespace

namespace {

TEST(RepeatDrops, ListItemsAndTypedValues) {
    // Unit sides 7, 10 and 9 through the five items 1/8 .. 7/8.
    const int seven[] = {0, 1, 3, 5, 6}, ten[] = {1, 2, 5, 7, 8}, nine[] = {1, 2, 4, 6, 7};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RepeatDropOfItem(i, 7), seven[i]);
        EXPECT_EQ(RepeatDropOfItem(i, 10), ten[i]);
        EXPECT_EQ(RepeatDropOfItem(i, 9), nine[i]);
    }
    EXPECT_EQ(RepeatDropOfItem(5, 10), -1);
    // A typed drop outside 0 .. side - 1 never reaches the layout.
    EXPECT_EQ(ClampRepeatDrop(-3, 10), 0);
    EXPECT_EQ(ClampRepeatDrop(10, 10), 9);
    EXPECT_EQ(ClampRepeatDrop(4, 10), 4);
    EXPECT_EQ(ClampRepeatDrop(std::int64_t(1) << 40, 100), 99);
}

} // namespace
