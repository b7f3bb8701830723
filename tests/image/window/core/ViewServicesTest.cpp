// The arithmetic of the design window's view services: zoom texts, codes and
// fitting, unit texts, scroll ranges, repeat-widened rectangles, floating
// placement, guides, the region transform's box, colour blending and the
// colour scans.
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "image/window/core/BlendColour.h"
#include "image/window/core/ColourScan.h"
#include "image/window/core/RulerGuides.h"
#include "image/window/core/ViewArithmetic.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoomStatus, TextOfEachPair) {
    const struct { int in, out; const char* text; } cases[] = {
        {1, 1, "Zoom : 1"},  {1, 2, "Zoom : 1/2"}, {1, 3, "Zoom : 1/3"},   {1, 6, "Zoom : 1/6"},
        {1, 16, "Zoom : 1/16"}, {1, 5, ""},       {2, 1, "Zoom : 2"},     {2, 3, "Zoom : 2/3"},
        {3, 2, "Zoom : 3/2"}, {3, 1, "Zoom : 3"},  {4, 3, ""},             {4, 1, "Zoom : 4"},
        {12, 1, "Zoom : 12"}, {16, 7, ""}, {5, 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ZoomStatusText(c.in, c.out), QLatin1String(c.text)) << c.in << "/" << c.out;
}

TEST(UnitTexts, NamesPositionsAndDragSizes) {
    EXPECT_EQ(UnitNameText(0), "Dot");
    EXPECT_EQ(UnitNameText(1), "Inch");
    EXPECT_EQ(UnitNameText(2), "Cm");
    EXPECT_EQ(UnitNameText(3), "");
    EXPECT_EQ(UnitButtonSuffix(2), " : Cm");
    EXPECT_EQ(UnitButtonSuffix(-1), "");
    EXPECT_EQ(PositionText(0, 254, 254, 508), "254 : 508");
    EXPECT_EQ(PositionText(1, 254, 254, 508), "1.00 : 2.00");
    EXPECT_EQ(PositionText(2, 254, 254, 508), "2.54 : 5.08");
    EXPECT_EQ(PositionText(2, 0, 10, 10), "25.40 : 25.40");  // no division by zero
    EXPECT_EQ(DragSizeText(0, 100, 0, 0), "1 x 1");
    EXPECT_EQ(DragSizeText(0, 100, -9, 4), "10 x 5");
    EXPECT_EQ(DragSizeText(1, 100, 99, -199), "1.00 x 2.00");
    EXPECT_EQ(DragSizeText(2, 254, 253, 0), "2.54 x 0.01");
}

TEST(ZoomCodes, LadderCodesAndFitting) {
    EXPECT_EQ(ZoomCodeOf(ZoomLadder[0]), 116);
    EXPECT_EQ(ZoomCodeOf(ZoomLadder[7]), 203);
    EXPECT_EQ(ZoomCodeOf(ZoomLadder[16]), 1601);
    EXPECT_EQ(ZoomStepOfCode(302), (TZoomPair{3, 2}));
    EXPECT_EQ(ZoomStepOfCode(1201), (TZoomPair{12, 1}));
    // 1000 x 500 in 500 x 500: the larger ratio 1.0 wins.
    EXPECT_EQ(FitZoomStepFor(500, 500, 1000, 500), 8);
    EXPECT_EQ(FitZoomStep(0.165f), 3);     // nearer 0.16 than 0.25
    EXPECT_EQ(FitZoomStep(0.0625f), 0);    // 1/16 is the table's 0.06
    EXPECT_EQ(FitZoomStep(100.0f), 16);
    EXPECT_EQ(FitZoomStep(0.0f), 0);
    EXPECT_EQ(FitZoomStep(1.25f), 9);      // a tie goes to the larger step
    EXPECT_EQ(FitZoomStepFor(500, 500, 0, 0), 8);  // no design: 1:1
}

TEST(ScrollRange, PanelZoomAndSteps) {
    // 300 x 200 in 400 x 300.
    EXPECT_EQ(ScrollRangeFor(300, 400, 1, 1), (TScrollRange{0, 0, 0}));
    EXPECT_EQ(ScrollRangeFor(200, 300, 1, 1), (TScrollRange{0, 0, 0}));
    EXPECT_EQ(ScrollRangeFor(300, 400, 2, 1), (TScrollRange{100, 10, 20}));
    EXPECT_EQ(ScrollRangeFor(200, 300, 2, 1), (TScrollRange{50, 5, 10}));
    EXPECT_EQ(ScrollRangeFor(300, 400, 1, 0), (TScrollRange{0, 0, 0}));  // a zero factor counts as 1
    EXPECT_EQ(ScrollRangeFor(9, 0, 1, 1), (TScrollRange{9, 0, 1}));
}

