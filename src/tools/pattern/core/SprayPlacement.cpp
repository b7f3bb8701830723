/*
 * Turns drawn shapes into stamps, each a point and a turn, for the motif spray. The Append
 * functions and HVLineEnd shape a path, CountSpacing and PathLength supply its spacing, and
 * PathStamps walks it, asking StampAngle for each turn. CircleStamps and ObliqueStamps skip the
 * path and compute their stamps from the shape itself. Curves take two steps: BuildCurve samples
 * the bend and lists placements, then CurveStamps picks from that list. No state is kept here; the
 * only value that runs on between calls is the caller's `carried`.
 */
#include "tools/pattern/core/SprayPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Folds by a single turn, so the input must lie within one turn of the range. CircleStamps passes
// 9000 to 44900, and 44900 becomes 8900.
int Normalised(int angle) {
    if (angle < 0)
        angle += 36000;
    if (angle > 35999)
        angle -= 36000;
    return angle;
}
} // namespace

double PointDistance(QPoint a, QPoint b) {
    const double dx = double(a.x()) - b.x(), dy = double(a.y()) - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

// Working from the slope, it gives a line and its reverse the same angle: (0,0) to (10,10) is 4500
// either way. Two equal points fall through to -9000.
int LineAngle(int x1, int y1, int x2, int y2) {
    const double dx = double(x1) - x2, dy = double(y1) - y2;
    if (dx != 0)
        return int(std::atan(dy / dx) * 18000 / M_PI);
    return dy > 0 ? 9000 : -9000;
}

// A tie bends to vertical: from (0,0), a pointer at (5,5) gives (0,5), while (10,4) gives (10,0).
QPoint HVLineEnd(int left, int top, int x, int y) {
    const int dx = left - x, dy = top - y;
    return std::abs(dx) > std::abs(dy) ? QPoint(x, top) : QPoint(left, y);
}

// The first side runs across when dragged down and vertically when dragged up. As a result the
// path goes clockwise on screen for a drag to the right and anticlockwise for one to the left,
// which is what StampAngle's `leftwards` relies on.
void AppendRectanglePath(std::vector<QPoint>& path, int x1, int y1, int x2, int y2) {
    if (y2 >= y1)
        path.insert(path.end(), {QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2), QPoint(x1, y1)});
    else
        path.insert(path.end(), {QPoint(x1, y2), QPoint(x2, y2), QPoint(x2, y1), QPoint(x1, y1)});
}

void AppendEllipsePath(std::vector<QPoint>& path, int x1, int y1, int x2, int y2) {
    double a = double(x2) - x1;
    // A rectangle of no width would divide by zero in h; a width of 1 stands in for it.
    if (a == 0)
        a = 1;
    a /= 2;
    const double b = (double(y2) - y1) / 2, cx = x1 + a, cy = y1 + b;
    // Half the height at offset t from the centre. Rounding near the ends can push the difference
    // just below zero, hence the floor before the root.
    const auto h = [&](double t) { return std::sqrt(std::max(0.0, b * b - b * b * t * t / (a * a))); };
    const auto add = [&](double t, double v) { path.emplace_back(int(cx + t), int(v)); };
    // Sweep from -a towards a (upper half), then back (lower half); the step's sign follows a.
    const double step = a > 0 ? 2 : -2;
    const auto within = [&](double t, double end, double dir) { return dir > 0 ? t <= end : t >= end; };
    for (double t = -a; within(t, a, step); t += step)
        add(t, cy - h(t));
    for (double t = a; within(t, -a, -step); t -= step) {
        add(t, cy + h(t));
        // With an even width the sweep lands exactly on -a; halves and steps of 2 are exact in a
        // double, so the equality holds. The path then closes on the left or right end where it
        // began.
        if (t == -a)
            path.emplace_back(x1, int(y1 + b));
    }
}

int CountSpacing(int length, int count) { return length / std::max(count, 1); }

int PathLength(const std::vector<QPoint>& path) {
    int total = 0;
    for (std::size_t k = 1; k < path.size(); ++k)
        total += int(PointDistance(path[k - 1], path[k]));
    return total;
}

// The half axes are whole dots. A circle of radius 10 gives pi * (60 - 40), so 62.
int EllipsePerimeter(const TShapeRect& r) {
    const int a = std::abs(r.left - r.right) / 2, b = std::abs(r.top - r.bottom) / 2;
    return int(M_PI * (3.0 * (a + b) - std::sqrt(double((3 * b + a) * (3 * a + b)))));
}

