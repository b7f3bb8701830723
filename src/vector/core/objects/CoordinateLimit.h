#pragma once
// The one bound on where a vector object may lie. It stands far outside any
// canvas the program makes (30,000 pixels a side) and keeps every sum,
// difference and pixel count of two coordinates exact in 32 and 64 bits and in
// the painter's fixed-point arithmetic. Readers of outside data refuse an
// object beyond it; nothing the program draws comes near it.
#include "vector/core/objects/DPoint.h"

#include <cstdint>
#include <span>

class TVecData;

constexpr std::int32_t kMaxObjectCoordinate = 1 << 24;

// A finite number no further than the bound from the origin.
bool WithinCoordinateLimit(double v);

bool PointsWithinCoordinateLimit(std::span<const tagDPOINT> points);

// A coordinate made from stored measures (a text's advances and gaps) held to
// the bound, truncated toward zero; 0 for one that is not a number.
std::int32_t ClampToCoordinateLimit(double v);

// Every point, the bounds (unless never worked out), the turned frame, a text box's corner and turning centre, and the
// same of the motif's children.
bool ObjectWithinCoordinateLimit(const TVecData& object);
