/*
 * Checks how a layer stack combines its layers into one picture, and what merging, flattening,
 * hiding and the background composite do to it. The stack keeps what lies below the current layer
 * in BeforeBitmap and what lies above it in AfterBitmap, and Composition joins these with the
 * current layer. Most tests therefore paint the layers first, then choose the current layer or
 * tell the stack of a change, and only then read pixels.
 */
#include "LayerFixtures.h"

#include <QRegion>
#include <gtest/gtest.h>

using namespace layertest;

namespace {

// D = (D AND mask) OR (layer AND NOT mask), per byte of a pixel value.
std::uint32_t Compose(std::uint32_t d, std::uint32_t layer, std::uint32_t mask)
{
    // A mask bit of 1 keeps what lies below, a 0 bit takes the layer.
    return (d & mask) | (layer & ~mask);
}

} // namespace

TEST(Composition, EightBitLayersComposeOnIndexBitsAtEveryCurrentLayer)
{
    // Pixel x of a 6 x 1 design: bottom b, layer 1 (l1, m1), layer 2 (l2, m2).
    struct Px { std::uint8_t b, l1, m1, l2, m2; };
    // The first four pixels use whole masks, the last two mix bits. For the fifth, layer 1 gives
    // (0x0F AND 0x3C) OR (0xF0 AND 0xC3) = 0xCC, and layer 2 then gives (0xCC AND 0xC3) OR (0xAA
    // AND 0x3C) = 0xE8.
    const Px px[] = {{10, 20, 255, 30, 255}, {10, 20, 0, 30, 255}, {10, 20, 0, 30, 0},
                     {10, 20, 255, 30, 0}, {0x0F, 0xF0, 0x3C, 0xAA, 0xC3}, {200, 7, 0x80, 9, 0x01}};
    // The current layer only moves the split between the before and after composites, so the
    // result must be the same for all three.
    for (int current = 0; current < 3; ++current) {
        TStackFixture f;
        f.Build(3, 6, 1, 8, platform::PALETTEINDEX(0));
        for (int x = 0; x < 6; ++x) {
            f.L(0).Image->SetPixel(x, 0, px[x].b);
            f.L(1).Image->SetPixel(x, 0, px[x].l1);
            f.L(1).LayerMask->SetPixel(x, 0, px[x].m1);
            f.L(2).Image->SetPixel(x, 0, px[x].l2);
            f.L(2).LayerMask->SetPixel(x, 0, px[x].m2);
        }
        f.stack->SetIndex(current);
        // The pixels were written straight into the layer images, so the composite below the
        // current layer is made after the painting.
        f.stack->MakeBeforeBitmap();
        auto c = f.stack->Composition();
        ASSERT_TRUE(c);
        for (int x = 0; x < 6; ++x) {
            const std::uint32_t want = Compose(Compose(px[x].b, px[x].l1, px[x].m1), px[x].l2, px[x].m2) & 0xFF;
            EXPECT_EQ(c->GetPixel(x, 0), want) << "current " << current << " x " << x;
        }
    }
}

TEST(Composition, FullColourLayersComposeThroughOneBitMasks)
{
    const COLORREF bottom = 0x102030, l1 = 0x405060, l2 = 0x708090;
    // Mask bits of layer 1 and 2 per pixel (1 transparent).
    const int m1[] = {1, 0, 0, 1}, m2[] = {1, 1, 0, 0};
    for (int current = 0; current < 3; ++current) {
        TStackFixture f;
        f.Build(3, 4, 2, 24, bottom);
        f.L(1).Image->FillRect(l1, 0, 0, 4, 2);
        f.L(2).Image->FillRect(l2, 0, 0, 4, 2);
        for (int x = 0; x < 4; ++x) {
            // Only row 1 of the masks is written; row 0 keeps the state a new layer starts with.
            f.L(1).LayerMask->SetPixel(x, 1, m1[x] ? 0xFFFFFF : 0);
            f.L(2).LayerMask->SetPixel(x, 1, m2[x] ? 0xFFFFFF : 0);
        }
        f.stack->SetIndex(current);
        f.stack->MakeBeforeBitmap();
        auto c = f.stack->Composition();
        ASSERT_TRUE(c);
        for (int x = 0; x < 4; ++x) {
            // The topmost opaque layer wins: pixels 0 to 3 expect the bottom, l1, l2 and l2.
            const COLORREF want = !m2[x] ? l2 : !m1[x] ? l1 : bottom;
            EXPECT_EQ(c->GetPixel(x, 1), want) << "current " << current << " x " << x;
            EXPECT_EQ(c->GetPixel(x, 0), bottom);  // untouched masks are transparent
        }
    }
}

