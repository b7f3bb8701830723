/*
 * Measures how far a point lies from a segment drawn with some width. PointToSegmentDistance
 * splits the vector from the segment's start to the point into a part along the segment and a part
 * across it. It answers with the across part beside the segment, or with the nearer end's distance
 * beyond it.
 */
#include "vector/core/PlaneGeometry.h"

#include <algorithm>
#include <cmath>

double DotProduct(const QPointF& a, const QPointF& b) {
    return a.x() * b.x() + a.y() * b.y();
}

QPointF SubtractVector(const QPointF& a, const QPointF& b) {
    return QPointF(a.x() - b.x(), a.y() - b.y());
}

double VectorLengthSquared(const QPointF& a) {
    return a.x() * a.x() + a.y() * a.y();
}

double GetVectorLength(const QPointF& a) {
    return std::sqrt(VectorLengthSquared(a));
}

TVectorProjection ProjectVector(const QPointF& v, const QPointF& direction) {
    const double norm = DotProduct(direction, direction);
    // A zero direction leaves all of v across. For v (3,4) and direction (10,0), t is 0.3, along
    // is (3,0) and across (0,4).
    const double t = norm != 0.0 ? DotProduct(v, direction) / norm : 0.0;
    TVectorProjection out;
    out.AlongX = direction.x() * t;
    out.AlongY = direction.y() * t;
    out.AcrossX = v.x() - out.AlongX;
    out.AcrossY = v.y() - out.AlongY;
    out.AlongLength = GetVectorLength(QPointF(out.AlongX, out.AlongY));
    out.AcrossLength = GetVectorLength(QPointF(out.AcrossX, out.AcrossY));
    return out;
}

double PointToSegmentDistance(int x1, int y1, int x2, int y2, int px, int py, float width) {
    // Differences in doubles: ints far apart would overflow.
    const QPointF start(x1, y1), end(x2, y2), point(px, py);
    const QPointF d = SubtractVector(end, start);
    const QPointF w = SubtractVector(point, start);
    if (d.x() == 0.0 && d.y() == 0.0)
        return GetVectorLength(w);
    const TVectorProjection p = ProjectVector(w, d);
    // The foot is truncated toward zero as the pixels of the outline are.
    const double footX = std::trunc(px - p.AcrossX);
    const double footY = std::trunc(py - p.AcrossY);
    const bool onBox = footX >= std::min(x1, x2) && footX <= std::max(x1, x2) &&
                       footY >= std::min(y1, y2) && footY <= std::max(y1, y2);
    // No width test applies here, so the caller must compare the result itself.
    if (onBox)
        return p.AcrossLength;
    const double toFirst = VectorLengthSquared(w);
    const double toSecond = VectorLengthSquared(SubtractVector(point, end));
    const double r = std::sqrt(toSecond <= toFirst ? toSecond : toFirst);
    // For (0,0)-(10,0) and point (12,0), r is 2: width 4 reaches 2.25 and returns 2, width 2
    // reaches 1.25 and misses.
    const float reach = width * 0.5f + 0.25f;
    return r > reach ? kSegmentNotHit : r;
}
