#pragma once
// A scanned picture put into a design: the design is cleared to its
// background and the scan laid at its top left, cut to the design. A
// 256-colour design takes the scan reduced to 250 colours of its own, at
// palette entries 2 to 251, so the reserved entries 0 and 1 stay as they are.
#include <QRect>
#include <cstdint>

class TPalette;
class TUnionBitmap;

// `bgr` holds width x height pixels, blue-green-red, rows top-down without
// padding. The palette is the design's (entry 1 is its background). The
// result is the rectangle the scan covers, empty when nothing was placed
// (the design is unchanged then).
QRect PlaceScan(TUnionBitmap& design, TPalette& palette, const std::uint8_t* bgr, int width, int height);
