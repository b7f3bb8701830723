#pragma once
// The bent copies of a selection of the full-colour pattern fixture as the
// move and copy tool makes them, worked out from their geometry, for the cases
// that check them pixel for pixel in a saved file. Colours are 0xRRGGBB.
#include "DesignFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace e2e {

// The selection's pixel (u, v) blended with its right and lower neighbours (the
// pattern's pixels at the selection's place) by the fractions bx and by.
inline std::uint32_t BlendedPattern(int left, int top, int u, int v, double bx, double by) {
    const std::uint32_t p00 = e2edesign::PatternColour(left + u, top + v), p01 = e2edesign::PatternColour(left + u, top + v + 1);
    const std::uint32_t p10 = e2edesign::PatternColour(left + u + 1, top + v), p11 = e2edesign::PatternColour(left + u + 1, top + v + 1);
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const auto c = [shift](std::uint32_t p) { return int(p >> shift & 0xFF); };
        const int t0 = int((c(p10) - c(p00)) * bx + c(p00));
        const int t1 = int((c(p11) - c(p01)) * bx + c(p01));
        out |= std::uint32_t(int(std::floor((t1 - t0) * by + t0))) << shift;
    }
    return out;
}

using TPixels = std::map<std::pair<int, int>, std::uint32_t>;

// The fan of the selection (left, top)-(right, bottom), right and bottom
// outside, arched by a pointer `drag` pixels below its centre and placed
// centred on the design point (atX, atY).
inline TPixels FanCopy(int left, int top, int right, int bottom, int drag, int atX, int atY) {
    const int w = right - left, h = bottom - top;
    // The drag of a longest side gives the tube angle drag pi / (longest / 2), doubled for the fan.
    const double angle = 2 * (drag * M_PI / (std::max(w, h) / 2.0));
    const double r = w / angle;
    const double ri = r - h / 2.0, ro = r + h / 2.0;
    const int fx = int(left + w * 0.5), fy = int(top + ro);
    const int boxLeft = int(fx - std::sin(angle / 2) * ro), boxRight = int(fx + std::sin(angle / 2) * ro + 1);
    const int boxTop = int(fy - ro), boxBottom = int(fy - std::cos(angle / 2) * ri);
    const int W = boxRight - boxLeft, H = boxBottom - boxTop;
    const int px = int(atX - W * 0.5), py = int(atY - H * 0.5);
    TPixels pixels;
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i) {
            const int x = boxLeft + i, y = boxTop + j;
            const double d = std::sqrt(double(fx - x) * (fx - x) + double(fy - y) * (fy - y));
            const double theta = d == 0 ? 0.0 : std::acos(std::clamp((fy - y) / d, -1.0, 1.0));
            const double rho = d == 0 ? std::abs(top - fy) : ro - d;
            const int sy = int(std::floor(rho));
            if (sy < 0 || sy >= h) continue;
            const double u = i >= W / 2 ? (theta / (angle / 2) + 1) * (w / 2) : (1 - theta / (angle / 2)) * (w / 2);
            const int sx = int(std::floor(u));
            if (sx < 0 || sx >= w) continue;
            pixels[{px + i, py + j}] = BlendedPattern(left, top, sx, sy, u - sx, rho - sy);
        }
    return pixels;
}

} // namespace e2e
