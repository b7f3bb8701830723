/*
 * Checks that FillRect takes its corners in either order and leaves the right column and bottom
 * row of the rectangle unpainted, on a small byte raster reached through a row callback.
 */
#include "foundation/core/FillRect.h"

#include <gtest/gtest.h>
#include <vector>

TEST(FillRect, NormalisedExclusiveRectangle) {
    const int width = 6, height = 4;
    std::vector<std::uint8_t> bits(std::size_t(width * height), 0);
    auto row = [&](int y) { return bits.data() + y * width; };
    FillRect(row, 4, 3, 1, 1, 9);   // given right-to-left and bottom-to-top
    const std::vector<std::uint8_t> expected = {
        0, 0, 0, 0, 0, 0,
        0, 9, 9, 9, 0, 0,
        0, 9, 9, 9, 0, 0,
        0, 0, 0, 0, 0, 0};
    EXPECT_EQ(bits, expected);
    // Equal x bounds, then equal y bounds: each spans no cells.
    FillRect(row, 2, 2, 2, 4, 5);
    FillRect(row, 0, 1, 5, 1, 5);
    EXPECT_EQ(bits, expected) << "empty rectangles change nothing";
}
