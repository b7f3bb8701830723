#pragma once
// The gradients other drawings bring, beyond the object's own four kinds
// (two colours laid over the object's box): any number of colours at any
// places, in any direction, linear or radial, padded, reflected or
// repeated past their ends; on the fill or on the line.
#include "platform/PixelTypes.h"

#include <array>
#include <cstdint>
#include <vector>

struct TGradientLayout {
    enum : std::int32_t { kPad = 0, kReflect = 1, kRepeat = 2 };
    // Where each colour stands, 0 to 1 and rising; one place per colour.
    std::vector<double> Offsets;
    // The gradient's own space onto the object's box, whose corners are
    // (0, 0) and (1, 1) (geometry/GradientPlacement.h): m11, m12, m21, m22,
    // dx, dy. A linear gradient runs from (0, 0) to (1, 0) of its space, a
    // radial one over the unit circle about (0, 0), out from its focus.
    std::array<double, 6> Matrix{1, 0, 0, 1, 0, 0};
    double FocusX = 0, FocusY = 0;
    std::int32_t Spread = kPad;
    bool operator==(const TGradientLayout&) const = default;
};

// The gradient that paints an object's line.
struct TPenGradient {
    std::int32_t Kind = 0;  // 0 linear, 3 radial, as GradientKind
    std::vector<platform::COLORREF> Colors;
    TGradientLayout Layout;
    bool operator==(const TPenGradient&) const = default;
};