TEST(UnionPenRect, RepeatTileWidenedByHalfARepeat) {
    const TBox tile{100, 100, 200, 200};
    EXPECT_EQ(UnionPenRect({}, tile, 101, 100, 1, 0), (TBox{49, 50, 250, 250}));
    EXPECT_EQ(UnionPenRect({0, 60, 10, 70}, tile, 101, 100, 1, 0), (TBox{0, 50, 250, 250}));
    EXPECT_EQ(UnionPenRect({0, 0, 400, 400}, tile, 10, 10, 0, 0), (TBox{0, 0, 400, 400}));
}

TEST(FloatingPlacement, KeptOnTheCanvas) {
    EXPECT_EQ(KeepOnCanvas(-5, 50, 200), 0);
    EXPECT_EQ(KeepOnCanvas(170, 50, 200), 150);
    EXPECT_EQ(KeepOnCanvas(20, 50, 200), 20);
    // Wider than the canvas: 0 for a negative request, canvas - size (negative) otherwise.
    EXPECT_EQ(KeepOnCanvas(-1, 300, 200), 0);
    EXPECT_EQ(KeepOnCanvas(0, 300, 200), -100);
}

TEST(Guides, ScreenPositionAndRulerPresses) {
    EXPECT_EQ(GuideScreenPos(100, 40, 1, 2), 30);
    EXPECT_EQ(GuideScreenPos(100, 40, 3, 1), 180);

    TRulerGuides g;
    EXPECT_EQ(g.Press(10, 10), TRulerGuides::TPress::ToggleVisible);
    EXPECT_FALSE(g.Dragging());
    EXPECT_EQ(g.Press(10, 100), TRulerGuides::TPress::VerticalDrag);
    EXPECT_TRUE(g.AddMode && g.DragMark);
    // A second press cancels instead of starting another.
    EXPECT_EQ(g.Press(100, 10), TRulerGuides::TPress::DragCancelled);
    EXPECT_FALSE(g.Dragging() || g.AddMode);
    g.VerticalCount = TRulerGuides::MaxGuides;
    EXPECT_EQ(g.Press(10, 100), TRulerGuides::TPress::Ignored);
    EXPECT_EQ(g.Press(100, 10), TRulerGuides::TPress::HorizontalDrag);
    EXPECT_TRUE(g.Drop(77));
    EXPECT_EQ(g.HorizontalCount, 1);
    EXPECT_EQ(g.Horizontal[0], 77);
    EXPECT_FALSE(g.Drop(5));  // no drag in progress
    g.Visible = false;
    EXPECT_EQ(g.Press(100, 10), TRulerGuides::TPress::Ignored);
    EXPECT_FALSE(g.Dragging());
}

TEST(MirrorButtons, TagStateMachine) {
    TMirrorButtons b;
    auto e = b.Click(TMirrorButtons::Vertical, true);
    EXPECT_EQ(e.MirrorMode, 3);
    EXPECT_TRUE(e.InitMirror);
    EXPECT_EQ(e.LockFlag, 1);
    EXPECT_EQ(b.V, (TMirrorButton{1, true, true, 10}));
    EXPECT_EQ(b.H, (TMirrorButton{2, false, true, 9}));
    EXPECT_EQ(b.L, (TMirrorButton{1, true, true, 12}));
    // Switching to the horizontal axis keeps the lock and does not start the mirror again.
    b.Click(TMirrorButtons::Lock, true);
    e = b.Click(TMirrorButtons::Horizontal, true);
    EXPECT_EQ(e.MirrorMode, 4);
    EXPECT_FALSE(e.InitMirror);
    EXPECT_EQ(e.LockFlag, -1);
    EXPECT_EQ(b.H, (TMirrorButton{1, true, true, 10}));
    EXPECT_EQ(b.V, (TMirrorButton{2, false, true, 8}));
    EXPECT_EQ(b.L.Tag, 0);
    // A refused exit keeps the axis; an allowed one switches everything off.
    e = b.Click(TMirrorButtons::Horizontal, false);
    EXPECT_TRUE(e.ExitMirror);
    EXPECT_EQ(b.H.Tag, 1);
    EXPECT_TRUE(b.L.Enabled);
    b.Click(TMirrorButtons::Horizontal, true);
    EXPECT_EQ(b.V, (TMirrorButton{0, false, true, 8}));
    EXPECT_EQ(b.H, (TMirrorButton{0, false, true, 9}));
    EXPECT_EQ(b.L, (TMirrorButton{0, false, false, 11}));
}

