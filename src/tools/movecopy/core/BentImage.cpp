/*
 * Turns a pointer drag into a bend of the selection, then paints the bent pixels into the floating
 * image. BendDragStep yields angle, radius and side; BendFrame makes the outline to draw from
 * them, while FanShape and TubeShape make the geometry the painters use. Both walks work
 * backwards: for each output pixel they compute the source pixel it comes from and clear it when
 * that lies outside the selection, so stretching leaves no gaps. ByDepth picks the 8-bit or 24-bit
 * instance of a walk, and pixels go out through Sample and WritePixel.
 */
#include "tools/movecopy/core/BentImage.h"

#include "image/UnionBitmap.h"
#include "tools/movecopy/core/FloatingMakers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <type_traits>

namespace {
constexpr double kPi = std::numbers::pi;
}

// The longer axis of the drag decides: with `longest` 200, a pointer 50 pixels below the centre
// gives the angle 50 * pi / 100 = pi/2, and a selection 100 wide gets the tube radius 100. A tie
// counts as horizontal here, but Bent() is then false and BendFrame returns the plain outline.
TBendDrag BendDragStep(int px, int py, int cx, int cy, int w, int h, int longest, bool fan) {
    TBendDrag d;
    d.dx = cx - px, d.dy = cy - py;
    d.absDx = std::abs(d.dx), d.absDy = std::abs(d.dy);
    const long double half = (long double)std::max(1, longest) * 0.5L;
    constexpr long double pi = std::numbers::pi_v<long double>;
    const bool vertical = d.absDy > d.absDx;
    const int distance = vertical ? std::abs(py - cy) : std::abs(px - cx);
    // The cap at pi keeps the tube's radius from falling below along / 2, where the arc is a half
    // circle over the whole selection.
    d.angle = std::min(pi, distance * pi / half);
    d.side = vertical ? (cy < py ? 1 : -1) : (cx < px ? 1 : -1);
    const int along = vertical ? w : h;
    // No drag means no finite radius; 0 marks that and avoids the division.
    d.radius = d.angle != 0 ? along * pi / (d.angle * 2) : 0;
    // After both steps angle times radius equals `along`: pi/2 and 100 become pi and 31.8, whose
    // product is 100, so the fan's middle arc is as long as the selection.
    if (fan) {
        d.angle *= 2;
        d.radius *= 1 / pi;
    }
    return d;
}

