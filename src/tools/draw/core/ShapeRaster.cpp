#include "tools/draw/core/ShapeRaster.h"

#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace {
// Palette index 1 on the off-screen 8-bit picture: a covered pixel.
constexpr platform::COLORREF kMarked = 0x01000001u;
} // namespace

std::vector<TPixelRun> EllipseRuns(int bw, int bh, int pw, bool filled) {
    std::vector<TPixelRun> runs;
    if (bw <= 0 || bh <= 0 || (long long)bw * bh > (1LL << 28))
        return runs;
    const int stride = (bw + 3) & ~3;
    std::vector<std::uint8_t> pixels(size_t(stride) * size_t(bh), 0);
    platform::TPixelBufferView view;
    view.bits = pixels.data();
    view.width = bw;
    view.height = bh;
    view.bitsPerPixel = 8;
    view.stride = stride;
    platform::TDeviceContext dc(view);
    dc.SelectBrush({filled ? platform::BS_SOLID : platform::BS_NULL, kMarked});
    dc.SelectPen({platform::PS_SOLID, std::max(pw, 1), kMarked});
    const int hw = pw / 2, hw2 = pw - hw;
    dc.Ellipse(hw, hw, bw - hw2 + 1, bh - hw2 + 1);
    for (int y = 0; y < bh; ++y) {
        const std::uint8_t* row = view.Row(y);
        for (int x = 0; x < bw;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < bw && row[x])
                ++x;
            runs.push_back({y, start, x - 1});
        }
    }
    return runs;
}

std::vector<TPixelRun> PolygonRuns(const std::vector<TDrawPoint>& polygon, int clipW, int clipH) {
    std::vector<TPixelRun> runs;
    const size_t n = polygon.size();
    if (n < 3 || clipW <= 0 || clipH <= 0)
        return runs;
    int top = polygon[0].y, bottom = polygon[0].y;
    for (const TDrawPoint& p : polygon)
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    top = std::max(top, 0), bottom = std::min(bottom, clipH - 1);
    struct TCrossing {
        double x;
        int winding;
    };
    std::vector<TCrossing> crossings;
    for (int y = top; y <= bottom; ++y) {
        const double cy = y + 0.5;  // pixel centres
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            const TDrawPoint a = polygon[i], b = polygon[(i + 1) % n];
            if (a.y == b.y)
                continue;
            const bool upward = a.y < b.y;
            const double y0 = upward ? a.y : b.y, y1 = upward ? b.y : a.y;
            if (cy < y0 || cy >= y1)
                continue;
            const double x = a.x + (cy - a.y) * double(b.x - a.x) / double(b.y - a.y);
            crossings.push_back({x, upward ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const TCrossing& l, const TCrossing& r) { return l.x < r.x; });
        int winding = 0;
        double inside = 0.0;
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
    }
    return runs;
}
