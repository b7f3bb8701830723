/*
 * Checks that in-memory bitmaps keep the right pixels through depth conversion, palette reduction,
 * resizing, rotation, mirroring, filling, channel reordering and copying. Several tests start from
 * a helper that gives every pixel a value computed from its position, so a pixel that ends up in
 * the wrong place shows as a wrong number. Results are read back with GetPixel, which yields a
 * palette index at 8 bits but a colour at 24 bits and at 1 bit. For that reason, 8-bit results
 * whose indices may have moved are compared through the bitmap's current palette.
 */
#include "image/SelvanBitmap.h"

#include <gtest/gtest.h>

#include <array>

namespace {

void Make(TSelvanBitmap& bmp, int w, int h, int bits) {
    // A failed ASSERT here leaves only this helper; the calling test goes on with the bitmap as it
    // is.
    ASSERT_TRUE(bmp.Create(w, h, bits, nullptr));
    // At 8 bits the values count from 1 along the rows: with w = 3, pixel (2, 1) gets 1 * 3 + 2 +
    // 1 = 6. Index 0 stays unused, so a cleared pixel cannot pass for a filled one.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.SetPixel(x, y, bits == 24 ? platform::RGB(std::uint8_t(x * 10 + 1), std::uint8_t(y * 10 + 2), 3)
                                          : std::uint32_t(y * w + x + 1));
}

} // namespace

TEST(SelvanBitmapConvert, DepthChanges) {
    // 8 to 24: palette colours; 24 to 8 with few colours: the exact colours.
    TSelvanBitmap bmp;
    Make(bmp, 3, 2, 8);
    RGBQUAD palette[256];
    // Taken before the conversion, as the later checks need the colours the indices stood for.
    bmp.GetColors(0, 256, palette);
    ASSERT_TRUE(bmp.ChangeBitsPerPixel(24, 4, nullptr, 0));
    EXPECT_EQ(bmp.BitsPerPixel, 24);
    EXPECT_EQ(bmp.GetPixel(2, 1), platform::ToColorRef(palette[6]));
    // Six pixels hold at most six colours, well under the limit of 250, so nothing has to be
    // merged.
    ASSERT_TRUE(bmp.ChangeBitsPerPixel(8, 2, nullptr, 250));
    RGBQUAD reduced[256];
    bmp.GetColors(0, 256, reduced);
    EXPECT_EQ(platform::ToColorRef(reduced[bmp.GetPixel(2, 1)]), platform::ToColorRef(palette[6]));

    // Into a given palette: the nearest entry.
    std::array<RGBQUAD, 256> two{};
    two[0] = RGBQUAD{0, 0, 0, 0};
    two[1] = RGBQUAD{255, 255, 255, 0};
    // Black fills every entry but 1, so a dark pixel has many equally near matches; the check
    // below expects the lowest, 0.
    for (int i = 2; i < 256; ++i) two[i] = two[0];
    TSelvanBitmap colour;
    ASSERT_TRUE(colour.Create(2, 1, 24, nullptr));
    colour.SetPixel(0, 0, platform::RGB(250, 240, 245));
    colour.SetPixel(1, 0, platform::RGB(5, 20, 0));
    ASSERT_TRUE(colour.ChangeBitsPerPixel(8, 0x10, two.data(), 256));
    EXPECT_EQ(colour.GetPixel(0, 0), 1u);
    EXPECT_EQ(colour.GetPixel(1, 0), 0u);

    // Many colours reduced to at most 16.
    TSelvanBitmap many;
    ASSERT_TRUE(many.Create(64, 64, 24, nullptr));
    // Steps of 4 keep all 64 * 64 = 4096 colours distinct, far more than the 16 allowed.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            many.SetPixel(x, y, platform::RGB(std::uint8_t(x * 4), std::uint8_t(y * 4), 128));
    ASSERT_TRUE(many.ChangeBitsPerPixel(8, 2, nullptr, 16));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_LT(many.GetPixel(x, y), 16u);

    // 1 bit: set where the gray is above 127.
    TSelvanBitmap gray;
    ASSERT_TRUE(gray.Create(2, 1, 24, nullptr));
    gray.SetPixel(0, 0, platform::RGB(200, 200, 200));
    gray.SetPixel(1, 0, platform::RGB(100, 100, 100));
    ASSERT_TRUE(gray.ChangeBitsPerPixel(1, 0, nullptr, 0));
    EXPECT_EQ(gray.GetPixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(gray.GetPixel(1, 0), 0u);

    // A refused depth keeps the bitmap as it was.
    EXPECT_FALSE(gray.ChangeBitsPerPixel(12, 0, nullptr, 0));
    EXPECT_EQ(gray.BitsPerPixel, 1);
}

TEST(SelvanBitmapConvert, WhiteKeepsItsEntryThroughAnEightBitReduction) {
    std::array<RGBQUAD, 256> palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    palette[255] = RGBQUAD{255, 255, 255, 0};
    palette[254] = RGBQUAD{253, 252, 253, 0};  // our stand-in colour, also ends as white
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(2, 1, 8, palette.data()));
    bmp.SetPixel(0, 0, 255);
    bmp.SetPixel(1, 0, 254);
    // The depth stays at 8, yet the call still has to squeeze 256 entries into 250.
    ASSERT_TRUE(bmp.ChangeBitsPerPixel(8, 2, nullptr, 250));
    RGBQUAD back[256];
    bmp.GetColors(0, 256, back);
    EXPECT_EQ(platform::ToColorRef(back[bmp.GetPixel(0, 0)]), 0xFFFFFFu);
    EXPECT_EQ(platform::ToColorRef(back[bmp.GetPixel(1, 0)]), 0xFFFFFFu);
}

