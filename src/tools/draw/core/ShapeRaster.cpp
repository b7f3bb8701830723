#include "tools/draw/core/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
// Half the width of an ellipse of half axes a, b at height dy from its centre
// (negative when the row misses it).
double HalfChord(double a, double b, double dy) {
    if (a <= 0 || b <= 0 || std::fabs(dy) > b)
        return -1.0;
    return a * std::sqrt(1.0 - (dy * dy) / (b * b));
}
} // namespace

std::vector<TPixelRun> EllipseRuns(int bw, int bh, int pw, bool filled) {
    std::vector<TPixelRun> runs;
    if (bw <= 0 || bh <= 0 || (long long)bw * bh > (1LL << 28))
        return runs;
    pw = std::max(pw, 1);
    // The outline: the ellipse inscribed in the box inset by half the pen
    // (left and top hw, right and bottom hw2 - 1), stroked centred on it.
    const int hw = pw / 2, hw2 = pw - hw;
    const double left = hw, right = bw - hw2 + 1, top = hw, bottom = bh - hw2 + 1;
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double a = (right - left) / 2, b = (bottom - top) / 2, half = pw / 2.0;
    const auto outer = [&](int y) { return HalfChord(a + half, b + half, y + 0.5 - cy); };
    const auto inner = [&](int y) { return HalfChord(a - half, b - half, y + 0.5 - cy); };
    const auto first = [&](double x) { return std::max(0, int(std::ceil(x - 0.5))); };
    const auto last = [&](double x) { return std::min(bw - 1, int(std::floor(x - 0.5))); };
    for (int y = 0; y < bh; ++y) {
        const double out = outer(y);
        if (out < 0)
            continue;
        double in = filled ? -1.0 : inner(y);
        if (in >= 0) {
            // Reach the next rows' outer edge so the ring has no gaps where it runs flat.
            in = std::min({in, std::max(outer(y - 1), 0.0), std::max(outer(y + 1), 0.0)});
            const int l0 = first(cx - out), l1 = last(cx - in), r0 = first(cx + in), r1 = last(cx + out);
            if (l0 <= l1 && r0 <= l1 + 1) {
                runs.push_back({y, l0, std::max(l1, r1)});
                continue;
            }
            if (l0 <= l1)
                runs.push_back({y, l0, l1});
            if (r0 <= r1)
                runs.push_back({y, r0, r1});
            continue;
        }
        const int x0 = first(cx - out), x1 = last(cx + out);
        if (x0 <= x1)
            runs.push_back({y, x0, x1});
    }
    return runs;
}

void PolygonRows(const std::vector<TDrawPoint>& polygon, int clipW, int clipH, const TRowRuns& row) {
    const size_t n = polygon.size();
    if (n < 3 || clipW <= 0 || clipH <= 0)
        return;
    // The edges by their first row; a row's crossings come from the edges
    // active on it only (pixel centres at y + 0.5 in [top, bottom)).
    struct TEdge {
        int top, bottom;
        int x0, y0;
        double slope;
        int winding;
    };
    std::vector<TEdge> edges;
    edges.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const TDrawPoint a = polygon[i], b = polygon[(i + 1) % n];
        if (a.y == b.y)
            continue;
        const bool upward = a.y < b.y;
        edges.push_back({std::min(a.y, b.y), std::max(a.y, b.y), a.x, a.y,
                         double(b.x - a.x) / double(b.y - a.y), upward ? 1 : -1});
    }
    std::sort(edges.begin(), edges.end(), [](const TEdge& l, const TEdge& r) { return l.top < r.top; });
    // The active edges with their crossing of the current row, kept in x
    // order from row to row: the order changes only where edges cross, so an
    // insertion sort has little to move. Each carries its edge's line, so the
    // row's pass reads one array in order. The line's point is kept in
    // integers: 32 bytes a crossing instead of 48, so the sort moves less.
    struct TCrossing {
        double x;
        double slope;
        std::int32_t x0, y0;
        std::int32_t bottom, winding;
    };
    std::vector<TCrossing> crossings;
    std::vector<TPixelRun> runs;  // the current row's
    size_t next = 0;
    const int first = std::max(edges.empty() ? 0 : edges.front().top, 0);
    while (next < edges.size() && edges[next].bottom <= first)
        ++next;
    // The first row on which an active edge ends: rows before it drop none.
    int firstEnd = std::numeric_limits<int>::max();
    for (int y = first; y < clipH && (next < edges.size() || !crossings.empty()); ++y) {
        // Active on row y: the pixel centre y + 0.5 lies in [top, bottom).
        if (firstEnd <= y) {
            crossings.erase(std::remove_if(crossings.begin(), crossings.end(),
                                           [y](const TCrossing& c) { return c.bottom <= y; }),
                            crossings.end());
            firstEnd = std::numeric_limits<int>::max();
            for (const TCrossing& c : crossings) firstEnd = std::min(firstEnd, int(c.bottom));
        }
        while (next < edges.size() && edges[next].top <= y) {
            const TEdge& e = edges[next];
            if (e.bottom > y) {
                crossings.push_back({0.0, e.slope, e.x0, e.y0, e.bottom, e.winding});
                firstEnd = std::min(firstEnd, e.bottom);
            }
            ++next;
        }
        // The row's crossings first, in one pass without branches; then the
        // sort touches only the few that changed places since the last row.
        const double cy = y + 0.5;
        TCrossing* const cs = crossings.data();
        const size_t count = crossings.size();
        for (size_t i = 0; i < count; ++i)
            cs[i].x = double(cs[i].x0) + (cy - double(cs[i].y0)) * cs[i].slope;
        for (size_t i = 1; i < count; ++i) {
            if (!(cs[i - 1].x > cs[i].x))
                continue;
            const TCrossing c = cs[i];
            size_t j = i;
            for (; j > 0 && cs[j - 1].x > c.x; --j)
                cs[j] = cs[j - 1];
            cs[j] = c;
        }
        int winding = 0;
        double inside = 0.0;
        runs.clear();
        for (const TCrossing& c : crossings) {
            const int before = winding;
            winding += c.winding;
            if (before == 0 && winding != 0) {
                inside = c.x;
            } else if (before != 0 && winding == 0) {
                // Pixels whose centre lies in [inside, c.x).
                const int x0 = std::max(0, int(std::ceil(inside - 0.5)));
                const int x1 = std::min(clipW - 1, int(std::ceil(c.x - 0.5)) - 1);
                if (x0 <= x1)
                    runs.push_back({y, x0, x1});
            }
        }
        if (!runs.empty())
            row(runs.data(), runs.size());
    }
}
