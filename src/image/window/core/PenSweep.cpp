#include "image/window/core/PenSweep.h"

#include <algorithm>
#include <cmath>

namespace {

struct TPoint {
    int x = 0, y = 0;
};

inline int Trunc(double v) { return int(v); }

class TSweep {
public:
    TSweep(int height, std::int32_t* left, std::int32_t* right) : h_(height), left_(left), right_(right) {}

    // The tangent tracking of the top end point; off: no corner is replaced.
    void Track(double idealLX, double idealLY, double idealRX, double idealRY, double best) {
        ilx_ = idealLX, ily_ = idealLY, irx_ = idealRX, iry_ = idealRY;
        bestL_ = bestR_ = best;
    }

    void Extend(int y, int lx, int rx, bool track, TPoint delta, TPoint& a, TPoint& b, TPoint& c, TPoint& d) {
        if (y < 0 || y >= h_) return;
        if (lx < left_[y]) {
            left_[y] = lx;
            if (track) {
                const double dx = lx - ilx_, dy = y - ily_, dist = dx * dx + dy * dy;
                if (dist < bestL_) {
                    a = {lx, y};
                    b = {lx + delta.x, y + delta.y};
                    bestL_ = dist;
                }
            }
        }
        if (rx > right_[y]) {
            right_[y] = rx;
            if (track) {
                const double dx = rx - irx_, dy = y - iry_, dist = dx * dx + dy * dy;
                if (dist < bestR_) {
                    c = {rx, y};
                    d = {rx + delta.x, y + delta.y};
                    bestR_ = dist;
                }
            }
        }
    }

    // One side edge into its bounds: steep edges set the bound, shallow ones
    // only widen it.
    void Edge(TPoint p, TPoint q, bool leftSide) {
        std::int32_t* bound = leftSide ? left_ : right_;
        if (std::abs(q.x - p.x) < std::abs(q.y - p.y)) {
            for (int y = p.y; y <= q.y; ++y) {
                if (y < 0 || y >= h_) continue;
                bound[y] = Trunc(double(y - p.y) * (q.x - p.x) / (q.y - p.y) + p.x + 0.5);
            }
        } else if (p.x != q.x) {
            if (q.x < p.x) std::swap(p, q);
            for (int x = p.x; x <= q.x; ++x) {
                const int y = Trunc(double(x - p.x) * (q.y - p.y) / (q.x - p.x) + p.y + 0.5);
                if (y < 0 || y >= h_) continue;
                if (leftSide ? x < bound[y] : x > bound[y]) bound[y] = x;
            }
        }
    }

private:
    int h_;
    std::int32_t* left_;
    std::int32_t* right_;
    double ilx_ = 0, ily_ = 0, irx_ = 0, iry_ = 0, bestL_ = 0, bestR_ = 0;
};

} // namespace

TPenRowRange SweepPen(int x1, int y1, int x2, int y2, int w, bool square, int width, int height, std::int32_t* left,
                      std::int32_t* right) {
    if (w < 1) w = 1;
    const int half = w / 2, rest = w - half;
    // Top end: the point with the smaller row (the second one on equal rows).
    int xt = x2, yt = y2, xb = x1, yb = y1;
    if (y1 < y2) xt = x1, yt = y1, xb = x2, yb = y2;
    yt = std::clamp(yt, 0, height);
    yb = std::clamp(yb, 0, height);
    // Only the rows the stroke can reach are reset and read.
    const int firstRow = std::max(0, yt - half), lastRow = std::min(height - 1, yb + rest);
    for (int y = firstRow; y <= lastRow; ++y) left[y] = width, right[y] = -1;

    int v = 0, v2 = 0;
    if (square) {
        v = xt >= xb ? half : (1 - w) / 2;
        v2 = xt >= xb ? (1 - w) / 2 : half;
    }
    TPoint a{xt - half, yt - v}, b{xb - half, yb - v};
    TPoint c{xt + (w - 1) / 2, yt - v2}, d{xb + (w - 1) / 2, yb - v2};
    const TPoint delta{xb - xt, yb - yt};

    TSweep sweep(height, left, right);
    const bool track = !square && xb != xt && yb != yt;
    if (track) {
        const double angle = std::fabs(std::atan(double(xb - xt) / double(yb - yt)));
        const double cs = std::fabs(std::cos(angle)), sn = std::fabs(std::sin(angle));
        const int inner = (w - 1) / 2;
        const double s1 = xt < xb ? sn * inner : -sn * half;
        const double s2 = xt < xb ? sn * half : -sn * inner;
        sweep.Track(xt - cs * half, yt + s1, xt + cs * inner, yt - s2, 2.0 * height * height);
    }

    const double r = w * 0.5;
    const auto stamp = [&](int cx, int cy, int row, int lx, int rx, bool top) {
        (void)cx, (void)cy;
        sweep.Extend(row, lx, rx, top && track, delta, a, b, c, d);
    };
    if (w % 2 == 1) {
        const auto odd = [&](int cx, int cy, int row, double s, bool top) {
            stamp(cx, cy, row, Trunc(cx - s + 1), Trunc(cx + s), top);
        };
        odd(xt, yt, yt, r, true);
        odd(xb, yb, yb, r, false);
        for (int i = Trunc(-r); i <= r; ++i) {
            const double s = square ? r : std::sqrt(std::fabs(r * r - double(i) * i));
            odd(xt, yt, yt + i, s, true);
            odd(xb, yb, yb + i, s, false);
        }
    } else {
        for (double t = 0.5; t <= r; t += 1.0) {
            const double s = square ? r : std::sqrt(r * r - t * t);
            const int upperT = Trunc(yt - t - 0.5), upperB = Trunc(yb - t - 0.5);
            const int lowerT = Trunc(yt + t), lowerB = Trunc(yb + t);
            stamp(xt, yt, upperT, Trunc(xt - s + 0.5), Trunc(xt + s - 0.5), true);
            stamp(xb, yb, upperB, Trunc(xb - s + 0.5), Trunc(xb + s - 0.5), false);
            stamp(xt, yt, lowerT, Trunc(xt - s + 0.5), Trunc(xt + s - 0.5), true);
            stamp(xb, yb, lowerB, Trunc(xb - s + 0.5), Trunc(xb + s - 0.5), false);
        }
    }
    sweep.Edge(a, b, true);
    sweep.Edge(c, d, false);
    return {yt - half, yb + rest};
}
