#pragma once
// The points of one cubic segment P0..P3. Every sampling of a curve
// evaluates here, in the power basis: a whole-pixel coordinate that stays
// the same along a segment comes out exactly, so a straight edge on a pixel
// line stays on it. The crossing searches take four samples per unit of the
// control polygon's length, the segment's end left to the next segment's
// first sample.
#include "vector/core/objects/DPoint.h"

#include <QPoint>

#include <cmath>

// The control polygon's length |P1 - P0| + |P2 - P1| + |P3 - P2|.
inline double ChordSum(const tagDPOINT* p) {
    return std::hypot(p[1].x - p[0].x, p[1].y - p[0].y) + std::hypot(p[2].x - p[1].x, p[2].y - p[1].y) +
           std::hypot(p[3].x - p[2].x, p[3].y - p[2].y);
}

// 4 * trunc(chord sum): no sample for a segment shorter than one pixel.
inline int SegmentSampleCount(const tagDPOINT* p) {
    const double l = ChordSum(p);
    return l < 1.0 ? 0 : l > 1e8 ? 400000000 : 4 * int(l);
}

// Sample k of n (t = k / n).
inline tagDPOINT SegmentSample(const tagDPOINT* p, double k, double n) {
    const auto axis = [&](double p0, double p1, double p2, double p3) {
        const double a = p3 - 3 * p2 + 3 * p1 - p0, b = 3 * p2 - 6 * p1 + 3 * p0, c = 3 * p1 - 3 * p0;
        return k * c / n + (k * k * b / n) / n + ((k * k * k * a / n) / n) / n + p0;
    };
    return {axis(p[0].x, p[1].x, p[2].x, p[3].x), axis(p[0].y, p[1].y, p[2].y, p[3].y)};
}

// The point of the cubic at t; at t = 1 its end point itself.
inline tagDPOINT BezierPoint(const tagDPOINT* p, double t) { return t == 1.0 ? p[3] : SegmentSample(p, t, 1.0); }

// Visits the points at t = k / n for k = 1 .. n, in order (the start is the
// end of the segment before); nothing for n below 1.
template <typename Visit>
void SampleSegment(const tagDPOINT* p, int n, Visit&& visit) {
    for (int k = 1; k < n; ++k) visit(SegmentSample(p, k, n));
    if (n >= 1) visit(p[3]);
}

inline double PointDistance(const tagDPOINT& a, const tagDPOINT& b) { return std::hypot(a.x - b.x, a.y - b.y); }
// The same between whole pixels.
inline double PointDistance(QPoint a, QPoint b) { return PointDistance(tagDPOINT(a), tagDPOINT(b)); }
