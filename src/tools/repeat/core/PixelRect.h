#pragma once
// A rectangle of a tiled bitmap as plain pixels, one byte a pixel for 8- and
// 1-bit bitmaps (a 1-bit pixel reads 0 or 1) and three (blue, green, red) for
// 24-bit ones, rows packed one after the other. The repeat engines cut,
// rearrange and test units in this form and write them back.
#include "image/TileLayout.h"
#include "platform/PixelTypes.h"

#include <cstdint>
#include <vector>

class TUnionBitmap;

// Bytes a pixel takes in this form: 3 for 24-bit bitmaps, else 1.
int PlainPixelBytes(int bitsPerPixel);

// The rectangle (inside the bitmap) read into `out`; false when row access
// could not be opened or the rectangle does not lie inside the bitmap.
bool ReadPixelRect(TUnionBitmap& bitmap, const TTileRect& rect, std::vector<std::uint8_t>& out);
// `pixels` (as ReadPixelRect gives them) written over the rectangle; a 1-bit
// pixel is set where its byte is not 0. Pixels beside it stay as they are.
bool WritePixelRect(TUnionBitmap& bitmap, const TTileRect& rect, const std::vector<std::uint8_t>& pixels);

// Whether a pixel of that depth shows the background: palette index 0 or 1
// in an 8-bit design, exactly the colour of palette entry 1 in a 24-bit one
// (`p` points at its blue, green and red bytes).
inline bool IsBackgroundPixel(const std::uint8_t* p, int bitsPerPixel, platform::COLORREF background) {
    if (bitsPerPixel == 8)
        return p[0] <= 1;
    return p[0] == platform::GetBValue(background) && p[1] == platform::GetGValue(background) &&
           p[2] == platform::GetRValue(background);
}