TEST(SelvanBitmapGeometry, CanvasAndScale) {
    TSelvanBitmap bmp;
    Make(bmp, 2, 2, 24);
    int changes = 0;
    bmp.OnChange = [&] { ++changes; };
    EXPECT_FALSE(bmp.ResizeCanvas(0, 10, 0));
    EXPECT_FALSE(bmp.ScaleImage(10, -1, 0));
    EXPECT_EQ(bmp.Width, 2);
    EXPECT_EQ(changes, 0);
    // A resize to the current size succeeds and still notifies once, while the refused calls above
    // notify nobody.
    EXPECT_TRUE(bmp.ResizeCanvas(2, 2, 0));
    EXPECT_EQ(changes, 1);

    const COLORREF corner = bmp.GetPixel(1, 1);
    // The old picture stays at the top left; the added column and row take the fill colour.
    ASSERT_TRUE(bmp.ResizeCanvas(3, 3, 0x00FFFFFF));
    EXPECT_EQ(bmp.Width, 3);
    EXPECT_EQ(bmp.GetPixel(1, 1), corner);
    EXPECT_EQ(bmp.GetPixel(2, 0), 0xFFFFFFu);
    EXPECT_EQ(bmp.GetPixel(0, 2), 0xFFFFFFu);
    ASSERT_TRUE(bmp.ResizeCanvas(2, 2, 0));
    EXPECT_EQ(bmp.GetPixel(1, 1), corner);

    TSelvanBitmap indexed;
    Make(indexed, 4, 1, 8);
    ASSERT_TRUE(indexed.ScaleImage(8, 1, 1));  // indices are sampled, never averaged
    // Doubling the width repeats each index, so x = 5 reads source pixel 2, which holds 3.
    const std::uint32_t expected[8] = {1, 1, 2, 2, 3, 3, 4, 4};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(indexed.GetPixel(x, 0), expected[x]);
}

TEST(SelvanBitmapGeometry, RotateFlipMirror) {
    TSelvanBitmap bmp;
    Make(bmp, 4, 2, 8);  // rows 1 2 3 4 / 5 6 7 8
    TSelvanBitmap same;
    Make(same, 4, 2, 8);
    ASSERT_TRUE(bmp.Rotate(9000, 1, 0));
    EXPECT_EQ(bmp.Width, 2);
    EXPECT_EQ(bmp.Height, 4);
    // A quarter turn clockwise: the bottom-left pixel comes to the top left.
    EXPECT_EQ(bmp.GetPixel(0, 0), 5u);
    EXPECT_EQ(bmp.GetPixel(1, 0), 1u);
    EXPECT_EQ(bmp.GetPixel(0, 3), 8u);
    // The same turn with 0 as second argument keeps the 4 by 2 size; with 1 above, width and
    // height changed places.
    ASSERT_TRUE(same.Rotate(9000, 0, 0));
    EXPECT_EQ(same.Width, 4);
    EXPECT_EQ(same.Height, 2);

    TSelvanBitmap mask;
    // Ten pixels do not fill whole bytes, so reversing bytes and bits alone would put pixel 0 at
    // bit 15, outside the row, instead of at 9.
    ASSERT_TRUE(mask.Create(10, 2, 1, nullptr));
    mask.SetPixel(0, 0, platform::PALETTEINDEX(1));
    ASSERT_TRUE(mask.Mirror());
    EXPECT_EQ(mask.GetPixel(9, 0), 0xFFFFFFu);
    EXPECT_EQ(mask.GetPixel(0, 0), 0u);
    ASSERT_TRUE(mask.FlipVertical());
    EXPECT_EQ(mask.GetPixel(9, 1), 0xFFFFFFu);
}

