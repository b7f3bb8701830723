#pragma once
// The hue, lightness and saturation form of 24-bit pixels the mapping works
// in: three bytes per pixel, hue (0..255 for 0..360 degrees, 0 without a
// hue), lightness and saturation (0..255 for 0..1), in this order.
#include <cstdint>

// `count` pixels of blue-green-red rows into the HLS form, and back.
void RowToHls(const std::uint8_t* bgr, std::uint8_t* hls, int count);
void RowFromHls(const std::uint8_t* hls, std::uint8_t* bgr, int count);
