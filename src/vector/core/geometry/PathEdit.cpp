/*
 * Keeps a path's control points, flag bytes and segment count in step while segments are added or
 * split, and finds where its curves meet a straight line. Cutting a path takes two calls:
 * LineCrossings gives segment numbers and parameters in path order, and AnchorsAtCrossings splits
 * the path at them. The path must not change between the two, since crossings name segments by
 * number. Growth goes through ResizePath, which can move the points to a new block, so pointers
 * into them end there.
 */
#include "vector/core/geometry/PathEdit.h"

#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/geometry/SegmentSampling.h"

#include <algorithm>
#include <cmath>

void ResizePath(TVecData& path, std::int32_t count) {
    const std::size_t points = std::size_t(TVecData::PathPointCount(count));
    path.Points.resize(points, tagDPOINT{0, 0});
    path.PointFlags.resize(std::size_t(TVecData::FlagBytes(std::int64_t(points))), 0);
    path.Count = count;
}

bool IsStraightSegment(const tagDPOINT* p) { return p[0] == p[1] && p[2] == p[3]; }

void SplitSegmentAt(TVecData& path, std::int32_t k, double t) {
    const std::size_t base = std::size_t(3 * k);
    tagDPOINT a[4];
    for (int i = 0; i < 4; ++i) {
        // Copied before the resize and the shift below, which overwrite part of the segment being
        // split.
        const QPoint q = DPointToPoint(path.Points[base + std::size_t(i)]);
        a[i] = {double(q.x()), double(q.y())};
    }
    const std::size_t oldHeld = path.Points.size();
    ResizePath(path, path.Count + 1);
    // Runs from the back so that each point is read before its place is overwritten. With k = 1
    // (base 3) and 7 points, points 6 and 5 go to 9 and 8.
    for (std::size_t i = oldHeld; i-- > base + 2;) path.Points[i + 3] = path.Points[i];
    const double u = 1 - t;
    const auto mix = [](double f0, const tagDPOINT& p0, double f1, const tagDPOINT& p1) {
        return tagDPOINT{f0 * p0.x + f1 * p1.x, f0 * p0.y + f1 * p1.y};
    };
    const auto quad = [&](const tagDPOINT& p0, const tagDPOINT& p1, const tagDPOINT& p2) {
        return tagDPOINT{u * u * p0.x + 2 * t * u * p1.x + t * t * p2.x, u * u * p0.y + 2 * t * u * p1.y + t * t * p2.y};
    };
    const tagDPOINT q = BezierPoint(a, t);
    auto& p = path.Points;
    // The shift has left the outer anchors and their handles in place, so a straight segment needs
    // only the three points around the new node. Its equal handles make t uneven along the line:
    // from 0 to 10, t = 0.25 gives 1.5625.
    if (IsStraightSegment(a)) {
        p[base + 2] = p[base + 3] = p[base + 4] = q;
        return;
    }
    // On one axis, 0, 10, 20, 30 at t = 0.5 becomes 0, 5, 10, 15, 20, 25, 30: two cubics that
    // together trace the old one.
    p[base + 1] = mix(u, a[0], t, a[1]);
    p[base + 2] = quad(a[0], a[1], a[2]);
    p[base + 3] = q;
    p[base + 4] = quad(a[1], a[2], a[3]);
    p[base + 5] = mix(u, a[2], t, a[3]);
}

void AppendStraightSegment(TVecData& path, tagDPOINT to) {
    const tagDPOINT from = path.Points.empty() ? to : path.Points[path.PathPointsHeld() - 1];
    const std::size_t base = std::size_t(3 * path.Count);
    ResizePath(path, path.Count + 1);
    path.Points[base] = from;
    path.Points[base + 1] = from;
    path.Points[base + 2] = to;
    path.Points[base + 3] = to;
}

void SetPointFlag(TVecData& path, std::size_t point) {
    // Eight points share a byte, lowest bit first: point 10 is bit 2 of byte 1. A point past the
    // flag bytes is ignored.
    if (point / 8 < path.PointFlags.size()) path.PointFlags[point / 8] |= std::uint8_t(1u << (point % 8));
}