TEST(SelvanBitmapGeometry, FillRegionsAndColourOrder) {
    TSelvanBitmap bmp;
    ASSERT_TRUE(bmp.Create(6, 6, 24, nullptr));
    bmp.SetRegionEx(REGION_SET, QRect(0, 0, 2, 2));
    // The right and bottom edges are exclusive: (4, 4) is filled, (5, 5) is not. The fill also
    // lands outside the selected region, so the region does not clip it.
    bmp.FillColor(platform::RGB(1, 2, 3), 3, 3, 5, 5);
    EXPECT_EQ(bmp.GetPixel(3, 3), platform::RGB(1, 2, 3));
    EXPECT_EQ(bmp.GetPixel(4, 4), platform::RGB(1, 2, 3));
    EXPECT_EQ(bmp.GetPixel(5, 5), 0u);
    EXPECT_EQ(bmp.GetPixel(0, 0), 0u);
    auto region = bmp.GetRegion(0);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->boundingRect(), QRect(0, 0, 2, 2));
    EXPECT_TRUE(bmp.HasRegion());
    // Passing 1 hands the region over and clears it, whereas the call with 0 left it in place.
    EXPECT_TRUE(bmp.GetRegion(1));
    EXPECT_FALSE(bmp.HasRegion());

    EXPECT_TRUE(bmp.SetColorOrder(0));
    EXPECT_EQ(bmp.GetPixel(3, 3), platform::RGB(1, 2, 3));
    EXPECT_TRUE(bmp.SetColorOrder(COLOR_ORDER_SWAPPED));
    EXPECT_EQ(bmp.GetPixel(3, 3), platform::RGB(3, 2, 1));
    EXPECT_EQ(bmp.ColorOrder, COLOR_ORDER_SWAPPED);
    EXPECT_TRUE(bmp.SetColorOrder(0));
    EXPECT_EQ(bmp.GetPixel(3, 3), platform::RGB(1, 2, 3));
}

TEST(SelvanBitmapGeometry, AssignAndCopyTo) {
    TSelvanBitmap source;
    Make(source, 3, 3, 8);
    // Setting the field directly moves no channel bytes; it only shows that Assign carries the
    // order along.
    source.ColorOrder = COLOR_ORDER_SWAPPED;
    TSelvanBitmap empty;
    ASSERT_TRUE(empty.Assign(source, platform::SRCCOPY));
    EXPECT_EQ(empty.Width, 3);
    EXPECT_EQ(empty.GetPixel(2, 2), 9u);
    EXPECT_EQ(empty.ColorOrder, COLOR_ORDER_SWAPPED);
    EXPECT_EQ(source.IsOpen, 0);

    TSelvanBitmap smaller;
    ASSERT_TRUE(smaller.Create(2, 2, 8, nullptr));
    ASSERT_TRUE(smaller.Assign(source, platform::NOTSRCCOPY));
    EXPECT_EQ(smaller.Width, 2);
    // An existing target keeps its 2 by 2 size, and the raster operation inverts indices: source
    // pixel (1, 1) holds 1 * 3 + 1 + 1 = 5, giving 250.
    EXPECT_EQ(smaller.GetPixel(1, 1), 255u - 5u);

    // A source whose device context is taken cannot be assigned.
    HDC held = source.GetDC();
    EXPECT_FALSE(smaller.Assign(source, platform::SRCCOPY));
    source.ReleaseDC(held);

    TSelvanBitmap wide;
    ASSERT_TRUE(wide.Create(3, 3, 24, nullptr));
    // Copying into a 24-bit target looks each index up in the source palette, so index 5 arrives
    // as a colour.
    source.CopyTo(wide);
    RGBQUAD palette[256];
    source.GetColors(0, 256, palette);
    EXPECT_EQ(wide.GetPixel(1, 1), platform::ToColorRef(palette[5]));
}
