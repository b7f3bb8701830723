/*
 * Makes the placements that carry entity coordinates to the canvas, and turns arcs, bulges and
 * splines into cubic curves. A bulge is worked out as a circular arc and handed to
 * EmitEllipticArc, which places the points and sends them to the sink. SplineToBezier instead
 * returns unplaced points for its caller to map, and ClampedUniformKnots makes a knot list that
 * fits it.
 */
#include "vector/core/dxf/DxfCurves.h"

#include "vector/core/geometry/PathSink.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dxf {

namespace {

tagDPOINT Lerp(tagDPOINT p, tagDPOINT q, double t) { return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}; }

// The polar form of the spline's piece over knot span `span` at the
// parameters ts (one per degree): de Boor's steps with a parameter of its own
// at each level.
tagDPOINT Blossom(int degree, const std::vector<tagDPOINT>& control, const std::vector<double>& knots,
                  std::size_t span, const double* ts) {
    tagDPOINT d[4];
    // Only the degree + 1 control points ending at index `span` shape this piece; four slots hold
    // the largest degree, 3.
    for (int j = 0; j <= degree; ++j) d[j] = control[span - std::size_t(degree) + std::size_t(j)];
    // Within a level j runs downwards, because d[j] needs d[j - 1] as the level before left it.
    for (int r = 1; r <= degree; ++r)
        for (int j = degree; j >= r; --j) {
            const std::size_t i = span - std::size_t(degree) + std::size_t(j);
            const double lo = knots[i], hi = knots[i + std::size_t(degree) + 1 - std::size_t(r)];
            // Repeated knots can close the interval; 0 then avoids a division by zero.
            const double alpha = hi > lo ? (ts[r - 1] - lo) / (hi - lo) : 0.0;
            d[j] = Lerp(d[j - 1], d[j], alpha);
        }
    return d[degree];
}

// The cubic form of a piece of lower degree.
void RaiseToCubic(int degree, const tagDPOINT* p, tagDPOINT* out) {
    if (degree == 3) {
        std::copy(p, p + 4, out);
    } else if (degree == 2) {
        out[0] = p[0];
        // Raising the degree leaves the curve as it is: on one axis, 0, 3, 6 becomes 0, 2, 4, 6.
        out[1] = Lerp(p[0], p[1], 2.0 / 3.0);
        out[2] = Lerp(p[2], p[1], 2.0 / 3.0);
        out[3] = p[2];
    } else {
        out[0] = out[1] = p[0];
        out[2] = out[3] = p[1];
    }
}

} // namespace

TDxfAffine TDxfAffine::Then(const TDxfAffine& o) const {
    // This placement's offset goes through the outer matrix too: a move by 1 followed by a scale
    // of 2 moves by 2.
    return {o.a * a + o.b * c, o.a * b + o.b * d, o.c * a + o.d * c, o.c * b + o.d * d,
            o.a * e + o.b * f + o.e, o.c * e + o.d * f + o.f};
}

// The absolute value keeps mirrored placements positive; scales of 2 and 8 give 4.
double TDxfAffine::LengthScale() const { return std::sqrt(std::abs(a * d - b * c)); }

TDxfAffine ObjectToDrawing(const double n[3], double elevation) {
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A normal without a usable length gives the identity, and the elevation is dropped.
    if (!(length > 0) || !std::isfinite(length)) return {};
    const double nx = n[0] / length, ny = n[1] / length, nz = n[2] / length;
    // The object's x axis: the world's y (near the poles) or z crossed with the normal.
    double ax = 0, ay = 0, az = 0;
    // Near the poles the z axis crossed with the normal would almost vanish, so y is used. A
    // normal of (0, 0, -1) gives x axis (-1, 0, 0) and y axis (0, 1, 0): the entity is mirrored
    // left to right.
    if (std::abs(nx) < 1.0 / 64 && std::abs(ny) < 1.0 / 64) ax = nz, az = -nx;  // (0, 1, 0) x N
    else ax = -ny, ay = nx;                                                      // (0, 0, 1) x N
    const double a = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= a, ay /= a, az /= a;
    // Its y axis: the normal crossed with x.
    const double bx = ny * az - nz * ay, by = nz * ax - nx * az;
    return {ax, bx, ay, by, elevation * nx, elevation * ny};
}

TDxfAffine DrawingToCanvas(double minX, double maxY, double scale) {
    // With maxY 100 and scale 2, y = 100 lands on 0 and y = 0 on 200.
    return {scale, 0, 0, -scale, -minX * scale, maxY * scale};
}

TDxfAffine BlockPlacement(tagDPOINT base, tagDPOINT insertion, double scaleX, double scaleY, double degrees) {
    const double t = degrees * std::numbers::pi / 180.0;
    const double cs = std::cos(t), sn = std::sin(t);
    TDxfAffine m{scaleX * cs, -scaleY * sn, scaleX * sn, scaleY * cs, 0, 0};
    // The base is mapped while the offset is still zero; the difference then puts it exactly on
    // the insertion point.
    const tagDPOINT moved = m.Map(base);
    m.e = insertion.x - moved.x;
    m.f = insertion.y - moved.y;
    return m;
}

