/*
 * Finds an ellipse's pixels row by row: HalfChord gives the half width on a row's centre line, and
 * CentreSpan rounds such an interval to whole columns.
 */
#include "platform/EllipseScan.h"

#include <algorithm>
#include <cmath>

namespace platform {

TEllipseRows::TEllipseRows(double left, double top, double right, double bottom)
    : cx_((left + right) / 2), cy_((top + bottom) / 2), a_((right - left) / 2), b_((bottom - top) / 2) {}

double TEllipseRows::HalfChord(int y) const {
    const double dy = double(y) + 0.5 - cy_;
    if (a_ <= 0 || b_ <= 0 || std::fabs(dy) > b_)
        return -1.0;
    return a_ * std::sqrt(1.0 - (dy * dy) / (b_ * b_));
}

bool TEllipseRows::CentreSpan(double from, double to, bool closed, int clipLeft, int clipRight, TScanSpan& out) {
    // Column x has its centre at x + 0.5: from 2.5 to 4.5 gives columns 2 and 3 half-open, 2 to 4
    // closed.
    const double first = std::ceil(from - 0.5);
    const double end = closed ? std::floor(to - 0.5) + 1 : std::ceil(to - 0.5);
    out.left = std::int32_t(std::clamp(first, double(clipLeft), double(clipRight)));
    out.right = std::int32_t(std::clamp(end, double(clipLeft), double(clipRight)));
    return out.right > out.left;
}

} // namespace platform
