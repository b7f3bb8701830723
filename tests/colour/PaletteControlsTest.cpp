#include "colour/ColorCellGrid.h"
#include "colour/DIB256Palette.h"
#include "colour/core/Palette.h"

#include <QImage>
#include <gtest/gtest.h>

#include <QScrollBar>

#include <algorithm>

namespace {

struct THit { int x, y, index; };

// The grid's scroll bar as the user sees it.
QScrollBar* ScrollBarOf(QWidget& control) { return control.findChild<QScrollBar*>(); }

TEST(DIB256Palette, HitTestCoversRealCellsOnly) {
    TPalette palette;
    TDIB256Palette grid;
    grid.resize(180, 85);
    grid.SetTab(2);
    grid.SetNumXSquares(10);
    grid.SetNumYSquares(5);
    grid.SetPalette(&palette);
    ASSERT_EQ(grid.GetCellWidth(), 16);
    ASSERT_EQ(grid.GetCellHeight(), 16);
    EXPECT_EQ(ScrollBarOf(grid)->maximum(), 20);
    const THit cases[] = {
        {2, 2, 2}, {17, 17, 2}, {18, 2, 3}, {161, 2, 11}, {2, 18, 12}, {161, 81, 51},
        {1, 1, -1}, {0, 40, -1},      // frame margin
        {162, 5, -1}, {170, 5, -1},   // strip beside the scroll bar, the scroll bar
        {40, 82, -1}, {40, 84, -1},   // below the last row
        {-5, 10, -1}, {10, 300, -1},
    };
    for (const THit& c : cases)
        EXPECT_EQ(grid.MouseCoord(c.x, c.y), c.index) << c.x << "," << c.y;
    grid.SetPosition(20);
    EXPECT_EQ(grid.MouseCoord(2, 2), 202);
    EXPECT_EQ(grid.MouseCoord(161, 81), 251);
}

TEST(DIB256Palette, BlankCellsPast251AndTinySizesHitNothing) {
    TPalette palette;
    TDIB256Palette grid;   // 100 x 100, 8 by 6
    grid.SetPalette(&palette);
    EXPECT_EQ(ScrollBarOf(grid)->maximum(), 26);
    grid.SetPosition(26);
    EXPECT_EQ(grid.MouseCoord(2, 2), 210);
    EXPECT_EQ(grid.MouseCoord(2 + 10 * 1, 2 + 16 * 5), 251);   // cell 41
    EXPECT_EQ(grid.MouseCoord(2 + 10 * 2, 2 + 16 * 5), -1);    // entry 252 is blank

    for (QSize size : {QSize(10, 3), QSize(15, 50), QSize(50, 4), QSize(0, 0)}) {
        grid.resize(size);
        for (int x : {0, 1, 2, 5, 9})
            for (int y : {0, 1, 2, 5})
                EXPECT_EQ(grid.MouseCoord(x, y), -1) << size.width() << "x" << size.height();
    }
}

TEST(DIB256Palette, ChoosingPastColorCountRaisesCountsWithoutUseColorEvent) {
    TPalette palette;
    palette.SetColorCount(10);
    TDIB256Palette grid;
    grid.SetPalette(&palette);
    int useEvents = 0, choiceEvents = 0;
    grid.OnUseColorChange = [&](TDIB256Palette*) { ++useEvents; };
    grid.OnChoiceIndexChange = [&](TDIB256Palette*) { ++choiceEvents; };
    grid.SetChoiceIndex(40);
    EXPECT_EQ(palette.GetColorCount(), 41);
    EXPECT_EQ(palette.GetUseColor(), 40);
    EXPECT_EQ(useEvents, 0);
    EXPECT_EQ(choiceEvents, 1);
    grid.SetChoiceIndex(40);
    EXPECT_EQ(choiceEvents, 1);
    EXPECT_EQ(grid.GetFGCOLORREF(8), 0x01000028u);
    palette.SetNormal(40, 1, 2, 3);
    EXPECT_EQ(grid.GetFGCOLORREF(24), 0x030201u);
    EXPECT_EQ(grid.GetForegroundRgb(), 0x010203u);
}

// The background drawing colour is entry 1: as its index for 8 bits, as its
// colour otherwise; without a palette, black.
TEST(DIB256Palette, TheBackgroundDrawingColourIsEntryOne) {
    TPalette palette;
    palette.SetNormal(1, 10, 20, 30);
    TDIB256Palette grid;
    EXPECT_EQ(grid.GetBGCOLORREF(24), 0u);
    grid.SetPalette(&palette);
    struct Case { int bits; std::uint32_t colour; };
    for (const Case c : {Case{8, 0x01000001u}, Case{24, 0x1E140Au}, Case{1, 0x1E140Au}})
        EXPECT_EQ(grid.GetBGCOLORREF(c.bits), c.colour) << c.bits;
}

// A user's choice past the used entries tells the host while the palette is
// still as it was (it keeps it for Ctrl+Z); any other choice tells it nothing.
TEST(DIB256Palette, AChoicePastTheUsedEntriesIsAnnouncedFirst) {
    struct TCase { int index; bool told; };
    const TCase cases[] = {{5, false}, {10, false}, {11, true}, {200, true}};
    for (const TCase& c : cases) {
        TPalette palette;
        palette.SetColorCount(12);
        palette.SetUseColor(10);
        TDIB256Palette grid;
        grid.SetPalette(&palette);
        int told = 0, usedWhenTold = 10;
        grid.OnChoiceRaisesUse = [&](TDIB256Palette*) { ++told; usedWhenTold = palette.GetUseColor(); };
        grid.ChooseIndex(std::uint8_t(c.index));
        grid.ChooseIndex(std::uint8_t(c.index));   // the same entry again is no choice
        EXPECT_EQ(told, c.told ? 1 : 0) << c.index;
        EXPECT_EQ(usedWhenTold, 10) << c.index;
        EXPECT_EQ(grid.GetChoiceIndex(), c.index);
        EXPECT_EQ(palette.GetUseColor(), std::max(10, c.index));
    }
}

TEST(DIB256Palette, EntrySettersRaiseColorCount) {
    TPalette palette;
    palette.SetColorCount(10);
    TDIB256Palette grid;
    grid.SetPalette(&palette);
    int changes = 0;
    grid.OnColorChange = [&](TDIB256Palette*) { ++changes; };
    grid.SetNormal(40, 1, 2, 3);
    EXPECT_EQ(palette.GetColorCount(), 11);
    EXPECT_EQ(changes, 1);
    TColorData colour;
    colour.SetNormal(9, 9, 9);
    grid.Copy(40, colour);
    EXPECT_EQ(palette.GetColorCount(), 41);
    grid.SetTSvStandardColor(5, 3, 4, 10, 20, 30);
    EXPECT_EQ(palette.GetColorData(5).GetKind(), ckStandard);
    EXPECT_EQ(changes, 3);
}

// The palette window lets go of its palette while hidden; a colour picked
// from a full-colour design then reaches a grid with no palette.
TEST(DIB256Palette, EntrySettersWithoutAPaletteSetNothing) {
    TDIB256Palette grid;
    int changes = 0;
    grid.OnColorChange = [&](TDIB256Palette*) { ++changes; };
    TColorData colour;
    colour.SetNormal(9, 9, 9);
    grid.SetNormal(40, 1, 2, 3);
    grid.SetTSvStandardColor(5, 3, 4, 10, 20, 30);
    grid.SetUserColor(6, colour);
    grid.SetPantoneColor2(7, colour);
    grid.Copy(8, colour);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(grid.GetPalette(), nullptr);
}

// Showing a palette changes none of its colours: a design's pixels may use
// the entries past its colour count (and entry 255).
TEST(DIB256Palette, SetPaletteKeepsEveryColourOfThePalette) {
    TPalette palette;
    for (int i = 0; i < 256; ++i)
        palette.SetNormal(i, 1, 2, 3);
    TDIB256Palette grid;
    int cursorEvents = 0;
    grid.OnCursorIndexChange = [&](TDIB256Palette*) { ++cursorEvents; };
    for (int count : {256, 20}) {
        palette.SetColorCount(std::uint16_t(count));
        grid.SetPalette(&palette);
        for (int i : {19, 20, 254, 255})
            EXPECT_EQ(palette.GetColor(i), 0x030201u) << count << ": entry " << i;
        EXPECT_EQ(palette.GetColorCount(), count);
    }
    EXPECT_EQ(cursorEvents, 2);
}

TEST(DIB256Palette, ChoiceOutOfViewScrollsNearTheMiddle) {
    TPalette palette;
    TDIB256Palette grid;
    grid.resize(180, 85);
    grid.SetNumXSquares(10);
    grid.SetNumYSquares(5);
    grid.SetPalette(&palette);
    grid.SetChoiceIndex(120);
    EXPECT_EQ(ScrollBarOf(grid)->value(), 10);
    EXPECT_EQ(grid.MouseCoord(2, 2), 102);
    grid.SetChoiceIndex(251);
    EXPECT_EQ(ScrollBarOf(grid)->value(), 20);
    grid.SetChoiceIndex(2);
    EXPECT_EQ(ScrollBarOf(grid)->value(), 0);
}

TEST(DIB256Palette, LeaveUseColorOnly) {
    TPalette palette;
    palette.SetUseColor(5);
    TDIB256Palette grid;
    grid.SetPalette(&palette);
    for (int i = 0; i < 256; ++i)
        palette.SetNormal(i, 0, 0, 0);
    grid.LeaveUseColorOnly();
    EXPECT_EQ(palette.GetColor(5), 0u);
    EXPECT_EQ(palette.GetColor(6), 0xFFFFFFu);
    EXPECT_EQ(palette.GetColorCount(), 6);
}

TEST(SvColorGrid, LayoutExamples) {
    TSvColorGrid grid;   // 200 x 100
    struct Case { int count, cols, rows, cellW, cellH; bool scrolling; } cases[] = {
        {1, 1, 1, 196, 96, false},
        {3, 4, 1, 46, 96, false},
        {16, 8, 2, 21, 46, false},
        {200, 11, 5, 14, 14, true},
    };
    for (const Case& c : cases) {
        grid.SetColorCount(0);
        grid.SetColorCount(c.count);
        EXPECT_EQ(grid.Columns(), c.cols) << c.count;
        EXPECT_EQ(grid.Rows(), c.rows) << c.count;
        EXPECT_EQ(grid.CellWidth(), c.cellW) << c.count;
        EXPECT_EQ(grid.CellHeight(), c.cellH) << c.count;
        EXPECT_EQ(grid.Scrolling(), c.scrolling) << c.count;
    }
}

// The painted grid: each cell in its colour inside a black outline, the
// gaps in the background colour, the selected cell's outline three wide.
TEST(SvColorGrid, PaintsCellsOutlinesAndGaps) {
    TSvColorGrid grid;   // 16 colours: cells 21 x 46 at x = 2 + 25k
    grid.SetColorCount(16);
    grid.ReDrawCell(0, 0x0000FF);   // red, as a colour value (red low)
    grid.ReDrawCell(1, 0x00FF00);
    const QImage plain = grid.grab().toImage();
    struct Case { int x, y; QRgb colour; };
    for (const Case c : {Case{12, 25, qRgb(255, 0, 0)}, Case{37, 25, qRgb(0, 255, 0)}, Case{24, 25, qRgb(255, 255, 255)},
                         Case{3, 25, qRgb(0, 0, 0)}, Case{5, 25, qRgb(255, 0, 0)}})
        EXPECT_EQ(plain.pixel(c.x, c.y) & 0xFFFFFF, c.colour & 0xFFFFFF) << c.x << "," << c.y;
    grid.SetOutline(true);
    ASSERT_EQ(grid.GetColorIndex(12, 25), 0);
    const QImage selected = grid.grab().toImage();
    EXPECT_EQ(selected.pixel(5, 25) & 0xFFFFFF, 0u);   // the thick outline reaches in
    EXPECT_EQ(selected.pixel(12, 25) & 0xFFFFFF, 0xFF0000u);
}

TEST(SvColorGrid, ResizeKeepsColoursAndNewCellsTakeBackColor) {
    TSvColorGrid grid;
    grid.SetColorCount(3);
    for (int i = 0; i < 3; ++i)
        grid.ReDrawCell(i, std::uint32_t(0x10 + i));
    grid.ReDrawCell(7, 0x1234);   // outside: ignored
    grid.SetColorCount(5);
    EXPECT_EQ(grid.GetCellColor(2), 0x12u);
    EXPECT_EQ(grid.GetCellColor(3), 0xFFFFFFu);
    grid.SetColorCount(2);
    EXPECT_EQ(grid.GetCellColor(1), 0x11u);
    grid.SetColorCount(0);
    EXPECT_EQ(grid.GetColorIndex(5, 5), -1);
}

TEST(SvColorGrid, HitTestGapsOutlineAndScrolling) {
    TSvColorGrid grid;
    grid.SetColorCount(16);   // cells 21 x 46 at x = 2 + 25k
    const THit cases[] = {{2, 2, 0}, {22, 47, 0}, {23, 10, -1}, {26, 10, -1}, {27, 10, 1}, {2, 50, -1}, {2, 52, 8}, {199, 99, -1}};
    for (const THit& c : cases)
        EXPECT_EQ(grid.GetColorIndex(c.x, c.y), c.index) << c.x << "," << c.y;
    EXPECT_EQ(grid.GetSelectedIndex(), -1);
    grid.SetOutline(true);
    EXPECT_EQ(grid.GetColorIndex(27, 10), 1);
    EXPECT_EQ(grid.GetSelectedIndex(), 1);
    EXPECT_EQ(grid.GetColorIndex(24, 10), -1);
    EXPECT_EQ(grid.GetSelectedIndex(), 1);

    grid.SetColorCount(200);   // 11 x 5 cells of 14
    EXPECT_EQ(grid.GetLargestPos(), (19 - 5) * 11);
    grid.SetPos(11);
    EXPECT_EQ(grid.GetPos(), 11);
    EXPECT_EQ(grid.GetColorIndex(2, 2), 11);
    grid.SetPos(grid.GetLargestPos());
    EXPECT_EQ(grid.GetColorIndex(2 + 18 * 1, 2 + 18 * 4), 199);   // the last colour can be reached
    grid.SetPos(-1);
    grid.SetPos(5);   // not a row start
    EXPECT_EQ(grid.GetPos(), grid.GetLargestPos());

    ASSERT_NE(grid.GetSelectedIndex(), -1);
    grid.SetColorCount(0);   // nothing left to outline
    EXPECT_EQ(grid.GetSelectedIndex(), -1);
}

TEST(SvColorGrid, TooSmallControlShowsBackgroundAndHitsNothing) {
    TSvColorGrid grid;
    grid.resize(17, 100);
    grid.SetColorCount(4);
    EXPECT_EQ(grid.Columns(), 0);
    EXPECT_EQ(grid.GetColorIndex(2, 2), -1);
    grid.resize(1, 1);
    grid.SetColorCount(5);
    EXPECT_EQ(grid.GetColorIndex(0, 0), -1);
}

} // namespace
