// A kasuri line as a uniform Catmull-Rom spline: its points, tangents and
// chord lengths, the pen width along it from the pen profile, and the outline
// that the normal pen fills (tapering to nothing at the line's end).
#include "tools/pens/core/Kasuri.h"

#include <algorithm>
#include <cmath>

namespace {

// The chords of one segment as CalculateSegmentLangth sums them (t stepped by
// 0.01 through repeated addition), with the running sum after each, so that
// the length up to any t below 1 is the same sum without walking the curve.
class TSegmentChords {
public:
    void Measure(const TKasuriFour& p) {
        QPoint q = TKasuri::CalculatePointsOnSpline(p, 0);
        double length = 0;
        count_ = 0;
        for (double t = 0.01; t < 1 && count_ < kMost; t += 0.01) {
            const QPoint at = TKasuri::CalculatePointsOnSpline(p, t);
            const std::int64_t dx = at.x() - q.x(), dy = at.y() - q.y();
            length += std::sqrt(double(dx * dx + dy * dy));
            q = at;
            t_[std::size_t(count_)] = t;
            sum_[std::size_t(count_)] = length;
            ++count_;
        }
    }
    // CalculateSegmentLangth(p, end) for end up to 1: the chords that start before end.
    double Before(double end) const {
        const int k = int(std::lower_bound(t_.begin(), t_.begin() + count_, end) - t_.begin());
        return k == 0 ? 0 : sum_[std::size_t(k - 1)];
    }
    double Whole() const { return count_ == 0 ? 0 : sum_[std::size_t(count_ - 1)]; }

private:
    static constexpr int kMost = 101;
    std::array<double, kMost> t_{}, sum_{};
    int count_ = 0;
};

} // namespace

TKasuriFour TKasuri::GetFourPoints(const std::vector<QPoint>& p, int n, int i) { return GetFourPoints(p.data(), n, i); }

TKasuriFour TKasuri::GetFourPoints(const QPoint* p, int n, int i) {
    TKasuriFour f;
    f[0] = i - 1 < 0 ? p[i] : p[i - 1];
    f[1] = p[i];
    if (i + 1 < n) {
        f[2] = p[i + 1];
        f[3] = i + 2 < n ? p[i + 2] : p[i + 1];
    } else {
        f[2] = f[3] = p[i];
    }
    return f;
}

QPointF TKasuri::CalculatePointsOnSpline2(const TKasuriFour& p, double t) {
    const double t2 = t * t, t3 = t2 * t;
    const double b0 = -t3 + 2 * t2 - t, b1 = 3 * t3 - 5 * t2 + 2, b2 = -3 * t3 + 4 * t2 + t, b3 = t3 - t2;
    return {0.5 * (b0 * p[0].x() + b1 * p[1].x() + b2 * p[2].x() + b3 * p[3].x()),
            0.5 * (b0 * p[0].y() + b1 * p[1].y() + b2 * p[2].y() + b3 * p[3].y())};
}

QPoint TKasuri::CalculatePointsOnSpline(const TKasuriFour& p, double t) {
    const QPointF c = CalculatePointsOnSpline2(p, t);
    return {int(std::trunc(c.x())), int(std::trunc(c.y()))};
}

QPointF TKasuri::CalculatePointsNormalOnSpline2(const TKasuriFour& p, bool side, double t, double h) {
    const double t2 = t * t;
    const double d0 = -3 * t2 + 4 * t - 1, d1 = 9 * t2 - 10 * t, d2 = -9 * t2 + 8 * t + 1, d3 = 3 * t2 - 2 * t;
    double dx = 0.5 * (d0 * p[0].x() + d1 * p[1].x() + d2 * p[2].x() + d3 * p[3].x());
    double dy = 0.5 * (d0 * p[0].y() + d1 * p[1].y() + d2 * p[2].y() + d3 * p[3].y());
    const double length = std::hypot(dx, dy);
    // A standing point (two equal control points) has no direction: no width there.
    dx = length > 0 ? dx * h / length : 0;
    dy = length > 0 ? dy * h / length : 0;
    const QPoint at = CalculatePointsOnSpline(p, t);
    return side ? QPointF(at.x() + dy, at.y() - dx) : QPointF(at.x() - dy, at.y() + dx);
}

