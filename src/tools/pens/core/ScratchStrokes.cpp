#include "tools/pens/core/ScratchStrokes.h"

#include "foundation/core/Transfer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scratch_walk {

TStrokeEnds::TStrokeEnds(int angle, int length) : back(std::size_t(length)), fore(std::size_t(length)) {
    TTransfer turn;
    turn.rotation((long double)angle * std::numbers::pi_v<long double> * (1.0L / 180.0L));
    for (int r = 0; r < length; ++r) {
        if (angle == 0) {
            back[std::size_t(r)] = {-(long double)r, 0};
            fore[std::size_t(r)] = {(long double)r, 0};
        } else if (angle == 90) {
            back[std::size_t(r)] = {0, -(long double)r};
            fore[std::size_t(r)] = {0, (long double)r};
        } else {
            turn.convert2(-r, 0, back[std::size_t(r)].x, back[std::size_t(r)].y);
            turn.convert2(r, 0, fore[std::size_t(r)].x, fore[std::size_t(r)].y);
        }
    }
}

namespace {

// A stroke's point is base + v cut toward zero, base its pixel's coordinate
// (0 to 2^20, base + v above zero), worked out in the type of v. That is
// base + floor(v) wherever the stroke lies when the sum is exact (v a
// multiple of 2^-24) or v stays clear of a pixel border by more than the
// sum's rounding.
template <class F>
bool SumIsExact(F v) {
    const F scaled = v * F(1 << 24);
    return std::fabs(v) < F(256) && scaled == std::floor(scaled);
}

template <class F>
bool ClearOfBorder(F v) {
    constexpr F hair = F(1) / F(1 << 20);
    const F part = v - std::floor(v);
    return part > hair && part < F(1) - hair;
}

template <class F>
bool Shifts(F v) {
    return SumIsExact(v) || ClearOfBorder(v);
}

struct TPoint {
    int dx, dy;
};

} // namespace

TStrokeShape MakeStrokeShape(const TStrokeEnd& back, const TStrokeEnd& fore, bool bothEnds) {
    TStrokeShape shape;
    shape.shifts = Shifts(back.x) && Shifts(back.y) && Shifts(fore.x) && Shifts(fore.y);
    const int x1 = int(std::floor(back.x)), y1 = int(std::floor(back.y));
    const int x2 = int(std::floor(fore.x)), y2 = int(std::floor(fore.y));
    const int end = bothEnds ? 1 : 0;
    // The line rule of the painters, on offsets from the stroke's pixel.
    if (x1 == x2) {
        for (int y = std::min(y1, y2); y < std::max(y1, y2) + end; ++y)
            shape.runs.push_back({y, x1, x1 + 1});
        return shape;
    }
    if (y1 == y2) {
        if (std::min(x1, x2) < std::max(x1, x2) + end)
            shape.runs.push_back({y1, std::min(x1, x2), std::max(x1, x2) + end});
        return shape;
    }
    std::vector<TPoint> points;
    const double m = double(y2 - y1) / double(x2 - x1);
    if (std::fabs(m) > 1) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
            const double q = (y - y1) / m;
            shape.shifts = shape.shifts && (SumIsExact(q) || ClearOfBorder(q + 0.5));
            points.push_back({x1 + int(std::floor(q + 0.5)), y});
        }
    } else {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
            const double q = (x - x1) * m;
            shape.shifts = shape.shifts && (SumIsExact(q) || ClearOfBorder(q + 0.5));
            points.push_back({x, y1 + int(std::floor(q + 0.5))});
        }
    }
    // One run a row; a row whose points leave a gap is drawn by the line rule.
    std::sort(points.begin(), points.end(),
              [](const TPoint& a, const TPoint& b) { return a.dy != b.dy ? a.dy < b.dy : a.dx < b.dx; });
    for (std::size_t i = 0; i < points.size();) {
        std::size_t j = i + 1;
        while (j < points.size() && points[j].dy == points[i].dy) {
            shape.shifts = shape.shifts && points[j].dx == points[j - 1].dx + 1;
            ++j;
        }
        shape.runs.push_back({points[i].dy, points[i].dx, points[j - 1].dx + 1});
        i = j;
    }
    return shape;
}

} // namespace scratch_walk
