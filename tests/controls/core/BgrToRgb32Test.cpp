#include "controls/core/BgrToRgb32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Every way this processor runs, on rows of every width from 0 to 200 pixels
// (the wide ways take 64, 16 or 8 pixels a step and the rest otherwise) read
// from the end of their buffer at every byte offset, with and without the
// copy: the words equal the pixel-by-pixel conversion, the copy equals the
// row, and nothing past either is written.
TEST(BgrToRgb32, EveryWayEqualsThePixelByPixelConversion)
{
    constexpr std::uint32_t kGuard = 0x12345678u;
    for (const TBgrWay way : {TBgrWay::Plain, TBgrWay::Avx2, TBgrWay::Avx512}) {
        if (!BgrWayRuns(way)) continue;
        for (int offset = 0; offset < 4; ++offset) {
            for (int w = 0; w <= 200; ++w) {
                SCOPED_TRACE(::testing::Message() << "way " << int(way) << ", offset " << offset << ", width " << w);
                // The row ends where its buffer does: a read past it is a fault a
                // sanitizer build reports.
                std::vector<std::uint8_t> source(std::size_t(offset + 3 * w));
                for (std::size_t i = 0; i < source.size(); ++i) source[i] = std::uint8_t(i * 29 + 7 + w);
                const std::uint8_t* s = source.data() + offset;
                for (const bool withCopy : {false, true}) {
                    std::vector<std::uint32_t> d(std::size_t(w) + 1, kGuard);
                    std::vector<std::uint8_t> copy(std::size_t(3 * w) + 4, 0xC3);
                    CopyBgrRowToRgb32(way, s, withCopy ? copy.data() : nullptr, d.data(), w);
                    for (int x = 0; x < w; ++x) {
                        const std::uint8_t* p = s + 3 * x;
                        const std::uint32_t want =
                            0xFF000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
                        ASSERT_EQ(d[std::size_t(x)], want) << "x " << x;
                    }
                    ASSERT_EQ(d[std::size_t(w)], kGuard);
                    if (withCopy) {
                        ASSERT_TRUE(std::equal(s, s + 3 * w, copy.begin()));
                        for (std::size_t i = std::size_t(3 * w); i < copy.size(); ++i) ASSERT_EQ(copy[i], 0xC3);
                    } else {
                        for (const std::uint8_t b : copy) ASSERT_EQ(b, 0xC3);
                    }
                }
            }
        }
    }
}

} // namespace
