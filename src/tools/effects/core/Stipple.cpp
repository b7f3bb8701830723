/*
 * Covers one connected area of a colour plane with a grid of marks. PaintStipple first marks the
 * area in a separate plane, then measures it in a frame turned by the angle; that frame's width
 * decides how fast the marks shrink. Stripes and squares are drawn in the turned frame and looked
 * up for each image pixel, while circles and motifs are stamped upright at grid points turned back
 * into the image. The planes it needs are created before the first pixel is painted, so a failed
 * allocation leaves the image unchanged.
 */
#include "tools/effects/core/Stipple.h"

#include "foundation/core/NumberText.h"
#include "tools/effects/core/AreaFill.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

int RotateX(int x, int y, double angle) { return int(x * std::cos(angle) + y * std::sin(angle)); }
int RotateY(int x, int y, double angle) { return int(y * std::cos(angle) - x * std::sin(angle)); }

double AngleFromPoints(int sx, int sy, int ex, int ey) {
    const int dx = ex - sx, dy = ey - sy;
    return dx == 0 && dy == 0 ? 0.0 : std::atan2(double(dy), double(dx));
}

const char* AngleText(double angle, char (&buffer)[32]) {
    // The upright directions can be compared exactly, since std::atan2 returns these very values
    // for them. Other angles are converted, and negative ones move up a turn: -pi/4 gives -45,
    // then 315.
    double degrees = angle == M_PI / 2 ? 90 : angle == -M_PI / 2 ? 270 : angle * 180 / M_PI;
    if (degrees < 0)
        degrees += 360;
    const QByteArray text = ShownNumber(degrees, 'f', 1).toUtf8();
    // Text beyond 31 bytes is cut, which leaves room for the closing zero.
    const std::size_t n = std::min(std::size_t(text.size()), sizeof buffer - 1);
    std::memcpy(buffer, text.constData(), n);
    buffer[n] = '\0';
    return buffer;
}

void PatternGaps(int w, int h, double a, double& gapH, double& gapV) {
    const double t = std::atan2(double(w), double(h));
    const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    // Chooses which side of the motif limits the gaps at this angle. For 200 x 100, t is about 63
    // degrees: angle 0 takes the cosine branch and gives 200 and 100, angle 90 takes the sine
    // branch and gives 100 and 200.
    const bool bySin = (a >= -M_PI + t && a < -M_PI / 2 + t) || (a >= t && a < t + M_PI / 2);
    if (bySin) {
        gapH = s > 0 ? h / s : w;
        gapV = s > 0 ? w / s : h;
    } else {
        gapH = c > 0 ? w / c : w;
        gapV = c > 0 ? h / c : h;
    }
}

namespace {

struct TGrid {
    double step;     // frame pixels per size step
    double largest;  // pixels
    double smallest;
    int first;       // offset of the first column and row

    int Size(int i) const {
        // The size drops one pixel for each full `step` of frame width. With largest 10, smallest
        // 1 and a frame of 100, step is 10: column 0 gives 10, column 35 gives 7 and column 99
        // gives 1.
        const int k = int(i / step);
        const double d = largest - k;
        return d < smallest ? int(smallest) : int(d);
    }
};

// Nearest-neighbour stretch of `source` to dw x dh at (x0, y0) of a target of
// tw x th, handing each covered target pixel and its source value to `put`.
template <typename Put>
void StretchOnto(const TBytePlane& source, int x0, int y0, int dw, int dh, int tw, int th, Put&& put) {
    if (dw <= 0 || dh <= 0)
        return;
    for (int y = std::max(0, y0); y < std::min(th, y0 + dh); ++y) {
        // As y - y0 stays below dh, the scaled row stays below the source height; the columns work
        // alike. A source 4 wide drawn 8 wide reads source column 2 for target column 5. The
        // 64-bit product cannot overflow for int sizes.
        const std::uint8_t* row = source.Row(int(std::int64_t(y - y0) * source.height / dh));
        for (int x = std::max(0, x0); x < std::min(tw, x0 + dw); ++x)
            put(x, y, row[std::int64_t(x - x0) * source.width / dw]);
    }
}

// A filled ellipse inscribed in the box (x0, y0) to (x1, y1), right and bottom excluded.
template <typename Put>
void FillEllipse(int x0, int y0, int x1, int y1, int tw, int th, Put&& put) {
    const double rx = (x1 - x0) / 2.0, ry = (y1 - y0) / 2.0, cx = x0 + rx, cy = y0 + ry;
    if (rx <= 0 || ry <= 0)
        return;
    for (int y = std::max(0, y0); y < std::min(th, y1); ++y) {
        // Rows and columns are tested at pixel centres, hence the 0.5. In a 5 x 5 box at the
        // origin, row 0 has v = -0.8 and half = 1.5, so columns 1 to 3 are painted.
        const double v = (y + 0.5 - cy) / ry;
        if (v * v > 1)
            continue;
        const double half = rx * std::sqrt(1 - v * v);
        const int a = std::max({0, x0, int(std::ceil(cx - half - 0.5))});
        const int b = std::min({tw, x1, int(std::floor(cx + half - 0.5)) + 1});
        for (int x = a; x < b; ++x)
            put(x, y);
    }
}

} // namespace

