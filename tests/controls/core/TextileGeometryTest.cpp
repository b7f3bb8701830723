#include "controls/core/TextileGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(TextileGeometry, PaintExtents) {
    struct Case { int W, H, zin, zout, pw, ph, ox, oy; int w, h, dw, dh; } cases[] = {
        {300, 200, 1, 1, 100, 80, 0, 0, 100, 80, 100, 80},
        {100, 100, 1, 3, 1000, 1000, 0, 0, 300, 300, 100, 100},
        {100, 100, 1, 3, 250, 1000, 0, 0, 249, 300, 83, 100},
        {100, 100, 4, 1, 1000, 1000, 990, 0, 10, 25, 40, 100},
        {100, 100, 2, 3, 1000, 1000, 0, 0, 150, 150, 100, 100},
        {100, 100, 1, 1, 50, 50, 60, 0, 0, 50, 0, 50},  // a start past the picture shows nothing
    };
    for (const auto& c : cases) {
        const TPaintExtent e = TopPaintExtent(c.W, c.H, c.zin, c.zout, c.pw, c.ph, c.ox, c.oy);
        EXPECT_EQ(e.w, c.w) << c.zin << "/" << c.zout << " " << c.pw;
        EXPECT_EQ(e.h, c.h) << c.zin << "/" << c.zout << " " << c.ph;
        EXPECT_EQ(e.dw, c.dw) << c.zin << "/" << c.zout << " " << c.pw;
        EXPECT_EQ(e.dh, c.dh) << c.zin << "/" << c.zout << " " << c.ph;
    }
    // A picture narrower than the zoom-out rounds the piece to nothing.
    EXPECT_EQ(TopPaintExtent(100, 100, 1, 4, 3, 50, 0, 0).w, 0);
}

std::vector<int> Widths(const std::vector<TTileBlit>& blits, int row = 0) {
    std::vector<int> widths;
    for (const auto& b : blits)
        if (b.ty == row)
            widths.push_back(b.w);
    return widths;
}

