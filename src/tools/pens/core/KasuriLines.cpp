// The kasuri stroke's line table: the designer's branches copied in, and the
// twig lines between every two neighbouring branches laid on two
// half-parabolas that share a vertex pulled toward the segment's start.
#include "tools/pens/core/Kasuri.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The result is the weight GetMiddlePoint gives the segment's start: 3 gives 0.3, so the twigs'
// shared vertex lies 30% of the way back toward it. The floor keeps some pull for 0 and below.
void TKasuri::SetDistance(int n) {
    Distance = n * 0.1;
    if (Distance <= 0)
        Distance = 0.05;
}

void TKasuri::SetColor(std::uint32_t colour, int index) {
    PenColor = {std::uint8_t(colour & 0xFF), std::uint8_t((colour >> 8) & 0xFF), std::uint8_t((colour >> 16) & 0xFF),
                255};
    PenColorIndex = index;
}

void TKasuri::SetPenPoints(const QPoint* points, int count, int width) {
    PenWidth = width;
    // With fewer than four points the last one becomes (0, 0), and CalNowPosPenWidth then gives
    // width 0 along the whole line.
    for (int i = 0; i < 4; ++i)
        PenProfile[std::size_t(i)] = i < count ? points[i] : QPoint();
}

// Branch b goes to row b * (TwigCount + 1), with its twigs in the rows after it: 3 branches and 4
// twigs put the branches in rows 0, 5 and 10, so LineCount must be at least 11. GetMiddlePoint
// reads the branch rows directly and relies on this.
void TKasuri::CalculatePoints() {
    if (BranchCount > 1 && !ControlPoints.empty() && Complete() && LineCount > 0) {
        Lines.assign(std::size_t(LineCount), std::vector<QPoint>(std::size_t(PointCount)));
        std::size_t next = 0;
        for (int j = 0; j < LineCount && next < ControlPoints.size(); j += TwigCount + 1)
            for (int k = 0; k < PointCount; ++k)
                Lines[std::size_t(j)][std::size_t(k)] = ControlPoints[next++];
        // Segments come after all branch rows are copied, because GetMiddlePoint takes the starts
        // of both branches from Lines.
        for (int s = 0; s < BranchCount - 1; ++s)
            CalculateSegment(s);
    }
    if (!NormalPen)
        ChangeCrayonPen();
    PointsReady = true;
}

// With 5 points a branch, index 12 is point 2 of branch 2. Only the segments on either side depend
// on that branch, so the other rows stay as they are. Needs the table from CalculatePoints; the
// crayon shape is not rebuilt here.
void TKasuri::ChangePoint(int index) {
    if (PointCount <= 0 || BranchCount < 2 || !Complete() || index < 0 || index >= int(ControlPoints.size()))
        return;
    const int branch = index / PointCount, order = index % PointCount;
    const std::size_t row = std::size_t(branch * (TwigCount + 1));
    if (row >= Lines.size())
        return;
    Lines[row][std::size_t(order)] = ControlPoints[std::size_t(index)];
    if (branch > 0)
        CalculateSegment(branch - 1);
    if (branch < BranchCount - 1)
        CalculateSegment(branch);
}

void TKasuri::CalculateSegment(int s) {
    const int T = TwigCount;
    if (T <= 0)
        return;
    std::vector<QPoint> twigs(static_cast<std::size_t>(T));
    for (int k = 0; k < PointCount; ++k) {
        std::fill(twigs.begin(), twigs.end(), QPoint());
        const QPoint a = ControlPoints[std::size_t(s * PointCount + k)];
        const QPoint b = ControlPoints[std::size_t((s + 1) * PointCount + k)];
        // Integer weights: with 3 twigs between x 0 and 40 the starts fall at 10, 20 and 30.
        if (k == 0) {
            // The starts lie evenly on the straight line between the branches' starts.
            for (int e = 0; e < T; ++e)
                twigs[std::size_t(e)] = QPoint((a.x() * (T - e) + b.x() * (e + 1)) / (T + 1),
                                               (a.y() * (T - e) + b.y() * (e + 1)) / (T + 1));
        } else {
            CalculateSegmentTwigPositions(s, a, b, twigs);
            // A twig at (0, 0) counts as unset and takes the position of the one before it; twig 0
            // has none before it and stays.
            for (int e = 1; e < T; ++e)
                if (twigs[std::size_t(e)] == QPoint())
                    twigs[std::size_t(e)] = twigs[std::size_t(e - 1)];
        }
        for (int e = 0; e < T; ++e) {
            const std::size_t row = std::size_t(s * (T + 1) + e + 1);
            if (row < Lines.size())
                Lines[row][std::size_t(k)] = twigs[std::size_t(e)];
        }
    }
}

