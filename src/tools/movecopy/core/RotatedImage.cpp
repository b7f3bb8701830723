#include "tools/movecopy/core/RotatedImage.h"

#include "image/SvRotation.h"
#include "image/UnionBitmap.h"
#include "tools/movecopy/core/BlockTurn.h"
#include "tools/movecopy/core/FloatingMakers.h"
#include "tools/workarea/core/WorkAreaItr.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

long double PointerAngle(int px, int py, int cx, int cy) {
    const long double dx = cx - px, dy = cy - py;  // from the pointer to the centre
    constexpr long double pi = std::numbers::pi_v<long double>;
    if (dy == 0) return dx >= 0 ? pi / 2 : 3 * pi / 2;
    long double a = std::atan(dx / dy);
    if (dy < 0) a += pi;
    else if (dx < 0) a += 2 * pi;
    return a;
}

namespace {

// The first and last pixel of the span [low, high) of one axis. The corners
// of a turn by a multiple of 90 degrees are whole numbers up to the
// rotation's rounding, which the tolerance absorbs.
void FirstAndLastPixel(long double low, long double high, int& first, int& last) {
    constexpr long double kTolerance = 1e-9L;
    first = int(std::floor(low + kTolerance));
    last = std::max(first, int(std::ceil(high - kTolerance)) - 1);
}

} // namespace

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
    // The pixels the turned rectangle covers: a quarter turn of w x h covers
    // exactly h x w pixels, with no empty row or column beside them.
    long double lowX = f.cornerX[0], highX = lowX, lowY = f.cornerY[0], highY = lowY;
    for (int k = 1; k < 4; ++k) {
        lowX = std::min(lowX, f.cornerX[k]), highX = std::max(highX, f.cornerX[k]);
        lowY = std::min(lowY, f.cornerY[k]), highY = std::max(highY, f.cornerY[k]);
    }
    FirstAndLastPixel(lowX, highX, f.minX, f.maxX);
    FirstAndLastPixel(lowY, highY, f.minY, f.maxY);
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

// floor() of a value well inside the 64-bit range, without a library call per pixel.
inline long double FloorOf(long double v) {
    const long double t = (long double)(long long)v;
    return v < t ? t - 1 : t;
}

// The selection's pixels with their two tests, read once row by row, so that
// the rotation's walk across rows costs no row fetch per pixel.
struct TSourceCopy {
    int bytesPerPixel = 1;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> flags;  // 1: in the area, 2: not background
};

