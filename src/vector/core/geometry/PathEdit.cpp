#include "vector/core/geometry/PathEdit.h"

#include "vector/core/geometry/SegmentSampling.h"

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
        const QPoint q = DPointToPoint(path.Points[base + std::size_t(i)]);
        a[i] = {double(q.x()), double(q.y())};
    }
    const std::size_t oldHeld = path.Points.size();
    ResizePath(path, path.Count + 1);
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
    if (IsStraightSegment(a)) {
        p[base + 2] = p[base + 3] = p[base + 4] = q;
        return;
    }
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
    if (point / 8 < path.PointFlags.size()) path.PointFlags[point / 8] |= std::uint8_t(1u << (point % 8));
}
