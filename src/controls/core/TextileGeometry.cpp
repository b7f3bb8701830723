/*
 * Converts between image pixels and control pixels for painting, tiling, grid lines and picture
 * placement. A zoom is the ratio zin : zout, so a control length becomes an image length through
 * zout / zin and goes back through zin / zout. Most image lengths are first cut to multiples of
 * zout, which makes the way back exact. The functions share no state and depend only on their
 * arguments.
 */
#include "controls/core/TextileGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

int MulDiv64(long long a, long long b, long long c) {
    if (c == 0)
        return 0;
    // The product itself must fit in 64 bits; only the quotient is clamped to int. 7 * 1 / 2 gives
    // 3 and -7 * 1 / 2 gives -3.
    const long long v = a * b / c;
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

namespace {
int RoundDown(int v, int zoomOut) { return zoomOut > 1 ? v - v % zoomOut : v; }
}

TPaintExtent TopPaintExtent(int W, int H, int zin, int zout, int pw, int ph, int ox, int oy) {
    TPaintExtent e;
    e.w = MulDiv64(W, zout, zin);
    e.h = MulDiv64(H, zout, zin);
    // What is left of the picture right of ox. It goes negative when ox lies past the edge, and
    // the max below turns that into 0. At 1 : 4 with W = 100 and 390 pixels left, w goes from 400
    // to 390 to 388, and dw is 97.
    e.w = std::min(e.w, pw - ox);
    e.h = std::min(e.h, ph - oy);
    e.w = std::max(0, RoundDown(e.w, zout));
    e.h = std::max(0, RoundDown(e.h, zout));
    e.dw = MulDiv64(e.w, zin, zout);
    e.dh = MulDiv64(e.h, zin, zout);
    return e;
}

TRepeatExtent RepeatPaintExtent(int W, int H, int zin, int zout, int pw, int ph, int ox, int oy) {
    TRepeatExtent e;
    e.SW = MulDiv64(W, zout, zin);
    e.SH = MulDiv64(H, zout, zin);
    // Only the piece is limited by the picture; SW and SH keep the control's full span, because
    // tiling fills the rest.
    e.w = std::max(0, std::min(e.SW, pw - ox));
    e.h = std::max(0, std::min(e.SH, ph - oy));
    e.SW = RoundDown(e.SW, zout);
    e.SH = RoundDown(e.SH, zout);
    e.w = RoundDown(e.w, zout);
    e.h = RoundDown(e.h, zout);
    e.DW = MulDiv64(e.SW, zin, zout);
    e.DH = MulDiv64(e.SH, zin, zout);
    e.dw = MulDiv64(e.w, zin, zout);
    e.dh = MulDiv64(e.h, zin, zout);
    return e;
}

int WrapIntoPicture(long long v, int size) {
    if (size < 1)
        return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
    long long r = v % size;
    // The remainder takes the sign of v: -3 in a size of 10 leaves -3, which becomes 7.
    if (r < 0)
        r += size;
    return int(r);
}

std::vector<TTileBlit> RepeatTiles(int w, int h, int srcW, int srcH, int srcX, int srcY) {
    std::vector<TTileBlit> blits;
    // An empty source would never advance the loops.
    if (srcW < 1 || srcH < 1 || w < 1 || h < 1)
        return blits;
    // With the start inside the source, each cut is at least one pixel, so both loops advance. For
    // w = 10, srcW = 4 and srcX = 3 the widths are 1, 4, 4 and 1.
    srcX = WrapIntoPicture(srcX, srcW);
    srcY = WrapIntoPicture(srcY, srcH);
    for (int ty = 0, sy = srcY; ty < h;) {
        const int ch = std::min(h - ty, srcH - sy);
        for (int tx = 0, sx = srcX; tx < w;) {
            const int cw = std::min(w - tx, srcW - sx);
            blits.push_back({tx, ty, sx, sy, cw, ch});
            tx += cw;
            sx = 0;
        }
        ty += ch;
        sy = 0;
    }
    return blits;
}

std::vector<TGridLine> GridLinePositions(double origin, double gap, int zin, int zout, int extent, bool repeatEdges,
                                         bool skipZero) {
    std::vector<TGridLine> lines;
    // Written as a negation so that a NaN gap is refused too.
    if (!(gap > 0) || zin <= 0 || zout <= 0)
        return lines;
    const double step = double(zin) * gap / zout;
    if (!(step > 0) || !std::isfinite(step))
        return lines;
    // Distance from the last grid line to the origin, from 0 up to gap; floor keeps it positive
    // for negative origins. Origin 10 with gap 8 at 2 : 1 gives 2, so the first line falls at (8 -
    // 2) * 2 = 12.
    const double off = origin - std::floor(origin / gap) * gap;
    double x = 0;
    if (off > 0) {
        // When off is 0 and neither flag is set, x stays 0 and the loop itself emits the line at 0
        // as an ordinary one.
        x = (gap - off) * zin / zout;
    } else if (repeatEdges || skipZero) {
        if (repeatEdges && !skipZero && extent > 0)
            lines.push_back({0, origin == 0});
        x = step;
    }
    // A line at least every pixel would only fill the view; the bound keeps
    // the loop short whatever the gap.
    for (int guard = 0; x < extent && guard < (1 << 20); ++guard, x += step)
        lines.push_back({int(std::trunc(x)), false});
    return lines;
}

bool GridVisible(double gapX, double gapY, int zin, int zout) {
    if (zin <= 0 || zout <= 0)
        return false;
    // A gap of 8 at 1 : 2 is 4 pixels and hides the grid; a gap of 10 is exactly 5 and shows it.
    return double(zin) * gapX / zout >= 5.0 && double(zin) * gapY / zout >= 5.0;
}

TRectPaint RectPaintGeometry(int left, int top, int right, int bottom, int px, int py, int W, int H, int zin,
                             int zout, int pw, int ph) {
    TRectPaint r;
    if (pw <= left || right < px || ph <= top || bottom < py)
        return r;
    // From here the rectangle is relative to the view's first image pixel; ox and oy add the
    // position back at the end.
    left -= px;
    right -= px;
    top -= py;
    bottom -= py;
    const int vw = std::min(pw - px, MulDiv64(W, zout, zin));
    const int vh = std::min(ph - py, MulDiv64(H, zout, zin));
    left = std::max(0, left);
    top = std::max(0, top);
    right = std::min(right, vw);
    bottom = std::min(bottom, vh);
    left = RoundDown(left, zout);
    top = RoundDown(top, zout);
    right = RoundDown(right, zout);
    bottom = RoundDown(bottom, zout);
    r.left = left;
    r.top = top;
    r.w = right - left;
    r.h = bottom - top;
    r.dw = MulDiv64(r.w, zin, zout);
    r.dh = MulDiv64(r.h, zin, zout);
    r.dx = MulDiv64(left, zin, zout);
    r.dy = MulDiv64(top, zin, zout);
    r.ox = px + left;
    r.oy = py + top;
    // The early test lets a rectangle that ends exactly at px through, and clamping or rounding
    // can also leave no size, so visibility is decided last.
    r.visible = r.w > 0 && r.h > 0 && r.dw > 0 && r.dh > 0;
    return r;
}

TFullViewExtent FullViewExtent(int pw, int ph, int zin, int zout) {
    TFullViewExtent e;
    if (zin <= 0 || zout <= 0)
        return e;
    e.dw = MulDiv64(pw, zin, zout);
    e.dh = MulDiv64(ph, zin, zout);
    // Back from whole control pixels: a width of 1003 at 1 : 4 gives dw = 250 and sw = 1000.
    e.sw = MulDiv64(e.dw, zout, zin);
    e.sh = MulDiv64(e.dh, zout, zin);
    return e;
}

TSelectPlacement SelectPlacement(bool bottomUp, int H, int bh, int positionY, int zin, int zout) {
    TSelectPlacement p;
    if (!bottomUp) {
        p.FirstRow = positionY;
        return p;
    }
    const int hs = MulDiv64(H, zout, zin);
    if (bh < hs) {
        // A bottom-up picture shorter than the view rests on the control's lower edge, and
        // positionY plays no part: H = 100 and bh = 60 at 1 : 1 give OffsetY 40.
        p.OffsetY = H - MulDiv64(bh, zin, zout);
        p.FirstRow = 0;
    } else {
        // Zoomed in, the leftover control pixels go above the picture: H = 100 at 3 : 1 shows 33
        // rows in 99 pixels, so OffsetY is 1.
        p.OffsetY = zin > 1 ? H - MulDiv64(hs, zin, zout) : 0;
        // Stored rows count from the bottom while positionY counts from the top. With bh = 300,
        // positionY = 50 and hs = 100 the view covers stored rows 150 to 249.
        p.FirstRow = bh - positionY - hs;
    }
    return p;
}
