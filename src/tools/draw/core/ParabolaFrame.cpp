/*
 * Finds the turned frame of a parabola with its vertex at p3, aiming the axis at a point on the
 * chord p1 p2 weighted by the distances to p3.
 */
#include "tools/draw/core/ParabolaFrame.h"

#include <algorithm>
#include <cmath>

namespace {
double Dist(TDrawPoint a, TDrawPoint b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }
} // namespace

bool Collinear(TDrawPoint p1, TDrawPoint p2, TDrawPoint p3) {
    // Cross products in 64-bit integers avoid dividing by a zero run.
    return (long long)(p3.y - p1.y) * (p2.x - p1.x) == (long long)(p3.x - p1.x) * (p2.y - p1.y);
}

TParabolaFrame MakeParabolaFrame(TDrawPoint p1, TDrawPoint p2, TDrawPoint p3) {
    double d1 = Dist(p1, p3), d2 = Dist(p2, p3);
    const double d3 = Dist(p1, p2);
    const double big = std::max(d1, d2), small = std::min(d1, d2);
    // Lopsided arms get softer weights: distances 100 and 25 become 10 and 5.
    if (small * 1.8 < big && d3 < big)
        d1 = std::sqrt(d1), d2 = std::sqrt(d2);
    const double bx = (p2.x * d1 + p1.x * d2) / (d1 + d2), by = (p2.y * d1 + p1.y * d2) / (d1 + d2);
    // An axis foot straight above or below the vertex: the axis is vertical.
    const double theta = bx == p3.x ? 0.0 : kDrawPi / 2 - std::atan((by - p3.y) / (bx - p3.x));
    return {std::cos(theta), std::sin(theta), p3};
}
