// The direct reduction of a tile against the device context's nearest-pixel
// stretch it stands in for: the same pixels, and the rows' padding untouched.
#include "image/SelvanBitmap.h"
#include "image/TileReduction.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Pixels and padding of a bitmap made from a seed, so no two places agree by chance.
void FillNoise(TSelvanBitmap& bitmap, std::uint32_t seed)
{
    std::uint8_t* bits = bitmap.Handle.Bits.get();
    for (std::int64_t i = 0; i < bitmap.Handle.ImageBytes(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        bits[i] = std::uint8_t(seed >> 24);
    }
}

TEST(TileReduction, TakesThePixelsTheStretchTakesAndLeavesThePadding)
{
    RGBQUAD palette[256] = {};
    // A palette with repeated colours: the indices themselves must be copied.
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{std::uint8_t(i & 0xF0), 7, 9, 0};
    struct TSize { int fw, fh, tw, th; };
    const TSize sizes[] = {
        {480, 480, 240, 240}, {480, 480, 60, 60}, {340, 40, 170, 20}, {85, 85, 42, 42},
        {170, 33, 85, 16},    {5, 3, 1, 1},       {480, 7, 240, 7},   {9, 480, 9, 120},
        {400, 400, 100, 100},
    };
    for (const int bits : {8, 24}) {
        for (const TSize& z : sizes) {
            SCOPED_TRACE(testing::Message() << bits << " bits, " << z.fw << "x" << z.fh << " to " << z.tw << "x" << z.th);
            TSelvanBitmap from, direct, stretched;
            ASSERT_TRUE(from.Create(z.fw, z.fh, bits, bits == 8 ? palette : nullptr));
            ASSERT_TRUE(direct.Create(z.tw, z.th, bits, bits == 8 ? palette : nullptr));
            ASSERT_TRUE(stretched.Create(z.tw, z.th, bits, bits == 8 ? palette : nullptr));
            FillNoise(from, 1);
            FillNoise(direct, 2);
            FillNoise(stretched, 2);
            ASSERT_TRUE(ReduceTileNearest(from, direct));
            auto source = from.CreateDC();
            auto target = stretched.CreateDC();
            ASSERT_TRUE(source && target);
            target->SetStretchBltMode(platform::COLORONCOLOR);
            ASSERT_TRUE(target->StretchBlt(0, 0, z.tw, z.th, source.get(), 0, 0, z.fw, z.fh, platform::SRCCOPY));
            const auto bytes = std::size_t(direct.Handle.ImageBytes());
            EXPECT_EQ(std::memcmp(direct.Handle.Bits.get(), stretched.Handle.Bits.get(), bytes), 0);
        }
    }
}

TEST(TileReduction, RefusesWhatItDoesNotReduce)
{
    struct TCase { int fromBits, toBits, fw, fh, tw, th; };
    const TCase cases[] = {
        {8, 24, 8, 8, 4, 4},  // depths differ
        {1, 1, 8, 8, 4, 4},   // bits, not bytes, a pixel
        {8, 8, 8, 8, 8, 8},   // the same size: a copy
        {8, 8, 8, 8, 16, 4},  // larger on one axis
    };
    for (const TCase& c : cases) {
        TSelvanBitmap from, to;
        ASSERT_TRUE(from.Create(c.fw, c.fh, c.fromBits, nullptr));
        ASSERT_TRUE(to.Create(c.tw, c.th, c.toBits, nullptr));
        EXPECT_FALSE(ReduceTileNearest(from, to)) << c.fromBits << " to " << c.toBits << " bits";
    }
}

} // namespace
