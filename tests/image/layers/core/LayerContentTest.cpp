// The present pixels of a layer as a region: where the layer mask is clear,
// or on the background layer where the pixel is not the background colour.
#include "image/layers/core/LayerContent.h"

#include "image/UnionBitmap.h"

#include "Bitmaps.h"

#include <gtest/gtest.h>

using platform::TRegion;

TEST(LayerContent, MaskClearOrNotBackgroundIsPresent) {
    // Background layer, 8 bits: index 1 is the background.
    auto image = FilledBitmap8(600, 4, 1);
    image->FillRect(0x01000007, 2, 1, 5, 3);
    image->FillRect(0x01000009, 590, 0, 600, 1);
    std::optional<TRegion> present = LayerContent(*image, nullptr, 0);
    ASSERT_TRUE(present);
    EXPECT_EQ(*present, TRegion::FromRect(2, 1, 5, 3).United(TRegion::FromRect(590, 0, 600, 1)));
    // Full colour: the colour of palette entry 1 is the background.
    TUnionBitmap colour;
    ASSERT_TRUE(colour.Create(10, 2, 24, nullptr));
    colour.FillRect(0x00FFFFFF, 0, 0, 10, 2);
    colour.FillRect(0x00010203, 9, 1, 10, 2);
    present = LayerContent(colour, nullptr, 0x00FFFFFF);
    ASSERT_TRUE(present);
    EXPECT_EQ(*present, TRegion::FromRect(9, 1, 10, 2));
    // With a 1-bit layer mask: the clear bits, whatever the pixels.
    TUnionBitmap mask;
    ASSERT_TRUE(mask.Create(10, 2, 1, nullptr));
    mask.FillRect(0xFFFFFF, 0, 0, 10, 2);
    mask.FillRect(0, 3, 0, 7, 1);
    present = LayerContent(colour, &mask, 0x00FFFFFF);
    ASSERT_TRUE(present);
    EXPECT_EQ(*present, TRegion::FromRect(3, 0, 7, 1));
}
