#pragma once
// An 8-bit picture brought into the palette layout of an 8-bit design: entry 0
// black, the picture's colours 0 to 249 at entries 2 to 251, entry 255 white.
// Its colours 250 to 255 have no entry of their own and take the nearest of
// entries 2 to 251, so no pixel turns into black or white by wrapping.
#include "platform/PixelTypes.h"

#include <array>
#include <cstdint>

class TPalette;
class TUnionBitmap;

// Index map of a picture's colour table: 0..249 -> 2..251, 250..255 -> nearest.
std::array<std::uint8_t, 256> PictureIndexMap(const platform::RGBQUAD* pictureColours);
// Fills the palette, remaps the picture's pixels, sets the used-colour count to
// the highest index in use and gives the picture the palette's colours. False
// when the picture's rows cannot be opened.
bool RemapPictureToPalette(TUnionBitmap& picture, TPalette& palette);
