/*
 * Turns mouse positions and arrow keys into a target rectangle that keeps one edge of the
 * selection window fixed on each axis. The free drag does the base work, and the proportional drag
 * starts from its result and shortens one side. An arrow key becomes a point that the free drag
 * can take as a mouse position. Nothing is kept between calls.
 */
#include "tools/transform/core/ReproDrag.h"

#include <algorithm>
#include <cstdlib>

TReproDrag FreeDrag(const TReproRect& window, std::int32_t x, std::int32_t y, std::int32_t imageWidth,
                    std::int32_t imageHeight) {
    // The upper bound is the image width itself because right edges are excluded. The inner max
    // keeps the bounds in order, which std::clamp requires, if the size is negative.
    x = std::clamp(x, 0, std::max(0, imageWidth));
    y = std::clamp(y, 0, std::max(0, imageHeight));
    TReproDrag d;
    if (x < window.left) {
        d.target.left = x;
        d.target.right = window.right;
        d.width = window.right - x;
    } else {
        d.target.left = window.left;
        d.target.right = x;
        d.width = x - window.left;
    }
    if (y < window.top) {
        d.target.top = y;
        d.target.bottom = window.bottom;
        d.height = window.bottom - y;
    } else {
        d.target.top = window.top;
        d.target.bottom = y;
        d.height = y - window.top;
    }
    return d;
}

TReproDrag ProportionalDrag(const TReproRect& window, std::int32_t x, std::int32_t y, std::int32_t imageWidth,
                            std::int32_t imageHeight) {
    TReproDrag d = FreeDrag(window, x, y, imageWidth, imageHeight);
    const std::int64_t ww = window.Width(), wh = window.Height();
    if (ww <= 0 || wh <= 0) return d;
    const std::int32_t clampedX = std::clamp(x, 0, std::max(0, imageWidth));
    const std::int32_t clampedY = std::clamp(y, 0, std::max(0, imageHeight));
    // Window 100 x 50 dragged to 80 x 60: a = 120 exceeds 80, so the height is cut to b = 40. The
    // products are formed in 64 bits.
    const std::int32_t a = std::int32_t(d.height * ww / wh);  // the width that suits the height
    const std::int32_t b = std::int32_t(d.width * wh / ww);   // the height that suits the width
    if (a > d.width) {
        // The side is tested with the clamped mouse, as the free drag did, so the same edge stays
        // fixed.
        if (clampedY < window.top) d.target.top = window.bottom - b, d.target.bottom = window.bottom;
        else d.target.top = window.top, d.target.bottom = window.top + b;
        d.height = b;
    } else if (b > d.height) {
        if (clampedX < window.left) d.target.left = window.right - a, d.target.right = window.right;
        else d.target.left = window.left, d.target.right = window.left + a;
        d.width = a;
    }
    return d;
}

TReproPoint ArrowPoint(int key, const TReproRect& t, const TReproRect& w) {
    switch (key) {
    case raLeft:
    case raRight: {
        const std::int32_t y = t.top < w.top ? t.top : t.bottom;
        // The left edge is the free one only if it has left the window's while the right has not.
        // Window 10..20: target 5..20 gives x = 4, target 10..20 gives 19.
        if (key == raLeft)
            return {t.right == w.right && t.left != w.left ? t.left - 1 : t.right - 1, y};
        return {t.left == w.left ? t.right + 1 : t.left + 1, y};
    }
    case raUp:
    case raDown: {
        const std::int32_t x = t.left < w.left ? t.left : t.right;
        if (key == raUp)
            return {x, t.bottom == w.bottom && t.top != w.top ? t.top - 1 : t.bottom - 1};
        return {x, t.top == w.top ? t.bottom + 1 : t.top + 1};
    }
    default: return {t.right, t.bottom};
    }
}

int CornerNear(const TReproPoint corners[4], std::int32_t x, std::int32_t y) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(x - corners[i].x) < 5 && std::abs(y - corners[i].y) < 5) return i;
    return -1;
}
