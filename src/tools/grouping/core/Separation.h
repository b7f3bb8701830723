#pragma once
// Colour separation of a 256-colour layer into one plate: the chosen colours
// stay and widen by `overlap` pixels (every chosen pixel stamps its index on
// the square of Chebyshev distance `overlap` around it, later pixels in
// row-major order winning), every other pixel of the area becomes index 1.
// Pixels of the selection's box outside the selection keep their colour.
#include "image/layers/core/ClearEngine.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

class TUnionBitmap;

// False (nothing written) when the rows or buffers cannot be had.
bool SeparateColours(TUnionBitmap& layer, const TSelectionMask* selection, const std::array<bool, 256>& chosen,
                     int overlap);

// The printable plate of the area: a byte a pixel of the box, 0 for a pixel
// inside the selection whose index is not 1, 255 for everything else. False
// when memory or rows cannot be had.
bool MakeSeparationPlate(TUnionBitmap& layer, const TSelectionMask* selection, QRect& box,
                         std::vector<std::uint8_t>& plate);