// Blends H, the midpoint of a and b, with S, the midpoint of the two branch starts. The weights
// add up to 10: with d = 0.2, H at x 100 and S at x 0 give 80.
QPoint TKasuri::GetMiddlePoint(QPoint a, QPoint b, int s, double d) const {
    const double w1 = d * 10, w2 = (1 - d) * 10;
    const QPoint& s0 = Lines[std::size_t(s * (TwigCount + 1))][0];
    const QPoint& s1 = Lines[std::size_t((s + 1) * (TwigCount + 1))][0];
    const QPoint S((s0.x() + s1.x()) / 2, (s0.y() + s1.y()) / 2);
    const QPoint H((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    if (w1 == 0)
        return H;
    return QPoint(int(std::trunc((H.x() * w2 + S.x() * w1) / (w1 + w2))),
                  int(std::trunc((H.y() * w2 + S.y() * w1) / (w1 + w2))));
}

void TKasuri::CalculateSegmentTwigPositions(int s, QPoint a, QPoint b, std::vector<QPoint>& twigs) const {
    const int T = TwigCount;
    const QPoint M = GetMiddlePoint(a, b, s, Distance);
    double dA = std::hypot(double(a.x() - M.x()), double(a.y() - M.y()));
    double dB = std::hypot(double(b.x() - M.x()), double(b.y() - M.y()));
    const double dAB = std::hypot(double(b.x() - a.x()), double(b.y() - a.y()));
    const double big = std::max(dA, dB), small = std::min(dA, dB);
    // When one branch point is much farther from M, square roots soften the ratio: distances 100
    // and 25 go from 4:1 to 10:5, which moves F from 80% to about 67% of the way from a to b.
    if (small * 1.8 < big && dAB < big)
        dA = std::sqrt(dA), dB = std::sqrt(dB);
    // F divides a..b in the ratio dA : dB; the parabolas' axis runs from M toward it.
    double fx = M.x(), fy = M.y();
    if (dA + dB > 0) {
        fx = (b.x() * dA + a.x() * dB) / (dA + dB);
        fy = (b.y() * dA + a.y() * dB) / (dA + dB);
    }
    const double slope = fx == M.x() ? fy - M.y() : (fy - M.y()) / (fx - M.x());
    const double theta = std::numbers::pi / 2 - std::atan(slope);
    const double c = std::cos(theta), sn = std::sin(theta);
    // u and v are coordinates in a frame with its origin at M and v along the axis; at() turns
    // them back into image points.
    const auto u = [&](QPoint p) { return (p.x() - M.x()) * c - (p.y() - M.y()) * sn; };
    const auto v = [&](QPoint p) { return (p.x() - M.x()) * sn + (p.y() - M.y()) * c; };
    const auto at = [&](double pu, double pv) {
        return QPoint(int(std::trunc(M.x() + pu * c + pv * sn)), int(std::trunc(M.y() + pv * c - pu * sn)));
    };
    // One side: the parabola v = k u^2 through the branch point, walked from the vertex.
    const auto walk = [&](QPoint end, bool sideB) {
        const double ue = u(end), ve = v(end);
        // A branch point on the axis leaves the parabola undefined: the twigs then lie on the axis.
        const double k = ue == 0 ? 0 : ve / (ue * ue);
        // An even count has no twig on the vertex, so the first advance is one step and later ones
        // two: 4 twigs and ue = 50 give step 10 and twigs at u 10 and 30. An odd count puts its
        // middle twig on M and advances by single steps.
        double step = double(std::abs(int(std::trunc(ue))) / (T % 2 ? T / 2 + 1 : T + 1));
        // A branch point closer than the divisor gives step 0, and the walk would then stay at the
        // vertex without end.
        if (step == 0)
            step = 1;
        const double dir = ue < 0 ? -1 : 1;
        // Side A fills the slots from the middle down to 0 and side B from the middle up, so the
        // twigs end up in order from a to b.
        int idx = sideB ? T / 2 : T / 2 - 1;
        const auto more = [&] { return sideB ? idx < T : idx >= 0; };
        QPoint last = M;
        bool first = true;
        for (double pu = 0; more() && (dir < 0 ? pu >= ue : pu <= ue);) {
            last = at(pu, k * pu * pu);
            // Points that truncate onto the branch point or the vertex use up no slot, except the
            // middle twig of an odd count, which side B places on M.
            const bool keep = last != end && (last != M || (sideB && T % 2));
            if (keep) {
                twigs[std::size_t(idx)] = last;
                idx += sideB ? 1 : -1;
            }
            pu += dir * step * (first || T % 2 ? 1 : 2);
            first = false;
        }
        // Rounding or a short side can end the walk early; the slots left over repeat the last
        // point reached.
        for (; more(); idx += sideB ? 1 : -1)
            twigs[std::size_t(idx)] = last;
    };
    walk(a, false);
    walk(b, true);
}

// Takes 30% of the smallest gap between matching points of neighbouring branches: a gap of 50
// allows 15 twigs. The starts are left out, and with no pair to measure the result is 3000.
int TKasuri::CalMaxTwigs() const {
    int m = 10000;
    if (PointCount > 0 && int(ControlPoints.size()) == PointCount * BranchCount)
        for (int k = 1; k < PointCount; ++k)
            for (int br = 0; br + 1 < BranchCount; ++br) {
                const QPoint p = ControlPoints[std::size_t(br * PointCount + k)];
                const QPoint q = ControlPoints[std::size_t((br + 1) * PointCount + k)];
                const std::int64_t dx = q.x() - p.x(), dy = q.y() - p.y();
                m = std::min(m, int(std::sqrt(double(dx * dx + dy * dy))));
            }
    return int(m * 0.3);
}

// Without control points the box comes out inverted, with left far greater than right.
void TKasuri::CalculateBounds() {
    int left = 100000, top = 100000, right = 0, bottom = 0;
    for (const QPoint& p : ControlPoints) {
        left = std::min(left, p.x()), top = std::min(top, p.y());
        right = std::max(right, p.x()), bottom = std::max(bottom, p.y());
    }
    BoundLeft = left - PenWidth, BoundTop = top - PenWidth;
    BoundRight = right + PenWidth, BoundBottom = bottom + PenWidth;
}