double TKasuri::CalculateSegmentLangth(const TKasuriFour& p, double end) {
    QPoint q = CalculatePointsOnSpline(p, 0);
    double length = 0;
    for (double t = 0.01; t < end; t += 0.01) {
        const QPoint at = CalculatePointsOnSpline(p, t);
        const std::int64_t dx = at.x() - q.x(), dy = at.y() - q.y();
        length += std::sqrt(double(dx * dx + dy * dy));
        q = at;
    }
    return length;
}

double TKasuri::CalculateLineLangth(const std::vector<QPoint>& points) const {
    double length = 0;
    for (int i = 0; i + 1 < PointCount; ++i)
        length += CalculateSegmentLangth(GetFourPoints(points, PointCount, i), 1);
    return length;
}

double TKasuri::nowPositionLength(const std::vector<QPoint>& points, int segment, double t) const {
    double length = 0;
    for (int i = 0; i < segment; ++i)
        length += CalculateSegmentLangth(GetFourPoints(points, PointCount, i), 1);
    return length + CalculateSegmentLangth(GetFourPoints(points, PointCount, segment), t);
}

double TKasuri::CalNowPosPenWidth(int length, int position) const {
    const std::array<QPoint, 4>& pr = PenProfile;
    double w[4] = {0, 0, 0, 0};
    double widest = 0;
    for (int i = 1; i < 4; ++i) {
        w[i] = 2.0 * (pr[0].y() - pr[std::size_t(i)].y());
        widest = std::max(widest, w[i]);
    }
    // A profile without height or length gives no width.
    if (widest <= 0 || pr[3].x() <= 0)
        return 0;
    const int scaledWidth = ZoomOut > 0 ? PenWidth * ZoomIn / ZoomOut : PenWidth;
    std::array<QPoint, 4> scaled{};
    for (int i = 1; i < 4; ++i)
        scaled[std::size_t(i)] = QPoint(int(std::trunc(length * (double(pr[std::size_t(i)].x()) / pr[3].x()))),
                                        int(std::trunc(scaledWidth * (w[i] / widest))));
    int j = 3;
    for (int i = 1; i < 4; ++i)
        if (scaled[std::size_t(i)].x() >= position) {
            j = i;
            break;
        }
    const int x0 = scaled[std::size_t(j - 1)].x(), x1 = scaled[std::size_t(j)].x();
    const double t = x1 <= 0 || x1 == x0 ? 0 : double(position - x0) / double(x1 - x0);
    return CalculatePointsOnSpline2(GetFourPoints(scaled.data(), 4, j - 1), t).y();
}

void TKasuri::GetPathOutLine(const std::vector<QPoint>& points, std::vector<QPointF>& sideA,
                             std::vector<QPointF>& sideB, int capacity) const {
    const int n = PointCount;
    sideA.clear(), sideB.clear();
    if (n < 2 || int(points.size()) < n)
        return;
    // Reversed: the width is measured from the line's last point, where it tapers to nothing.
    std::vector<QPoint> r(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        r[std::size_t(i)] = points[std::size_t(n - 1 - i)];
    const int samples = std::max((capacity / 2) / (n - 1), 1);
    const double dt = 1.0 / samples;
    // Each segment's chords measured once: the length up to a sample is then a look-up.
    std::vector<TSegmentChords> chords(std::size_t(n - 1));
    for (int i = 0; i + 1 < n; ++i)
        chords[std::size_t(i)].Measure(GetFourPoints(r.data(), n, i));
    const int length = int(CalculateLineLangth(r));
    std::vector<QPointF> a{QPointF(r[0])}, b{QPointF(r[0])};
    a.reserve(std::size_t(samples * (n - 1) + 2)), b.reserve(std::size_t(samples * (n - 1) + 2));
    // The length to the start of each segment, measured once.
    double before = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const TKasuriFour four = GetFourPoints(r.data(), n, i);
        const TSegmentChords& segment = chords[std::size_t(i)];
        for (double t = dt; t < 1; t += dt) {
            const double w = CalNowPosPenWidth(length, int(before + segment.Before(t)));
            a.push_back(CalculatePointsNormalOnSpline2(four, true, t, w * 0.5));
            b.push_back(CalculatePointsNormalOnSpline2(four, false, t, w * 0.5));
        }
        before += segment.Whole();
    }
    sideA.reserve(a.size() + 1);
    sideA.push_back(QPointF(points[0]));
    sideA.insert(sideA.end(), a.rbegin(), a.rend());
    sideB = std::move(b);
    sideB.push_back(QPointF(points[0]));
}