TEST(TextileGeometry, RepeatExtentsAndTilesCoverTheTarget) {
    const TRepeatExtent r = RepeatPaintExtent(300, 200, 1, 1, 100, 80, 0, 0);
    EXPECT_EQ(r.DW, 300);
    EXPECT_EQ(r.DH, 200);
    EXPECT_EQ(r.dw, 100);
    EXPECT_EQ(r.dh, 80);
    // A picture narrower than the zoom-out rounds the piece to nothing.
    const TRepeatExtent thin = RepeatPaintExtent(100, 100, 1, 4, 3, 50, 0, 0);
    EXPECT_EQ(thin.w, 0);
    EXPECT_TRUE(RepeatTiles(thin.DW, thin.DH, thin.dw, thin.dh, 0, 0).empty());

    // A 100-wide source from x 30 over 250: columns of 70, 100 and 80.
    EXPECT_EQ(Widths(RepeatTiles(250, 10, 100, 10, 30, 0)), (std::vector<int>{70, 100, 80}));
    // A 100 x 80 picture three times across and 2.5 times down a 300 x 200 control.
    const auto blits = RepeatTiles(300, 200, 100, 80, 0, 0);
    EXPECT_EQ(blits.size(), 9u);
    EXPECT_EQ(Widths(blits, 160), (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(blits.back().h, 40);
    long long area = 0;
    for (const auto& b : blits) {
        area += static_cast<long long>(b.w) * b.h;
        EXPECT_GE(b.sx, 0);
        EXPECT_LE(b.sx + b.w, 100);
        EXPECT_LE(b.sy + b.h, 80);
    }
    EXPECT_EQ(area, 300LL * 200);
    // An empty source does nothing; a start outside the source is wrapped.
    EXPECT_TRUE(RepeatTiles(250, 10, 0, 10, 0, 0).empty());
    EXPECT_TRUE(RepeatTiles(250, 10, 100, 0, 0, 0).empty());
    EXPECT_EQ(Widths(RepeatTiles(250, 10, 100, 10, 130, 0)), (std::vector<int>{70, 100, 80}));
    EXPECT_EQ(Widths(RepeatTiles(250, 10, 100, 10, -70, 0)), (std::vector<int>{70, 100, 80}));
}

TEST(TextileGeometry, WrapIsATrueModulo) {
    struct Case { long long v; int size, wrapped; };
    for (const Case c : {Case{130, 100, 30}, Case{-1, 100, 99}, Case{-100, 100, 0}, Case{99, 100, 99}, Case{-7, 0, -7}})
        EXPECT_EQ(WrapIntoPicture(c.v, c.size), c.wrapped) << c.v << " in " << c.size;
}

TEST(TextileGeometry, GridLines) {
    auto at = [](const std::vector<TGridLine>& lines) {
        std::vector<int> v;
        for (const auto& l : lines)
            v.push_back(l.at);
        return v;
    };
    // Gap 5 at zoom 1 from origin 12: off = 2, first line at 3.
    EXPECT_EQ(at(GridLinePositions(12, 5, 1, 1, 20)), (std::vector<int>{3, 8, 13, 18}));
    // Gap 1 at zoom 5: every 5 pixels; section lines of 4 every 20.
    EXPECT_EQ(at(GridLinePositions(0, 1, 5, 1, 20)), (std::vector<int>{0, 5, 10, 15}));
    EXPECT_EQ(at(GridLinePositions(0, 4, 5, 1, 50)), (std::vector<int>{0, 20, 40}));
    EXPECT_FALSE(GridVisible(1, 1, 4, 1));
    EXPECT_TRUE(GridVisible(1, 1, 5, 1));
    EXPECT_FALSE(GridVisible(4, 4, 1, 1));
    EXPECT_TRUE(GridVisible(4, 4, 2, 1));
    // Repeat edges: the line at 0 marks the picture's edge only when the view starts there.
    const auto edge = GridLinePositions(0, 5, 1, 1, 12, true);
    ASSERT_EQ(edge.size(), 3u);
    EXPECT_TRUE(edge[0].edge);
    EXPECT_EQ(at(edge), (std::vector<int>{0, 5, 10}));
    EXPECT_FALSE(GridLinePositions(10, 5, 1, 1, 12, true)[0].edge);
    // Section lines of a repeat leave 0 to the edge line.
    EXPECT_EQ(at(GridLinePositions(0, 20, 1, 1, 50, true, true)), (std::vector<int>{20, 40}));
    EXPECT_TRUE(GridLinePositions(0, 0, 1, 1, 50).empty());
}

TEST(TextileGeometry, RectPaint) {
    // (10, 10, 20, 20) at zoom 2: 20 x 20 at (20, 20).
    TRectPaint r = RectPaintGeometry(10, 10, 20, 20, 0, 0, 300, 300, 2, 1, 100, 100);
    ASSERT_TRUE(r.visible);
    EXPECT_EQ(r.dw, 20);
    EXPECT_EQ(r.dx, 20);
    EXPECT_EQ(r.dy, 20);
    EXPECT_EQ(r.ox, 10);
    // Starting left of the view: clamped to it.
    r = RectPaintGeometry(0, 0, 30, 30, 10, 10, 300, 300, 1, 1, 100, 100);
    EXPECT_EQ(r.dx, 0);
    EXPECT_EQ(r.w, 20);
    EXPECT_EQ(r.ox, 10);
    // Zoomed out by 4: the sides round down to multiples of 4.
    r = RectPaintGeometry(0, 0, 5, 5, 0, 0, 300, 300, 1, 4, 100, 100);
    EXPECT_EQ(r.w, 4);
    EXPECT_EQ(r.dw, 1);
    // Off the picture or before the view: nothing.
    EXPECT_FALSE(RectPaintGeometry(100, 0, 110, 10, 0, 0, 300, 300, 1, 1, 100, 100).visible);
    EXPECT_FALSE(RectPaintGeometry(0, 0, 5, 5, 10, 10, 300, 300, 1, 1, 100, 100).visible);
}

TEST(TextileGeometry, FullViewAndSelectPlacement) {
    const TFullViewExtent f = FullViewExtent(100, 50, 1, 3);
    EXPECT_EQ(f.dw, 33);
    EXPECT_EQ(f.dh, 16);
    EXPECT_EQ(f.sw, 99);
    EXPECT_EQ(f.sh, 48);
    // Top-down: no offset. Bottom-up and short: on the bottom edge.
    EXPECT_EQ(SelectPlacement(false, 200, 50, 7, 1, 1).FirstRow, 7);
    const TSelectPlacement low = SelectPlacement(true, 200, 50, 0, 1, 1);
    EXPECT_EQ(low.OffsetY, 150);
    EXPECT_EQ(low.FirstRow, 0);
    // Bottom-up and tall: the position counts rows up from the bottom.
    const TSelectPlacement tall = SelectPlacement(true, 100, 500, 20, 1, 1);
    EXPECT_EQ(tall.OffsetY, 0);
    EXPECT_EQ(tall.FirstRow, 500 - 20 - 100);
    const TSelectPlacement zoomed = SelectPlacement(true, 101, 500, 0, 2, 1);
    EXPECT_EQ(zoomed.OffsetY, 1);  // 101 - 50 x 2
}

} // namespace
