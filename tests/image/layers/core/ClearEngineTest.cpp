// Clearing outside the selection and outside its mirrored twin, with and
// without a layer mask, and the bookkeeping of layer numbers and pen reviews.
#include "image/layers/core/ClearEngine.h"
#include "image/layers/core/LayerNumbers.h"
#include "image/layers/core/PenReview.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "image/UndoManager.h"

#include "Bitmaps.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TUnionBitmap> Bitmap8(int w, int h, std::uint8_t value) { return FilledBitmap8(w, h, value); }

std::vector<std::string> Rows(TUnionBitmap& b) {
    std::vector<std::string> rows;
    b.BeginScanLine();
    for (int y = 0; y < b.Height; ++y) {
        std::string s;
        const std::uint8_t* row = b.GetScanLine(y);
        for (int x = 0; x < b.Width; ++x) s += row[x] == 1 ? '.' : row[x] == 0xFF ? '-' : char('0' + row[x] % 10);
        rows.push_back(s);
    }
    b.EndScanLine();
    return rows;
}

// An L-shaped selection in a 2 x 3 box.
TSelectionMask LShape(int left, int top) {
    TSelectionMask s;
    s.Bounds = QRect(left, top, 2, 3);
    s.Inside = {1, 0, 1, 0, 1, 1};
    return s;
}

} // namespace

TEST(ClearEngine, OutsideKeepsExactlyTheSelectionAndItsMaskValues) {
    auto layer = Bitmap8(5, 4, 7);
    auto mask = Bitmap8(5, 4, 0);
    ASSERT_TRUE(ClearOutside(TClearTarget{layer.get(), mask.get(), {}}, LShape(1, 0)));
    EXPECT_EQ(Rows(*layer), (std::vector<std::string>{".7...", ".7...", ".77..", "....."}));
    EXPECT_EQ(Rows(*mask), (std::vector<std::string>{"-0---", "-0---", "-00--", "-----"}));
    EXPECT_FALSE(ClearOutside(TClearTarget{layer.get(), nullptr, {}}, TSelectionMask()));
}

TEST(ClearEngine, TwinIsDecidedAtItsOwnOffsetAndOnlyInsideTheWorkingRectangle) {
    auto layer = Bitmap8(6, 4, 7);
    // A left-right mirror (mode 2, side 1) whose twin box starts at (3, 1): the mask is flipped.
    TSelectionMask twin;
    ASSERT_TRUE(MirrorTwin(LShape(0, 0), 2, 1, [](QPoint p) { return p + QPoint(3, 1); }, twin));
    EXPECT_EQ(twin.Bounds, QRect(3, 1, 2, 3));
    EXPECT_EQ(twin.Inside, (std::vector<std::uint8_t>{0, 1, 0, 1, 1, 1}));
    ASSERT_TRUE(ClearOutsideTwin(TClearTarget{layer.get(), nullptr, {}}, QRect(2, 0, 4, 4), twin));
    EXPECT_EQ(Rows(*layer), (std::vector<std::string>{"77....", "77..7.", "77..7.", "77.77."}));
    // A twin box wholly outside the working rectangle keeps nothing there.
    auto other = Bitmap8(6, 4, 7);
    twin.Bounds.moveTo(4, 0);
    ASSERT_TRUE(ClearOutsideTwin(TClearTarget{other.get(), nullptr, {}}, QRect(0, 0, 3, 4), twin));
    EXPECT_EQ(Rows(*other), (std::vector<std::string>{"...777", "...777", "...777", "...777"}));
    // Top-bottom for mode 1 side 0; no flip otherwise; a corner without a mirror image gives no twin.
    ASSERT_TRUE(MirrorTwin(LShape(0, 0), 1, 0, [](QPoint p) { return p; }, twin));
    EXPECT_EQ(twin.Inside, (std::vector<std::uint8_t>{1, 1, 1, 0, 1, 0}));
    ASSERT_TRUE(MirrorTwin(LShape(0, 0), 2, 2, [](QPoint p) { return p; }, twin));
    EXPECT_EQ(twin.Inside, LShape(0, 0).Inside);
    EXPECT_FALSE(MirrorTwin(LShape(0, 0), 2, 1, [](QPoint) { return QPoint(-1, -1); }, twin));
}

