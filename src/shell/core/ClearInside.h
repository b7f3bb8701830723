#pragma once
// Clears everything inside the selection to the background colour: palette
// index 1 on 8-bit designs, the colour of palette entry 1 on full-colour ones.
// With a layer mask the cleared pixels become transparent as well.
#include "platform/PixelTypes.h"

#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

class TUnionBitmap;

// `inside` holds one byte per pixel of `rect` (rows top-down), nonzero inside.
// Pixels of `rect` outside the bitmap are left alone. False when the rows
// cannot be reached or the mask does not fit the rectangle (nothing changed).
bool ClearInside(TUnionBitmap& bitmap, const QRect& rect, const std::vector<std::uint8_t>& inside,
                 const platform::RGBQUAD& background, TUnionBitmap* layerMask);

// The mirror image of a selection under the design's reflection: its
// rectangle (from the mirrored corners) and its mask, flipped left to right
// for mode 2 side 1, top to bottom for mode 1 side 0, else as it is.
struct TMirrorTwin {
    QRect rect;
    std::vector<std::uint8_t> inside;
};
using TMirrorPoint = std::function<QPoint(QPoint)>;
// False when a corner has no mirror image (the mapping gives (-1, -1)).
bool MirrorTwin(const QRect& bounds, const std::vector<std::uint8_t>& inside, int mode, int side,
                const TMirrorPoint& mirror, TMirrorTwin& twin);
