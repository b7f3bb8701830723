/*
 * Sets the same span of bytes in each row from top to bottom, passing over rows for which the
 * callback returns null.
 */
#include "foundation/core/FillRect.h"

#include <cstring>
#include <utility>

void FillRect(const std::function<std::uint8_t*(int row)>& scanLine, int left, int top, int right, int bottom,
              std::uint8_t value) {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right)
        return;
    // Nothing is clipped here: left and right must lie within the row's bytes.
    for (int y = top; y < bottom; ++y)
        if (std::uint8_t* row = scanLine(y))
            std::memset(row + left, value, std::size_t(right - left));
}
