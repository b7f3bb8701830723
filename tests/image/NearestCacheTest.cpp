#include "image/NearestCache.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The cell search must answer what the full search answers, ties included:
// random palettes (some with repeated and clustered entries, so equal
// distances occur), random colours and every corner of the cube.
TEST(NearestSearch, AnswersAsTheFullSearch) {
    std::mt19937 random(20261217);
    struct TCase {
        int count;
        int spread;  // entries drawn from 0..spread-1 per channel, then scaled
    };
    for (const TCase c : {TCase{1, 256}, TCase{2, 2}, TCase{16, 256}, TCase{250, 256}, TCase{250, 4}, TCase{256, 8},
                          TCase{256, 256}}) {
        std::vector<platform::RGBQUAD> palette(std::size_t(c.count));
        const int scale = 256 / c.spread;
        for (platform::RGBQUAD& q : palette)
            q = platform::RGBQUAD{std::uint8_t(random() % c.spread * scale), std::uint8_t(random() % c.spread * scale),
                                  std::uint8_t(random() % c.spread * scale), 0};
        TNearestSearch search(palette.data(), c.count);
        TNearestCache cache(palette.data(), c.count);
        auto check = [&](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
            const std::uint8_t expected = platform::NearestIndex(palette.data(), c.count, r, g, b);
            ASSERT_EQ(search.Index(r, g, b), expected) << c.count << " entries, colour " << int(r) << "," << int(g)
                                                       << "," << int(b);
            ASSERT_EQ(cache.Index(r, g, b), expected);
        };
        for (int i = 0; i < 200000; ++i) check(std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()));
        for (int corner = 0; corner < 8; ++corner)
            check(corner & 1 ? 255 : 0, corner & 2 ? 255 : 0, corner & 4 ? 255 : 0);
    }
}

TEST(NearestSearch, WithoutAPaletteAnswersTheGreyOfTheColour) {
    TNearestSearch search(nullptr, 0);
    EXPECT_EQ(search.Index(10, 200, 30), platform::NearestIndex(nullptr, 0, 10, 200, 30));
}

} // namespace
