#include "image/UnionBitmap.h"
#include "tools/colourchange/core/ColourChangeEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A layer of 8 x 4 pixels whose colour is column % 4 + 1 (index, or the
// colour kColours[i] in full colour), with a layer mask when asked.
constexpr std::uint32_t kColours[] = {0, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080};

struct TLayer {
    TLayer(int bits, bool withMask)
    {
        platform::RGBQUAD table[256] = {};
        EXPECT_TRUE(layer.Create(8, 4, bits, bits == 8 ? table : nullptr));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) layer.SetPixel(x, y, Colour(x % 4 + 1));
        if (withMask) {
            mask = std::make_unique<TUnionBitmap>();
            EXPECT_TRUE(mask->Create(8, 4, bits == 8 ? 8 : 1, bits == 8 ? table : nullptr));
            mask->FillRect(bits == 8 ? 0x01000000u : 0u, 0, 0, 8, 4);  // every pixel part of the layer
        }
    }
    std::uint32_t Colour(int i) const { return layer.BitsPerPixel == 8 ? std::uint32_t(i) : kColours[i]; }
    std::uint32_t At(int x, int y) { return layer.GetPixel(x, y) & (layer.BitsPerPixel == 8 ? 0xFF : 0xFFFFFF); }
    TChangeTarget Target(const TSelectionMask* s = nullptr) { return {&layer, mask.get(), s}; }

    TUnionBitmap layer;
    std::unique_ptr<TUnionBitmap> mask;
};

// The rule of a swap of colours a and b for the layer's depth.
TColourRule Swap(const TLayer& l, int a, int b)
{
    TColourRule r;
    if (l.layer.BitsPerPixel == 8) r.Index = SwapMap(std::uint8_t(a), std::uint8_t(b));
    else r.Rgb = {TRgbRule::TKind::Swap, l.Colour(a), l.Colour(b), nullptr};
    return r;
}

// Columns 2..5 of rows 1..2, with (3, 1) left out.
TSelectionMask Selection()
{
    TSelectionMask s{QRect(2, 1, 4, 2), std::vector<std::uint8_t>(8, 1)};
    s.Inside[1] = 0;
    return s;
}

} // namespace

TEST(ColourChangeArea, SwapChangesOnlyOpenPixelsInBothDepths)
{
    for (const int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TLayer l(bits, true);
        // (1, 2) is empty in the layer: it keeps its colour.
        l.mask->SetPixel(1, 2, bits == 8 ? 255 : 1);
        const TSelectionMask sel = Selection();
        EXPECT_EQ(ChangeArea(l.Target(&sel), Swap(l, 2, 3)), 4);
        // Selected pixels: columns 2..5 of rows 1..2 but (3,1). Colour 2 is
        // column 1 and 5, colour 3 column 2 and 6.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool open = y >= 1 && y <= 2 && x >= 2 && x <= 5 && !(x == 3 && y == 1);
                const int was = x % 4 + 1;
                const int now = open && was == 2 ? 3 : open && was == 3 ? 2 : was;
                EXPECT_EQ(l.At(x, y), l.Colour(now)) << x << "," << y;
            }
        // Without a selection the whole layer but the empty pixel changes;
        // a second swap puts the first back.
        TLayer whole(bits, true);
        whole.mask->SetPixel(1, 2, bits == 8 ? 255 : 1);
        EXPECT_EQ(ChangeArea(whole.Target(), Swap(whole, 2, 3)), 15);
        EXPECT_EQ(whole.At(1, 2), whole.Colour(2));
        EXPECT_EQ(whole.At(1, 1), whole.Colour(3));
        EXPECT_EQ(ChangeArea(whole.Target(), Swap(whole, 2, 3)), 15);
        for (int x = 0; x < 8; ++x) EXPECT_EQ(whole.At(x, 3), whole.Colour(x % 4 + 1));
    }
}

TEST(ColourChangeArea, ColumnZeroAndTheLastColumnAreWrittenBack)
{
    TLayer l(8, false);
    l.layer.SetPixel(0, 0, 9);
    l.layer.SetPixel(7, 3, 9);
    TColourRule r;
    r.Index = ManyToOneMap({9}, 7);
    EXPECT_EQ(ChangeArea(l.Target(), r), 2);
    EXPECT_EQ(l.At(0, 0), 7u);
    EXPECT_EQ(l.At(7, 3), 7u);
}

TEST(ColourChangeArea, MarksOfAPreviewFindTheirPixelsAgainButNoOtherIndex254)
{
    TLayer l(8, false);
    l.layer.SetPixel(2, 2, 254);  // a design colour of its own, inside the selection
    const TSelectionMask sel = Selection();
    TColourRule mark;
    mark.Index = ManyToOneMap({1, 2, 4}, 254);
    TSelectionMask marks;
    // Open pixels of colours 1, 2 and 4: columns 4 and 5 of row 1, 3 to 5 of row 2.
    EXPECT_EQ(ChangeArea(l.Target(&sel), mark, &marks), 5);
    EXPECT_EQ(marks.Bounds, sel.Bounds);
    EXPECT_EQ(std::count(marks.Inside.begin(), marks.Inside.end(), 1), 5);
    TColourRule target;
    target.Index = ManyToOneMap({254}, 9);
    EXPECT_EQ(ChangeArea(l.Target(&marks), target), 5);
    EXPECT_EQ(l.At(2, 2), 254u);  // not marked: keeps its index
    EXPECT_EQ(l.At(3, 1), 4u);    // left out of the selection
    EXPECT_EQ(l.At(3, 2), 9u);
    EXPECT_EQ(l.At(4, 1), 9u);
    EXPECT_EQ(l.At(2, 1), 3u);    // not a source
    EXPECT_EQ(l.At(0, 0), 1u);    // outside
}

