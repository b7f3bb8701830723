// Clearing outside the selection and outside its mirrored twin, with and
// without a layer mask, and the bookkeeping of layer numbers and pen reviews.
#include "image/layers/core/ClearEngine.h"
#include "image/layers/core/LayerNumbers.h"
#include "image/layers/core/PenReview.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"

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
    const TSelectionMask flipped = FlipSelection(LShape(0, 0), true, false);
    EXPECT_EQ(flipped.Inside, (std::vector<std::uint8_t>{0, 1, 0, 1, 1, 1}));
    ASSERT_TRUE(ClearOutsideTwin(TClearTarget{layer.get(), nullptr, {}}, QRect(2, 0, 4, 4), QPoint(3, 1), flipped));
    EXPECT_EQ(Rows(*layer), (std::vector<std::string>{"77....", "77..7.", "77..7.", "77.77."}));
    // A twin box wholly outside the working rectangle keeps nothing there.
    auto other = Bitmap8(6, 4, 7);
    ASSERT_TRUE(ClearOutsideTwin(TClearTarget{other.get(), nullptr, {}}, QRect(0, 0, 3, 4), QPoint(4, 0), flipped));
    EXPECT_EQ(Rows(*other), (std::vector<std::string>{"...777", "...777", "...777", "...777"}));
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
