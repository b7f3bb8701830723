#pragma once
// A 24-bit pixel as rows store it (blue, green, red) as a colour reference
// (red in the low byte): the one conversion the row readers share.
#include "platform/PixelTypes.h"

namespace platform {

constexpr COLORREF BgrToColorRef(const std::uint8_t* bgr) { return RGB(bgr[2], bgr[1], bgr[0]); }

} // namespace platform
