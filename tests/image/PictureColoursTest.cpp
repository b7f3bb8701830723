/*
 * Checks that 8-bit pictures end up using only palette entries below 250, with colours kept or
 * moved by at most one level. The direct tests build a three-row picture with known entries, call
 * FitIntoUsableEntries and compare colours through the palette, because pixels may be given new
 * indices. The last test saves and loads real files instead, which shows that PNG, BMP and TIFF
 * loading ends in the same range.
 */
#include "image/PictureColours.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanBitmapInternal.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

struct TPicture {
    TBitmapHandle handle;
    // Pixel i of the first row uses entry i % 256 of a palette built by `colour`.
    template <class F>
    TPicture(int width, F colour) {
        EXPECT_TRUE(selvanbitmap::NewPixels(handle, width, 3, 8));
        for (int i = 0; i < 256; ++i) handle.Palette[i] = colour(i);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) handle.Row(y)[x] = std::uint8_t(x % 256);
    }
    // Looks the pixel up through the current palette, so a comparison still holds after entries
    // have been renumbered.
    RGBQUAD At(int x, int y) const { return handle.Palette[handle.Row(y)[x]]; }
};

RGBQUAD Grey(int v) { return RGBQUAD{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 0}; }

int MaxEntry(const TBitmapHandle& h) {
    int top = 0;
    for (int y = 0; y < h.Height; ++y)
        for (int x = 0; x < h.Width; ++x) top = std::max<int>(top, h.Row(y)[x]);
    return top;
}

} // namespace

// Column x starts as grey x. Fitting 256 greys into 250 entries takes six merges, and each moves
// one grey to a neighbour one level away, so 250 distinct greys remain.
TEST(PictureColours, TwoHundredFiftySixGreysLoseOnlySixEntriesByOneLevel) {
    TPicture p(256, Grey);
    picturecolours::FitIntoUsableEntries(p.handle, 250);
    std::set<int> used;
    int moved = 0;
    for (int x = 0; x < 256; ++x) {
        const RGBQUAD c = p.At(x, 0);
        used.insert(c.rgbRed);
        EXPECT_LE(std::abs(c.rgbRed - x), 1) << x;
        moved += c.rgbRed != x;
    }
    EXPECT_EQ(used.size(), 250u);
    EXPECT_EQ(moved, 6);
    EXPECT_LT(MaxEntry(p.handle), 250);
    EXPECT_EQ(p.At(255, 2).rgbRed, 255) << "pure white is kept";
}

TEST(PictureColours, FewColoursInHighEntriesMoveDownUnchanged) {
    // Ten colours in entries 246 to 255, white among them.
    TPicture p(10, [](int i) { return i == 9 ? Grey(255) : RGBQUAD{std::uint8_t(i * 20), 7, 9, 0}; });
    // Replaces the indices 0 to 9 set by the constructor, so that the only entries in use lie at
    // the top of the palette.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x) p.handle.Row(y)[x] = std::uint8_t(246 + x);
    std::vector<RGBQUAD> colours;
    for (int x = 0; x < 10; ++x) colours.push_back(p.handle.Palette[246 + x]);
    picturecolours::FitIntoUsableEntries(p.handle, 250);
    EXPECT_LT(MaxEntry(p.handle), 250);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(p.At(x, 1).rgbRed, colours[std::size_t(x)].rgbRed) << x;
        EXPECT_EQ(p.At(x, 1).rgbGreen, colours[std::size_t(x)].rgbGreen) << x;
    }
}

TEST(PictureColours, APictureAlreadyInRangeIsLeftAlone) {
    TPicture p(200, [](int i) { return RGBQUAD{std::uint8_t(i), std::uint8_t(i * 3), 1, 0}; });
    // Rows and palette are copied before the call, which works in place. The highest index is 199,
    // so nothing has to move.
    const std::vector<std::uint8_t> rows(p.handle.Row(0), p.handle.Row(0) + p.handle.ImageBytes());
    const auto palette = p.handle.Palette;
    picturecolours::FitIntoUsableEntries(p.handle, 250);
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), p.handle.Row(0)));
    EXPECT_EQ(std::memcmp(palette.data(), p.handle.Palette.data(), sizeof palette), 0);
}

TEST(PictureColours, EqualColoursShareOneEntryBeforeAnyIsMerged) {
    // 256 entries but only 128 colours, each twice (once above entry 250).
    TPicture p(256, [](int i) { return Grey((i % 128) * 2); });
    // Entries x and x + 128 hold the same grey, for example 127 and 255 both 254. Sharing leaves
    // 128 colours, which fit without loss, so the check below allows no deviation.
    picturecolours::FitIntoUsableEntries(p.handle, 250);
    EXPECT_LT(MaxEntry(p.handle), 250);
    for (int x = 0; x < 256; ++x) EXPECT_EQ(p.At(x, 0).rgbRed, (x % 128) * 2) << x;
}

TEST(PictureColours, Loaded8BitFilesEndInTheUsableEntries) {
    testsupport::TScratchDir dir;
    TSelvanBitmap source;
    std::array<RGBQUAD, 256> greys{};
    for (int i = 0; i < 256; ++i) greys[std::size_t(i)] = Grey(i);
    ASSERT_TRUE(source.Create(256, 4, 8, greys.data()));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 256; ++x) source.SetPixel(x, y, std::uint32_t(x));
    for (auto [name, format] : {std::pair{"g.png", FILE_PNG}, {"g.bmp", FILE_BMP}, {"g.tif", FILE_TIF}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(source.SaveToFile(dir.file(name), format));
        TSelvanBitmap back;
        ASSERT_TRUE(back.LoadFromFile(dir.file(name)));
        // In any other depth GetPixel would not give an index, and the lookups below would mean
        // nothing.
        ASSERT_EQ(back.BitsPerPixel, 8);
        RGBQUAD palette[256];
        back.GetColors(0, 256, palette);
        int moved = 0;
        for (int x = 0; x < 256; ++x) {
            const std::uint32_t index = back.GetPixel(x, 1);
            // This has to stop the test on failure, because the index is used on the palette array
            // right after.
            ASSERT_LT(index, 250u) << x;
            EXPECT_LE(std::abs(palette[index].rgbRed - x), 1) << x;
            moved += palette[index].rgbRed != x;
        }
        EXPECT_EQ(moved, 6);
    }
}
