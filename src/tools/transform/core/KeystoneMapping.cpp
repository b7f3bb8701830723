/*
 * Redraws a rectangular window of a layer either as a plane receding in perspective or stretched
 * into a quadrilateral. PerspectiveRepro and PullRepro follow the same course: copy the window,
 * read the affected area of the layer into planes, clear the window there, draw from the copy, and
 * write the area back at the end. The copy has to be taken first, because source and target
 * overlap. Since drawing touches only the planes, a false returned before the final Write leaves
 * the layer as it was. DistanceRange and PerspectiveDefaultDistance use the same angle formulas to
 * work out viewing distances.
 */
#include "tools/transform/core/KeystoneMapping.h"

#include "image/UnionBitmap.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace perspective_repro {

// The rows of the layer (and its transparency mask) that a run changes,
// worked on as planes and written back once.
struct TAffected {
    // `box` is in image pixels, while the planes start at its top-left corner, so each access
    // subtracts box.left and box.top. `transparency` stays empty when the layer has no mask, and
    // the methods below test for that.
    TReproRect box;
    TReproPlane picture, transparency;
    int px = 1;

    bool Read(const TReproLayer& layer, const TReproRect& area) {
        TUnionBitmap& bitmap = *layer.bitmap;
        box = area;
        px = bitmap.BitsPerPixel == 8 ? 1 : 3;
        // An empty box is a success with empty planes: Inside is then false everywhere and Write
        // has nothing to do.
        if (box.Width() <= 0 || box.Height() <= 0) return true;
        const TTileRect r{box.left, box.top, box.right, box.bottom};
        if (!picture.Create(box.Width(), box.Height(), bitmap.BitsPerPixel == 8 ? 8 : 24) ||
            !bitmap.ReadRowSegment(picture.bytes.data(), std::int32_t(picture.stride), r))
            return false;
        if (layer.layerMask) {
            TUnionBitmap& lm = *layer.layerMask;
            if (!transparency.Create(box.Width(), box.Height(), lm.BitsPerPixel == 8 ? 8 : 1)) return false;
            // 1-bit rows are read whole and moved to the box's first column.
            for (std::int32_t y = 0; y < box.Height(); ++y) {
                if (!lm.BeginScanLine()) return false;
                // The span is indexed by the image column, the plane by the column within the box.
                // For 1-bit masks this moves bits: with box.left 5, bit 5 of the row becomes bit 0
                // of the plane.
                const std::uint8_t* row = lm.GetScanLineSpan(box.top + y, box.left, box.Width());
                std::uint8_t* out = transparency.Row(y);
                for (std::int32_t x = 0; x < box.Width(); ++x) {
                    const bool set = MarkedAt(row, transparency.bitsPerPixel, box.left + x);
                    // The 8-bit value is copied as it is, so pixels the run does not touch keep
                    // partial transparency when Write puts them back.
                    if (transparency.bitsPerPixel == 8) out[x] = row[box.left + x];
                    else SetBitAt(out, x, set);
                }
                lm.EndScanLine();
            }
        }
        return true;
    }

    // Must be given the layer that Read was given, since the planes take their depth and position
    // from it.
    bool Write(const TReproLayer& layer) {
        if (box.Width() <= 0 || box.Height() <= 0) return true;
        const TTileRect r{box.left, box.top, box.right, box.bottom};
        if (!layer.bitmap->WriteRowSegment(picture.bytes.data(), std::int32_t(picture.stride), r)) return false;
        if (layer.layerMask) {
            TUnionBitmap& lm = *layer.layerMask;
            if (!lm.BeginScanLine()) return false;
            for (std::int32_t y = 0; y < box.Height(); ++y) {
                std::uint8_t* row = lm.GetScanLineSpan(box.top + y, box.left, box.Width());
                const std::uint8_t* in = transparency.Row(y);
                for (std::int32_t x = 0; x < box.Width(); ++x) {
                    if (transparency.bitsPerPixel == 8) row[box.left + x] = in[x];
                    else SetBitAt(row, box.left + x, MarkedAt(in, 1, x));
                }
                lm.SetScanLineSpan(box.top + y, box.left, box.Width());
            }
            lm.EndScanLine();
        }
        return true;
    }

