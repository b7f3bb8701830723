/*
 * Turns a collected list of points into cubic Bezier segments by least squares. Two drivers clamp
 * the requested range, join runs of two or three points directly and hand longer ones to a shared
 * fit, which solves a 4 x 4 normal system and converts an accepted polynomial to control points.
 * After a rejected fit one driver splits the run in two, while the other shortens it and later
 * goes on from its last point. Curves pile up over successive calls until cleared.
 */
#include "vector/core/geometry/CurveFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace curve_fit {

tagDPOINT Difference(const tagDPOINT& a, const tagDPOINT& b) {
    return tagDPOINT(a.x - b.x, a.y - b.y);
}

double Cross(const tagDPOINT& a, const tagDPOINT& b) {
    return a.x * b.y - b.x * a.y;
}

double LengthSquared(const tagDPOINT& a) {
    return a.x * a.x + a.y * a.y;
}

// |trunc(a x b)| over the length of the two legs together: how far the bend
// between them departs from a straight line.
double NormalisedBend(const tagDPOINT& a, const tagDPOINT& b) {
    // A cross product below 1 in size truncates to 0 and counts as straight. Legs (3, 0) and (0,
    // 4) give 12 / 5 = 2.4.
    return std::fabs(std::trunc(Cross(a, b))) / std::sqrt(LengthSquared(a) + LengthSquared(b));
}

// Determinant of the 3 x 3 minor of m without row `row` and column `col`.
double Minor3(const TMatrix4& m, int row, int col) {
    int r[3], c[3];
    for (int i = 0, k = 0; i < 4; ++i)
        if (i != row)
            r[k++] = i;
    for (int j = 0, k = 0; j < 4; ++j)
        if (j != col)
            c[k++] = j;
    const auto at = [&](int i, int j) { return m[r[i]][c[j]]; };
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

double Cofactor(const TMatrix4& m, int row, int col) {
    const double minor = Minor3(m, row, col);
    return (row + col) % 2 == 0 ? minor : -minor;
}

} // namespace curve_fit

double Determinant4(const TMatrix4& m) {
    double det = 0.0;
    for (int col = 0; col < 4; ++col)
        det += m[0][col] * curve_fit::Cofactor(m, 0, col);
    return det;
}

bool InvertMatrix4(const TMatrix4& m, TMatrix4& out) {
    const double det = Determinant4(m);
    if (det == 0.0)
        return false;
    // The swapped indices (j, i) transpose the cofactors into the adjugate. `out` must not be the
    // same array as `m`, which is still being read while `out` is written.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i][j] = curve_fit::Cofactor(m, j, i) / det;
    return true;
}

// Each addition uses partial sums left by the ones before, so their order matters. For x = u, {0,
// 0, 1, 0} becomes {1, 2/3, 1/3, 0}.
void PowerToBezier(double a[4]) {
    const double k = 1.0 / 3.0;
    a[2] *= k;
    a[1] *= k;
    a[0] += a[1];
    a[1] += a[2];
    a[2] += a[3];
    a[0] += a[1];
    a[1] += a[2];
    a[0] += a[1];
}

void BezierCurveApproximator::AddPoint(const tagDPOINT& p) {
    // Just the last point is compared, so a contour may return to an earlier one. Distinct
    // neighbours keep the legs between them from having zero length.
    if (!points_.empty() && points_.back().x == p.x && points_.back().y == p.y)
        return;
    points_.push_back(p);
}

void BezierCurveApproximator::Clear() {
    points_.clear();
    curves_.clear();
}

std::pair<int, int> BezierCurveApproximator::ClampRun(int first, int end) const {
    // The pair may still come back with first above end, which the callers check. With 5 points
    // held, (-2, 9) becomes (0, 5).
    const int held = int(std::min<std::size_t>(points_.size(), std::size_t(std::numeric_limits<int>::max())));
    return {std::clamp(first, 0, held), std::clamp(end, 0, held)};
}

void BezierCurveApproximator::JoinShortRun(int s, int e, BezierCurvePoints& out) const {
    const tagDPOINT* p = points_.data() + s;
    out.P0 = p[0];
    out.P1 = e - s == 2 ? p[0] : p[1];
    out.P2 = out.P3 = p[e - s - 1];
}

