/*
 * Turns an angle and a distance into a whole-pixel offset, and finds which pixels of a shape moved
 * by such an offset stay visible beside the shape itself.
 */
#include "tools/effects/core/Shadow.h"

#include <cmath>

void ShadowOffset(int angle, int distance, int& dx, int& dy) {
    // The angle is mirrored because y points down: 315 with distance 10 gives theta 45 degrees and
    // the offset (7, 7), cut from 7.07 each.
    const double theta = (360 - angle) * M_PI / 180;
    dx = int(distance * std::cos(theta));
    dy = int(distance * std::sin(theta));
}

TBytePlane ShadowPixels(const TBytePlane& shape, int dx, int dy) {
    TBytePlane out;
    if (!out.Create(shape.width, shape.height))
        return out;
    for (int y = 0; y < shape.height; ++y) {
        const std::uint8_t* in = shape.Row(y);
        std::uint8_t* o = out.Row(y);
        // The object pixel over this shadow pixel, when the two rectangles overlap there.
        const int oy = y + dy;
        const std::uint8_t* over = oy >= 0 && oy < shape.height ? shape.Row(oy) : nullptr;
        for (int x = 0; x < shape.width; ++x) {
            if (!in[x])
                continue;
            const int ox = x + dx;
            const bool covered = over && ox >= 0 && ox < shape.width && over[ox];
            o[x] = covered ? 0 : 1;
        }
    }
    return out;
}