int StampAngle(int shape, const TShapeRect& r, int x1, int y1, int x2, int y2) {
    // An ellipse's turn comes from where the stamp lies, not from where it heads, so a segment of
    // no length still has one.
    if (x1 == x2 && y1 == y2 && shape != ssEllipse)
        return 0;
    double a = 0;
    if (shape == ssEllipse) {
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        const double ra = (r.left - r.right) / 2, rb = (r.top - r.bottom) / 2;
        if (y1 == cy)
            a = x1 - cx > 0 ? M_PI / 2 : -M_PI / 2;
        else
            a = std::atan2(rb * rb * (x1 - cx), -ra * ra * (y1 - cy));
    } else {
        a = std::atan2(double(y2) - y1, double(x2) - x1);
    }
    // A step that cuts a corner heads diagonally; it takes the direction of the side it is
    // leaving. Going clockwise, right then down heads at about 45 degrees and snaps to 0. The
    // strict bounds let exact side directions through and keep a snapped value from being caught
    // by a later test.
    if (shape == ssRectangle) {
        const bool leftwards = r.left - r.right > 0;
        if (a > -M_PI && a < -M_PI / 2)
            a = leftwards ? -M_PI / 2 : M_PI;
        if (a > -M_PI / 2 && a < 0)
            a = leftwards ? 0 : -M_PI / 2;
        if (a > 0 && a < M_PI / 2)
            a = leftwards ? M_PI / 2 : 0;
        if (a > M_PI / 2 && a < M_PI)
            a = leftwards ? M_PI : M_PI / 2;
    }
    int angle = int(a * 18000 / M_PI);
    return angle < 0 ? angle + 36000 : angle;
}

// The radius is the distance from the centre to the rim point. Each stamp is turned 90 degrees
// ahead of its place on the circle, along the tangent: the one at the right end gets 9000.
std::vector<TSprayStamp> CircleStamps(const TShapeRect& r, const TSpraySpacing& s) {
    std::vector<TSprayStamp> out;
    const double cx = r.left, cy = r.top;
    const double R = std::sqrt(double(r.left - r.right) * (r.left - r.right) + double(r.top - r.bottom) * (r.top - r.bottom));
    const auto stamp = [&](int theta) {
        const double t = theta * M_PI / 180;
        out.push_back({Normalised((theta + 90) * 100), int(R * std::cos(t) + cx), int(R * std::sin(t) + cy)});
    };
    if (s.CountMode) {
        const int n = std::max(s.Count, 1);
        for (int k = 0; k < n; ++k)
            stamp(int(std::int64_t(k) * 360 / n));
    } else {
        // A step below a degree would never come round.
        const int step = std::max(s.Deg, 1);
        // A step that does not divide 360 leaves a shorter last gap: 100 gives 0, 100, 200 and
        // 300.
        for (int theta = 0; theta < 360; theta += step)
            stamp(theta);
    }
    return out;
}

std::vector<TSprayStamp> ObliqueStamps(QPoint p0, QPoint p1, const TSpraySpacing& s) {
    std::vector<TSprayStamp> out;
    const int angle = LineAngle(p0.x(), p0.y(), p1.x(), p1.y());
    if (s.CountMode) {
        const int n = std::max(s.Count, 1);
        // The end point gets no stamp: three stamps on a line from x 0 to 90 stand at 0, 30 and
        // 60.
        for (int k = 0; k < n; ++k)
            out.push_back({angle, int(p0.x() + std::int64_t(p1.x() - p0.x()) * k / n),
                           int(p0.y() + std::int64_t(p1.y() - p0.y()) * k / n)});
        return out;
    }
    const double len = PointDistance(p0, p1);
    if (len == 0)
        return out;
    const int dot = std::max(s.Dot, 1);
    // The step is cut to whole dots once and then multiplied, so the gaps stay equal while the row
    // may end short. From (0,0) to (100,100) at 20 dots the step is 14 each way, and the seventh
    // stamp stands at (84,84).
    const int sx = int((p1.x() - p0.x()) * double(dot) / len), sy = int((p1.y() - p0.y()) * double(dot) / len);
    const int n = int(len / dot);
    for (int k = 0; k < n; ++k)
        out.push_back({angle, p0.x() + k * sx, p0.y() + k * sy});
    return out;
}