TEST(ColourChangeArea, FullColourSetAndShiftRules)
{
    TLayer l(24, false);
    TFullColourSet set;
    set.Add(kColours[1]);
    set.Add(kColours[3]);
    TColourRule many;
    many.Rgb = {TRgbRule::TKind::Set, 0, 0x123456, &set};
    EXPECT_EQ(ChangeArea(l.Target(), many), 16);
    EXPECT_EQ(l.At(0, 0), 0x123456u);
    EXPECT_EQ(l.At(1, 0), kColours[2]);
    // A shift of (+100 red, -100 green, +0 blue) held to 0..255.
    TColourRule shift;
    shift.Rgb = {TRgbRule::TKind::Shift, 0x646464, 0x6400C8, nullptr};
    l.layer.SetPixel(7, 3, 0x0000F0);
    ChangeArea(l.Target(), shift);
    EXPECT_EQ(l.At(1, 0), 0x009B64u);
    EXPECT_EQ(l.At(3, 0), 0x801CE4u);
    EXPECT_EQ(l.At(2, 0), 0x1200BAu);  // 0x123456: green held at 0
    EXPECT_EQ(l.At(7, 3), 0x0000FFu);  // red held at 255
}

TEST(ColourChangeSpan, ChangesMatchesAnywhereAndMakesThemPartOfTheLayer)
{
    for (const int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TLayer l(bits, true);
        for (int x = 0; x < 8; ++x) l.mask->SetPixel(x, 1, bits == 8 ? 255 : 1);
        TColourRule r;
        if (bits == 8) r.Index = ManyToOneMap({2}, 4);
        else r.Rgb = {TRgbRule::TKind::One, kColours[2], kColours[4], nullptr};
        ASSERT_TRUE(l.layer.BeginScanLine());
        ASSERT_TRUE(l.mask->BeginScanLine());
        EXPECT_EQ(ChangeSpan(l.Target(), r, -3, 1, 20), 2);  // clipped to the row
        l.mask->EndScanLine();
        l.layer.EndScanLine();
        for (int x = 0; x < 8; ++x) {
            const bool hit = x % 4 == 1;
            EXPECT_EQ(l.At(x, 1), l.Colour(hit ? 4 : x % 4 + 1));
            EXPECT_EQ(l.mask->GetPixel(x, 1) & 0xFF, hit ? 0u : (bits == 8 ? 255u : 1u)) << x;
        }
        EXPECT_EQ(l.At(1, 0), l.Colour(2));
    }
}

TEST(ColourChangeAverage, OfTheSelectionAndNothingWithoutPixels)
{
    TLayer l(24, false);
    TSelectionMask one{QRect(3, 2, 1, 1), {1}};
    EXPECT_EQ(AverageColour(l.Target(&one)), 0x808080u);
    // Columns 0 and 1: red 0x0000FF and green 0x00FF00 as COLORREF.
    TSelectionMask two{QRect(0, 0, 2, 1), {1, 1}};
    EXPECT_EQ(AverageColour(l.Target(&two)), 0x7F7F00u);
    TSelectionMask none{QRect(0, 0, 2, 1), {0, 0}};
    EXPECT_EQ(AverageColour(l.Target(&none)), std::nullopt);
    TLayer indexed(8, false);
    EXPECT_EQ(AverageColour(indexed.Target()), std::nullopt);
}

TEST(ColourChangeCollect, ColoursOfTheSelectionAndOfARectangle)
{
    TLayer l(8, true);
    l.mask->SetPixel(4, 1, 255);
    const TSelectionMask sel = Selection();
    std::array<bool, 256> seen{};
    ASSERT_TRUE(CollectColours(l.Target(&sel), &seen, nullptr));
    // Column 4 (colour 1) is empty in row 1 but open in row 2.
    EXPECT_TRUE(seen[1] && seen[2] && seen[3] && seen[4]);
    seen = {};
    TSelectionMask narrow{QRect(4, 1, 1, 1), {1}};
    ASSERT_TRUE(CollectColours(l.Target(&narrow), &seen, nullptr));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 0);

    TLayer full(24, false);
    TFullColourSet set;
    ASSERT_TRUE(CollectRectColours(full.layer, QRect(QPoint(5, 0), QPoint(6, 3)), nullptr, &set));
    EXPECT_EQ(set.Colours(10), (std::vector<std::uint32_t>{kColours[2], kColours[3]}));
}

TEST(FullColourSet, ListsAscendingUpToTheLimitAndCountsAll)
{
    TFullColourSet set;
    EXPECT_TRUE(set.Empty());
    for (std::uint32_t c : {0xFFFFFFu, 0x000001u, 0x010000u, 0x000100u}) EXPECT_TRUE(set.Add(c));
    EXPECT_FALSE(set.Add(0x000001));
    std::size_t total = 0;
    EXPECT_EQ(set.Colours(3, &total), (std::vector<std::uint32_t>{0x000001, 0x000100, 0x010000}));
    EXPECT_EQ(total, 4u);
    EXPECT_TRUE(set.Remove(0xFFFFFF));
    EXPECT_FALSE(set.Remove(0xFFFFFF));
    set.Clear();
    EXPECT_TRUE(set.Empty());
}
