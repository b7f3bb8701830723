#include "tools/draw/core/ShapeRaster.h"

#include "platform/EllipseScan.h"
#include "platform/PolygonScan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

std::vector<TPixelRun> EllipseRuns(int bw, int bh, int pw, bool filled) {
    std::vector<TPixelRun> runs;
    if (bw <= 0 || bh <= 0 || (long long)bw * bh > (1LL << 28))
        return runs;
    pw = std::max(pw, 1);
    // The outline: the ellipse inscribed in the box inset by half the pen
    // (left and top hw, right and bottom hw2 - 1), stroked centred on it:
    // the ring lies between that ellipse grown by half the pen and the one
    // shrunk by it, the disc within the grown one.
    const int hw = pw / 2, hw2 = pw - hw;
    const double left = hw, right = bw - hw2 + 1, top = hw, bottom = bh - hw2 + 1, half = pw / 2.0;
    const platform::TEllipseRows outer(left - half, top - half, right + half, bottom + half);
    const platform::TEllipseRows inner(left + half, top + half, right - half, bottom - half);
    const double cx = outer.MiddleX();
    const auto centres = [bw](double from, double to, platform::TScanSpan& s) {
        return platform::TEllipseRows::CentreSpan(from, to, true, 0, bw, s);
    };
    for (int y = 0; y < bh; ++y) {
        const double out = outer.HalfChord(y);
        if (out < 0)
            continue;
        double in = filled ? -1.0 : inner.HalfChord(y);
        platform::TScanSpan l, r;
        if (in < 0) {
            if (centres(cx - out, cx + out, l))
                runs.push_back({y, l.left, l.right - 1});
            continue;
        }
        // Reach the next rows' outer edge so the ring has no gaps where it runs flat.
        in = std::min({in, std::max(outer.HalfChord(y - 1), 0.0), std::max(outer.HalfChord(y + 1), 0.0)});
        const bool hasL = centres(cx - out, cx - in, l), hasR = centres(cx + in, cx + out, r);
        if (hasL && r.left <= l.right) {
            runs.push_back({y, l.left, std::max(l.right, r.right) - 1});
            continue;
        }
        if (hasL)
            runs.push_back({y, l.left, l.right - 1});
        if (hasR)
            runs.push_back({y, r.left, r.right - 1});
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
                     runs.resize(count);
                     for (std::size_t i = 0; i < count; ++i)
                         runs[i] = {y, spans[i].left, spans[i].right - 1};
                     row(runs.data(), runs.size());
                 });
}
