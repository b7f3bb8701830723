#include "image/window/core/PenSweep.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct TPoint {
    int x = 0, y = 0;
};

inline int Truncated(double v) { return int(v); }

// One side of the band: its bounds, the ideal tangent point and the corner
// pair (start, end) of its edge.
struct TSide {
    std::int32_t* bound = nullptr;
    bool left = true;
    double idealX = 0, idealY = 0, best = 0;
    TPoint* start = nullptr;
    TPoint* end = nullptr;
    bool Widens(int x, int y) const { return left ? x < bound[y] : x > bound[y]; }
};

class TSweep {
public:
    TSweep(int height, std::int32_t* left, std::int32_t* right) : h_(height) {
        sides_[0].bound = left;
        sides_[1].bound = right;
        sides_[1].left = false;
    }

    // The tangent tracking of the top end point; off (best 0): no corner is replaced.
    void Track(TPoint& a, TPoint& b, TPoint& c, TPoint& d, double idealLX, double idealLY, double idealRX,
               double idealRY, double best) {
        sides_[0].start = &a, sides_[0].end = &b, sides_[1].start = &c, sides_[1].end = &d;
        sides_[0].idealX = idealLX, sides_[0].idealY = idealLY, sides_[1].idealX = idealRX, sides_[1].idealY = idealRY;
        sides_[0].best = sides_[1].best = best;
    }

    void Extend(int y, int lx, int rx, bool track, TPoint delta) {
        if (y < 0 || y >= h_) return;
        const int xs[2] = {lx, rx};
        for (int i = 0; i < 2; ++i) {
            TSide& side = sides_[i];
            const int x = xs[i];
            if (!side.Widens(x, y)) continue;
            side.bound[y] = x;
            if (!track || !side.start) continue;
            const double dx = x - side.idealX, dy = y - side.idealY, dist = dx * dx + dy * dy;
            if (dist < side.best) {
                *side.start = {x, y};
                *side.end = {x + delta.x, y + delta.y};
                side.best = dist;
            }
        }
    }

    // One side edge into its bounds: steep edges set the bound, shallow ones
    // only widen it.
    void Edge(TPoint p, TPoint q, bool leftSide) {
        std::int32_t* bound = sides_[leftSide ? 0 : 1].bound;
        if (std::abs(q.x - p.x) < std::abs(q.y - p.y)) {
            for (int y = p.y; y <= q.y; ++y) {
                if (y < 0 || y >= h_) continue;
                bound[y] = Truncated(double(y - p.y) * (q.x - p.x) / (q.y - p.y) + p.x + 0.5);
            }
        } else if (p.x != q.x) {
            if (q.x < p.x) std::swap(p, q);
            for (int x = p.x; x <= q.x; ++x) {
                const int y = Truncated(double(x - p.x) * (q.y - p.y) / (q.x - p.x) + p.y + 0.5);
                if (y < 0 || y >= h_) continue;
                if (leftSide ? x < bound[y] : x > bound[y]) bound[y] = x;
            }
        }
    }

private:
    int h_;
    TSide sides_[2];
};

// The half widths of the pen's rows, in the order the stamping visits them;
// a stroke keeps one pen, so the square roots are taken once per pen.
const std::vector<double>& DiscHalfWidths(int w, bool square) {
    thread_local int cachedWidth = 0;
    thread_local bool cachedSquare = false;
    thread_local std::vector<double> widths;
    if (w == cachedWidth && square == cachedSquare) return widths;
    widths.clear();
    const double r = w * 0.5;
    if (w % 2 == 1) {
        for (int i = Truncated(-r); i <= r; ++i)
            widths.push_back(square ? r : std::sqrt(std::fabs(r * r - double(i) * i)));
    } else {
        for (double t = 0.5; t <= r; t += 1.0) widths.push_back(square ? r : std::sqrt(r * r - t * t));
    }
    cachedWidth = w, cachedSquare = square;
    return widths;
}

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
        sweep.Track(a, b, c, d, xt - cs * half, yt + s1, xt + cs * inner, yt - s2, 2.0 * height * height);
    }

    const double r = w * 0.5;
    const std::vector<double>& halfWidths = DiscHalfWidths(w, square);
    // Only the top end point's rows track the tangents.
    if (w % 2 == 1) {
        const auto odd = [&](int cx, int row, double s, bool top) {
            sweep.Extend(row, Truncated(cx - s + 1), Truncated(cx + s), top && track, delta);
        };
        odd(xt, yt, r, true);
        odd(xb, yb, r, false);
        std::size_t k = 0;
        for (int i = Truncated(-r); i <= r; ++i, ++k) {
            const double s = halfWidths[k];
            odd(xt, yt + i, s, true);
            odd(xb, yb + i, s, false);
        }
    } else {
        const auto even = [&](int cx, int row, double s, bool top) {
            sweep.Extend(row, Truncated(cx - s + 0.5), Truncated(cx + s - 0.5), top && track, delta);
        };
        std::size_t k = 0;
        for (double t = 0.5; t <= r; t += 1.0, ++k) {
            const double s = halfWidths[k];
            even(xt, Truncated(yt - t - 0.5), s, true);
            even(xb, Truncated(yb - t - 0.5), s, false);
            even(xt, Truncated(yt + t), s, true);
            even(xb, Truncated(yb + t), s, false);
        }
    }
    sweep.Edge(a, b, true);
    sweep.Edge(c, d, false);
    return {yt - half, yb + rest};
}