BezierCurveApproximator::TFitResult BezierCurveApproximator::FitRun(int s, int e, int limit,
                                                                     BezierCurvePoints& out) {
    const int n = e - s;
    const tagDPOINT* p = points_.data() + s;
    // Chord-length parameters from 0 to 1.
    parameters_.resize(std::size_t(n));
    parameters_[0] = 0.0;
    for (int i = 1; i < n; ++i)
        parameters_[i] = parameters_[i - 1] + std::sqrt(curve_fit::LengthSquared(curve_fit::Difference(p[i], p[i - 1])));
    const double chord = parameters_[n - 1];
    // Written as a negation so that a NaN length fails too; the parameters are divided by this
    // chord below.
    if (!(chord > 0.0) || !std::isfinite(chord))
        return TFitResult::Singular;
    // The normal matrix of the rows (u^3, u^2, u, 1) holds power sums of u;
    // the right-hand sides are the rows weighted by x and by y.
    double sums[7] = {};
    double rx[4] = {}, ry[4] = {};
    for (int i = 0; i < n; ++i) {
        const double u = parameters_[i] / chord;
        parameters_[i] = u;
        double power = 1.0;
        for (double& sum : sums) {
            sum += power;
            power *= u;
        }
        const double row[4] = {u * u * u, u * u, u, 1.0};
        for (int j = 0; j < 4; ++j) {
            rx[j] += row[j] * p[i].x;
            ry[j] += row[j] * p[i].y;
        }
    }
    // Entry (j, k) is the sum of u^(3 - j) * u^(3 - k), hence sums[6 - j - k]: the top left holds
    // the sum of u^6, the bottom right the sum of u^0, which is n.
    TMatrix4 normal, inverse;
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k)
            normal[j][k] = sums[6 - j - k];
    if (!InvertMatrix4(normal, inverse))
        return TFitResult::Singular;
    double cx[4] = {}, cy[4] = {};
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) {
            cx[j] += inverse[j][k] * rx[k];
            cy[j] += inverse[j][k] * ry[k];
        }
    // Each squared residual counts by its whole part, so residuals below one
    // pixel cost nothing.
    double errorX = 0.0, errorY = 0.0;
    for (int i = 0; i < n; ++i) {
        const double u = parameters_[i];
        const double row[4] = {u * u * u, u * u, u, 1.0};
        const double dx = row[0] * cx[0] + row[1] * cx[1] + row[2] * cx[2] + row[3] * cx[3] - p[i].x;
        const double dy = row[0] * cy[0] + row[1] * cy[1] + row[2] * cy[2] + row[3] * cy[3] - p[i].y;
        errorX += std::trunc(dx * dx);
        errorY += std::trunc(dy * dy);
        if (errorX >= limit || errorY >= limit)
            return TFitResult::Rejected;
    }
    // Catches NaN errors, which slip through the >= tests in the loop.
    if (!(errorX < limit && errorY < limit))
        return TFitResult::Rejected;
    // This overwrites the power-basis coefficients, so it has to wait until the residuals have
    // been computed from them.
    PowerToBezier(cx);
    PowerToBezier(cy);
    out.P0 = tagDPOINT(cx[3], cy[3]);
    out.P1 = tagDPOINT(cx[2], cy[2]);
    out.P2 = tagDPOINT(cx[1], cy[1]);
    out.P3 = tagDPOINT(cx[0], cy[0]);
    return TFitResult::Accepted;
}

bool BezierCurveApproximator::ApproximateRecursive(int first, int end) {
    const auto [s, e] = ClampRun(first, end);
    const int n = e - s;
    if (n < 2)
        return true;
    BezierCurvePoints segment;
    if (n <= 3) {
        JoinShortRun(s, e, segment);
        curves_.push_back(segment);
        return true;
    }
    // With tolerance_ at 1 the limit is 2, so a summed error of 1 per axis still passes; the
    // contour fit uses tolerance_ itself and then accepts just 0.
    switch (FitRun(s, e, tolerance_ + 1, segment)) {
    case TFitResult::Accepted:
        curves_.push_back(segment);
        return true;
    case TFitResult::Singular:
        return false;
    case TFitResult::Rejected:
        break;
    }
    // Ten points split into 6 and 4. From four points up, both parts are shorter than the run, so
    // the recursion ends.
    const int mid = s + n / 2 + 1;
    ApproximateRecursive(s, mid);
    ApproximateRecursive(mid, e);
    return false;
}

void BezierCurveApproximator::MeasureContourRun(int s, int e, BezierCurvePoints& out) const {
    using curve_fit::Difference;
    using curve_fit::NormalisedBend;
    // Needs at least four points, because p[3] and p[n - 3] are read.
    const tagDPOINT* p = points_.data() + s;
    const int n = e - s;
    const tagDPOINT v1 = Difference(p[1], p[0]);
    const tagDPOINT w1 = Difference(p[n - 2], p[n - 3]);
    const tagDPOINT w2 = Difference(p[n - 1], p[n - 2]);
    out.StartStraight = NormalisedBend(v1, Difference(p[3], p[0])) < 0.5;
    out.EndStraight = NormalisedBend(w1, w2) < 0.5;
    out.JoinBend =
        std::size_t(e) < points_.size() ? NormalisedBend(w2, Difference(points_[std::size_t(e)], p[n - 1])) : 0.0;
    out.StartBend = std::fabs(std::trunc(curve_fit::Cross(v1, Difference(p[2], p[1]))));
    out.EndBend = std::fabs(std::trunc(curve_fit::Cross(w1, w2)));
}

bool BezierCurveApproximator::ApproximateSpan(int s, int e, BezierCurvePoints* out) {
    if (e - s <= 3) {
        JoinShortRun(s, e, *out);
        out->StartBend = out->EndBend = 0.0;
        out->StartStraight = out->EndStraight = true;
        return true;
    }
    if (FitRun(s, e, tolerance_, *out) != TFitResult::Accepted)
        return false;
    MeasureContourRun(s, e, *out);
    return true;
}

void BezierCurveApproximator::ApproximateContour(int first, int end) {
    auto [s, e] = ClampRun(first, end);
    const int last = e;
    if (s >= e)
        return;
    int attempts = 0;
    for (;;) {
        BezierCurvePoints segment;
        for (;;) {
            if (attempts % 100 == 1 && pause_)
                pause_();
            ++attempts;
            // Each failure drops half the points, rounded down: 10 become 5, then 3, and three are
            // joined without a fit, so the inner loop ends.
            const int half = (e - s) / 2;
            if (s + 1 == e)
                return;
            if (ApproximateSpan(s, e, &segment))
                break;
            e -= half;
        }
        curves_.push_back(segment);
        if (e == last)
            return;
        // The joint is shared by both segments. Since e was below last, at least two points
        // remain, and the next run first tries all of them.
        s = e - 1;
        e = last;
    }
}
