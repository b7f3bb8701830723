// Simple's row blend against the same blend worked out pixel by pixel, for
// strengths and water colours where the row goes in fixed-point steps (the
// pen's own, 0.2 x 0.14, among them) and where it falls back to the tables,
// over rows of every length up to a few steps, from several starting bytes,
// in 32-pixel steps (where the processor has them) and in 16-pixel ones.
#include "tools/pens/core/WaterBlend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct TCase {
    int blue, green, red;
    double strength;
};

TEST(WaterBlend, ARowIsBlendedAsEachPixelOnItsOwn) {
    const TCase cases[] = {{0x20, 0x40, 0x60, 0.2 * 0.14}, {0, 0, 0, 0.2 * 0.14},     {255, 255, 255, 0.2 * 0.14},
                           {0, 128, 255, 0.2 * 0.93},      {17, 200, 3, 0.2 * 0.66},   {90, 90, 90, 0.2 * 1.0},
                           {255, 0, 77, 0.0},              {1, 2, 3, 0.2 * 0.3},       {200, 100, 50, 0.7},
                           {60, 30, 250, 1.0}};
    // Every byte value on every channel over the first 256 pixels (from the first byte).
    std::vector<std::uint8_t> source(3 * 300 + 64);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = std::uint8_t(i / 3 * 35 + i % 3 * 85);
    for (const TCase& c : cases) {
        for (const bool wide : {true, false}) {
            const TWaterBlend blend(c.blue, c.green, c.red, c.strength, wide);
            for (std::size_t start : {0, 1, 2, 5, 13}) {
                for (std::size_t pixels : {0, 1, 15, 16, 17, 31, 32, 33, 47, 48, 49, 63, 64, 65, 96, 97, 100, 300}) {
                    std::vector<std::uint8_t> row(source.begin() + std::ptrdiff_t(start), source.end());
                    std::vector<std::uint8_t> expected = row;
                    for (std::size_t p = 0; p < pixels; ++p)
                        for (int ch = 0; ch < 3; ++ch) {
                            const int target = ch == 0 ? c.blue : ch == 1 ? c.green : c.red;
                            expected[3 * p + std::size_t(ch)] = TWaterBlend::Blend(row[3 * p + std::size_t(ch)], target, c.strength);
                        }
                    blend.Row(row.data(), pixels);
                    ASSERT_EQ(row, expected) << "target " << c.blue << "," << c.green << "," << c.red << " strength "
                                             << c.strength << " start " << start << " pixels " << pixels << " wide " << wide;
                }
            }
        }
    }
}

} // namespace