TEST(Composition, CompositesFollowTheCurrentLayer)
{
    TStackFixture f;
    f.Build(3, 8, 8, 24, 0xFFFFFF);
    f.stack->SetIndex(0);
    EXPECT_EQ(f.stack->BeforeBitmap, nullptr);
    ASSERT_NE(f.stack->AfterBitmap, nullptr);
    EXPECT_FALSE(f.stack->AfterShared);  // layers 1 and 2 composed
    f.stack->SetIndex(1);
    // With one layer on a side there is nothing to compose: the stack points at that layer's own
    // image and mask, and the shared flag marks them as borrowed.
    EXPECT_TRUE(f.stack->BeforeShared);
    EXPECT_EQ(f.stack->BeforeBitmap, f.L(0).Image.get());
    EXPECT_TRUE(f.stack->AfterShared);
    EXPECT_EQ(f.stack->AfterMask, f.L(2).LayerMask.get());
    f.stack->SetIndex(2);
    EXPECT_EQ(f.stack->AfterBitmap, nullptr);
    // Two layers lie below now, so the before picture is a composite of its own again.
    EXPECT_FALSE(f.stack->BeforeShared);
}

TEST(Composition, HiddenLayersAreLeftOut)
{
    TStackFixture f;
    f.Build(2, 4, 4, 24, 0x112233);
    f.L(1).Image->FillRect(0x445566, 0, 0, 4, 4);
    f.L(1).LayerMask->FillRect(0, 0, 0, 4, 4);  // opaque
    f.L(0).Visible = false;
    f.stack->LayerVisibleChange(0, false);
    // The hidden bottom layer was the only one below layer 1, so no before picture is left.
    EXPECT_EQ(f.stack->BeforeBitmap, nullptr);
    EXPECT_EQ(f.stack->Composition()->GetPixel(1, 1), 0x445566u);

    f.L(1).Visible = false;
    f.stack->LayerVisibleChange(1, false);
    EXPECT_EQ(f.stack->Composition()->GetPixel(1, 1), 0xFFFFFFu);  // all ones
}

TEST(Composition, MergeKeepsHiddenLayersInTheirPlaces)
{
    TStackFixture f;
    f.Build(4, 4, 4, 8, platform::PALETTEINDEX(1));
    f.L(1).Image->FillRect(platform::PALETTEINDEX(7), 0, 0, 4, 4);
    f.L(1).LayerMask->FillRect(platform::PALETTEINDEX(0), 0, 0, 4, 4);
    // The hidden layer is painted and opaque: the merge must not take it in.
    f.L(2).Image->FillRect(platform::PALETTEINDEX(5), 0, 0, 4, 4);
    f.L(2).LayerMask->FillRect(platform::PALETTEINDEX(0), 0, 0, 4, 4);
    f.L(2).Visible = false;
    f.L(3).Image->FillRect(platform::PALETTEINDEX(9), 0, 0, 2, 4);
    f.L(3).LayerMask->FillRect(platform::PALETTEINDEX(0), 0, 0, 2, 4);
    // The address is kept to show that the same layer object moves from place 2 to place 1 as
    // layers 0, 1 and 3 become one.
    TSvLayer* hidden = &f.L(2);
    ASSERT_TRUE(f.stack->MergeVisibleLayer());
    ASSERT_EQ(f.stack->LayerCount(), 2);
    EXPECT_EQ(&f.L(1), hidden);
    EXPECT_EQ(f.stack->LayerIndex, 0);
    // Layer 3 is opaque in columns 0 and 1 only, so column 0 shows its 9, while column 3 falls
    // through to the 7 of layer 1.
    EXPECT_EQ(f.L(0).Image->GetPixel(0, 0), 9u);
    EXPECT_EQ(f.L(0).Image->GetPixel(3, 0), 7u) << "the hidden layer's paint stays out of the merge";
    EXPECT_EQ(f.L(1).Image->GetPixel(3, 0), 5u) << "and stays on the hidden layer";
}

