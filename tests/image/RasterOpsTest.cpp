/*
 * Exercises row-wise copying and stretching between small bitmaps of 1, 8 and 24 bits. A test
 * builds its source and target, runs one operation over them and compares the whole target row, so
 * pixels that had to stay untouched are checked along with the drawn ones. Later steps in a test
 * often build on what an earlier copy left in the target, so their order matters. The stretch
 * tests use rising source values, which makes the sampled column readable straight from the
 * result.
 */
#include "image/RasterOps.h"
#include "image/SelvanBitmap.h"

#include <gtest/gtest.h>

#include <array>

using namespace rasterops;
using platform::NOTSRCCOPY;
using platform::SRCAND;
using platform::SRCCOPY;
using platform::SRCINVERT;
using platform::SRCPAINT;

namespace {

// A failed ASSERT_TRUE leaves only this helper; the calling test goes on with an unfilled bitmap.
void Row8(TSelvanBitmap& bmp, std::initializer_list<int> values, const RGBQUAD* palette = nullptr) {
    ASSERT_TRUE(bmp.Create(int(values.size()), 1, 8, palette));
    int x = 0;
    for (int v : values)
        bmp.SetPixel(x++, 0, std::uint32_t(v));
}

// Reads row 0 only. The values are palette indices for an 8-bit bitmap and colours for the other
// depths, so a set 1-bit pixel comes back as 0xFFFFFF.
std::vector<std::uint32_t> Pixels(const TSelvanBitmap& bmp) {
    std::vector<std::uint32_t> v;
    for (int x = 0; x < bmp.Width; ++x)
        v.push_back(bmp.GetPixel(x, 0));
    return v;
}

} // namespace

// Between 8-bit bitmaps the operation works on the indices themselves, not on colours: 0xAC and
// 0x3C give 0xBC for SRCPAINT, 0x2C for SRCAND and 0x90 for SRCINVERT. Pixel 0 lies outside the
// copy and must keep 0xAC.
TEST(RasterOps, EightFromEightByOperation) {
    struct TCase { std::uint32_t rop; std::uint32_t expected; };
    const TCase cases[] = {
        {SRCCOPY, 0x3C}, {NOTSRCCOPY, 0xC3}, {SRCPAINT, 0xAC | 0x3C}, {SRCAND, 0xAC & 0x3C}, {SRCINVERT, 0xAC ^ 0x3C},
    };
    for (const TCase& c : cases) {
        TSelvanBitmap target, source;
        Row8(target, {0xAC, 0xAC});
        Row8(source, {0x3C});
        ASSERT_TRUE(BlitRectRows(target, 1, 0, 1, 1, source, 0, 0, c.rop));
        EXPECT_EQ(Pixels(target), (std::vector<std::uint32_t>{0xAC, c.expected})) << std::hex << c.rop;
    }
}