TAreaRect PaintStipple(TBytePlane& pixels, TBytePlane* layerMask, int sx, int sy,
                       const std::array<bool, 256>* chosen, const TStippleSettings& s, const TStippleMotif* motif) {
    const int iw = pixels.width, ih = pixels.height;
    if (sx < 0 || sy < 0 || sx >= iw || sy >= ih)
        return {};
    if (s.type == stPattern && (!motif || motif->pixels.width <= 0))
        return {};
    const std::uint8_t seed = pixels.At(sx, sy);
    if (chosen && !(*chosen)[seed])
        return {};
    // On a layer the area keeps to the painted or to the transparent side of the press.
    const bool maskSet = layerMask && layerMask->At(sx, sy) != 0;
    TBytePlane marks;
    if (!marks.Create(iw, ih))
        return {};
    const TAreaRect r = MarkConnected(iw, ih, sx, sy, marks, [&](int x, int y) {
        const std::uint8_t v = pixels.At(x, y);
        if (chosen ? !(*chosen)[v] : v != seed)
            return false;
        return !layerMask || (layerMask->At(x, y) != 0) == maskSet;
    });

    const double a = s.angle, ca = std::cos(a), sa = std::sin(a);
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (marks.At(x, y)) {
                const int fx = RotateX(x, y, a), fy = RotateY(x, y, a);
                minX = std::min(minX, fx);
                maxX = std::max(maxX, fx);
                minY = std::min(minY, fy);
                maxY = std::max(maxY, fy);
            }
    // Both extremes belong to the frame, so a single pixel gives a frame of 1 x 1.
    const int frameW = maxX - minX + 1, frameH = maxY - minY + 1;

    TGrid grid;
    // Pattern sizes are percentages: a motif 200 wide makes p 2, so sizes 10 and 1 become 20 and 2
    // pixels and the frame is divided into 19 steps. The divisor is held at 1 or more, also when
    // minSize exceeds maxSize.
    const double p = s.type == stPattern ? motif->pixels.width * 0.01 : 1.0;
    grid.largest = s.maxSize * p;
    grid.smallest = s.minSize * p;
    grid.step = frameW / std::max(1.0, s.type == stPattern ? (s.maxSize - s.minSize) * p + 1 : s.maxSize - s.minSize + 1);
    grid.first = s.type == stLine ? 0 : int(s.maxSize * p * 0.5);
    const auto forEachPoint = [&](auto&& visit) {
        // The position is cut to a whole pixel after each gap, so a gap of 2.5 starting at 5
        // visits 5, 7 and 9. The minimum gap of 1 keeps the loops moving when a gap is zero or
        // negative.
        for (int i = grid.first; i < frameW; i = int(i + std::max(s.gapH, 1.0)))
            for (int j = grid.first; j < frameH; j = int(j + std::max(s.gapV, 1.0))) {
                const int fx = minX + i, fy = minY + j;
                visit(i, j, int(fx * ca - fy * sa), int(fx * sa + fy * ca));
            }
    };
    const int w = r.right - r.left, h = r.bottom - r.top;
    const auto paint = [&](int x, int y, std::uint8_t v) {
        pixels.At(x, y) = v;
        if (layerMask)
            layerMask->At(x, y) = 0;
    };

    if (s.type == stLine || s.type == stRectangle) {
        // The marks drawn in the frame: 1 where a mark lies.
        TBytePlane frame;
        if (!frame.Create(frameW, frameH))
            return {};
        // Both ends of each range are included, so size d covers d + 1 pixels: d = 7 at column 20
        // fills 17 to 24. Parts outside the frame are clipped.
        const auto square = [&](int c0, int c1, int r0, int r1) {
            for (int y = std::max(r0, 0); y <= std::min(r1, frameH - 1); ++y)
                std::fill(frame.Row(y) + std::max(c0, 0), frame.Row(y) + std::min(c1, frameW - 1) + 1, std::uint8_t(1));
        };
        if (s.type == stLine) {
            for (int i = 0; i < frameW; i = int(i + std::max(s.gapH, 1.0))) {
                const int d = grid.Size(i), half = d / 2;
                if (i + d - half >= i - half)
                    square(i - half, i + d - half, 0, frameH - 1);
            }
        } else {
            forEachPoint([&](int i, int j, int, int) {
                const int d = grid.Size(i), half = d / 2;
                square(i - half, i + d - half, j - half, j + d - half);
            });
        }
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                if (!marks.At(x, y))
                    continue;
                // Each image pixel is looked up in the frame, not the other way round, because
                // turning frame pixels into the image would leave holes at slanted angles.
                const int bx = int(x * ca + y * sa - minX), by = int(y * ca - x * sa - minY);
                if (bx >= 0 && by >= 0 && bx < frameW && by < frameH && frame.At(bx, by))
                    paint(x, y, s.colour);
                else if (layerMask)
                    layerMask->At(x, y) = 0xFF;  // the area between the marks comes out transparent
            }
        return r;
    }

    // Circle and pattern: the marks' footprint over the area's rectangle.
    TBytePlane footprint, stamp;
    if (!footprint.Create(w, h) || (s.type == stPattern && !stamp.Create(w, h)))
        return {};
    if (s.type == stCircle) {
        forEachPoint([&](int i, int, int px, int py) {
            const int d = grid.Size(i), half = d / 2;
            const int x0 = px - r.left - half, y0 = py - r.top - half;
            FillEllipse(x0, y0, x0 + d + 1, y0 + d + 1, w, h, [&](int x, int y) { footprint.At(x, y) = 1; });
        });
    } else {
        const TBytePlane& m = motif->pixels;
        forEachPoint([&](int i, int, int px, int py) {
            const int d = grid.Size(i), half = d / 2;
            // The height follows the motif's proportions: 21 wide from a 200 x 100 motif gives a
            // height of 10.
            const int dw = d + 1, dh = int(std::int64_t(dw) * m.height / m.width);
            const int x0 = px - r.left - half, y0 = py - r.top - half;
            // The motif's footprint cut (AND) and its indices laid (OR), as stretch copies do.
            StretchOnto(m, x0, y0, dw, dh, w, h, [&](int x, int y, std::uint8_t v) {
                if (v) {
                    footprint.At(x, y) = 1;
                    stamp.At(x, y) |= v;
                }
            });
        });
    }
    // Marks that reach past the area are clipped by its plane. Area pixels between these marks
    // keep their index and mask value, unlike with stripes and squares, where the mask turns 0xFF.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (marks.At(x, y) && footprint.At(x - r.left, y - r.top)) {
                const std::uint8_t v = s.type == stCircle ? s.colour : stamp.At(x - r.left, y - r.top);
                // Index 0 is transparent in a motif but is an ordinary colour for circles, so the
                // type has to be asked as well.
                if (v || s.type == stCircle)
                    paint(x, y, v);
            }
    return r;
}
