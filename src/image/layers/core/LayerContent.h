#pragma once
// Which pixels of a layer hold something, as a byte per pixel (1 = present):
// with a layer mask, where the mask is clear; on the background layer, where
// the pixel is not the background (index 1, or the colour of palette entry 1).
#include <cstdint>
#include <vector>

class TUnionBitmap;

// Empty when the rows cannot be read.
std::vector<std::uint8_t> LayerContent(TUnionBitmap& image, TUnionBitmap* mask, std::uint32_t background24);
