// The crossing search between two Bezier outlines: a coarse test on pairs of
// segments, dense samples of the pairs that pass it, and one crossing point
// for each run of samples of the first outline that come within a pixel of
// the second.
#include "vector/core/edit/VecDraw.h"

#include "foundation/core/CallTrace.h"
#include "vector/core/geometry/SegmentSampling.h"

#include <algorithm>

namespace {

// How far the envelope of a segment reaches beyond its control points.
constexpr int kEnvelopeMargin = 5;
// Samples nearer than this to the other outline belong to a crossing.
constexpr double kCrossingReach = 1.0;
// Best points of two runs nearer than this are one crossing.
constexpr double kClusterGap = 5.0;
// The best distance before a run has found a point.
constexpr double kNoBest = 100.0;

QRect Envelope(const tagDPOINT* p) {
    int left = TruncCoord(p[0].x), right = left, top = TruncCoord(p[0].y), bottom = top;
    for (int i = 1; i < 4; ++i) {
        const QPoint q = DPointToPoint(p[i]);
        left = std::min(left, q.x());
        right = std::max(right, q.x());
        top = std::min(top, q.y());
        bottom = std::max(bottom, q.y());
    }
    return QRect(QPoint(left - kEnvelopeMargin, top - kEnvelopeMargin),
                 QPoint(right + kEnvelopeMargin, bottom + kEnvelopeMargin));
}

std::vector<tagDPOINT> Samples(const tagDPOINT* p) {
    const int n = SegmentSampleCount(p);
    std::vector<tagDPOINT> out;
    out.reserve(std::size_t(n));
    for (int k = 0; k < n; ++k) out.push_back(SegmentSample(p, k, n));
    return out;
}

// The segments of one outline filed by the cells of a grid their envelopes
// cover, so that a segment of the other outline meets only its neighbours.
class TEnvelopeGrid {
public:
    explicit TEnvelopeGrid(const TVecData& path) {
        const std::size_t segments = (path.PathPointsHeld() - 1) / 3;
        for (std::size_t j = 0; j < segments; ++j) envelopes_.push_back(Envelope(&path.Points[3 * j]));
        for (const QRect& e : envelopes_) area_ = area_.united(e);
        cell_ = std::max({1, area_.width() / kMaxCells + 1, area_.height() / kMaxCells + 1, 16});
        columns_ = area_.width() / cell_ + 1;
        rows_ = area_.height() / cell_ + 1;
        cells_.resize(std::size_t(columns_) * std::size_t(rows_));
        for (std::size_t j = 0; j < envelopes_.size(); ++j)
            Visit(envelopes_[j], [&](std::size_t cell) { cells_[cell].push_back(std::uint32_t(j)); });
    }

    // The segments whose envelopes meet `e`, in order.
    void Candidates(const QRect& e, std::vector<std::uint32_t>& out) const {
        out.clear();
        if (!e.intersects(area_)) return;
        Visit(e, [&](std::size_t cell) {
            for (std::uint32_t j : cells_[cell])
                if (envelopes_[j].intersects(e)) out.push_back(j);
        });
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    static constexpr int kMaxCells = 256;

    template <typename Each>
    void Visit(const QRect& e, Each&& each) const {
        const QRect r = e.intersected(area_);
        if (r.isEmpty()) return;
        const int c0 = (r.left() - area_.left()) / cell_, c1 = (r.right() - area_.left()) / cell_;
        const int r0 = (r.top() - area_.top()) / cell_, r1 = (r.bottom() - area_.top()) / cell_;
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) each(std::size_t(row) * std::size_t(columns_) + std::size_t(col));
    }

    std::vector<QRect> envelopes_;
    QRect area_;
    int cell_ = 16, columns_ = 1, rows_ = 1;
    std::vector<std::vector<std::uint32_t>> cells_;
};

} // namespace

// The boxes of the control points, grown by the envelope margin, hold the
// curves: boxes apart mean segments apart.
bool TVecDraw::SegmentsMayCross(const tagDPOINT* a, const tagDPOINT* b) { return Envelope(a).intersects(Envelope(b)); }

bool TVecDraw::NearOpenPathEnd(const TVecData& object, double x, double y) {
    const std::size_t held = object.PathPointsHeld();
    if (object.Closed || held == 0) return false;
    const tagDPOINT p{x, y};
    return float(PointDistance(p, object.Points[0])) < 0.5f || float(PointDistance(p, object.Points[held - 1])) < 0.5f;
}

void TVecDraw::FindCrossingPoints(const TVecData& a, const TVecData& b, TPointVector& points) {
    LOG_SCOPE("");
    const std::size_t heldA = a.PathPointsHeld(), heldB = b.PathPointsHeld();
    if (heldA < 4 || heldB < 4) return;
    double best = kNoBest;
    tagDPOINT bestPoint{0, 0};
    // A run that ends where an earlier one was recorded (the shared end of
    // two segments met again from the next segment) is the same crossing.
    const std::size_t first = points.size();
    const auto known = [&](const tagDPOINT& p) {
        for (std::size_t i = first; i < points.size(); ++i)
            if (PointDistance(points[i], p) <= kClusterGap) return true;
        return false;
    };
    const auto commit = [&] {
        if (bestPoint.x != 0.0 && bestPoint.y != 0.0 && !NearOpenPathEnd(b, bestPoint.x, bestPoint.y) &&
            !known(bestPoint))
            points.push_back(bestPoint);
    };
    std::vector<std::vector<tagDPOINT>> samplesB((heldB - 1) / 3);
    std::vector<bool> sampledB(samplesB.size(), false);
    const TEnvelopeGrid grid(b);
    std::vector<std::uint32_t> candidates;
    for (std::size_t i = 0; i + 3 < heldA; i += 3) {
        const tagDPOINT* segA = &a.Points[i];
        std::vector<tagDPOINT> samplesA;
        bool sampledA = false;
        grid.Candidates(Envelope(segA), candidates);
        for (const std::uint32_t jb : candidates) {
            const tagDPOINT* segB = &b.Points[3 * std::size_t(jb)];
            if (!sampledA) samplesA = Samples(segA), sampledA = true;
            if (!sampledB[jb]) samplesB[jb] = Samples(segB), sampledB[jb] = true;
            for (const tagDPOINT& s : samplesA)
                for (const tagDPOINT& t : samplesB[jb]) {
                    const float d = float(PointDistance(s, t));
                    if (d >= kCrossingReach) continue;
                    if (best != kNoBest && PointDistance(s, bestPoint) > kClusterGap) {
                        commit();
                        best = kNoBest;
                    }
                    if (d < best) {
                        best = d;
                        bestPoint = s;
                    }
                }
        }
    }
    commit();
}