// Each stamp is written one step late: q is the stamp waiting, and only when the next position N
// is known can its turn be worked out. With a spacing of 10, the path (0,0), (14,0), (14,20) gives
// stamps at (0,0), (10,0), (14,6) and (14,16).
std::vector<TSprayStamp> PathStamps(const std::vector<QPoint>& path, int spacing, bool countMode, int count, int shape,
                                    const TShapeRect& r) {
    std::vector<TSprayStamp> out;
    if (path.empty())
        return out;
    // Spacing mode keeps at least a dot between stamps; count mode stops at the count.
    const int S = countMode ? std::max(spacing, 0) : std::max(spacing, 1);
    const auto put = [&](QPoint from, QPoint to) {
        out.push_back({StampAngle(shape, r, from.x(), from.y(), to.x(), to.y()), from.x(), from.y()});
    };
    double carried = 0;
    QPoint c = path.front(), q = path.front();
    int made = 0;
    for (std::size_t k = 1; k < path.size(); ++k) {
        const QPoint Q = path[k];
        const double d = PointDistance(c, Q);
        carried += d;
        bool first = true;
        while (carried >= S) {
            const double a = Q == c ? 0 : std::atan2(double(Q.y() - c.y()), double(Q.x() - c.x()));
            // The first step on a segment only makes up what is missing since the last stamp. With
            // 4 dots left over from the segment before and a spacing of 10, it is 6; later steps
            // are whole.
            const int step = first ? int(S - (carried - d)) : S;
            const QPoint N(int(std::cos(a) * step + c.x()), int(std::sin(a) * step + c.y()));
            // With a spacing of 0 the walk stays in place, and this test is what ends the loop.
            if (countMode && made >= count)
                return out;
            put(q, N);
            ++made;
            carried = first ? d - step : carried - S;
            first = false;
            c = N, q = N;
        }
        c = Q;
    }
    // The stamp still waiting is turned towards the path's end. A path of one point gets its only
    // stamp here.
    if (!countMode)
        put(q, path.back());
    return out;
}

std::vector<TSprayStamp> CurveStamps(const std::vector<TPlacePoint>& places, bool countMode, int count) {
    std::vector<TSprayStamp> out;
    const std::size_t n = places.size();
    if (n == 0)
        return out;
    const auto stamp = [&](const TPlacePoint& p) { out.push_back({int(p.Angle), p.Point.x(), p.Point.y()}); };
    if (!countMode) {
        for (const TPlacePoint& p : places)
            stamp(p);
        return out;
    }
    const int k1 = std::max(count, 1);
    // Spreads the picks evenly by index: 3 out of 10 places takes 0, 3 and 6. The index stays
    // below n because k stays below k1, and a count above n repeats places.
    for (int k = 0; k < k1; ++k)
        stamp(places[n * std::size_t(k) / std::size_t(k1)]);
    return out;
}

namespace {

double NormalisedAngle(double radians) {
    double a = radians * 180 * (1 / M_PI) * 100;
    if (a < 0)
        a += 36000;
    if (a > 35999)
        a -= 36000;
    return a;
}

// Placements along the straight line C -> B, `dot` apart from C, short of B.
void PlaceStraight(QPoint C, QPoint B, int dot, double& carried, std::vector<TPlacePoint>& places) {
    const double L = PointDistance(C, B);
    // Overwrites any length left from an earlier call, so a straight line always begins its
    // spacing at C.
    carried = L;
    const int dx = B.x() - C.x(), dy = B.y() - C.y();
    double theta;
    // The arctangent cannot tell a line from its reverse, so half a turn is added when B lies to
    // the left.
    if (dx != 0)
        theta = std::atan(double(dy) / dx) + (B.x() <= C.x() ? M_PI : 0);
    else
        theta = dy > 0 ? M_PI / 2 : -M_PI / 2;
    const double a = NormalisedAngle(theta);
    if (L == 0 || dot < 1)
        return;
    bool first = true;
    // Here `carried` is the distance still to go to B. With a length of 100 and dots of 30 it runs
    // 70, 40, 10, placing at 30, 60 and 90 from C. The strict test keeps a placement off B itself.
    while (dot < carried) {
        carried = first ? L - int(dot - (carried - L)) : carried - dot;
        first = false;
        places.push_back({QPoint(int((C.x() * carried + (L - carried) * B.x()) / L), int((C.y() * carried + (L - carried) * B.y()) / L)), a});
    }
}

} // namespace

