/*
 * Computes integer boxes, corner pairs and dash segments from drag points, typed sizes and press
 * positions. The functions keep no state and do not call each other, apart from the shared corner
 * ordering.
 */
#include "tools/draw/core/ShapePlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
TDrawBox Ordered(int x0, int y0, int x1, int y1) {
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}
} // namespace

TDrawBox SquareByDrag(TDrawPoint anchor, TDrawPoint drag) {
    // Anchor (10, 10) dragged to (4, 30) gives side 6 and the box 4, 10, 10, 16.
    const int side = std::min(std::abs(drag.x - anchor.x), std::abs(drag.y - anchor.y));
    const int x1 = anchor.x > drag.x ? anchor.x - side : anchor.x + side;
    const int y1 = anchor.y > drag.y ? anchor.y - side : anchor.y + side;
    return Ordered(anchor.x, anchor.y, x1, y1);
}

TDrawBox RectangleByDrag(TDrawPoint a, TDrawPoint b) { return Ordered(a.x, a.y, b.x, b.y); }

TDrawBox SquareTyped(TDrawPoint centre, int side, int w) {
    // Side 10 with pen 3 leaves 7; around centre 20 that is 17 to 24, the odd pixel falling on the
    // far side.
    const int s = side - w;
    const int x0 = centre.x - s / 2, y0 = centre.y - s / 2;
    return {x0, y0, x0 + s, y0 + s};
}

TDrawBox RectangleTyped(TDrawPoint centre, int width, int height, int w) {
    const int W = width - w, H = height - w;
    const int x0 = centre.x - W / 2, y0 = centre.y - H / 2;
    return {x0, y0, x0 + W, y0 + H};
}

TPlacedCorners PlaceTypedSquare(TDrawPoint press, int s, int imageW, int imageH) {
    TDrawPoint p1{int(press.x - s * 0.5), int(press.y - s * 0.5)};
    // A press within half a side of an image edge snaps the square to it: side 10 in width 100,
    // pressed at 97, starts at 90 and ends at 99. The near edge is tested first and wins if both
    // match.
    if (press.x >= 0 && press.x <= s * 0.5)
        p1.x = 0;
    else if (press.x >= imageW - s * 0.5 && press.x <= imageW)
        p1.x = imageW - s;
    if (press.y >= 0 && press.y <= s * 0.5)
        p1.y = 0;
    else if (press.y >= imageH - s * 0.5 && press.y <= imageH)
        p1.y = imageH - s;
    return {p1, {p1.x + s - 1, p1.y + s - 1}};
}

TPlacedCorners PlaceTypedRectangle(TDrawPoint press, int w, int h, int imageW, int imageH) {
    TDrawPoint p1{int(press.x - w * 0.5), int(press.y - h * 0.5)};
    if (press.x >= 0 && press.x <= w * 0.5)
        p1.x = 0;
    else if (press.x >= imageW - w * 0.5 && press.x < imageW)
        p1.x = imageW - 1 - w;
    if (press.y >= 0 && press.y <= h * 0.5)
        p1.y = 0;
    else if (press.y >= imageH - h * 0.5 && press.y < imageH)
        p1.y = imageH - 1 - h;
    return {p1, {p1.x + w - 1, p1.y + h - 1}};
}

std::array<TDash, 4> DottedSquareSides(TDrawPoint o, TDrawPoint m, int& shown) {
    const int dx = m.x - o.x, dy = m.y - o.y;
    const int side = std::abs(dx) > std::abs(dy) ? dy : dx;
    int a = std::abs(side);
    // The wide product avoids int overflow. With equal signs, the signed `side` fits both axes.
    if ((long long)dx * dy > 0) {
        shown = a;
        const TDrawPoint far{o.x + side, o.y + side};
        return {{{o, {o.x, o.y + side}}, {o, {o.x + side, o.y}}, {far, {o.x, o.y + side}}, {far, {o.x + side, o.y}}}};
    }
    shown = a;
    // With opposite signs, x follows dx and y goes the other way: a drag of (-5, 8) puts `far` at
    // (-5, +5) from `o`.
    if (dx < 0)
        a = -a;
    const TDrawPoint far{o.x + a, o.y - a};
    return {{{o, {o.x, o.y - a}}, {o, {o.x + a, o.y}}, {far, {o.x, o.y - a}}, {far, {o.x + a, o.y}}}};
}

std::array<TDash, 4> DottedRectangleSides(TDrawPoint a, TDrawPoint b) {
    return {{{a, {b.x, a.y}}, {a, {a.x, b.y}}, {b, {a.x, b.y}}, {b, {b.x, a.y}}}};
}

int CircleDiameterByDrag(TDrawPoint c, TDrawPoint e) {
    const double dx = e.x - c.x, dy = e.y - c.y;
    // A drag of (3, 4) gives 11; no drag gives 1.
    return int(2.0 * std::sqrt(dx * dx + dy * dy) + 1.0);
}

TEllipseBox CircleBox(TDrawPoint c, int diameter, int w) {
    // The default comes before the pen width, so a wide pen can still enlarge it.
    const int d = std::max(diameter == 0 ? 13 : diameter, w);
    const int r = d / 2;
    return {c.x - r, c.y - r, d, d};
}

TEllipseBox EllipseBox(TDrawPoint c, int width, int height, int w) {
    const int W = std::max(width == 0 ? 13 : width, w), H = std::max(height == 0 ? 13 : height, w);
    return {c.x - W / 2, c.y - H / 2, W, H};
}
