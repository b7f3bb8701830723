/*
 * Turns end values and lengths into cubic coefficients, and holds the vector arithmetic. Prepare
 * chooses the tangents from the slopes of neighbouring segments and then solves each segment, so
 * it must run before a curve is evaluated.
 */
#include "mapping3d/n3d/core/Hermite.h"

#include <cmath>

// The coefficients give P0 at s = 0 and P1 at s = 1, with slopes T0 and T1 there.
void HermiteSegment::Solve() {
    A = 2 * P0 - 2 * P1 + T0 + T1;
    B = -3 * P0 + 3 * P1 - 2 * T0 - T1;
    C = T0;
    D = P0;
}

void HermiteCurves::Prepare() {
    if (!Segments || Count <= 0) return;
    // Rise per grid step; Length must not be 0.
    auto slope = [this](std::int32_t m) { return (Segments[m].P1 - Segments[m].P0) / double(Segments[m].Length); };
    if (Count < 2) {
        // One segment is a straight line.
        Segments[0].T0 = Segments[0].T1 = Segments[0].P1 - Segments[0].P0;
    } else {
        for (std::int32_t m = 0; m < Count; ++m) {
            HermiteSegment& seg = Segments[m];
            // Evaluate runs s from 0 to 1 over the segment, so slopes are multiplied by its
            // length. Two segments of length 1 with slopes 2 and 4 get tangents 1.5 at the start,
            // 3 at the knot and 4.5 at the end.
            const double L = seg.Length;
            const double s = slope(m);
            // Inner knots take the mean slope; the ends are pushed a quarter
            // of the way away from their neighbour's slope.
            if (m == 0)
                seg.T0 = (5 * s * 0.25 - slope(1) * 0.25) * L;
            else
                seg.T0 = (slope(m - 1) + s) * 0.5 * L;
            if (m == Count - 1)
                seg.T1 = (1.25 * s - 0.25 * slope(m - 1)) * L;
            else
                seg.T1 = (s + slope(m + 1)) * 0.5 * L;
        }
    }
    for (std::int32_t m = 0; m < Count; ++m) Segments[m].Solve();
}

double Vector::Length() const {
    double sum = 0;
    for (std::int32_t k = 0; k < Dimension; ++k) sum += c_[k] * c_[k];
    return std::sqrt(sum);
}

double Vector::Dot(const Vector& other) const {
    if (Dimension == 0 || Dimension != other.Dimension) return 0.0;
    double sum = 0;
    for (std::int32_t k = 0; k < Dimension; ++k) sum += c_[k] * other.c_[k];
    return sum;
}

// Computed into locals first, so the result may overwrite `a` or `b`.
void Vector::Cross(const Vector& a, const Vector& b) {
    if (Dimension != 3 || a.Dimension != 3 || b.Dimension != 3) return;
    const double x = a.c_[1] * b.c_[2] - a.c_[2] * b.c_[1];
    const double y = a.c_[2] * b.c_[0] - a.c_[0] * b.c_[2];
    const double z = a.c_[0] * b.c_[1] - a.c_[1] * b.c_[0];
    c_[0] = x;
    c_[1] = y;
    c_[2] = z;
}

void Vector::Scale(double factor) {
    for (std::int32_t k = 0; k < Dimension; ++k) c_[k] *= factor;
}

void Vector::Normalize() {
    const double length = Length();
    // A zero vector stays zero instead of being divided by its length.
    if (length > 0) Scale(1.0 / length);
}