TBendFrame BendFrame(const MCWindow& s, int cx0, int cy0, TBendDrag& drag, bool fan) {
    TBendFrame f;
    if (!drag.Bent()) return f;
    f.kind = TBendFrame::Arc;
    const bool vertical = drag.Vertical();
    const double w = s.width, h = s.height, r = double(drag.radius);
    const int side = drag.side;
    if (fan) {
        // Across the curve `thick`, along it `along`.
        const double thick = vertical ? h : w, along = vertical ? w : h;
        double A = double(drag.angle), ri = 0, ro = thick;
        int e = 0;
        // The band reaches thick / 2 to each side of the middle arc, so a smaller radius would
        // make the inner one negative.
        if (r >= thick / 2) {
            ri = r - thick / 2, ro = r + thick / 2, e = 1;
        } else {
            // With radii 0 and `thick` the middle arc lies at thick / 2, and this angle keeps its
            // length at `along`: 100 x 80 gives 2.5, and 40 * 2.5 = 100.
            A = 2 * along / std::max(1.0, thick);
            drag.angle = A;
        }
        f.r1 = ro, f.r2 = ri, f.concentric = true;
        // Measured from the top (left) edge. For side 1 the outer arc touches that edge; for side
        // -1 the centre lies `ri` before it, and the outer arc reaches the opposite edge because
        // ro - ri is `thick`.
        const double shift = side == 1 ? ro + e : -ri + e;
        if (vertical) {
            f.cx = cx0, f.cy = int(cy0 - h / 2 + shift);
            f.start = side == 1 ? (kPi - A) / 2 : (3 * kPi - A) / 2;
            f.end = side == 1 ? (kPi + A) / 2 : (3 * kPi + A) / 2;
        } else {
            f.cx = int(cx0 - w / 2 + shift), f.cy = cy0;
            f.start = side == 1 ? kPi - A / 2 : -A / 2;
            f.end = side == 1 ? kPi + A / 2 : A / 2;
        }
        return f;
    }
    f.concentric = false;
    const double along = vertical ? w : h, thick = vertical ? h : w;
    const int k = int(along) / 2;
    // `k` is rounded down, so a full bend of an even width, where r equals k, goes to the half
    // circle below.
    if (std::fabs(r) > k) {
        // With `along` 101, k is 50: a radius of 50.2 gets here yet is below 50.5, and acos would
        // be given a value above 1.
        if (r < along / 2) {
            f.kind = TBendFrame::None;
            return f;
        }
        // `q` is the distance from the centre to the chord between the edge's ends, `alpha` the
        // angle at which those ends are seen. With `along` and r both 100, q is 86.6 and alpha
        // pi/3, so for side -1 the arc runs from pi/3 to 2 pi/3.
        const double q = std::sqrt(std::fabs(r * r - along * along / 4));
        const double alpha = std::acos((along / 2) / r);
        f.r1 = r, f.r2 = thick;
        if (vertical) {
            f.cx = cx0, f.cy = int(cy0 - h / 2 - side * q + 1);
            f.start = side == -1 ? alpha : kPi + alpha;
            f.end = side == -1 ? kPi - alpha : -alpha;
        } else {
            f.cy = cy0;
            f.cx = side == -1 ? int(cx0 - w / 2 + q + 1) : int(cx0 + w / 2 - side * q + 1);
            f.start = side == -1 ? alpha + kPi / 2 : alpha - kPi / 2;
            f.end = side == -1 ? 3 * kPi / 2 - alpha : kPi / 2 - alpha;
        }
        return f;
    }
    // The half circle.
    f.r1 = k, f.r2 = thick;
    if (vertical) {
        f.cx = cx0, f.cy = int(cy0 - h / 2);
        f.start = side == -1 ? 0 : kPi, f.end = side == -1 ? kPi : 0;
    } else {
        f.cy = cy0;
        f.cx = side == -1 ? int(cx0 - w / 2) : int(cx0 + w / 2);
        f.start = side == -1 ? kPi / 2 : -kPi / 2, f.end = side == -1 ? 3 * kPi / 2 : kPi / 2;
    }
    return f;
}

TFanShape FanShape(const MCWindow& s, int cx0, int cy0, const TBendDrag& drag) {
    TFanShape f;
    f.vertical = drag.Vertical();
    double A = double(drag.angle);
    const double r = double(drag.radius);
    // Across the curve the band is `thick` pixels deep; `along` lies on the arcs.
    const int thick = f.vertical ? s.height : s.width, along = f.vertical ? s.width : s.height;
    if (r >= thick * 0.5) {
        f.inner = r - thick * 0.5, f.outer = r + thick * 0.5;
    } else {
        // The same lowered angle as in BendFrame, worked out again from the radius, which
        // BendFrame leaves alone; the result is the same whether or not the frame was made first.
        A = 2.0 * along / std::max(1, thick);
        f.inner = 0, f.outer = thick;
    }
    f.angle = A;
    // `half` is half the chord of the outer arc: angle 2.5 and radius 80 give 75.9, so around fx
    // 200 the columns run from 124 to 276.
    const double Ro = f.outer, Ri = f.inner, half = std::sin(A / 2) * Ro;
    const bool wide = A > kPi;
    const double beyond = std::sin((A - kPi) / 2) * Ro;
    if (f.vertical) {
        f.towardPointer = drag.dy < 0;
        f.fx = cx0;
        f.left = int(f.fx - half), f.right = int(f.fx + half + 1);
        // Past half a turn the sector is widest level with its centre, so the whole outer radius
        // counts and the chord would cut it off.
        if (wide) f.left = int(f.fx - Ro), f.right = int(f.fx + Ro + 1);
        if (f.towardPointer) {
            f.fy = int(s.top + Ro);
            // Up to half a turn the lowest points are the ends of the inner arc, cos(A / 2) * Ri
            // above the centre.
            f.top = int(f.fy - Ro), f.bottom = int(f.fy - std::cos(A / 2) * Ri);
            // Past half a turn the ends of the outer arc drop below the centre: at 3 pi/2 and
            // radius 80 by sin(pi/4) * 80 = 56.6.
            if (wide) f.bottom = int(f.fy + beyond);
        } else {
            f.fy = int(s.bottom - Ro);
            f.top = int(f.fy + std::cos(A / 2) * Ri), f.bottom = int(f.fy + Ro);
            if (wide) f.top = int(f.fy - beyond);
        }
    } else {
        f.towardPointer = drag.dx < 0;
        f.fy = cy0;
        f.top = int(f.fy - half), f.bottom = int(f.fy + half + 1);
        if (wide) f.top = int(f.fy - Ro), f.bottom = int(f.fy + Ro + 1);
        if (f.towardPointer) {
            f.fx = int(s.left + Ro);
            f.left = int(f.fx - Ro), f.right = int(f.fx - std::cos(A / 2) * Ri);
            if (wide) f.right = int(f.fx + beyond);
        } else {
            f.fx = int(s.right - Ro);
            f.left = int(f.fx + std::cos(A / 2) * Ri), f.right = int(f.fx + Ro);
            if (wide) f.left = int(f.fx - beyond);
        }
    }
    return f;
}

