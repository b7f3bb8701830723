#pragma once
#include <cstdint>
#include <functional>

// Sets the bytes of a rectangle (right and bottom exclusive; reversed edges
// are swapped) of an 8-bit image reached row by row through `scanLine`.
void FillRect(const std::function<std::uint8_t*(int row)>& scanLine, int left, int top, int right, int bottom,
              std::uint8_t value);
