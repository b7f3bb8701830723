#pragma once
// The drawing attributes the vector tool window gives new objects, handed to
// the engine before each drawing command: the line joining mode, width, dash,
// arrow caps, fill and smoothing of the draw panel, and the pen manager's
// colour and pen shape.
#include "platform/PixelTypes.h"
#include "vector/core/objects/ArrowCap.h"

#include <array>
#include <cstdint>

struct TVecPenSettings {
    // 1 continuous line, 2 separate lines, 3 continuous tangent.
    std::int32_t LineType = 1;
    double PenWidth = 2.0;
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 user dash.
    std::int32_t PenStyle = 0;
    // The user dash of style 5: its lengths in pixels and how many there are.
    std::array<double, 6> UserDash{};
    std::int32_t UserDashCount = 0;
    std::int32_t StartArrowType = 0, EndArrowType = 0;
    TArrowCap Cap;
    bool FillChecked = false;
    bool FillEnabled = true;
    bool Antialias = true;
    platform::COLORREF PenColor = 0;
    bool RoundPen = true;
};
