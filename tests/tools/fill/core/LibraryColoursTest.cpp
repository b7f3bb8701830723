// A library pattern's colours joining a 256-colour design's palette.
#include "tools/fill/core/LibraryColours.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

namespace {

struct LibraryColours : ::testing::Test {
    TPalette design, library;
    TUnionBitmap pattern;
    void SetUp() override
    {
        for (int i = 0; i < 256; ++i) {
            // The design's colours differ in red and the library's in green, with blue at 100, so
            // a colour read back shows which palette and which entry it came from.
            design.SetNormal(i, std::uint8_t(i), 0, 0);
            library.SetNormal(i, 0, std::uint8_t(i), 100);
        }
        design.SetUseColor(20);
        library.SetUseColor(10);
        platform::RGBQUAD table[256] = {};
        ASSERT_TRUE(pattern.Create(11, 2, 8, table));
        for (int x = 0; x < 11; ++x) pattern.SetPixel(x, 0, 0x01000000u | std::uint32_t(x));
        // Index 255 lies beyond the library's used colours and tests the upper limit when indices
        // are moved.
        pattern.SetPixel(0, 1, 0x01000000u | 255u);
    }
};

TEST_F(LibraryColours, PixelsAndEntriesMoveBehindTheDesignsColours)
{
    ASSERT_EQ(MergeLibraryColours(design, library, pattern), TColourMerge::Merged);
    EXPECT_EQ(pattern.GetPixel(0, 0), 0u) << "the background stays";
    // The design uses entries up to 20, so library entries start at 21 and pixel 1 becomes 22.
    // Index 255 would become 276 and is held at 255.
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(pattern.GetPixel(p, 0), std::uint32_t(p + 21)) << p;
    EXPECT_EQ(pattern.GetPixel(0, 1), 255u) << "no index goes past the last entry";
    // Entry 0 of the library is copied too, to 21, although pattern pixels with index 0 are not
    // moved. The last used entry is then 20 + 10 + 1 = 31.
    for (int k = 0; k <= 10; ++k) EXPECT_EQ(design.GetColor(21 + k), library.GetColor(k)) << k;
    EXPECT_EQ(design.GetColor(20), 20u) << "the design's own colours stay";
    EXPECT_EQ(design.GetColor(32), 32u);
    EXPECT_EQ(design.GetUseColor(), 31);
    platform::RGBQUAD table[256];
    pattern.GetColors(0, 256, table);
    EXPECT_EQ(table[22].rgbGreen, 1) << "the pattern shows the design's new entries";
}

TEST_F(LibraryColours, TooManyColoursChangeNothing)
{
    // The library's last colour would go to 240 + 10 + 1 = 251, and this is already refused, so
    // the limit lies below the end of the table.
    design.SetUseColor(240);
    // The copy is taken after the count was changed and before the merge, so any entry touched by
    // a refused merge shows up.
    const TPalette before = design;
    ASSERT_EQ(MergeLibraryColours(design, library, pattern), TColourMerge::NoRoom);
    EXPECT_EQ(pattern.GetPixel(5, 0), 5u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(design.GetColor(i), before.GetColor(i));
    EXPECT_EQ(design.GetUseColor(), 240);
}

} // namespace
