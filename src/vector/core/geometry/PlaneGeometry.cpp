/*
 * Splits vectors into parts along and across a direction and builds on that the distance from a
 * point to a drawn segment. PointToSegmentDistance drops a perpendicular through ProjectVector and
 * falls back to the nearer end when the foot lies off the segment's box. The width matters only in
 * that fallback; beside the segment the distance comes back however large it is.
 */
#include "vector/core/geometry/PlaneGeometry.h"

#include <algorithm>
#include <cmath>

double DotProduct(const tagDPOINT& a, const tagDPOINT& b) {
    return a.x * b.x + a.y * b.y;
}

tagDPOINT SubtractVector(const tagDPOINT& a, const tagDPOINT& b) {
    return tagDPOINT(a.x - b.x, a.y - b.y);
}

double VectorLengthSquared(const tagDPOINT& a) {
    return a.x * a.x + a.y * a.y;
}

double GetVectorLength(const tagDPOINT& a) {
    return std::sqrt(VectorLengthSquared(a));
}

// For v = (3, 4) and direction (10, 0), t = 30 / 100 = 0.3, which gives (3, 0) along and (0, 4)
// across, with lengths 3 and 4.
TVectorProjection ProjectVector(const tagDPOINT& v, const tagDPOINT& direction) {
    const double norm = DotProduct(direction, direction);
    const double t = norm != 0.0 ? DotProduct(v, direction) / norm : 0.0;
    TVectorProjection out;
    out.AlongX = direction.x * t;
    out.AlongY = direction.y * t;
    out.AcrossX = v.x - out.AlongX;
    out.AcrossY = v.y - out.AlongY;
    out.AlongLength = GetVectorLength(tagDPOINT(out.AlongX, out.AlongY));
    out.AcrossLength = GetVectorLength(tagDPOINT(out.AcrossX, out.AcrossY));
    return out;
}

double PointToSegmentDistance(int x1, int y1, int x2, int y2, int px, int py, float width) {
    // Differences in doubles: ints far apart would overflow.
    const tagDPOINT start(x1, y1), end(x2, y2), point(px, py);
    const tagDPOINT d = SubtractVector(end, start);
    const tagDPOINT w = SubtractVector(point, start);
    if (d.x == 0.0 && d.y == 0.0)
        return GetVectorLength(w);
    const TVectorProjection p = ProjectVector(w, d);
    // The foot is truncated toward zero as the pixels of the outline are.
    const double footX = std::trunc(px - p.AcrossX);
    const double footY = std::trunc(py - p.AcrossY);
    const bool onBox = footX >= std::min(x1, x2) && footX <= std::max(x1, x2) &&
                       footY >= std::min(y1, y2) && footY <= std::max(y1, y2);
    if (onBox)
        return p.AcrossLength;
    const double toFirst = VectorLengthSquared(w);
    const double toSecond = VectorLengthSquared(SubtractVector(point, end));
    const double r = std::sqrt(toSecond <= toFirst ? toSecond : toFirst);
    // A width of 3 reaches 1.75: for the segment (0, 0)-(10, 0), the point (11, 0) gives 1 and
    // (12, 0) gives kSegmentNotHit.
    const float reach = width * 0.5f + 0.25f;
    return r > reach ? kSegmentNotHit : r;
}
