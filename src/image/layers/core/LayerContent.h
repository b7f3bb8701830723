#pragma once
// Which pixels of a layer hold something: with a layer mask, where the mask
// is clear; on the background layer, where the pixel is not the background
// (index 1, or the colour of palette entry 1).
#include "platform/Region.h"

#include <cstdint>
#include <optional>

class TUnionBitmap;

// The present pixels as a region, read a row at a time: its cost follows
// the layer's outline, not its size. None when the rows cannot be read.
std::optional<platform::TRegion> LayerContent(TUnionBitmap& image, TUnionBitmap* mask, std::uint32_t background24);
