#pragma once
// Laying the stripe pattern over a whole layer: every pixel takes the pattern
// pixel its position falls on, the pattern turned by the angle and repeated
// along its own axes. Written row by row through the layer's row access.
#include "textile/core/StripePattern.h"

#include <array>
#include <cstdint>

class TUnionBitmap;

struct TStripeApplying {
    int AngleDegrees = 0;
    // 8-bit: pixels whose present colour is protected keep their colour and mask value.
    const std::array<bool, 256>* Protected = nullptr;
    TUnionBitmap* Mask = nullptr;  // the layer mask: cleared where a pixel is written
};

// The pattern position (sx, sy) that layer pixel (x, y) takes at `radians` (2 pi - angle).
void StripeSourcePosition(int x, int y, double cosPhi, double sinPhi, int pw, int ph, int& sx, int& sy);

// False when the layer's rows cannot be read or written; the layer's depth must match the pattern's.
bool ApplyStripesWhole(TUnionBitmap& layer, const TStripePattern& pattern, const TStripeApplying& how);
