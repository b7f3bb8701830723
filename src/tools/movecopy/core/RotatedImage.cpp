#include "tools/movecopy/core/RotatedImage.h"

#include "image/SvRotation.h"
#include "image/UnionBitmap.h"
#include "tools/movecopy/core/FloatingMakers.h"
#include "tools/workarea/core/WorkAreaItr.h"

#include <algorithm>
#include <cmath>
#include <numbers>

long double PointerAngle(int px, int py, int cx, int cy) {
    const long double dx = cx - px, dy = cy - py;  // from the pointer to the centre
    constexpr long double pi = std::numbers::pi_v<long double>;
    if (dy == 0) return dx >= 0 ? pi / 2 : 3 * pi / 2;
    long double a = std::atan(dx / dy);
    if (dy < 0) a += pi;
    else if (dx < 0) a += 2 * pi;
    return a;
}

TRotationFrame RotateOutline(int left, int top, int width, int height, long double angle) {
    TRotationFrame f;
    const int cx = left + width / 2, cy = top + height / 2;
    TSvRotation r;
    r.Translate(-cx, -cy);
    r.Rotate(-angle);
    const int xs[4] = {left, left, left + width, left + width};
    const int ys[4] = {top, top + height, top, top + height};
    for (int k = 0; k < 4; ++k) {
        r.Transform(xs[k], ys[k], f.cornerX[k], f.cornerY[k]);
        f.cornerX[k] += cx, f.cornerY[k] += cy;
    }
    const int sx = width / 6, sy = height / 6;
    const int ax[5] = {cx, cx - 2 * sx, cx + 2 * sx, cx, cx};
    const int ay[5] = {cy - 2 * sy, cy, cy, cy + 2 * sy, cy};
    for (int k = 0; k < 4; ++k) {
        r.Transform(ax[k], ay[k], f.arrowX[k], f.arrowY[k]);
        f.arrowX[k] += cx, f.arrowY[k] += cy;
    }
    f.arrowX[4] = cx, f.arrowY[4] = cy;
    f.minX = f.maxX = int(f.cornerX[0]);
    f.minY = f.maxY = int(f.cornerY[0]);
    for (int k = 0; k < 4; ++k) {
        if (f.cornerX[k] <= f.minX) f.minX = int(f.cornerX[k]);
        else if (f.cornerX[k] >= f.maxX) f.maxX = int(f.cornerX[k]);
        if (f.cornerY[k] <= f.minY) f.minY = int(f.cornerY[k]);
        else if (f.cornerY[k] >= f.maxY) f.maxY = int(f.cornerY[k]);
    }
    return f;
}

TMirrorLine MirrorLine(int left, int top, int width, int height, long double theta) {
    TMirrorLine m;
    const int cx = left + width / 2, cy = top + height / 2;
    const long double r = std::sqrt((long double)(double(width) * width + double(height) * height) * 0.5L);
    constexpr long double quarter = std::numbers::pi_v<long double> / 4;
    m.x[0] = int(cx - r * std::sin(theta + quarter)), m.y[0] = int(cy - r * std::cos(theta + quarter));
    m.x[1] = int(cx - r * std::sin(theta - quarter)), m.y[1] = int(cy - r * std::cos(theta - quarter));
    auto mid = [&](int a, int b, int into) {
        m.x[into] = int((m.x[a] + m.x[b]) * 0.5), m.y[into] = int((m.y[a] + m.y[b]) * 0.5);
    };
    mid(0, 1, 2);
    mid(0, 2, 3);
    mid(2, 1, 4);
    return m;
}

namespace {

template <class Src, class Dst>
void RotateWalk(Src& source, Dst& window, const TSvRotation& inverse, int minX, int minY, int width, int height,
                bool keepBackground, bool flipRows) {
    const MCWindow& w = source.Window();
    const int halfW = w.width / 2, halfH = w.height / 2;
    // The source is read a strip of columns at a time and kept while the walk stays in it.
    constexpr int kStrip = 64;
    int fetchedRow = -1, fetchedStrip = -1;
    for (int y = 0; y < height; ++y) {
        window.getScanLine(y, 0, width);
        for (int x = 0; x < width; ++x) {
            long double sx = 0, sy = 0;
            inverse.Transform(minX + x, minY + y, sx, sy);
            const long double fr = std::floor(sy + halfH), fc = std::floor(sx + halfW);
            if (fr < 0 || fr >= w.height || fc < 0 || fc >= w.width) {
                window.clearPixel(x);
                continue;
            }
            const int row = flipRows ? w.height - 1 - int(fr) : int(fr), column = int(fc);
            if (row != fetchedRow || column / kStrip != fetchedStrip) {
                fetchedRow = row, fetchedStrip = column / kStrip;
                const int first = fetchedStrip * kStrip;
                source.getScanLine(row, first, std::min(kStrip, w.width - first));
            }
            if (!source.isInArea(column)) {
                if (!keepBackground) window.clearPixel(x);
                continue;
            }
            if (keepBackground && !source.isNotBGColor(column)) window.putBGPixel(x, source.getPixel(column));
            else window.putPixel(x, source.getPixel(column));
        }
        window.putScanLine(y, 0, width);
    }
}

} // namespace

bool MakeRotatedImage(WAItr& source, WindowItr& window, long double angle, int minX, int minY, int width,
                      int height, int displayMode, bool flipRows) {
    if (displayMode < fdOff || displayMode > fdOverlap) return false;
    const MCWindow& w = source.Window();
    // Never past the floating bitmaps, whatever bounds were handed in.
    if (w.image && w.mask) {
        width = std::min({width, w.image->Width, w.mask->Width});
        height = std::min({height, w.image->Height, w.mask->Height});
    }
    if (width < 1 || height < 1) return true;
    TSvRotation inverse;
    inverse.Translate(-(w.left + w.width / 2), -(w.top + w.height / 2));
    inverse.Rotate(angle);
    const bool keep = displayMode != fdOff;
    if (auto* s8 = dynamic_cast<WAItr_8*>(&source)) {
        auto* w8 = dynamic_cast<WindowItr_8*>(&window);
        if (!w8) return false;
        RotateWalk(*s8, *w8, inverse, minX, minY, width, height, keep, flipRows);
        return true;
    }
    auto* s24 = dynamic_cast<WAItr_24*>(&source);
    auto* w24 = dynamic_cast<WindowItr_24*>(&window);
    if (!s24 || !w24) return false;
    RotateWalk(*s24, *w24, inverse, minX, minY, width, height, keep, flipRows);
    return true;
}
