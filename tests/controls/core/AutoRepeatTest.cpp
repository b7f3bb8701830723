/*
 * Checks auto-repeat on a layer stack, where InitAutoRepeat puts bitmaps built for a tile in place
 * of layer images, ReplaceAutoBitmap exchanges the two sets and EndAutoRepeat restores the
 * originals. The tests follow a marked pixel, a palette entry or a bitmap pointer through these
 * calls.
 */
#include "LayerFixtures.h"

#include <gtest/gtest.h>

using namespace layertest;

TEST(AutoRepeat, TilePlacementAndCanvasGrowth)
{
    struct Case { TRect tile; int w, h, x, y; };
    // The first tile keeps its place. The second, 100 x 80 near the corner, is centred: (1000 -
    // 100) / 2 = 450 and (800 - 80) / 2 = 360. The third, 600 x 100, gets a canvas of twice its
    // size, 1200 x 200, and sits at (300, 50).
    for (const Case c : {Case{{300, 200, 400, 280}, 1000, 800, 300, 200}, Case{{10, 10, 110, 90}, 1000, 800, 450, 360},
                         Case{{0, 0, 600, 100}, 1200, 200, 300, 50}}) {
        TStackFixture f;
        f.Build(2, 1000, 800, 24, 0xFFFFFF);
        f.L(1).Image->FillRect(0x0000FF, c.tile.left, c.tile.top, c.tile.left + 1, c.tile.top + 1);
        f.stack->InitAutoRepeat(1, c.tile, 0x00FF00);
        EXPECT_EQ(f.stack->CurrentBitmap->Width, c.w);
        EXPECT_EQ(f.stack->CurrentBitmap->Height, c.h);
        EXPECT_EQ(f.stack->CurrentBitmap->GetPixel(c.x, c.y), 0x0000FFu) << c.tile.left;
        EXPECT_EQ(f.L(1).SavedImage->Width, 1000);
    }
}

TEST(AutoRepeat, ReplaceSwapsBothWaysAndCarriesColours)
{
    TStackFixture f;
    f.Build(2, 100, 80, 8, platform::PALETTEINDEX(0));
    TUnionBitmap* own = f.L(1).Image.get();
    f.stack->InitAutoRepeat(1, TRect{30, 20, 50, 40}, platform::PALETTEINDEX(0));
    TUnionBitmap* autoImage = f.L(1).Image.get();
    ASSERT_NE(autoImage, own);
    RGBQUAD red{0, 0, 255, 0};
    autoImage->SetColors(5, 1, &red);
    f.stack->ReplaceAutoBitmap(1);
    EXPECT_EQ(f.L(1).Image.get(), own);
    std::array<RGBQUAD, 256> got{};
    own->GetColors(0, 256, got.data());
    EXPECT_EQ(got[5], red);
    f.stack->ReplaceAutoBitmap(1);
    EXPECT_EQ(f.L(1).Image.get(), autoImage);
    // Ending while the auto bitmaps stand in swaps back first: the layer keeps its own.
    f.stack->EndAutoRepeat();
    EXPECT_EQ(f.L(1).Image.get(), own);
    EXPECT_EQ(f.L(1).SavedImage, nullptr);
    EXPECT_EQ(f.stack->CurrentBitmap, own);
}

TEST(AutoRepeat, TheDisplayMaskComesBackExactly)
{
    TStackFixture f;
    f.Build(3, 100, 80, 24, 0xFFFFFF);
    auto mask = std::make_unique<TUnionBitmap>();
    mask->SetBackColor(0);
    mask->Create(100, 80, 1, nullptr);
    mask->SetPixel(35, 25, 0xFFFFFF);
    TUnionBitmap* original = mask.get();
    f.view.Mask = std::move(mask);
    f.stack->SetIndex(1);
    f.stack->InitAutoRepeat(1, TRect{30, 20, 90, 70}, 0xFFFFFF);  // grows: every layer is replaced
    EXPECT_EQ(f.view.Mask->Width, 120);
    EXPECT_EQ(f.stack->SavedDisplayMask.get(), original);
    f.stack->ReplaceAutoBitmap(1);
    EXPECT_EQ(f.view.Mask.get(), original);
    f.stack->EndAutoRepeat();
    // The original was already back in place, so ending must not swap it out again. Comparing
    // pointers shows that it is the same object and not a copy.
    EXPECT_EQ(f.view.Mask.get(), original);
    EXPECT_EQ(f.view.Mask->GetPixel(35, 25), 1u);
}
