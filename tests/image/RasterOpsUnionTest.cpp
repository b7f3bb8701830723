// The raster-operation copies into and out of the tiled image, across tiles.
#include "image/RasterOps.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <array>

using namespace rasterops;

TEST(RasterOpsUnion, BlitAndStretchAcrossTiles) {
    std::array<RGBQUAD, 256> palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = RGBQUAD{std::uint8_t(i), 0, std::uint8_t(255 - i), 0};
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 3, 24, nullptr));
    TSelvanBitmap source;
    ASSERT_TRUE(source.Create(600, 2, 8, palette.data()));
    for (int x = 0; x < 600; ++x) {
        source.SetPixel(x, 0, std::uint32_t(x % 256));
        source.SetPixel(x, 1, std::uint32_t((x + 1) % 256));
    }
    // From column 400 of the image: the copy spans the tile edge at 480.
    ASSERT_TRUE(BlitRectRows(image, 400, 1, 600, 2, source, 0, 0, platform::SRCCOPY));
    for (int x : {0, 79, 80, 81, 599}) {
        const RGBQUAD& q = palette[std::size_t(x % 256)];
        EXPECT_EQ(image.GetPixel(400 + x, 1), platform::RGB(q.rgbRed, q.rgbGreen, q.rgbBlue)) << x;
    }
    EXPECT_EQ(image.GetPixel(399, 1), 0xFFFFFFu);  // background
    EXPECT_EQ(image.GetPixel(500, 0), 0xFFFFFFu);

    // Back out of the image, mirrored, into a small bitmap.
    TSelvanBitmap view;
    ASSERT_TRUE(view.Create(10, 1, 24, nullptr));
    ASSERT_TRUE(StretchRectRows(view, 0, 0, 10, 1, image, 400, 1, 100, 1, platform::SRCCOPY, MirrorLeftRight));
    EXPECT_EQ(view.GetPixel(9, 0), image.GetPixel(400, 1));
    EXPECT_EQ(view.GetPixel(0, 0), image.GetPixel(490, 1));
}
