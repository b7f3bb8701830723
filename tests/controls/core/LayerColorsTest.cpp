#include "LayerFixtures.h"

#include <gtest/gtest.h>

using namespace layertest;

namespace {
// Colour reads fill the array by palette index: read all 256.
template <class TBitmap>
RGBQUAD EntryOf(TBitmap& b, int i)
{
    std::array<RGBQUAD, 256> all{};
    b.GetColors(0, 256, all.data());
    return all[std::size_t(i)];
}
RGBQUAD Entry(TUnionBitmap& b, int i) { return EntryOf(b, i); }
RGBQUAD EntryS(TSelvanBitmap& b, int i) { return EntryOf(b, i); }
} // namespace

TEST(LayerColors, OneEntryReachesEveryLayerMaskAndPreview)
{
    TStackFixture f;
    f.Build(3, 8, 8, 8, platform::PALETTEINDEX(0));
    for (int i = 0; i < 3; ++i) f.L(i).PaintLayerStretched(f.table.data(), true, TRect{});
    auto table = f.table;
    table[5] = RGBQUAD{1, 2, 3, 0};
    table[6] = RGBQUAD{9, 9, 9, 0};
    f.stack->ColorChange(5, table.data());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Entry(*f.L(i).Image, 5), table[5]);
        EXPECT_EQ(EntryS(*f.L(i).Preview, 5), table[5]);
        EXPECT_EQ(Entry(*f.L(i).Image, 6), f.table[6]);
    }
    EXPECT_EQ(Entry(*f.L(2).LayerMask, 5), table[5]);
    EXPECT_FALSE(f.stack->LayersChanged);
    table[1] = RGBQUAD{50, 50, 50, 0};
    f.table[1] = RGBQUAD{0, 0, 0, 0};
    f.stack->ChangeRGBColors(f.table.data());
    f.stack->ColorChange(1, table.data());
    EXPECT_TRUE(f.stack->LayersChanged);  // the background entry left black
}

TEST(LayerColors, WholeTablesReachTheOtherLayersAtTheNextRebuild)
{
    // Layer 1 current of four: layer 0 is the shared before bitmap and takes
    // the table at once; layers 2 and 3 wait for the rebuild.
    TStackFixture f;
    f.Build(4, 8, 8, 8, platform::PALETTEINDEX(0));
    f.stack->SetIndex(1);
    auto table = f.table;
    table[9] = RGBQUAD{7, 7, 7, 0};
    f.stack->ChangeRGBColors(table.data());
    EXPECT_EQ(Entry(*f.L(1).Image, 9), table[9]);
    EXPECT_EQ(Entry(*f.L(0).Image, 9), table[9]);
    EXPECT_EQ(Entry(*f.L(3).Image, 9), f.table[9]);
    f.stack->MakeBeforeBitmap();
    EXPECT_EQ(Entry(*f.L(3).Image, 9), table[9]);
}

TEST(LayerColors, BackgroundColourOfAFullColourDesignKeepsTheTable)
{
    TStackFixture f;
    f.Build(1, 8, 8, 24, 0xFFFFFF);
    const auto before = f.stack->ColorTable;
    auto table = f.table;
    table[3] = RGBQUAD{1, 1, 1, 0};
    f.stack->SetBackgroundColor(0x123456, table.data());
    EXPECT_EQ(f.stack->BackgroundColor, 0x123456u);
    EXPECT_EQ(f.stack->CurrentBitmap->GetBackColor(), 0x123456u);
    EXPECT_EQ(f.stack->ColorTable, before);
}

// A layer's untouched tiles show its background; a new background colour
// (a design opened takes its palette's) repaints none of them.
TEST(LayerColors, BackgroundColourLeavesTheUntouchedPartsOfTheLayerAsTheyShow)
{
    const struct {
        int bits;
        COLORREF other;
    } cases[] = {{24, 0xFF00FF}, {8, platform::PALETTEINDEX(1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        TStackFixture f;
        f.Build(2, 8, 8, c.bits, 0x202020);
        ASSERT_EQ(f.stack->CurrentBitmap, f.L(1).Image.get());
        const COLORREF shown = f.L(1).Image->GetPixel(3, 3);
        f.stack->SetBackgroundColor(c.other, c.bits == 8 ? f.table.data() : nullptr);
        EXPECT_EQ(f.L(1).Image->GetBackColor(), c.other);
        EXPECT_EQ(f.L(1).Image->GetPixel(3, 3), shown);
    }
}