namespace {

// Samples a segment for a sign change against the line: enough to separate
// the crossings of any curve a pixel apart.
constexpr int kMinSamples = 16;
constexpr int kBisections = 40;

// Which side of the line through a and b the point lies on (signed area).
double Side(const tagDPOINT& a, const tagDPOINT& b, const tagDPOINT& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// The point lies between a and b along the line (its foot within the segment).
bool WithinLine(const tagDPOINT& a, const tagDPOINT& b, const tagDPOINT& p) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    if (length2 <= 0) return false;
    const double u = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    return u >= 0 && u <= 1;
}

} // namespace

std::vector<TPathCrossing> LineCrossings(const TVecData& path, tagDPOINT a, tagDPOINT b) {
    std::vector<TPathCrossing> found;
    if (path.Kind != 1 || path.PathPointsHeld() < 4 || (a.x == b.x && a.y == b.y)) return found;
    const std::int32_t segments = std::int32_t((path.PathPointsHeld() - 1) / 3);
    tagDPOINT last{0, 0};
    const auto add = [&](std::int32_t s, double t) {
        const tagDPOINT q = BezierPoint(&path.Points[std::size_t(3 * s)], t);
        if (!WithinLine(a, b, q)) return;
        if (!found.empty() && PointDistance(q, last) < 1.0) return;
        found.push_back({s, t});
        last = q;
    };
    for (std::int32_t s = 0; s < segments; ++s) {
        const tagDPOINT* p = &path.Points[std::size_t(3 * s)];
        // SegmentSampleCount gives 0 for a segment shorter than a pixel; the minimum keeps such a
        // segment searched.
        const int n = std::max(kMinSamples, SegmentSampleCount(p));
        double t0 = 0, v0 = Side(a, b, p[0]);
        if (v0 == 0) add(s, 0);
        for (int k = 1; k <= n; ++k) {
            const double t1 = double(k) / n, v1 = Side(a, b, BezierPoint(p, t1));
            // A sample exactly on the line is itself the crossing. The next step then starts from
            // 0 and sees no sign change, so it counts once. At k = n it is left to the start test
            // of the next segment.
            if (v1 == 0 && k < n) add(s, t1);
            else if ((v0 < 0 && v1 > 0) || (v0 > 0 && v1 < 0)) {
                double lo = t0, hi = t1, vlo = v0;
                for (int i = 0; i < kBisections; ++i) {
                    const double mid = (lo + hi) / 2, vm = Side(a, b, BezierPoint(p, mid));
                    if ((vm < 0) == (vlo < 0)) lo = mid, vlo = vm;
                    else hi = mid;
                }
                // A crossing on the segment's end anchor is the next segment's start.
                if (hi < 1.0) add(s, (lo + hi) / 2);
                else if (s + 1 < segments) add(s + 1, 0);
            }
            t0 = t1, v0 = v1;
        }
    }
    // On a closed path the end anchor is the first: a crossing there counts once.
    if (path.Closed && found.size() > 1 && found.front().segment == 0 && found.front().t == 0) {
        const TPathCrossing& back = found.back();
        if (PointDistance(BezierPoint(&path.Points[std::size_t(3 * back.segment)], back.t), path.Points.front()) < 1.0)
            found.pop_back();
    }
    return found;
}

// Crossings must come in path order. With {0, 0.25}, {0, 0.5} and {1, 0.5} on two segments,
// segment 1 splits at 0.5, then segment 0 at 0.5 and again at 0.25 / 0.5 = 0.5; the anchors come
// out as 3, 6 and 12.
std::vector<std::int32_t> AnchorsAtCrossings(TVecData& path, const std::vector<TPathCrossing>& crossings) {
    std::vector<std::int32_t> anchors;
    // From the last crossing back, so that the segments still to split keep their numbers;
    // a second crossing of a segment already split lies in its first half.
    std::int32_t splitSegment = -1;
    double splitAt = 1;
    for (auto c = crossings.rbegin(); c != crossings.rend(); ++c) {
        double t = c->t;
        if (c->segment == splitSegment) t /= splitAt;
        if (t <= 0) {
            anchors.push_back(3 * c->segment);
            continue;
        }
        SplitSegmentAt(path, c->segment, t);
        // The anchors gathered so far lie behind this split, so their indices move up with their
        // points.
        for (std::int32_t& a : anchors) a += 3;
        anchors.push_back(3 * c->segment + 3);
        splitSegment = c->segment;
        splitAt = c->t;
    }
    std::sort(anchors.begin(), anchors.end());
    return anchors;
}