    // The window takes the background and becomes transparent.
    void ClearWindow(const TReproLayer& layer, const TReproRect& window) {
        const std::uint32_t bg = layer.background;
        // For 24 bits the third byte of the background goes first: 0x112233 is stored as 11, 22,
        // 33. For 8 bits only the low byte is used, as the pixel's index.
        const std::uint8_t bgr[3] = {std::uint8_t(bg >> 16), std::uint8_t(bg >> 8), std::uint8_t(bg)};
        // The window is cut to the box, which may be smaller where the window leaves the image.
        // With window.left 5 and box.left 2 clearing starts at plane column 3; without overlap the
        // loops do not run.
        const std::int32_t x0 = std::max(window.left, box.left) - box.left;
        const std::int32_t x1 = std::min(window.right, box.right) - box.left;
        for (std::int32_t y = std::max(window.top, box.top); y < std::min(window.bottom, box.bottom); ++y) {
            std::uint8_t* row = picture.Row(y - box.top);
            for (std::int32_t x = x0; x < x1; ++x) {
                if (px == 1) row[x] = std::uint8_t(bg);
                else std::memcpy(row + std::size_t(x) * 3, bgr, 3);
            }
            if (!transparency.Empty()) {
                std::uint8_t* t = transparency.Row(y - box.top);
                for (std::int32_t x = x0; x < x1; ++x) {
                    if (transparency.bitsPerPixel == 8) t[x] = 255;
                    else SetBitAt(t, x, true);
                }
            }
        }
    }

    bool Inside(std::int32_t x, std::int32_t y) const {
        return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
    }
    // Does no range check: the caller must know that the pixel lies in the box, through Inside or
    // by the way the box was built.
    std::uint8_t* At(std::int32_t x, std::int32_t y) {
        return picture.Row(y - box.top) + std::size_t(x - box.left) * std::size_t(px);
    }
    // Whether a pixel may be written: an 8-bit pixel of a protected colour stays.
    bool Writable(const TReproLayer& layer, std::int32_t x, std::int32_t y) {
        // Looks at the plane's present value, not at the layer: after ClearWindow a pixel of the
        // window is judged by the background index. 24-bit pixels are not restricted.
        return px != 1 || !layer.protectedColours || !layer.protectedColours[*At(x, y)];
    }
    // Sets either state, as `transparent` says; does nothing for a layer without a mask.
    void Opaque(std::int32_t x, std::int32_t y, bool transparent) {
        if (transparency.Empty()) return;
        std::uint8_t* t = transparency.Row(y - box.top);
        if (transparency.bitsPerPixel == 8) t[x - box.left] = transparent ? 255 : 0;
        else SetBitAt(t, x - box.left, transparent);
    }
};

// The copy of the window the picture is drawn from.
bool CopyWindow(const TReproLayer& layer, const TReproRect& window, TReproPlane& copy, TReproPlane* maskCopy) {
    TUnionBitmap& bitmap = *layer.bitmap;
    const TTileRect r{window.left, window.top, window.right, window.bottom};
    if (!copy.Create(window.Width(), window.Height(), bitmap.BitsPerPixel == 8 ? 8 : 24) ||
        !bitmap.ReadRowSegment(copy.bytes.data(), std::int32_t(copy.stride), r))
        return false;
    // The mask is fetched through TAffected::Read, whose bit shifting makes column 0 of the copy
    // the window's left edge. For a layer without a mask `maskCopy` stays empty, and PullRepro
    // then leaves transparency alone.
    if (maskCopy && layer.layerMask) {
        TAffected a;
        TReproLayer maskOnly = layer;
        if (!a.Read(maskOnly, window)) return false;
        *maskCopy = std::move(a.transparency);
    }
    return true;
}

