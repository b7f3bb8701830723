/*
 * Checks how a repeat unit is scaled for a zoom level and how a view is tiled with the scaled
 * unit. ScaleRepeatView yields the size and drop that RepeatViewTiles takes, along with a kind and
 * the view's size. The tiling is judged by counting how often each view pixel is covered, so the
 * order of the tiles does not matter.
 */
#include "tools/repeat/core/RepeatLayout.h"
#include "tools/repeat/core/RepeatViewTiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

TEST(RepeatViewTiles, ZoomHalvesSizesAndDropsDroppingTheFraction) {
    const TRepeatViewScale at1 = ScaleRepeatView(100, 37, 50, 9, 0);
    EXPECT_EQ(at1.width, 100);
    EXPECT_EQ(at1.vertDivide, 9);
    // Zoom -2 divides by 4: 37 / 4 = 9.25 gives 9 and 50 / 4 = 12.5 gives 12.
    const TRepeatViewScale at4 = ScaleRepeatView(100, 37, 50, 9, -2);
    EXPECT_EQ(at4.width, 25);
    EXPECT_EQ(at4.height, 9);
    EXPECT_EQ(at4.horzDivide, 12);
    EXPECT_EQ(at4.vertDivide, 2);
    EXPECT_EQ(ScaleRepeatView(100, 37, 50, 9, -4).height, 2);
}

// Every view pixel is covered once by the tiles, and the tiles of a half-drop
// step by the drop from one column (row) to the next.
TEST(RepeatViewTiles, TilesCoverTheViewOnceAndDropFromColumnToColumn) {
    struct TCase {
        int kind, w, h, hd, vd;
    } cases[] = {{rkNormal, 7, 5, 0, 0}, {rkHalfDropVertical, 7, 5, 0, 2}, {rkHalfDropVertical, 6, 10, 0, 5},
                 {rkHalfDropHorizontal, 8, 4, 3, 0}, {rkHalfDropHorizontal, 9, 3, 8, 0}};
    // None of the tile sizes divides both 40 and 30, so each case has tiles cut by an edge.
    const int vw = 40, vh = 30;
    for (const TCase& c : cases) {
        const TRepeatViewScale s{c.w, c.h, c.hd, c.vd};
        const auto tiles = RepeatViewTiles(c.kind, s, vw, vh);
        std::map<std::pair<int, int>, int> cover;
        for (const TRepeatViewTile& t : tiles) {
            EXPECT_TRUE(t.x < vw && t.y < vh && t.x + c.w > 0 && t.y + c.h > 0) << "a tile outside the view";
            for (int y = std::max(t.y, 0); y < std::min(t.y + c.h, vh); ++y)
                for (int x = std::max(t.x, 0); x < std::min(t.x + c.w, vw); ++x) ++cover[{x, y}];
        }
        // A full map means no gaps; a count of 1 everywhere means no overlaps.
        EXPECT_EQ(cover.size(), std::size_t(vw * vh)) << "kind " << c.kind;
        for (const auto& [p, n] : cover) ASSERT_EQ(n, 1) << p.first << "," << p.second;
        auto has = [&](int x, int y) { return std::find(tiles.begin(), tiles.end(), TRepeatViewTile{x, y}) != tiles.end(); };
        EXPECT_TRUE(has(0, 0));
        // Either of two tiles one height apart proves the drop: for 7 by 5 with drop 2, (7, 2) or
        // (7, -3).
        if (c.kind == rkHalfDropVertical) {
            EXPECT_TRUE(has(c.w, c.vd) || has(c.w, c.vd - c.h));
        }
        if (c.kind == rkHalfDropHorizontal) {
            EXPECT_TRUE(has(c.hd, c.h) || has(c.hd - c.w, c.h));
        }
    }
}

TEST(RepeatViewTiles, AUnitScaledToNothingDrawsNothing) {
    EXPECT_TRUE(RepeatViewTiles(rkNormal, ScaleRepeatView(10, 1, 0, 0, -1), 100, 100).empty());
    EXPECT_TRUE(RepeatViewTiles(rkHalfDropVertical, {0, 5, 0, 0}, 100, 100).empty());
    // The 5 by 5 size is usable, so only the unknown kind 3 can empty the list.
    EXPECT_TRUE(RepeatViewTiles(3, {5, 5, 0, 0}, 100, 100).empty());
}

} // namespace
