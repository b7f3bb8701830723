#pragma once
// How far a chain of cubic Bezier segments reaches: the box of the curve
// itself, which a handle pulled far out leaves well inside its own reach.
#include "vector/core/objects/DPoint.h"

#include <QRectF>
#include <span>

// The box of the curve through `points`, segment i running from point 3i
// through 3i + 1 and 3i + 2 to 3i + 3; points past the last whole segment
// count as anchors. An empty box for no points.
QRectF CurveExtent(std::span<const tagDPOINT> points);
