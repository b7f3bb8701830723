#include "tools/draw/core/ShapeRaster.h"

#include "platform/PolygonScan.h"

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
    if (polygon.size() < 3 || clipW <= 0 || clipH <= 0)
        return;
    platform::TPolygonScanner scanner;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const TDrawPoint a = polygon[i], b = polygon[(i + 1) % n];
        scanner.AddEdge(a.x, a.y, b.x, b.y);
    }
    std::vector<TPixelRun> runs;  // the current row's, inclusive as the pixel writers take them
    scanner.Scan(platform::TFillRule::Winding, {0, 0, clipW, clipH},
                 [&](int y, const platform::TScanSpan* spans, std::size_t count) {
                     runs.clear();
                     for (std::size_t i = 0; i < count; ++i)
                         runs.push_back({y, spans[i].left, spans[i].right - 1});
                     row(runs.data(), runs.size());
                 });
}
