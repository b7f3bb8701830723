#include "vector/core/objects/CurveExtent.h"

#include <algorithm>
#include <cmath>

namespace {

struct TSpan {
    double lo, hi;
    void Take(double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

double CubicAt(double t, double p0, double p1, double p2, double p3) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// The segment's turning points in one coordinate: where its derivative,
// a quadratic in t, is 0 strictly between the ends (the ends are anchors).
void TakeTurns(TSpan& span, double p0, double p1, double p2, double p3) {
    const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
    const auto take = [&](double t) {
        if (t > 0 && t < 1) span.Take(CubicAt(t, p0, p1, p2, p3));
    };
    // Nearly no square term: the derivative is a line (the usual quadratic
    // formula would lose every digit dividing by it).
    const double size = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
    if (!(size > 0)) return;
    if (std::fabs(a) <= 1e-12 * size) {
        if (b != 0) take(-c / b);
        return;
    }
    const double d = b * b - 4 * a * c;
    if (d < 0) return;
    // The root that does not cancel, and the other from their product.
    const double q = -0.5 * (b + std::copysign(std::sqrt(d), b));
    take(q / a);
    if (q != 0) take(c / q);
}

} // namespace

QRectF CurveExtent(std::span<const tagDPOINT> points) {
    if (points.empty()) return {};
    TSpan x{points[0].x, points[0].x}, y{points[0].y, points[0].y};
    std::size_t i = 0;
    for (; i + 3 < points.size(); i += 3) {
        const tagDPOINT* s = &points[i];
        x.Take(s[3].x);
        y.Take(s[3].y);
        TakeTurns(x, s[0].x, s[1].x, s[2].x, s[3].x);
        TakeTurns(y, s[0].y, s[1].y, s[2].y, s[3].y);
    }
    for (; i < points.size(); ++i) {
        x.Take(points[i].x);
        y.Take(points[i].y);
    }
    return QRectF(QPointF(x.lo, y.lo), QPointF(x.hi, y.hi));
}