bool BuildCurve(QPoint A, QPoint B, QPoint C, int dot, double& carried, std::vector<QPoint>& points,
                std::vector<TPlacePoint>& places) {
    const double d0 = PointDistance(C, A), d1 = PointDistance(B, A), d2 = PointDistance(B, C);
    if (d0 + d1 == 0)
        return false;
    // One distance equal to the sum of the others means the points lie on a line. The comparison
    // is exact, so points only nearly in line go on to the parabolas.
    if (d1 + d2 == d0 || d0 + d2 == d1 || d0 + d1 == d2) {
        points.push_back(C);
        points.push_back(B);
        PlaceStraight(C, B, dot, carried, places);
        return true;
    }
    // The frame of the bend: its v axis points from the bend to the chord.
    const double r = d0 / (d0 + d1);
    const QPoint M(int(C.x() * (1 - r) + B.x() * r), int(C.y() * (1 - r) + B.y() * r));
    const double phi = M.x() == A.x() ? 0 : M_PI / 2 - std::atan(double(M.y() - A.y()) / (M.x() - A.x()));
    const double cs = std::cos(phi), sn = std::sin(phi);
    const auto toFrame = [&](QPoint P, int& u, int& v) {
        u = int((P.x() - A.x()) * cs - (P.y() - A.y()) * sn + 0.5);
        v = int((P.x() - A.x()) * sn + (P.y() - A.y()) * cs + 0.5);
    };
    const auto back = [&](double u, double v) { return QPoint(int(A.x() + u * cs + v * sn), int(A.y() - u * sn + v * cs)); };
    int uC, vC, uB, vB;
    toFrame(C, uC, vC);
    toFrame(B, uB, vB);
    // Each half is v = k * u * u, with k chosen to pass through its end: u -10 and v 20 give 0.2.
    // An end on the v axis would divide by zero and is handled apart.
    const double kC = uC == 0 ? -vC : double(vC) / (double(uC) * uC);
    const double kB = uB == 0 ? -vB : double(vB) / (double(uB) * uB);
    // The axis is set by slope alone and may point away from the chord, which makes both factors
    // negative; only differing signs mean the halves bend opposite ways.
    if (kC * kB < 0) {
        points.push_back(C);
        points.push_back(B);
        PlaceStraight(C, B, dot, carried, places);
        return true;
    }
    // Places along one short segment, with `carried` running on from the segment before. With 4
    // dots left over, a segment of 8 and dots of 10, the placement falls 6 along and 2 remain.
    const auto placeAlong = [&](int u0, int v0, int u, int v, double k) {
        const double d = std::sqrt(double(u - u0) * (u - u0) + double(v - v0) * (v - v0));
        carried += d;
        if (d == 0 || dot < 1)
            return;
        bool first = true;
        while (dot < carried) {
            carried = first ? d - int(dot - (carried - d)) : carried - dot;
            first = false;
            const double fu = (u0 * carried + (d - carried) * u) / d, fv = (v0 * carried + (d - carried) * v) / d;
            // 2 * k * u0 is the parabola's slope at the segment's start; half a turn is added when
            // moving towards smaller u, and taking off phi turns the direction back to the image.
            double theta = std::atan(2 * k * u0) + (u <= u0 ? M_PI : 0) - phi;
            places.push_back({back(int(fu), int(fv)), NormalisedAngle(theta)});
        }
    };
    points.push_back(C);
    // Runs from C down to u = 0, the bend; the next loop climbs from there towards B, whose given
    // coordinates are added as the last point.
    for (int i = 1; i <= 20; ++i) {
        const int u = int(uC * (20 - i) * 0.05), v = int(double(u) * u * kC);
        const int u0 = int(uC * (21 - i) * 0.05), v0 = int(double(u0) * u0 * kC);
        points.push_back(back(u, v));
        placeAlong(u0, v0, u, v, kC);
    }
    for (int i = 1; i <= 19; ++i) {
        const int u = int(uB * i * 0.05), v = int(double(u) * u * kB);
        const int u0 = int(uB * (i - 1) * 0.05), v0 = int(double(u0) * u0 * kB);
        points.push_back(back(u, v));
        placeAlong(u0, v0, u, v, kB);
    }
    points.push_back(B);
    return true;
}
