#pragma once
// The boxes that follow the mouse while objects float over a design (a
// paste, a move, a detail being spread) and the rectangles of the design
// that must be drawn again when they move: widget-free, image pixels, left
// and top inclusive, right and bottom exclusive.
#include "vector/core/objects/VecData.h"

#include <QPoint>
#include <QSize>

#include <cstdint>

namespace vecfeedback {

// `at` moved so that a w x h box centred on it lies in the image: the left
// and top limits first, then the right and bottom ones (a box larger than
// the image keeps its right and bottom inside).
QPoint ClampedCentre(QPoint at, std::int32_t w, std::int32_t h, QSize image);

// The w x h box whose centre is `centre` (w / 2 and h / 2 truncated); its
// full width and height, odd ones included.
TVecRect BoxAbout(QPoint centre, std::int32_t w, std::int32_t h);

// The smallest rectangle holding `a` and `b`, widened by dx across and dy
// down on each side.
TVecRect Covering(const TVecRect& a, const TVecRect& b, std::int32_t dx, std::int32_t dy);

// A box larger than half the image in either direction: each move changes
// so much of the view that the whole of it is drawn again.
bool FillsHalfTheImage(std::int32_t w, std::int32_t h, QSize image);

// No coordinate below 0.
TVecRect NotBeforeOrigin(TVecRect r);

} // namespace vecfeedback