void EmitEllipticArc(TPathSink& sink, const TDxfAffine& place, tagDPOINT c, tagDPOINT u, tagDPOINT v, double t0,
                     double t1, bool moveFirst) {
    const auto at = [&](double t) {
        return tagDPOINT{c.x + u.x * std::cos(t) + v.x * std::sin(t), c.y + u.y * std::cos(t) + v.y * std::sin(t)};
    };
    const auto slope = [&](double t) {
        return tagDPOINT{-u.x * std::sin(t) + v.x * std::cos(t), -u.y * std::sin(t) + v.y * std::cos(t)};
    };
    const double sweep = t1 - t0;
    // The small subtraction keeps rounding from splitting a full circle into five pieces instead
    // of four. A zero sweep still gives one piece.
    const int pieces = std::clamp(int(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)), 1, 8);
    const double step = sweep / pieces;
    // The handle length per unit of slope, about 0.5523 for a quarter turn. A clockwise sweep
    // makes it negative, which turns the handles the right way.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    if (moveFirst) sink.MoveTo(place.Map(at(t0)));
    for (int i = 0; i < pieces; ++i) {
        // The last piece ends on t1 itself, so rounding in the steps cannot move the arc's end.
        const double a = t0 + step * i, b = i + 1 == pieces ? t1 : a + step;
        const tagDPOINT p = at(a), q = at(b), dp = slope(a), dq = slope(b);
        sink.CurveTo(place.Map({p.x + k * dp.x, p.y + k * dp.y}), place.Map({q.x - k * dq.x, q.y - k * dq.y}),
                     place.Map(q));
    }
}

void EmitBulge(TPathSink& sink, const TDxfAffine& place, tagDPOINT from, tagDPOINT to, double bulge) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    // A bulge near zero would divide by almost nothing below, and equal end points define no
    // circle.
    if (std::abs(bulge) < 1e-9 || (dx == 0 && dy == 0)) {
        sink.LineTo(place.Map(to));
        return;
    }
    // The centre's distance from the chord's middle, as a fraction of the chord. From (0, 0) to
    // (2, 0), bulge 1 gives 0 and a half turn about (1, 0); bulge 0.4142 gives 0.5 and a quarter
    // turn about (1, 1).
    const double h = (1 - bulge * bulge) / (4 * bulge);
    const tagDPOINT centre{(from.x + to.x) / 2 - h * dy, (from.y + to.y) / 2 + h * dx};
    const double r = std::hypot(from.x - centre.x, from.y - centre.y);
    const double start = std::atan2(from.y - centre.y, from.x - centre.x);
    EmitEllipticArc(sink, place, centre, {r, 0}, {0, r}, start, start + 4 * std::atan(bulge), false);
}

bool SplineToBezier(int degree, const std::vector<tagDPOINT>& control, const std::vector<double>& knots,
                    std::vector<tagDPOINT>& cubic) {
    cubic.clear();
    const std::size_t p = std::size_t(degree), k = control.size();
    // The degree is tested first, since a negative one has already wrapped to a huge p.
    if (degree < 1 || degree > 3 || k < p + 1 || knots.size() != k + p + 1) return false;
    if (!std::is_sorted(knots.begin(), knots.end())) return false;
    for (std::size_t span = p; span < k; ++span) {
        const double lo = knots[span], hi = knots[span + 1];
        // Repeated knots make empty spans, which draw nothing.
        if (!(hi > lo)) continue;
        tagDPOINT piece[4], raised[4];
        for (std::size_t j = 0; j <= p; ++j) {
            double ts[3];
            // Point j takes the span's end j times and its start for the rest: in degree 3, point
            // 1 uses lo, lo, hi.
            for (std::size_t r = 0; r < p; ++r) ts[r] = r < p - j ? lo : hi;
            piece[j] = Blossom(degree, control, knots, span, ts);
        }
        RaiseToCubic(degree, piece, raised);
        // Only the first piece adds its start; each later one goes on from the last point, so two
        // pieces give 7 points.
        if (cubic.empty()) cubic.push_back(raised[0]);
        cubic.insert(cubic.end(), raised + 1, raised + 4);
    }
    return !cubic.empty();
}

std::vector<double> ClampedUniformKnots(int degree, std::size_t count) {
    std::vector<double> knots(std::size_t(degree) + 1, 0.0);
    // Degree 3 over 5 points gives 0 0 0 0 0.5 1 1 1 1, the 9 knots SplineToBezier asks for. With
    // too few points there are no inner knots, and that function refuses the spline.
    const std::size_t inner = count > std::size_t(degree) ? count - std::size_t(degree) : 1;
    for (std::size_t i = 1; i < inner; ++i) knots.push_back(double(i) / double(inner));
    knots.insert(knots.end(), std::size_t(degree) + 1, 1.0);
    return knots;
}

} // namespace dxf