TTubeShape TubeShape(const MCWindow& s, const TBendDrag& drag) {
    TTubeShape t;
    long double theta = drag.angle;
    // At pi the tangent length below would be divided by about zero, so 19 pi/20 is used; zero or
    // less becomes pi/20.
    if (theta <= 0) theta = kPi / 20;
    else if (theta >= kPi) theta = 19 * kPi / 20;
    t.angle = theta;
    t.vertical = drag.Vertical();
    t.width = s.width, t.height = s.height;
    const int span = t.vertical ? s.width : s.height;
    const double tangent = span / (std::tan((kPi - double(theta)) * 0.5) * 4);
    // The edges across the bend (near, far) and along it (first, last): a
    // vertical bend bends the top or bottom edge, a horizontal one the left or right.
    const int near = t.vertical ? s.top : s.left, far = t.vertical ? s.bottom : s.right;
    const int first = t.vertical ? s.left : s.top, last = t.vertical ? s.right : s.bottom;
    t.m = int(first + span * 0.5);
    t.upOrLeft = t.vertical ? drag.dy > 0 : drag.dx > 0;
    // The circle through both ends of the bent edge at `edge`, its tangents there meeting at p.
    auto circle = [&t](int edge, int end, int p) {
        const std::int64_t k = t.m - end;
        // The radius to an end is perpendicular to the tangent there, which fixes the centre. Span
        // 100 at pi/2 has tangent 25 and k 50, so c lies 2500 / 25 = 100 from the edge and r is
        // 111.8. Taking r from the truncated c keeps the circle through that end.
        t.c = int(edge - (k * k) / (p - edge));
        t.r = std::sqrt(double(t.c - edge) * (t.c - edge) + double(k * k));
    };
    int size = t.vertical ? t.height : t.width;
    if (t.upOrLeft) {
        const int p = int(near - tangent);
        // `p` must fall outside the edge after truncation; if it equalled the edge, `circle` would
        // divide by zero. Otherwise the area stays unbent at its own size.
        if (p < near) {
            circle(near, first, p);
            // The arc bulges past the edge and the image grows by that much: `a` is near - 11.8 in
            // the example, so 80 rows become 91.
            t.a = t.c - t.r, t.bent = true, size = int(far - t.a);
        }
    } else {
        const int p = int(tangent + far);
        if (p > far) {
            circle(far, last, p);
            t.a = t.c + t.r, t.bent = true, size = int(t.a - near);
        }
    }
    (t.vertical ? t.height : t.width) = size;
    return t;
}

void TubeCorner(const MCWindow& s, const TTubeShape& t, int& x, int& y) {
    x = s.left, y = s.top;
    if (!t.bent || !t.upOrLeft) return;
    // A bend upwards keeps the bottom edge in place, so the added rows move the top; one downwards
    // leaves the corner alone.
    if (t.vertical) y = s.bottom - t.height;
    else x = s.right - t.width;
}

