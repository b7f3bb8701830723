#include "tools/draw/core/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Half the width of an ellipse of half axes a, b at height dy from its centre
// (negative when the row misses it).
double HalfChord(double a, double b, double dy) {
    if (a <= 0 || b <= 0 || std::fabs(dy) > b)
        return -1.0;
    return a * std::sqrt(1.0 - (dy * dy) / (b * b));
}

// std::ceil for values that fit an int, without the library's care for
// values beyond: the same results on a figure's crossings.
int CeilToInt(double v) {
    const int t = int(v);
    return t + (double(t) < v ? 1 : 0);
}

// The edges a polygon's row pass has active, one array a field: x is the
// crossing of the current row, the edge's line through (x0, y0) with the
// slope, active on the rows before `bottom`, winding +1 or -1. The line's
// point is kept as doubles so the crossing is taken without conversions
// (the same values: the points are integers).
struct TActiveEdges {
    std::vector<double> x, x0, y0, slope;
    std::vector<std::int32_t> bottom, winding;

    size_t Size() const { return x.size(); }
    // Room for an index a crossing.
    size_t* Zeros() {
        if (zeros.size() < Size())
            zeros.resize(Size());
        return zeros.data();
    }

    void Add(int px, int py, double s, int b, int w) {
        x.push_back(0.0);
        x0.push_back(px);
        y0.push_back(py);
        slope.push_back(s);
        bottom.push_back(b);
        winding.push_back(w);
    }

    // Drops the edges that end before row y; the first row on which one of
    // the rest ends.
    int DropEnded(int y) {
        size_t kept = 0;
        int firstEnd = std::numeric_limits<int>::max();
        for (size_t i = 0; i < Size(); ++i) {
            if (bottom[i] <= y)
                continue;
            Move(i, kept++);
            firstEnd = std::min(firstEnd, int(bottom[i]));
        }
        Resize(kept);
        return firstEnd;
    }

    // The crossings of row cy; whether any lies left of the one before it
    // (the order rarely changes between rows, so it is checked in the same
    // pass, without a branch each).
    bool CrossOutOfOrder(double cy) {
        double* const xs = x.data();
        const double *const px = x0.data(), *const py = y0.data(), *const s = slope.data();
        const size_t n = Size();
        size_t i = 0;
        bool out = false;
#if defined(__SSE2__)
        const __m128d row = _mm_set1_pd(cy);
        __m128d before = _mm_set1_pd(-std::numeric_limits<double>::infinity()), descents = _mm_setzero_pd();
        for (; i + 2 <= n; i += 2) {
            const __m128d v = _mm_add_pd(_mm_loadu_pd(px + i),
                                         _mm_mul_pd(_mm_sub_pd(row, _mm_loadu_pd(py + i)), _mm_loadu_pd(s + i)));
            _mm_storeu_pd(xs + i, v);
            // (x[i - 1], x[i]) against (x[i], x[i + 1]).
            descents = _mm_or_pd(descents, _mm_cmpgt_pd(_mm_shuffle_pd(before, v, 1), v));
            before = v;
        }
        out = _mm_movemask_pd(descents) != 0;
#endif
        for (; i < n; ++i) {
            xs[i] = px[i] + (cy - py[i]) * s[i];
            out |= i > 0 && xs[i - 1] > xs[i];
        }
        return out;
    }

    // Insertion sort by x: stable, so equal crossings keep their order.
    void Sort() {
        const size_t n = Size();
        const double* const xs = x.data();
        for (size_t i = 1; i < n; ++i) {
            if (!(xs[i - 1] > xs[i]))
                continue;
            const double cx = x[i], c0 = x0[i], c1 = y0[i], cs = slope[i];
            const std::int32_t cb = bottom[i], cw = winding[i];
            size_t j = i;
            for (; j > 0 && x[j - 1] > cx; --j)
                Move(j - 1, j);
            x[j] = cx, x0[j] = c0, y0[j] = c1, slope[j] = cs, bottom[j] = cb, winding[j] = cw;
        }
    }

private:
    std::vector<size_t> zeros;
    void Move(size_t from, size_t to) {
        x[to] = x[from], x0[to] = x0[from], y0[to] = y0[from], slope[to] = slope[from];
        bottom[to] = bottom[from], winding[to] = winding[from];
    }
    void Resize(size_t n) {
        for (auto* v : {&x, &x0, &y0, &slope}) v->resize(n);
        bottom.resize(n), winding.resize(n);
    }
};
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
    // insertion sort has little to move. One array a field, so that the
    // row's pass over the crossings and the sort's check read and write
    // contiguous doubles (two a step); a move, which is rare, moves each field.
    TActiveEdges active;
    std::vector<TPixelRun> runs;  // the current row's
    size_t next = 0;
    const int first = std::max(edges.empty() ? 0 : edges.front().top, 0);
    while (next < edges.size() && edges[next].bottom <= first)
        ++next;
    // The first row on which an active edge ends: rows before it drop none.
    int firstEnd = std::numeric_limits<int>::max();
    size_t found = 0;  // the crossings that close the inside, kept from row to row
    for (int y = first; y < clipH && (next < edges.size() || active.Size() != 0); ++y) {
        // Active on row y: the pixel centre y + 0.5 lies in [top, bottom).
        // While the active edges stay the same and in the same order, so do
        // the indices of the crossings that close the inside: they are found
        // again only on rows where an edge came, went or changed places.
        bool changed = false;
        if (firstEnd <= y) {
            firstEnd = active.DropEnded(y);
            changed = true;
        }
        while (next < edges.size() && edges[next].top <= y) {
            const TEdge& e = edges[next];
            if (e.bottom > y) {
                active.Add(e.x0, e.y0, e.slope, e.bottom, e.winding);
                firstEnd = std::min(firstEnd, e.bottom);
                changed = true;
            }
            ++next;
        }
        // The row's crossings, checked for order in the same pass; the sort
        // runs only on rows where some changed places, and moves only those.
        if (active.CrossOutOfOrder(y + 0.5)) {
            active.Sort();
            changed = true;
        }
        const double* const xs = active.x.data();
        const size_t count = active.Size();
        // A run of the inside starts at the first crossing and after each
        // crossing that brings the winding back to 0, and ends at that
        // crossing. Those crossings are found without a branch a crossing:
        // where the winding comes back is no pattern a branch predictor learns.
        if (changed) {
            const std::int32_t* const ws = active.winding.data();
            size_t* const zeros = active.Zeros();
            found = 0;
            int winding = 0;
            for (size_t i = 0; i < count; ++i) {
                winding += ws[i];
                zeros[found] = i;
                found += winding == 0 ? 1 : 0;
            }
        }
        const size_t* const zeros = active.Zeros();
        runs.clear();
        for (size_t k = 0, from = 0; k < found; from = zeros[k++] + 1) {
            // Pixels whose centre lies in [xs[from], xs[zeros[k]]).
            const int x0 = std::max(0, CeilToInt(xs[from] - 0.5));
            const int x1 = std::min(clipW - 1, CeilToInt(xs[zeros[k]] - 0.5) - 1);
            if (x0 <= x1)
                runs.push_back({y, x0, x1});
        }
        if (!runs.empty())
            row(runs.data(), runs.size());
    }
}