template <class Src>
bool CopySource(Src& source, int bytesPerPixel, TSourceCopy& copy) {
    const MCWindow& w = source.Window();
    const std::size_t count = std::size_t(w.width) * std::size_t(w.height);
    try {
        copy.pixels.resize(count * std::size_t(bytesPerPixel));
        copy.flags.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    copy.bytesPerPixel = bytesPerPixel;
    for (int y = 0; y < w.height; ++y) {
        source.getScanLine(y);
        const std::size_t at = std::size_t(y) * std::size_t(w.width);
        std::copy_n(source.getPixel(0), std::size_t(w.width) * std::size_t(bytesPerPixel),
                    copy.pixels.data() + at * std::size_t(bytesPerPixel));
        for (int x = 0; x < w.width; ++x)
            copy.flags[at + std::size_t(x)] =
                std::uint8_t((source.isInArea(x) ? 1 : 0) | (source.isNotBGColor(x) ? 2 : 0));
    }
    return true;
}

// A turn by a multiple of 90 degrees (the rotation snaps its sine and cosine).
bool IsQuarterTurn(const TSvRotation& r) {
    const auto whole = [](long double v) { return v == 0 || v == 1 || v == -1; };
    return whole(r.Matrix[0][0]) && whole(r.Matrix[0][1]) && whole(r.Matrix[1][0]) && whole(r.Matrix[1][1]);
}

// What a destination pixel becomes.
enum TDecision : std::uint8_t { dClear, dPut, dPutBackground, dKeep };

// A quarter or half turn of a selection that is a plain rectangle, shown
// without a display mode, straight into the floating rows (BlockTurn.h);
// false where it does not apply and the pixel walk makes the image.
template <class Src, class SourceOf>
bool TurnPlainRectangle(Src& source, const SourceOf& sourceOf, long long stepC, long long stepR, int width,
                        int height, bool flipRows, bool flipColumns, int bytesPerPixel) {
    const MCWindow& w = source.Window();
    TBlockTurnRows walk;
    walk.column0.resize(std::size_t(height));
    walk.row0.resize(std::size_t(height));
    walk.stepColumn = flipColumns ? -stepC : stepC;
    walk.stepRow = flipRows ? -stepR : stepR;
    for (int y = 0; y < height; ++y) {
        long long fc = 0, fr = 0;
        if (!sourceOf(0, y, fc, fr)) return false;
        walk.column0[std::size_t(y)] = flipColumns ? w.width - 1 - fc : fc;
        walk.row0[std::size_t(y)] = flipRows ? w.height - 1 - fr : fr;
    }
    return bytesPerPixel == 1 ? TurnByBlocks<Src, 1>(source, walk, width, height)
                              : TurnByBlocks<Src, 3>(source, walk, width, height);
}

template <class Src, class Dst>
void RotateWalk(Src& source, Dst& window, const TSvRotation& inverse, int minX, int minY, int width, int height,
                bool keepBackground, bool flipRows, bool flipColumns, int bytesPerPixel) {
    const MCWindow& w = source.Window();
    const int halfW = w.width / 2, halfH = w.height / 2;
    // At a multiple of 90 degrees one step of x moves the source by a whole
    // pixel: a row is its first pixel's source and integer steps, exactly
    // what the transform of every pixel gives. With no turn or a half turn a
    // floating row reads one source row, which needs no copy of the source.
    const bool quarter = IsQuarterTurn(inverse);
    const long long stepC = (long long)inverse.Matrix[0][0], stepR = (long long)inverse.Matrix[0][1];
    const bool rowToRow = quarter && stepR == 0;
    // The source pixel under destination (x, y)'s centre, sampled there so
    // that quarter turns map pixel centres onto pixel centres and take every
    // source pixel once; false far outside any bitmap.
    auto sourceOf = [&](int x, int y, long long& fc, long long& fr) {
        long double sx = 0, sy = 0;
        inverse.Transform(minX + x + 0.5L, minY + y + 0.5L, sx, sy);
        const long double ry = sy + halfH, rx = sx + halfW;
        if (!(ry > -1e15L && ry < 1e15L && rx > -1e15L && rx < 1e15L)) return false;
        fr = (long long)FloorOf(ry), fc = (long long)FloorOf(rx);
        return true;
    };
    if (quarter && !keepBackground && TurnPlainRectangle(source, sourceOf, stepC, stepR, width, height, flipRows,
                                                         flipColumns, bytesPerPixel))
        return;
    TSourceCopy copy;
    const bool copied = !rowToRow && CopySource(source, bytesPerPixel, copy);
    // Without the copy the source is read a strip of columns at a time (a
    // whole row when rows map to rows) and kept while the walk stays in it.
    const int strip = rowToRow ? std::max(w.width, 1) : 64;
    int fetchedRow = -1, fetchedStrip = -1;
    // What a destination pixel becomes whose centre maps into source pixel
    // (fc, fr) of the selection's rectangle.
    auto decideAt = [&](long long fc, long long fr, const std::uint8_t*& pixel) -> TDecision {
        if (fr < 0 || fr >= w.height || fc < 0 || fc >= w.width) return dClear;
        const int row = flipRows ? w.height - 1 - int(fr) : int(fr);
        const int column = flipColumns ? w.width - 1 - int(fc) : int(fc);
        bool inArea = false, notBackground = false;
        if (copied) {
            const std::size_t at = std::size_t(row) * std::size_t(w.width) + std::size_t(column);
            inArea = copy.flags[at] & 1, notBackground = copy.flags[at] & 2;
            pixel = copy.pixels.data() + at * std::size_t(bytesPerPixel);
        } else {
            if (row != fetchedRow || column / strip != fetchedStrip) {
                fetchedRow = row, fetchedStrip = column / strip;
                const int first = fetchedStrip * strip;
                source.getScanLine(row, first, std::min(strip, w.width - first));
            }
            inArea = source.isInArea(column);
            notBackground = inArea && source.isNotBGColor(column);
            pixel = source.getPixel(column);
        }
        if (!inArea) return keepBackground ? dKeep : dClear;
        return keepBackground && !notBackground ? dPutBackground : dPut;
    };
    auto decide = [&](int x, int y, const std::uint8_t*& pixel) -> TDecision {
        long long fc = 0, fr = 0;
        return sourceOf(x, y, fc, fr) ? decideAt(fc, fr, pixel) : dClear;
    };
    auto apply = [&](int x, TDecision d, const std::uint8_t* pixel) {
        switch (d) {
        case dClear: window.clearPixel(x); break;
        case dPut: window.putPixel(x, pixel); break;
        case dPutBackground: window.putBGPixel(x, pixel); break;
        case dKeep: break;
        }
    };
    if (!copied) {
        for (int y = 0; y < height; ++y) {
            window.getScanLine(y, 0, width);
            long long fc = 0, fr = 0;
            const bool near = quarter && sourceOf(0, y, fc, fr);
            for (int x = 0; x < width; ++x, fc += stepC, fr += stepR) {
                const std::uint8_t* pixel = nullptr;
                const TDecision d = !quarter ? decide(x, y, pixel) : near ? decideAt(fc, fr, pixel) : dClear;
                apply(x, d, pixel);
            }
            window.putScanLine(y, 0, width);
        }
        return;
    }
    // Decided in blocks of a band of rows, so that the reads along the turned
    // rows stay near each other in the copy; then written row by row.
    struct TRowStart { long long fc = 0, fr = 0; bool near = false; };
    constexpr int kBand = 32, kBlock = 64;
    std::vector<TRowStart> starts(kBand);
    std::vector<TDecision> decisions(std::size_t(kBand) * std::size_t(width));
    std::vector<const std::uint8_t*> pixels(decisions.size());
    for (int y0 = 0; y0 < height; y0 += kBand) {
        const int rows = std::min(kBand, height - y0);
        if (quarter)
            for (int y = 0; y < rows; ++y) starts[y].near = sourceOf(0, y0 + y, starts[y].fc, starts[y].fr);
        for (int x0 = 0; x0 < width; x0 += kBlock)
            for (int y = 0; y < rows; ++y)
                for (int x = x0; x < std::min(x0 + kBlock, width); ++x) {
                    const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
                    const TRowStart& r = starts[y];
                    decisions[at] = !quarter ? decide(x, y0 + y, pixels[at])
                                    : r.near ? decideAt(r.fc + x * stepC, r.fr + x * stepR, pixels[at])
                                             : dClear;
                }
        for (int y = 0; y < rows; ++y) {
            window.getScanLine(y0 + y, 0, width);
            for (int x = 0; x < width; ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
                apply(x, decisions[at], pixels[at]);
            }
            window.putScanLine(y0 + y, 0, width);
        }
    }
}

} // namespace

bool MakeRotatedImage(WAItr& source, WindowItr& window, long double angle, int minX, int minY, int width,
                      int height, int displayMode, bool flipRows, bool flipColumns) {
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
        RotateWalk(*s8, *w8, inverse, minX, minY, width, height, keep, flipRows, flipColumns, 1);
        return true;
    }
    auto* s24 = dynamic_cast<WAItr_24*>(&source);
    auto* w24 = dynamic_cast<WindowItr_24*>(&window);
    if (!s24 || !w24) return false;
    RotateWalk(*s24, *w24, inverse, minX, minY, width, height, keep, flipRows, flipColumns, 3);
    return true;
}
