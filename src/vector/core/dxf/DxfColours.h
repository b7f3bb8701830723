#pragma once
// The drawing colour numbers of DXF files and the canvas colours they stand for.
#include "platform/PixelTypes.h"

#include <cstdint>

namespace dxf {

// Colour numbers that name no colour of their own.
constexpr std::int32_t kByBlock = 0;
constexpr std::int32_t kByLayer = 256;
constexpr std::int32_t kBlackOrWhite = 7;

// The colour of number 0 to 255; 7 (white or black) is drawn black, and a
// number outside the table gives black, never a value beyond it.
platform::COLORREF ColourOfNumber(std::int32_t number);

} // namespace dxf