TReproRect Intersect(const TReproRect& a, const TReproRect& b) {
    TReproRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet give an empty one of size 0 rather than a negative size, so the
    // width and height tests of the callers hold.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// Takes the bounding box without treating empty rectangles specially, so the position of an empty
// one still counts.
TReproRect Unite(const TReproRect& a, const TReproRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

struct TAngles {
    double theta, t, u;
};

// `u` is chosen so that the lines end exactly where the source does, see LineOf. At angle 45 theta
// is 45 degrees, t is 1, phi is about 18.4 degrees and u is 1/3. At angle 90 t would be 0 and the
// divisions by it would fail, which is why PerspectiveRepro keeps to 10 to 80.
TAngles AnglesOf(int angle) {
    const double theta = (90.0 - angle) * std::numbers::pi / 180.0;
    const double t = std::tan(theta);
    const double phi = std::atan(2.0 * t) - theta;
    return {theta, t, std::tan(phi)};
}

// One receding line: the offset of its source line from the base and the
// quantities that place pixels along it.
struct TRecedingLine {
    std::int32_t h;
    double k, r, n;
};

TRecedingLine LineOf(const TAngles& g, double a, std::int32_t distance, std::int32_t depth, std::int32_t span, std::int32_t i) {
    const double psi = std::atan((i - a) / distance);
    const double gamma = g.theta + psi;
    TRecedingLine l;
    l.h = std::int32_t(depth * std::tan(gamma) / (2.0 * g.t));
    l.k = depth / (2.0 * g.t * std::cos(gamma));
    l.r = distance / std::cos(psi);
    // Half the drawn length of the line. A pixel j from the middle reads the source at j * k / r,
    // so j = n lands on span / 2, the source's edge.
    l.n = span * l.r / (2.0 * l.k);
    return l;
}

} // namespace perspective_repro
using namespace perspective_repro;

// At the lower limit the base line is drawn as long as its source; at the upper one a + b equals
// `height`, so the receding lines fill it. Angle 45 and height 310 give 109 and 232, both cut to
// whole numbers.
TDistanceRange DistanceRange(int angle, std::int32_t height) {
    const TAngles g = AnglesOf(angle);
    return {std::int32_t(height * std::cos(g.theta) / (2.0 * g.t)), std::int32_t(height / (g.t + g.u))};
}

// The mean of two such limits, the first taken from the width and the second from the height:
// angle 45, width 400 and height 310 give (141.4 + 232.5) / 2, cut to 186.
std::int32_t PerspectiveDefaultDistance(int angle, std::int32_t width, std::int32_t height) {
    const TAngles g = AnglesOf(angle);
    return std::int32_t(((std::cos(g.theta) * width) / (2.0 * g.t) + height / (g.t + g.u)) * 0.5);
}

bool PerspectiveRepro(const TReproLayer& layer, const TReproRect& window, const TPerspective& p) {
    TUnionBitmap& bitmap = *layer.bitmap;
    const TReproRect image{0, 0, bitmap.Width, bitmap.Height};
    const std::int32_t W = window.Width(), H = window.Height();
    if (W <= 0 || H <= 0) return false;
    const bool xAxis = p.axis == paX;
    // With another axis, a distance of 0 or less, or an angle outside 10 to 80, no lines are
    // drawn, but the window is still cleared and written back. The clamp below only keeps the
    // formulas finite in that case.
    const bool drawing = (p.axis == paX || p.axis == paY) && p.distance > 0 && p.angle >= 10 && p.angle <= 80;
    const TAngles g = AnglesOf(std::clamp(p.angle, 10, 80));
    const double a = p.distance * g.t, b = p.distance * g.u;
    const std::int32_t depth = xAxis ? H : W, span = xAxis ? W : H;
    const std::int32_t lines = drawing ? std::int32_t(std::ceil(a + b)) : 0;
    // The base point and the direction the lines go from it.
    TReproPoint c;
    if (xAxis) c = {window.left + W / 2, p.awayFromBase ? window.top : window.bottom - 1};
    else c = {p.awayFromBase ? window.left : window.right - 1, window.top + H / 2};
    const int step = p.awayFromBase ? 1 : -1;
    // The widest line bounds the rows (or columns) the lines reach sideways.
    double widest = 0;
    for (std::int32_t i = 0; i < lines; ++i) widest = std::max(widest, LineOf(g, a, p.distance, depth, span, i).n);
    // The limit of about half the 32-bit range keeps the conversion defined and leaves room for
    // adding the base coordinate.
    const std::int32_t reach = std::int32_t(std::min(widest + 1.0, 2147483000.0 / 2));
    TReproRect area = window;
    if (lines > 0) {
        const std::int32_t far = xAxis ? c.y + step * (lines - 1) : c.x + step * (lines - 1);
        if (xAxis) area = Unite(area, {c.x - reach, std::min(c.y, far), c.x + reach + 1, std::max(c.y, far) + 1});
        else area = Unite(area, {std::min(c.x, far), c.y - reach, std::max(c.x, far) + 1, c.y + reach + 1});
    }
    TReproPlane copy;
    TAffected out;
    // Lines may run past the window, so the area read covers both; cutting it to the image is what
    // makes the Inside test in `put` necessary.
    if (!CopyWindow(layer, window, copy, nullptr) || !out.Read(layer, Intersect(area, image))) return false;
    out.ClearWindow(layer, window);
    const int px = out.px;
    // Drops targets outside the area, sources outside the window and protected pixels. What is
    // drawn becomes opaque, whatever the transparency of its source, as the mask was not copied.
    auto put = [&](std::int32_t dx, std::int32_t dy, std::int32_t sx, std::int32_t sy) {
        if (!out.Inside(dx, dy) || sx < 0 || sy < 0 || sx >= W || sy >= H || !out.Writable(layer, dx, dy)) return;
        std::memcpy(out.At(dx, dy), copy.Row(sy) + std::size_t(sx) * px, std::size_t(px));
        out.Opaque(dx, dy, false);
    };
    for (std::int32_t i = 0; i < lines && i < a + b; ++i) {
        const TRecedingLine l = LineOf(g, a, p.distance, depth, span, i);
        if (xAxis) {
            const std::int32_t row = c.y + step * i;
            // Counts from the base into the copy: with H 200 and h 30 it is row 30 when going down
            // from the top and row 169 when going up from the bottom.
            const std::int32_t source = c.y + step * l.h - window.top;
            for (std::int32_t j = 0; j < l.n; ++j) {
                const std::int32_t sx = std::int32_t(j * l.k / l.r);
                // Both halves are drawn from the middle outwards with the same offset, so they
                // mirror each other; j = 0 writes the middle pixel twice with the same value.
                put(c.x + j, row, c.x - window.left + sx, source);
                put(c.x - j, row, c.x - window.left - sx, source);
            }
        } else {
            const std::int32_t column = c.x + step * i;
            const std::int32_t source = c.x + step * l.h - window.left;
            for (std::int32_t j = 0; j < l.n; ++j) {
                const double s = j * l.k / l.r;
                // Here the sum is cut, not the offset alone, so the halves can differ by a pixel:
                // with the middle at 100 and s at 0.5, the lower half reads row 100 and the upper
                // one row 99.
                put(column, c.y + j, source, std::int32_t(c.y + s - window.top));
                put(column, c.y - j, source, std::int32_t(c.y - s - window.top));
            }
        }
    }
    return out.Write(layer);
}

namespace perspective_repro {

// The line through two corners as a x + b y + c = 0, with n the length of (a, b).
struct TEdge {
    double a, b, c, n;
    // Unsigned, so it does not tell on which side of the edge the point lies.
    double Distance(double x, double y) const { return std::fabs(a * x + b * y + c) / n; }
};

// The points (0, 0) and (10, 0) give a = 0, b = -10, c = 0 and n = 10, so (3, 4) is 40 / 10 = 4
// away.
TEdge EdgeThrough(const TReproPoint& first, const TReproPoint& second) {
    TEdge e;
    e.a = double(second.y) - first.y;
    e.b = double(first.x) - second.x;
    e.c = double(second.x) * first.y - double(first.x) * second.y;
    e.n = std::sqrt(e.a * e.a + e.b * e.b);
    // Coinciding corners define no line. A length of 1 avoids dividing by 0, and with a and b at 0
    // the distance is the same for every point.
    if (e.n == 0) {
        e.n = 1;
        e.c = second.x;
    }
    return e;
}

} // namespace perspective_repro

bool PullRepro(const TReproLayer& layer, const TReproRect& window, const TPullCorners& corners) {
    TUnionBitmap& bitmap = *layer.bitmap;
    const std::int32_t W = window.Width(), H = window.Height();
    if (W <= 0 || H <= 0) return false;
    const auto& P = corners.p;
    TReproRect quad{P[0].x, P[0].y, P[0].x, P[0].y};
    for (const TReproPoint& q : P)
        quad = {std::min(quad.left, q.x), std::min(quad.top, q.y), std::max(quad.right, q.x), std::max(quad.bottom, q.y)};
    // The box's last row and column are not visited.
    const TReproRect image{0, 0, bitmap.Width, bitmap.Height};
    const TReproRect visited = Intersect(quad, image);
    TReproPlane copy, maskCopy, covered, masked;
    TAffected out;
    // The area holds the window, which is cleared, and the quadrilateral, which is drawn.
    // `visited` therefore always lies inside it, and the loop below can call At without asking
    // Inside.
    if (!CopyWindow(layer, window, copy, &maskCopy) || !out.Read(layer, Intersect(Unite(window, quad), image)))
        return false;
    if (visited.Width() > 0 && visited.Height() > 0) {
        QPolygonF polygon;
        for (const TReproPoint& q : P) polygon << QPointF(q.x, q.y);
        const platform::TRegion region = platform::TRegion::FromPolygon(polygon, platform::TFillRule::Winding);
        if (!covered.Create(visited.Width(), visited.Height(), 8)) return false;
        // One byte per pixel, starting at the corner of `visited`; zero means outside the
        // quadrilateral.
        region.ToMask(covered.bytes.data(), {visited.left, visited.top, visited.right, visited.bottom},
                      std::ptrdiff_t(covered.stride), 8);
        if (layer.displayMask) {
            TUnionBitmap& dm = *layer.displayMask;
            if (!masked.Create(visited.Width(), visited.Height(), 8) || !dm.BeginScanLine()) return false;
            for (std::int32_t y = 0; y < visited.Height(); ++y) {
                const std::uint8_t* row = dm.GetScanLineSpan(visited.top + y, visited.left, visited.Width());
                // Marked pixels of the display mask are skipped when drawing; those inside the
                // window have still been cleared.
                for (std::int32_t x = 0; x < visited.Width(); ++x)
                    masked.Row(y)[x] = MarkedAt(row, dm.BitsPerPixel == 8 ? 8 : 1, visited.left + x) ? 1 : 0;
            }
            dm.EndScanLine();
        }
    }
    out.ClearWindow(layer, window);
    // The corners run round the quadrilateral: 0 takes the window's top-left, 1 its top-right, 2
    // its bottom-right and 3 its bottom-left.
    const TEdge top = EdgeThrough(P[1], P[0]), bottom = EdgeThrough(P[3], P[2]);
    const TEdge left = EdgeThrough(P[0], P[3]), right = EdgeThrough(P[2], P[1]);
    const int px = out.px;
    for (std::int32_t y = visited.top; y < visited.bottom; ++y) {
        const std::uint8_t* cover = covered.Row(y - visited.top);
        const std::uint8_t* mask = masked.Empty() ? nullptr : masked.Row(y - visited.top);
        for (std::int32_t x = visited.left; x < visited.right; ++x) {
            const std::int32_t k = x - visited.left;
            if (!cover[k] || (mask && mask[k]) || !out.Writable(layer, x, y)) continue;
            const double dT = top.Distance(x, y), dB0 = bottom.Distance(x, y);
            const double dL = left.Distance(x, y), dR0 = right.Distance(x, y);
            // A pixel lying on both opposite edges at once would give 0 / 0; the 1 makes it read
            // the first column, and in the next line the first row.
            const double dR = dL == 0 && dR0 == 0 ? 1 : dR0;
            const double dB = dT == 0 && dB0 == 0 ? 1 : dB0;
            // The source column divides the window as the pixel divides the space between the two
            // edges: with W 101, 30 from the left edge and 10 from the right, it is 100 * 30 / 40
            // = 75. A pixel on the left edge reads column 0, one on the right edge the last
            // column.
            const std::int32_t sx = std::clamp(std::int32_t((W - 1) * dL / (dL + dR)), 0, W - 1);
            const std::int32_t sy = std::clamp(std::int32_t((H - 1) * dT / (dT + dB)), 0, H - 1);
            std::memcpy(out.At(x, y), copy.Row(sy) + std::size_t(sx) * px, std::size_t(px));
            // Transparency follows the source pixel here. In an 8-bit mask only 255 counts as
            // transparent, so a partial value such as 128 is written as 0, fully opaque.
            if (!maskCopy.Empty()) out.Opaque(x, y, MarkedAt(maskCopy.Row(sy), maskCopy.bitsPerPixel, sx) &&
                                                        (maskCopy.bitsPerPixel == 1 || maskCopy.Row(sy)[sx] == 255));
        }
    }
    return out.Write(layer);
}