TEST(RasterOps, FullColourTargets) {
    std::array<RGBQUAD, 256> palette{};
    // RGBQUAD lists blue first, so this entry is red 0x30, green 0x20, blue 0x10; the expected
    // colours below have the order turned round.
    palette[7] = RGBQUAD{0x10, 0x20, 0x30, 0};
    TSelvanBitmap source8;
    Row8(source8, {7}, palette.data());
    TSelvanBitmap target;
    ASSERT_TRUE(target.Create(1, 1, 24, nullptr));
    target.SetPixel(0, 0, platform::RGB(0x0F, 0x0F, 0x0F));

    ASSERT_TRUE(BlitRectRows(target, 0, 0, 1, 1, source8, 0, 0, SRCPAINT));
    EXPECT_EQ(target.GetPixel(0, 0), platform::RGB(0x3F, 0x2F, 0x1F));
    ASSERT_TRUE(BlitRectRows(target, 0, 0, 1, 1, source8, 0, 0, SRCCOPY));
    EXPECT_EQ(target.GetPixel(0, 0), platform::RGB(0x30, 0x20, 0x10));
    // Each channel is inverted by itself: 0x30 becomes 0xCF, 0x20 becomes 0xDF and 0x10 becomes
    // 0xEF.
    ASSERT_TRUE(BlitRectRows(target, 0, 0, 1, 1, source8, 0, 0, NOTSRCCOPY));
    EXPECT_EQ(target.GetPixel(0, 0), platform::RGB(0xCF, 0xDF, 0xEF));

    // A 1-bit source is white for 1 and black for 0 whatever its palette.
    TSelvanBitmap mask;
    ASSERT_TRUE(mask.Create(2, 1, 1, nullptr));
    const RGBQUAD odd[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    mask.SetColors(0, 2, odd);
    mask.SetPixel(1, 0, platform::PALETTEINDEX(1));
    TSelvanBitmap wide;
    ASSERT_TRUE(wide.Create(2, 1, 24, nullptr));
    wide.SetPixel(0, 0, 0x123456);
    wide.SetPixel(1, 0, 0x123456);
    TSelvanBitmap copy;
    ASSERT_TRUE(copy.Create(2, 1, 24, nullptr));
    ASSERT_TRUE(BlitRectRows(copy, 0, 0, 2, 1, mask, 0, 0, SRCCOPY));
    EXPECT_EQ(Pixels(copy), (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
    // White in the mask keeps the target's colour and black clears it. The SRCINVERT below starts
    // from this result, so black stays black and 0x123456 turns into 0xEDCBA9.
    ASSERT_TRUE(BlitRectRows(wide, 0, 0, 2, 1, mask, 0, 0, SRCAND));
    EXPECT_EQ(Pixels(wide), (std::vector<std::uint32_t>{0x000000, 0x123456}));
    ASSERT_TRUE(BlitRectRows(wide, 0, 0, 2, 1, mask, 0, 0, SRCINVERT));
    EXPECT_EQ(Pixels(wide), (std::vector<std::uint32_t>{0x000000, 0xEDCBA9}));
}

TEST(RasterOps, MonoTargets) {
    // SRCAND of an 8-bit source clears bits of dark palette entries only.
    std::array<RGBQUAD, 256> palette{};
    // Greys 100 and 128 lie on either side of the level at which an entry counts as light.
    palette[1] = RGBQUAD{100, 100, 100, 0};
    palette[2] = RGBQUAD{128, 128, 128, 0};
    TSelvanBitmap source;
    Row8(source, {1, 2}, palette.data());
    TSelvanBitmap mask;
    ASSERT_TRUE(mask.Create(2, 1, 1, nullptr));
    mask.SetPixel(0, 0, platform::PALETTEINDEX(1));
    mask.SetPixel(1, 0, platform::PALETTEINDEX(1));
    ASSERT_TRUE(BlitRectRows(mask, 0, 0, 2, 1, source, 0, 0, SRCAND));
    EXPECT_EQ(Pixels(mask), (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));

    TSelvanBitmap bits;
    ASSERT_TRUE(bits.Create(12, 1, 1, nullptr));
    for (int x = 0; x < 12; x += 3)
        bits.SetPixel(x, 0, platform::PALETTEINDEX(1));
    TSelvanBitmap target;
    ASSERT_TRUE(target.Create(12, 1, 1, nullptr));
    // Bits 0, 3, 6 and 9 are set in the source. Drawing from target column 2 puts source and
    // target bits at different places in their bytes, and the run crosses a byte edge.
    ASSERT_TRUE(BlitRectRows(target, 2, 0, 10, 1, bits, 0, 0, NOTSRCCOPY));
    for (int x = 2; x < 12; ++x)
        EXPECT_EQ(target.GetPixel(x, 0) != 0, (x - 2) % 3 != 0) << x;
    EXPECT_EQ(target.GetPixel(0, 0), 0u);
}

TEST(RasterOps, ClippingAndRefusals) {
    TSelvanBitmap target, source;
    Row8(target, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Row8(source, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // A source start before the bitmap is refused, while a target start before it is clipped: at
    // -3 the first three source columns are dropped, 3 to 9 land in columns 0 to 6, and the last
    // three columns keep 0.
    EXPECT_FALSE(BlitRectRows(target, 0, 0, 10, 1, source, -1, 0, SRCCOPY));
    ASSERT_TRUE(BlitRectRows(target, -3, 0, 10, 1, source, 0, 0, SRCCOPY));
    EXPECT_EQ(Pixels(target), (std::vector<std::uint32_t>{3, 4, 5, 6, 7, 8, 9, 0, 0, 0}));

    // Unknown operations and undrawn depth pairs draw nothing and say so.
    EXPECT_FALSE(BlitRectRows(target, 0, 0, 10, 1, source, 0, 0, platform::PATCOPY));
    TSelvanBitmap mask;
    ASSERT_TRUE(mask.Create(10, 1, 1, nullptr));
    EXPECT_FALSE(BlitRectRows(target, 0, 0, 10, 1, mask, 0, 0, SRCCOPY));
    EXPECT_EQ(Pixels(target), (std::vector<std::uint32_t>{3, 4, 5, 6, 7, 8, 9, 0, 0, 0}));
    EXPECT_FALSE(BlitRectRows(target, 20, 0, 10, 1, source, 0, 0, SRCCOPY));
    // ScanNest must be back at 0 after the refusals as well as after the copy.
    EXPECT_EQ(target.ScanNest, 0);
    EXPECT_EQ(source.ScanNest, 0);
}

TEST(RasterOps, StretchSamplingAndMirrors) {
    TSelvanBitmap source;
    Row8(source, {10, 11, 12, 13});
    TSelvanBitmap wide, narrow;
    Row8(wide, {0, 0, 0, 0, 0, 0, 0, 0});
    Row8(narrow, {0, 0});
    // Target column x samples source column x * 4 / 8. Halving samples columns 0 and 2, and the
    // mirrored copy reverses those same samples, giving 12, 10 and not 13, 11.
    ASSERT_TRUE(StretchRectRows(wide, 0, 0, 8, 1, source, 0, 0, 4, 1, SRCCOPY, MirrorNone));
    EXPECT_EQ(Pixels(wide), (std::vector<std::uint32_t>{10, 10, 11, 11, 12, 12, 13, 13}));
    ASSERT_TRUE(StretchRectRows(narrow, 0, 0, 2, 1, source, 0, 0, 4, 1, SRCCOPY, MirrorNone));
    EXPECT_EQ(Pixels(narrow), (std::vector<std::uint32_t>{10, 12}));
    ASSERT_TRUE(StretchRectRows(narrow, 0, 0, 2, 1, source, 0, 0, 4, 1, SRCCOPY, MirrorLeftRight));
    EXPECT_EQ(Pixels(narrow), (std::vector<std::uint32_t>{12, 10}));

    TSelvanBitmap column, tall;
    ASSERT_TRUE(column.Create(1, 2, 8, nullptr));
    column.SetPixel(0, 0, 1);
    column.SetPixel(0, 1, 2);
    ASSERT_TRUE(tall.Create(1, 4, 8, nullptr));
    ASSERT_TRUE(StretchRectRows(tall, 0, 0, 1, 4, column, 0, 0, 1, 2, SRCCOPY, MirrorFlip));
    EXPECT_EQ(tall.GetPixel(0, 3), 1u);
    EXPECT_EQ(tall.GetPixel(0, 0), 2u);

    // Front end: target x -2 keeps the scale and draws two columns.
    TSelvanBitmap eight, target;
    Row8(eight, {0, 1, 2, 3, 4, 5, 6, 7});
    Row8(target, {99, 99, 99});
    // Eight source columns over four target columns make a step of 2. Columns -2 and -1 fall off
    // the target, so column 0 shows source 4 and column 1 shows source 6.
    ASSERT_TRUE(StretchFrontEnd(target, eight, TStretchRect{-2, 0, 4, 1, 0, 0, 8, 1}, SRCCOPY, MirrorNone));
    EXPECT_EQ(Pixels(target), (std::vector<std::uint32_t>{4, 6, 99}));
    // A target size of zero is raised to one pixel each way.
    const TStretchRect zero = ClipStretchFrontEnd(TStretchRect{0, 0, 0, 0, 0, 0, 5, 5}, 10, 10, MirrorNone);
    EXPECT_EQ(zero.w, 1);
    EXPECT_EQ(zero.h, 1);
}
