#pragma once
// Clears everything inside the selection to the background colour: palette
// index 1 on 8-bit designs, the colour of palette entry 1 on full-colour ones.
// With a layer mask the cleared pixels become transparent as well.
#include "platform/PixelTypes.h"

#include <QRect>
#include <cstdint>
#include <vector>

class TUnionBitmap;

// `inside` holds one byte per pixel of `rect` (rows top-down), nonzero inside.
// Pixels of `rect` outside the bitmap are left alone. False when the rows
// cannot be reached or the mask does not fit the rectangle (nothing changed).
bool ClearInside(TUnionBitmap& bitmap, const QRect& rect, const std::vector<std::uint8_t>& inside,
                 const platform::RGBQUAD& background, TUnionBitmap* layerMask);