TEST(RegionTransform, HitTestTolerances) {
    const TBox b{50, 50, 150, 120};
    const struct { int x, y, hit; } cases[] = {
        {47, 52, 1}, {45, 50, 0}, {54, 54, 1}, {150, 50, 2}, {50, 120, 3}, {149, 116, 4},
        {50, 85, 0},   // on the left edge away from the corners
        {56, 85, 5},   // six pixels inside
        {200, 200, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RegionHitTest(b, c.x, c.y, false), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(RegionHitTest(b, 56, 85, true), 0);
}

TEST(RegionTransform, DragBoxAndNormalising) {
    const TBox bounds{50, 50, 100, 90};  // 50 x 40
    EXPECT_EQ(RegionDragBox(4, bounds, bounds, 120, 80, 500, 500), (TBox{50, 50, 121, 81}));
    EXPECT_EQ(RegionDragBox(5, bounds, bounds, 10, 10, 500, 500), (TBox{0, 0, 50, 40}));
    EXPECT_EQ(RegionDragBox(5, bounds, bounds, 490, 495, 500, 500), (TBox{450, 460, 500, 500}));
    EXPECT_EQ(RegionDragBox(1, bounds, bounds, 30, 20, 500, 500), (TBox{30, 20, 100, 90}));
    // Past the opposite corner: the stretch gets the box in order, at least 1 x 1.
    const TBox crossed = RegionDragBox(1, bounds, bounds, 130, 95, 500, 500);
    EXPECT_EQ(crossed, (TBox{130, 95, 100, 90}));
    EXPECT_EQ(NormalisedBox(crossed), (TBox{100, 90, 130, 95}));
    EXPECT_EQ(NormalisedBox({10, 10, 10, 10}), (TBox{10, 10, 11, 11}));
}

TEST(BlendColour, FullColourLevels) {
    const std::uint32_t red = 0x0000FF, blue = 0xFF0000;
    EXPECT_EQ(BlendFullColour(red, blue, 63), blue);
    EXPECT_EQ(BlendFullColour(red, blue, 0), red);
    EXPECT_EQ(BlendFullColour(red, blue, 32), std::uint32_t(125 | (129 << 16)));
    EXPECT_EQ(BlendFullColour(0xFF123456u, 0xFF123456u, 10), 0xFF123456u);  // equal values pass unchanged
}

TEST(BlendColour, PaletteEntriesOncePerPairUntilFull) {
    TPalette palette;
    palette.SetNormal(3, 200, 0, 0);
    palette.SetNormal(7, 0, 0, 100);
    TWorkBuffer buffer;
    ASSERT_TRUE(buffer.Alloc(8));
    EXPECT_EQ(buffer.Size(), 63504u);
    int used = 249;
    EXPECT_EQ(BlendIndexed(buffer, 3, 7, 32, palette, used), 250u);
    EXPECT_EQ(used, 250);
    const TColorData& made = palette.GetColorData(250);
    EXPECT_EQ(made.GetRGBQuad() & 0xFFFFFF, std::uint32_t((200 * 31 / 63) << 16 | (100 * 32 / 63)));
    EXPECT_EQ(BlendIndexed(buffer, 7, 3, 32, palette, used), 250u);
    EXPECT_EQ(used, 250);
    EXPECT_EQ(BlendIndexed(buffer, 3, 9, 32, palette, used), 251u);
    // Full: a new pair has no room, a known one keeps its entry.
    EXPECT_EQ(BlendIndexed(buffer, 3, 8, 32, palette, used), 255u);
    EXPECT_EQ(BlendIndexed(buffer, 3, 7, 32, palette, used), 250u);
    EXPECT_EQ(BlendIndexed(buffer, 4, 0, 32, palette, used), 4u);
    EXPECT_EQ(BlendIndexed(buffer, 0, 6, 32, palette, used), 6u);
    EXPECT_EQ(used, 251);

    // Indices above the table are never looked up in it.
    int fresh = 10;
    EXPECT_EQ(BlendIndexed(buffer, 254, 3, 32, palette, fresh), 255u);
    EXPECT_EQ(fresh, 10);
    // A second Alloc gives a fresh table; the 24-bit block is three times larger.
    ASSERT_TRUE(buffer.Alloc(24));
    EXPECT_EQ(buffer.Size(), 190512u);
    EXPECT_EQ(buffer.Pair(3, 7), 0);
    buffer.Free();
    EXPECT_FALSE(buffer.Exists());
    // Without a buffer nothing is cached: each blend makes its own entry.
    EXPECT_EQ(BlendIndexed(buffer, 3, 7, 32, palette, fresh), 11u);
    EXPECT_EQ(BlendIndexed(buffer, 3, 7, 32, palette, fresh), 12u);
}

// An 8-bit bitmap filled from rows of indices.
std::unique_ptr<TUnionBitmap> Indexed(const std::vector<std::vector<std::uint8_t>>& rows) {
    auto b = std::make_unique<TUnionBitmap>();
    std::array<RGBQUAD, 256> colours{};
    for (int i = 0; i < 256; ++i) colours[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    EXPECT_TRUE(b->Create(int(rows[0].size()), int(rows.size()), 8, colours.data()));
    EXPECT_TRUE(b->BeginScanLine());
    for (int y = 0; y < int(rows.size()); ++y) {
        std::copy(rows[std::size_t(y)].begin(), rows[std::size_t(y)].end(), b->GetScanLine(y));
        b->SetScanLine(y);
    }
    b->EndScanLine();
    return b;
}

TEST(ColourScan, OrderMasksAndSelections) {
    auto image = Indexed({{9, 9, 4, 4}, {3, 9, 4, 5}, {6, 6, 6, 6}});
    TIndexCollector all;
    ASSERT_TRUE(CollectIndices(*image, nullptr, {0, 0, 4, 3}, nullptr, all));
    EXPECT_EQ(all.Order(), (std::vector<std::uint8_t>{9, 4, 3, 5, 6}));
    EXPECT_EQ(image->ScanNest(), 0);

    // A layer mask hides what is not 0; a range (the reflection's working area) limits.
    auto mask = Indexed({{0, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 1}});
    TIndexCollector masked;
    ASSERT_TRUE(CollectIndices(*image, mask.get(), {0, 0, 4, 3}, nullptr, masked));
    EXPECT_EQ(masked.Order(), (std::vector<std::uint8_t>{9, 5}));
    TIndexCollector ranged;
    ASSERT_TRUE(CollectIndices(*image, nullptr, {2, 0, 4, 2}, nullptr, ranged));
    EXPECT_EQ(ranged.Order(), (std::vector<std::uint8_t>{4, 5}));

    // A ring-shaped selection over the whole image adds nothing from its hole (row 1, columns 1-2).
    const std::vector<std::vector<std::uint8_t>> ring{{1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 1, 1}};
    TSelectionRows selection{{0, 0, 4, 3}, 8, [&](int row) { return ring[std::size_t(row)].data(); }};
    auto holed = Indexed({{2, 2, 2, 2}, {2, 8, 8, 2}, {2, 2, 2, 2}});
    TIndexCollector inRing;
    ASSERT_TRUE(CollectIndices(*holed, nullptr, {}, &selection, inRing));
    EXPECT_EQ(inRing.Order(), (std::vector<std::uint8_t>{2}));
    // One-bit selection rows, most significant bit first: only columns 0 and 3 of row 0.
    const std::uint8_t bits[] = {0x90};
    TSelectionRows oneBit{{0, 0, 4, 1}, 1, [&](int) { return bits; }};
    TIndexCollector picked;
    ASSERT_TRUE(CollectIndices(*image, nullptr, {}, &oneBit, picked));
    EXPECT_EQ(picked.Order(), (std::vector<std::uint8_t>{9, 4}));
}

TEST(ColourScan, BlackEntryFoundMadeOrBorrowed) {
    auto image = Indexed({{0, 5, 0}, {7, 7, 7}});
    // The grey table has black only at 0: a new entry after the used ones.
    TPalette palette;
    palette.SetUseColor(10);
    bool added = false;
    EXPECT_EQ(FindBlackColorIndex(*image, palette, added), 11);
    EXPECT_TRUE(added);
    EXPECT_EQ(palette.GetColor(11), 0u);
    // Black at 7 and at 30: the first one.
    RGBQUAD black{};
    image->SetColors(7, 1, &black);
    image->SetColors(30, 1, &black);
    EXPECT_EQ(FindBlackColorIndex(*image, palette, added), 7);
    EXPECT_FALSE(added);
    // A full palette without black: the darkest entry in use, nothing overwritten.
    auto grey = Indexed({{0}});
    TPalette full;
    full.SetUseColor(252);
    full.SetNormal(252, 200, 200, 200);
    EXPECT_EQ(FindBlackColorIndex(*grey, full, added), 2);
    EXPECT_FALSE(added);
    EXPECT_EQ(full.GetColor(252), 0xC8C8C8u);

    ASSERT_TRUE(ReplaceIndexZero(*image, 7));
    EXPECT_EQ(image->GetPixel(0, 0), 7u);
    EXPECT_EQ(image->GetPixel(1, 0), 5u);
    EXPECT_EQ(image->GetPixel(2, 0), 7u);
    EXPECT_EQ(image->ScanNest(), 0);
}

} // namespace