namespace {

// How one output pixel is written from a selected (or not) source pixel.
template <class Dst>
inline void WritePixel(Dst& window, int x, bool inArea, bool notBackground, bool keepBackground,
                       const std::uint8_t* value) {
    if (!inArea) {
        // Under the other display modes an unselected pixel is not written at all.
        if (!keepBackground) window.clearPixel(x);
    } else if (keepBackground && !notBackground) {
        window.putBGPixel(x, value);
    } else {
        window.putPixel(x, value);
    }
}

// Source pixel (u, v) of the window into output column x; `blend` takes the
// 24-bit pixel mixed with its right (fx) and lower (fy) neighbours.
template <class Src, class Dst>
inline void Sample(Src& source, Dst& window, int x, int u, int v, bool blend, double fx, double fy,
                   bool keepBackground) {
    std::uint8_t mixed[3];
    // `mixed` is filled for 24-bit sources only; the 8-bit walks pass `blend` false, so it is not
    // read there.
    if constexpr (std::is_same_v<Src, WAItr_24>)
        if (blend) source.pixelCenter(u, v, fx, fy, mixed);
    source.getScanLine(v, u, 1);
    const bool inArea = source.isInArea(u);
    // Selection and background are judged on the unmixed pixel (u, v), so blending changes the
    // colour but not the coverage.
    const bool notBackground = inArea && keepBackground && source.isNotBGColor(u);
    const std::uint8_t* value = blend ? mixed : source.getPixel(u);
    WritePixel(window, x, inArea, notBackground, keepBackground, value);
}

template <class Src, class Dst>
void FanWalk(Src& source, Dst& window, const TFanShape& f, bool keepBackground) {
    constexpr bool eight = std::is_same_v<Src, WAItr_8>;
    const MCWindow& s = source.Window();
    const int W = f.right - f.left, H = f.bottom - f.top;
    const int w = s.width, h = s.height;
    const double halfAngle = f.angle / 2;
    // Across the curve the source has `depth` rows (columns); along it `span`.
    const int depth = f.vertical ? h : w, halfSpan = (f.vertical ? w : h) / 2;
    for (int j = 0; j < H; ++j) {
        const int y = f.top + j;
        window.getScanLine(j, 0, W);
        for (int i = 0; i < W; ++i) {
            const int x = f.left + i;
            const double dx = f.fx - x, dy = f.fy - y;
            const double d = std::sqrt(dx * dx + dy * dy);
            double theta = 0, rho = 0;
            // The centre has no direction: skipping the division by d leaves theta 0, the middle
            // of the selection.
            if (d == 0) {
                rho = f.vertical ? std::abs(s.top - f.fy) : std::abs(s.left - f.fx);
            } else {
                const double toward = f.vertical ? (f.towardPointer ? dy : -dy) : (f.towardPointer ? dx : -dx);
                // Rounding can push the quotient just past 1, for which acos gives NaN. The angle
                // comes out unsigned; the half of the image the pixel is in tells the side.
                theta = std::acos(std::clamp(toward / d, -1.0, 1.0));
                // Source row 0 lies on the outer arc when the centre is below the arch, and on the
                // inner arc otherwise, so the selection is not turned upside down.
                rho = f.towardPointer ? f.outer - d : d - f.inner;
            }
            // The depth into the source, then the place along it.
            double fr = 0, fa = 0;
            int r = 0, a = 0;
            if (eight) {
                r = int(std::floor(rho + 0.5));
            } else {
                r = int(std::floor(rho)), fr = rho - r;
            }
            if (r < 0 || r >= depth) {
                window.clearPixel(i);
                continue;
            }
            const bool secondHalf = f.vertical ? i >= W / 2 : j >= H / 2;
            // With 100 columns and a half angle of 1.25, theta 0.5 reads column 30 in the first
            // half and 70 in the second.
            const double u = secondHalf ? (theta / halfAngle + 1) * halfSpan : (1 - theta / halfAngle) * halfSpan;
            if (eight) {
                a = int(std::floor(u + 0.5));
            } else {
                a = int(std::floor(u)), fa = u - a;
            }
            const int along = f.vertical ? w : h;
            // Beyond the sector's straight sides `u` leaves the selection: theta 1.5 in that
            // example gives -10, and the pixel is cleared.
            if (!(u > -1e9 && u < 1e9) || a < 0 || a >= along) {
                window.clearPixel(i);
                continue;
            }
            const int su = f.vertical ? a : r, sv = f.vertical ? r : a;
            // The fractions change places with the axes, since Sample wants the one across columns
            // first.
            Sample(source, window, i, su, sv, !eight, f.vertical ? fa : fr, f.vertical ? fr : fa, keepBackground);
        }
        window.putScanLine(j, 0, W);
    }
}

template <class Src, class Dst>
void TubeWalk(Src& source, Dst& window, const TTubeShape& t, bool keepBackground) {
    constexpr bool eight = std::is_same_v<Src, WAItr_8>;
    const MCWindow& s = source.Window();
    const int W = s.width, H = s.height;
    for (int y = 0; y < t.height; ++y) {
        window.getScanLine(y, 0, t.width);
        for (int x = 0; x < t.width; ++x) {
            if (!t.bent) {
                Sample(source, window, x, x, y, false, 0, 0, keepBackground);
                continue;
            }
            // The arc's place for this column (row), and how far it moves the source.
            const int d = t.vertical ? (s.left + x) - t.m : (s.top + y) - t.m;
            const double arc = std::sqrt(std::fabs(t.r * t.r - double(d) * d));
            // The bent edge's position in this column: the near side of the circle for a bend up
            // or left, the far side otherwise.
            double at = t.upOrLeft ? t.c - arc : t.c + arc;
            const int edge = t.vertical ? s.top : s.left, step = t.vertical ? y : x, span = t.vertical ? H : W;
            double pos = 0;
            int k = 0;
            double f = 0;
            if (eight) {
                at = std::floor(at + 0.5);
                k = t.upOrLeft ? int((t.a + step) - at) : span - int(at - (edge + step));
            } else {
                // Distance from the arc into the source. For a bend upwards the middle column has
                // at == a and reads row `step`; the end columns start 11.8 rows lower in the
                // example, and the rows above are cleared.
                pos = t.upOrLeft ? (t.a + step) - at : span - ((at - edge) - step);
                k = int(std::floor(pos)), f = pos - k;
            }
            if (k < 0 || k >= span) {
                window.clearPixel(x);
                continue;
            }
            // Pixels move along one axis only, so the other coordinate is copied and its fraction
            // is 0.
            if (t.vertical) Sample(source, window, x, x, k, !eight, 0, f, keepBackground);
            else Sample(source, window, x, k, y, !eight, f, 0, keepBackground);
        }
        window.putScanLine(y, 0, t.width);
    }
}

// The walk for the iterators' depth; false for a pairing it does not make.
template <class Walk>
bool ByDepth(WAItr& source, WindowItr& window, int displayMode, Walk walk) {
    if (displayMode < fdOff || displayMode > fdOverlap) return false;
    const bool keep = displayMode != fdOff;
    // The casts give the walk concrete types, so its depth tests are settled at compile time. A
    // mixed pair is refused before a pixel is written.
    if (auto* s8 = dynamic_cast<WAItr_8*>(&source)) {
        auto* w8 = dynamic_cast<WindowItr_8*>(&window);
        if (!w8) return false;
        walk(*s8, *w8, keep);
        return true;
    }
    auto* s24 = dynamic_cast<WAItr_24*>(&source);
    auto* w24 = dynamic_cast<WindowItr_24*>(&window);
    if (!s24 || !w24) return false;
    walk(*s24, *w24, keep);
    return true;
}

// The floating bitmaps hold at least w x h.
bool Fits(const WAItr& source, int w, int h) {
    const MCWindow& s = source.Window();
    return s.image && s.mask && w <= s.image->Width && h <= s.image->Height && w <= s.mask->Width &&
           h <= s.mask->Height;
}

} // namespace

bool MakeFanImage(WAItr& source, WindowItr& window, const TFanShape& fan, int displayMode) {
    // The walks do not check the bitmaps' bounds themselves, so the size is tested before they
    // start.
    if (!Fits(source, fan.right - fan.left, fan.bottom - fan.top)) return false;
    return ByDepth(source, window, displayMode,
                   [&](auto& s, auto& w, bool keep) { FanWalk(s, w, fan, keep); });
}

bool MakeTubeImage(WAItr& source, WindowItr& window, const TTubeShape& tube, int displayMode) {
    if (!Fits(source, tube.width, tube.height)) return false;
    return ByDepth(source, window, displayMode,
                   [&](auto& s, auto& w, bool keep) { TubeWalk(s, w, tube, keep); });
}