// A whole clear reaches every tile of a layer of several, and the step
// recorded before it takes them back; a part (the mirror's working
// rectangle) is filled as it is.
TEST(ClearEngine, AWholeClearReachesEveryTileAndIsUndone) {
    TUnionBitmap layer;
    platform::RGBQUAD table[256]{};
    ASSERT_TRUE(layer.Create(700, 600, 8, table));
    ASSERT_GT(layer.GetTileCounts().across * layer.GetTileCounts().down, 1);
    ASSERT_TRUE(layer.UndoManager());
    layer.UndoManager()->BeginStep(false);
    layer.FillRect(0x01000007, 0, 0, 700, 600);
    // The step a clear records first (the design window's undo save).
    layer.UndoManager()->BeginStep(false);
    layer.UndoManager()->SaveRect(0, 0, 699, 599);
    ClearWhole(TClearTarget{&layer, nullptr, {}}, QRect());
    const auto pixelAt = [&](int x, int y) {
        layer.BeginScanLine();
        const int v = layer.GetScanLine(y)[x];
        layer.EndScanLine();
        return v;
    };
    EXPECT_EQ(pixelAt(0, 0), 1);
    EXPECT_EQ(pixelAt(699, 599), 1);
    ASSERT_TRUE(layer.UndoManager()->Undo());
    EXPECT_EQ(pixelAt(350, 300), 7);
    ClearWhole(TClearTarget{&layer, nullptr, {}}, QRect(0, 0, 10, 10));
    EXPECT_EQ(pixelAt(9, 9), 1);
    EXPECT_EQ(pixelAt(10, 10), 7);
}

TEST(ClearEngine, InsideClearsTheSelectedPixelsOnTheLayerAndMarksThemTransparent) {
    TUnionBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(3, 2, 24, nullptr));
    std::vector<std::uint8_t> rows(18, 7);
    ASSERT_TRUE(bitmap.WriteRowSegment(rows.data(), 9, {0, 0, 3, 2}));
    TUnionBitmap mask;
    platform::RGBQUAD palette[256] = {};
    ASSERT_TRUE(mask.Create(3, 2, 1, palette));
    std::vector<std::uint8_t> opaque(8, 0);
    mask.SetAllScanLines(opaque.data(), 4, false);
    // A selection hanging over the right edge: only its part on the image counts.
    TSelectionMask sel{QRect(1, 0, 3, 2), {1, 0, 1, 0, 1, 1}};
    const TClearTarget target{&bitmap, &mask, {10, 20, 30, 0}};
    ASSERT_TRUE(ClearInside(target, sel));
    std::vector<std::uint8_t> out(18);
    ASSERT_TRUE(bitmap.ReadRowSegment(out.data(), 9, {0, 0, 3, 2}));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{7, 7, 7, 10, 20, 30, 7, 7, 7,
                                              7, 7, 7, 7, 7, 7, 10, 20, 30}));
    mask.BeginScanLine();
    EXPECT_EQ(mask.GetScanLine(0)[0] & 0xE0, 0x40);
    EXPECT_EQ(mask.GetScanLine(1)[0] & 0xE0, 0x20);
    mask.EndScanLine();
    // A mask that does not fit its rectangle changes nothing.
    EXPECT_FALSE(ClearInside(target, TSelectionMask{QRect(0, 0, 2, 2), sel.Inside}));
    // Indexed designs take index 1.
    auto indexed = Bitmap8(2, 1, 5);
    ASSERT_TRUE(ClearInside(TClearTarget{indexed.get(), nullptr, {}}, TSelectionMask{QRect(0, 0, 2, 1), {0, 1}}));
    EXPECT_EQ(Rows(*indexed), (std::vector<std::string>{"5."}));
}

