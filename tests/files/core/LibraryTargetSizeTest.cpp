// The size bar's arithmetic, the status line's facts and the picture an item
// becomes when it is taken at another size or in gray.
#include "files/core/LibraryTargetSize.h"

#include "colour/core/Palette.h"
#include "files/core/LibraryData.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

namespace {

using namespace LibraryData;

// Checks three separate calculations on values small enough to work out by hand. LibraryTargetSide
// turns a typed size into dots, GetInfoText turns dots back into the unit shown, and
// PreparedItemImage builds the stretched or gray picture. No files are involved: records, palettes
// and pictures are filled in directly.
TEST(LibraryTargetSize, SidesInEveryUnitStayWholeWhereTheyAreWhole) {
    struct Case {
        int unit;
        double value;
        int itemSide, dpi, side;
    };
    // Fractions are cut off, not rounded: 10 cm at 160 dpi is 629.9 and gives 629, and 10 percent
    // of 9 gives 0. Results that are whole on paper must survive floating-point error, as 1 / 2.54
    // * 254 = 100 does.
    const Case cases[] = {
        {kPercentUnit, 50, 300, 160, 150}, {kPercentUnit, 20, 10, 160, 2},  // not 1: whole stays whole
        {kPercentUnit, 10, 9, 160, 0},     {kDotUnit, 77, 5, 160, 77},
        {kInchUnit, 2, 1, 160, 320},       {kInchUnit, 3, 1, 160, 480},
        {kCmUnit, 10, 1, 160, 629},        {kCmUnit, 1, 1, 254, 100},  // not 99
        {kCmUnit, 2.54, 1, 100, 100},      {7, 12, 1, 160, 12},        // an unknown unit counts dots
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryTargetSide(c.unit, c.value, c.itemSide, c.dpi), c.side)
            << "unit " << c.unit << " value " << c.value << " of " << c.itemSide;
}

TEST(LibraryTargetSize, TheStatusLinesFacts) {
    BitmapInfo full;
    full.Width = 300;
    full.Height = 200;
    full.BitCount = 24;
    // Unit 1 is inches: 300 / 150 = 2.00 and 200 / 150 = 1.33. A 24-bit item shows F where an
    // indexed one shows its colour count.
    EXPECT_EQ(full.GetInfoText(1, 150), QStringLiteral("2.00 x 1.33 (F)"));
    EXPECT_EQ(full.GetInfoText(0, 150), QStringLiteral("300 x 200 (F)"));
    full.BitCount = 8;
    full.ColorCount = 37;
    // Unit 2 is centimetres: 300 / 100 * 2.54 = 7.62.
    EXPECT_EQ(full.GetInfoText(2, 100), QStringLiteral("7.62 x 5.08 (37)"));
    VectorInfo shape;
    shape.Width = 160;
    shape.Height = 80;
    EXPECT_EQ(shape.GetInfoText(1, 160), QStringLiteral("1.00 x 0.50"));
}

// Nearest-pixel stretch of the whole item; gray as the mean of the channels,
// in the colour table at 8 bits and in the pixels at 24.
TEST(LibraryTargetSize, ThePreparedPictureAtItsSizeAndInGray) {
    TPalette palette;
    for (int i = 0; i < 256; ++i) palette.SetNormal(i, std::uint8_t(i), 30, 90);
    platform::RGBQUAD table[256];
    palette.GetRGBQuads(table, 256);
    TUnionBitmap indexed;
    ASSERT_TRUE(indexed.Create(4, 2, 8, table));
    // The index 10 * x + y names its own source pixel, so a stretched pixel tells where it came
    // from.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) indexed.SetPixel(x, y, platform::COLORREF(10 * x + y));
    const auto doubled = PreparedItemImage(indexed, palette, 8, 4, true);
    ASSERT_TRUE(doubled);
    ASSERT_EQ(doubled->Width, 8);
    ASSERT_EQ(doubled->Height, 4);
    EXPECT_EQ(doubled->GetPixel(5, 3), 21u) << "index kept: (2, 1) stretched";
    platform::RGBQUAD gray[256];
    doubled->GetColors(0, 256, gray);
    // Gray changes the table and leaves the index alone: entry 21 becomes 141 / 3 = 47 in all
    // three channels.
    EXPECT_EQ(gray[21].rgbRed, (21 + 30 + 90) / 3);
    EXPECT_EQ(gray[21].rgbGreen, gray[21].rgbRed);
    EXPECT_EQ(gray[21].rgbBlue, gray[21].rgbRed);

    TUnionBitmap full;
    ASSERT_TRUE(full.Create(6, 6, 24, nullptr));
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) full.SetPixel(x, y, platform::RGB(std::uint8_t(40 * x), 200, std::uint8_t(10 * y)));
    const auto half = PreparedItemImage(full, palette, 3, 3, true);
    ASSERT_TRUE(half);
    const platform::COLORREF c = half->GetPixel(2, 1);
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
    // Halving maps (2, 1) to (4, 2), whose channels are 160, 200 and 20; 380 / 3 is cut to 126.
    EXPECT_EQ(r, (160 + 200 + 20) / 3) << "source pixel (4, 2)";
    const auto same = PreparedItemImage(full, palette, 6, 6, false);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->GetPixel(5, 4), full.GetPixel(5, 4));
    // A side of 0 gives no picture at all, so the result must be tested before use.
    EXPECT_FALSE(PreparedItemImage(full, palette, 0, 6, false));
}

} // namespace
