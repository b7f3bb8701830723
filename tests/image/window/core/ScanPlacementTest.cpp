// A scan put into 256-colour and full-colour designs.
#include "image/window/core/ScanPlacement.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three colours in vertical stripes, pure black and white among them.
std::vector<std::uint8_t> Stripes(int width, int height) {
    // Bytes are in blue, green, red order, so the third colour is red 200, green 90, blue 40. Rows
    // follow each other without padding.
    const std::uint8_t colours[3][3] = {{0, 0, 0}, {255, 255, 255}, {40, 90, 200}};
    std::vector<std::uint8_t> bgr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bgr.insert(bgr.end(), colours[x % 3], colours[x % 3] + 3);
    return bgr;
}

// Reads the whole bitmap with a row stride of exactly width times pixel size, so callers can index
// it as y * width + x.
std::vector<std::uint8_t> Rows(TUnionBitmap& b, int bytesPerPixel) {
    std::vector<std::uint8_t> rows(std::size_t(b.Width) * std::size_t(b.Height) * std::size_t(bytesPerPixel));
    EXPECT_TRUE(b.ReadRowSegment(rows.data(), b.Width * bytesPerPixel, {0, 0, b.Width, b.Height}));
    return rows;
}

TEST(ScanPlacement, A256ColourDesignTakesTheScanInItsOwnEntriesAndKeepsTheReservedOnes) {
    TPalette palette;
    palette.SetNormal(0, 0, 0, 0);
    palette.SetNormal(1, 255, 255, 255);
    // A recognisable colour in entry 252 shows later that placing the scan does not overwrite it.
    palette.SetNormal(252, 1, 2, 3);
    TUnionBitmap design;
    platform::RGBQUAD table[256];
    palette.GetRGBQuads(table, 256);
    ASSERT_TRUE(design.Create(4, 3, 8, table));
    const std::vector<std::uint8_t> scan = Stripes(6, 2);  // wider than the design, less high
    // The placed area is the overlap at the top left: width min(6, 4) = 4, height min(2, 3) = 2.
    EXPECT_EQ(PlaceScan(design, palette, scan.data(), 6, 2), QRect(0, 0, 4, 2));
    const std::vector<std::uint8_t> pixels = Rows(design, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t index = pixels[std::size_t(y * 4 + x)];
            // Scanned black and white also get entries from 2 up, although entries 0 and 1 already
            // hold these colours.
            ASSERT_GE(index, 2);
            ASSERT_LE(index, 251);
            // The entry holds the scanned colour (red low in the palette's colours).
            const std::uint8_t* c = scan.data() + (y * 6 + x) * 3;
            // The third stripe gives 200 | 90 << 8 | 40 << 16 = 0x285AC8. The scan is indexed with
            // its own width of 6, not the design's 4.
            EXPECT_EQ(palette.GetColor(index) & 0xFFFFFF, std::uint32_t(c[2] | c[1] << 8 | c[0] << 16));
        }
    // Below the scan the background entry.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels[std::size_t(8 + x)], 1);
    EXPECT_EQ(palette.GetColor(0) & 0xFFFFFF, 0u);
    EXPECT_EQ(palette.GetColor(1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(palette.GetColor(252) & 0xFFFFFF, 0x030201u);
    // Three different colours starting at entry 2 reach at least entry 4.
    EXPECT_GE(palette.GetUseColor(), 4);
    EXPECT_LE(palette.GetUseColor(), 251);
}

TEST(ScanPlacement, AFullColourDesignTakesTheScanAsItIsOverItsBackground) {
    TPalette palette;
    palette.SetNormal(1, 250, 240, 230);
    TUnionBitmap design;
    ASSERT_TRUE(design.Create(2, 2, 24, nullptr));
    const std::vector<std::uint8_t> scan = Stripes(1, 1);
    EXPECT_EQ(PlaceScan(design, palette, scan.data(), 1, 1), QRect(0, 0, 1, 1));
    // One black scan pixel, then entry 1 as background in the three others, its 250, 240, 230
    // stored blue first.
    EXPECT_EQ(Rows(design, 3), (std::vector<std::uint8_t>{0, 0, 0, 230, 240, 250, 230, 240, 250, 230, 240, 250}));
}

TEST(ScanPlacement, NothingToPlaceChangesNothing) {
    TPalette palette;
    TUnionBitmap design;
    ASSERT_TRUE(design.Create(2, 2, 24, nullptr));
    const std::vector<std::uint8_t> before = Rows(design, 3);
    // Null data and a zero width both return an empty rectangle, and not even the background is
    // filled in.
    EXPECT_TRUE(PlaceScan(design, palette, nullptr, 2, 2).isEmpty());
    const std::vector<std::uint8_t> scan = Stripes(2, 2);
    EXPECT_TRUE(PlaceScan(design, palette, scan.data(), 0, 2).isEmpty());
    EXPECT_EQ(Rows(design, 3), before);
}

} // namespace