TEST(ClearEngine, FullColourClearSetsTheMaskBit) {
    TUnionBitmap layer, mask;
    layer.Create(10, 1, 24, nullptr);
    mask.Create(10, 1, 1, nullptr);
    mask.BeginScanLine();
    std::fill_n(mask.GetScanLine(0), 2, 0);
    mask.SetScanLine(0);
    mask.EndScanLine();
    TSelectionMask s;
    s.Bounds = QRect(0, 0, 1, 1);
    s.Inside = {1};
    ASSERT_TRUE(ClearOutside(TClearTarget{&layer, &mask, {10, 20, 30, 0}}, s));
    layer.BeginScanLine();
    const std::uint8_t* row = layer.GetScanLine(0);
    EXPECT_EQ(row[27], 10);
    EXPECT_EQ(row[28], 20);
    EXPECT_EQ(row[29], 30);
    layer.EndScanLine();
    mask.BeginScanLine();
    EXPECT_EQ(mask.GetScanLine(0)[0] & 0x80, 0);
    EXPECT_EQ(mask.GetScanLine(0)[0] & 0x7F, 0x7F);
    EXPECT_EQ(mask.GetScanLine(0)[1] & 0xC0, 0xC0);
    mask.EndScanLine();
}

TEST(LayerNumbers, DragMovesAndTheNumbersThatFollow) {
    struct Case {
        int from, to, repeatBefore, repeatAfter;
        std::vector<std::pair<int, int>> steps;
    };
    const std::vector<Case> cases = {
        {4, 2, 2, 3, {{3, 2}, {2, 1}}}, {4, 2, 3, 4, {{3, 2}, {2, 1}}}, {4, 2, 4, 2, {{3, 2}, {2, 1}}},
        {2, 4, 3, 2, {{2, 1}, {3, 2}}}, {2, 4, 4, 3, {{2, 1}, {3, 2}}}, {2, 4, 2, 4, {{2, 1}, {3, 2}}},
        {3, 3, 3, 3, {}},
    };
    for (const Case& c : cases) {
        TLayerNumbers n{c.from, c.repeatBefore, 1};
        EXPECT_EQ(MoveLayerRow(c.from, c.to, 4, n), c.steps) << c.from << "->" << c.to;
        EXPECT_EQ(n.Current, c.to);
        EXPECT_EQ(n.Repeat, c.repeatAfter) << c.from << "->" << c.to << " repeat " << c.repeatBefore;
    }
    // Drops on the background, the header or below the rows change nothing.
    for (int to : {1, 0, -1, 5}) {
        TLayerNumbers n{3, 2, 1};
        EXPECT_TRUE(MoveLayerRow(3, to, 4, n).empty()) << to;
        EXPECT_EQ(n.Current, 3);
        EXPECT_EQ(n.Repeat, 2);
    }
}

TEST(LayerNumbers, CommandBookkeeping) {
    TLayerNumbers n{2, 3, 1};
    NumbersAfterInsert(n);
    EXPECT_EQ(n.Repeat, 4);
    NumbersAfterDelete(n);
    EXPECT_EQ(n.Repeat, 3);
    EXPECT_EQ(n.Current, 1);
    NumbersAfterNew(n, 4);
    EXPECT_EQ(n.Current, 5);
    n = {2, 3, 1};
    NumbersAfterExchange(n, 2, 3);
    EXPECT_EQ(n.Current, 3);
    EXPECT_EQ(n.Repeat, 2);
    EXPECT_EQ(ExchangeRow(0, 4), 2);
    EXPECT_EQ(ExchangeRow(9, 4), 4);
}

TEST(PenReview, MovedColoursGoAfterTheStepsUsedColours) {
    TPalette before, now;
    for (int i = 1; i <= 5; ++i) before.SetNormal(i, std::uint8_t(i), 0, 0), now.SetNormal(i, std::uint8_t(i), 0, 0);
    before.SetUseColor(5);
    now.SetUseColor(5);
    now.SetNormal(3, 99, 99, 99);
    const TPenIndexMap m = BuildPenIndexMap(now, before);
    ASSERT_TRUE(m.Possible);
    EXPECT_EQ(m.Map[3], 6);
    for (int i : {0, 1, 2, 4, 5, 252, 255}) EXPECT_EQ(m.Map[std::size_t(i)], i);
    ApplyPenIndexMap(m, now, before);
    EXPECT_EQ(now.GetUseColor(), 6);
    EXPECT_EQ(now.GetColorData(6).Red, 3);
    // Too many moved colours: not possible, and nothing changes.
    TPalette full;
    full.SetUseColor(251);
    TPalette changed = full;
    changed.SetNormal(1, 1, 2, 3);
    EXPECT_FALSE(BuildPenIndexMap(changed, full).Possible);
}