TEST(Composition, FlattenLeavesOneLayer)
{
    TStackFixture f;
    f.Build(3, 4, 4, 24, 0x000001);
    f.L(2).Image->FillRect(0x0000FF, 0, 0, 4, 4);
    // Layer 2 is opaque at pixel (0, 0) alone; everywhere else the bottom colour must survive the
    // flattening.
    f.L(2).LayerMask->FillRect(0, 0, 0, 1, 1);
    ASSERT_TRUE(f.stack->FlattenLayer(false));
    ASSERT_EQ(f.stack->LayerCount(), 1);
    EXPECT_EQ(f.L(0).Image->GetPixel(0, 0), 0x0000FFu);
    EXPECT_EQ(f.L(0).Image->GetPixel(2, 2), 0x000001u);
    EXPECT_EQ(f.stack->BeforeBitmap, nullptr);
}

TEST(Composition, MergeAndFlattenCarryTheSelectionAndMakeNoMaskWithoutOne)
{
    for (const bool selected : {false, true}) {
        for (int way = 0; way < 3; ++way) {
            TStackFixture f;
            f.Build(3, 8, 8, 24, 0x000001);
            // The selection is set on the bitmap of the current layer, here the top one, and must
            // turn up on the bitmap that is current after the merge.
            f.stack->SetIndex(2);
            if (selected) f.stack->CurrentBitmap->RegionBitmap()->SetRegion(QRegion(1, 1, 3, 3), REGION_SET);
            ASSERT_TRUE(way == 0 ? f.stack->MergeVisibleLayer()
                        : way == 1 ? f.stack->FlattenLayer(false)
                                   : f.stack->FlattenVisibleLayer());
            // This may be null, which is the expected outcome when nothing was selected.
            TSelvanBitmap* mask = f.stack->CurrentBitmap->MaskIfMade();
            if (!selected) {
                EXPECT_EQ(mask, nullptr) << "way " << way;
                continue;
            }
            ASSERT_NE(mask, nullptr) << "way " << way;
            const std::optional<QRegion> region = mask->GetRegion(0);
            ASSERT_TRUE(region) << "way " << way;
            EXPECT_EQ(region->boundingRect(), QRect(1, 1, 3, 3)) << "way " << way;
        }
    }
}

TEST(Composition, BackgroundCompositeLivesWhileAnyRequesterHoldsIt)
{
    TStackFixture f;
    f.Build(2, 4, 4, 24, 0xFFFFFF);
    ASSERT_TRUE(f.stack->InitBackGround(BACK_MOVECOPY));
    ASSERT_TRUE(f.view.BackBitmap);
    EXPECT_EQ(f.stack->IsBackGround(), 1);
    // BACK_MERGE never asked for the composite, so its exit must not take it from BACK_MOVECOPY,
    // which still holds it.
    f.stack->ExitBackGround(BACK_MERGE);
    EXPECT_TRUE(f.view.BackBitmap);
    f.stack->ExitBackGround(BACK_MOVECOPY);
    EXPECT_FALSE(f.view.BackBitmap);
    // Three answers occur here: 1 while the composite is held with layer 1 current, -1 once it is
    // gone, and 0 with the bottom layer current.
    EXPECT_EQ(f.stack->IsBackGround(), -1);
    f.stack->SetIndex(0);
    EXPECT_EQ(f.stack->IsBackGround(), 0);
}
