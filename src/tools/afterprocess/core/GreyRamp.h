#pragma once
// Rearrange of the after-processing tool: the 52 palette entries 2 to 53 of
// an 8-bit design become a ramp of greys ordered by the lightness of their
// colours, so that the pixel values themselves run from dark (2) to light
// (51); the former background (1) becomes 52. A texture reads the values
// directly, 26 being the neutral one.
#include "platform/PixelTypes.h"

#include <array>
#include <cstdint>

class TPalette;
class TUnionBitmap;

constexpr int kGreyRampColours = 52;  // palette entries 2 to 53

struct TGreyRamp {
    // New pixel value per old one; values with no rank (0, 54 to 255) keep theirs.
    std::array<std::uint8_t, 256> map{};
    // Entries 2 to 53 sorted by lightness (blue, green, red as the palette keeps them).
    std::array<platform::RGBQUAD, kGreyRampColours> sorted{};
};

// `colours` are entries 2 to 53 before sorting.
TGreyRamp MakeGreyRamp(const std::array<platform::RGBQUAD, kGreyRampColours>& colours);

// The palette after the conversion: entry 1 black, entries 2 to 52 the greys
// (i - 2) x 49 / 10, entry 53 the lightest of the sorted colours, 52 colours used.
void ApplyGreyRampPalette(TPalette& palette, const TGreyRamp& ramp);

// Every pixel of the bitmap through the map, row by row; with `bounds` (the
// selection's bounding rectangle) the pixels outside it become index 1 (black
// once the palette is converted) and only those inside are converted.
// False when row access cannot be opened.
struct TRampBounds {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
bool ApplyGreyRampPixels(TUnionBitmap& bitmap, const TGreyRamp& ramp, const TRampBounds* bounds);
