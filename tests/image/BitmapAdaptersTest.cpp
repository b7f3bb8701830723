#include "UnionTestSupport.h"

#include "image/BitmapAdapters.h"
#include "image/UnionBitmap.h"
#include "foundation/core/ErrorLog.h"
#include "image/TileBuffers.h"
#include "image/WholeRead.h"
#include "support/AllocationCap.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using platform::RGBQUAD;

namespace {

std::uint8_t PixelAt(TUnionBitmap& image, int x, int y) {
    image.BeginScanLine();
    const std::uint8_t v = image.GetScanLine(y)[x];
    image.EndScanLine();
    return v;
}

} // namespace

TEST(BitmapAdapters, ChipsPaintIntoTheTiledImageAcrossTiles) {
    RGBQUAD palette[256] = {};
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 20, 8, palette));
    TBitmapChipTarget<TUnionBitmap> target(image);
    // The chip straddles the first tile edge and runs past the image's right edge.
    ASSERT_TRUE(PrintColorChip8(target, 7, nullptr, TChipRect{470, 2, 1100, 5}));
    EXPECT_EQ(PixelAt(image, 469, 3), 255) << "a new indexed image is background (255)";
    EXPECT_EQ(PixelAt(image, 470, 3), 7);
    EXPECT_EQ(PixelAt(image, 481, 4), 7);
    EXPECT_EQ(PixelAt(image, 999, 2), 7);
    EXPECT_EQ(PixelAt(image, 600, 5), 255);
    EXPECT_FALSE(PrintColorChip24(target, 1, 2, 3, nullptr, TChipRect{0, 0, 4, 4})) << "depth must match";
}

TEST(BitmapAdapters, PrintSourceReadsRowsAndBackgroundColours) {
    RGBQUAD palette[256] = {};
    palette[5] = RGBQUAD{30, 20, 10, 0};  // blue, green, red
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(600, 4, 8, palette));
    uniontest::Paint(image, {500, 1, 501, 2}, 5);

    TBitmapPrintSource<TUnionBitmap> source(image);
    std::uint32_t colours[256];
    source.GetPalette(colours);
    EXPECT_EQ(colours[5], 0x0A141Eu);
    std::uint8_t row[3] = {};
    ASSERT_TRUE(source.ReadRow(1, 499, 3, row));
    EXPECT_EQ(row[0], 255);
    EXPECT_EQ(row[1], 5);
    EXPECT_FALSE(source.ReadRow(1, 599, 2, row)) << "reads stay inside the image";
    EXPECT_EQ(source.BackgroundColor(500, 1), 0x1E140Au) << "red in the low byte";

    TUnionBitmap full;
    ASSERT_TRUE(full.Create(3, 1, 24, nullptr));
    full.BeginScanLine();
    std::uint8_t* p = full.GetScanLine(0);
    p[3] = 1; p[4] = 2; p[5] = 3;  // blue, green, red of pixel 1
    full.SetScanLine(0);
    full.EndScanLine();
    TBitmapPrintSource<TUnionBitmap> fullSource(full);
    EXPECT_EQ(fullSource.BackgroundColor(1, 0), 0x010203u);
}

// A printed row whose tile has gone to the swap file and finds no memory to
// come back is a failed read (the print stops, in the out-of-memory words),
// not a row of zeros; with the memory back it reads as drawn.
TEST(BitmapAdapters, PrintSourceFailsARowWhoseTileCannotBeHad) {
    RGBQUAD palette[256] = {};
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(600, 4, 8, palette));
    uniontest::Paint(image, {500, 1, 501, 2}, 5);
    uniontest::SwapOutEveryLevel(image);

    TBitmapPrintSource<TUnionBitmap> source(image);
    std::uint8_t row[3] = {7, 7, 7};
    bool read = true;
    std::uint32_t told = 0;
    {
        const TWholeRead whole;
        testsupport::TAllocationCap cap(std::size_t(image.State(1).Size) - 1);
        std::vector<std::unique_ptr<std::uint8_t[]>> taken;
        for (const int k : {0, 1})
            while (std::unique_ptr<std::uint8_t[]> buffer = tilebuffers::Take(image.State(k).Size))
                taken.push_back(std::move(buffer));
        read = source.ReadRow(1, 499, 3, row);
        told = whole.Failure();
    }
    EXPECT_FALSE(read) << "a row of tiles not had was read";
    EXPECT_EQ(told, ERR_MEMORY);
    ASSERT_TRUE(source.ReadRow(1, 499, 3, row));
    EXPECT_EQ(row[1], 5);
}
