/*
 * Works out how far a pattern turns to follow a point, then turns its corners and arrow by that
 * angle. TurnedFrame takes the angle from PointAngle, hands it back through a reference, and gives
 * its negative to the one transform that the corners and arrow points go through.
 */
#include "tools/fill/core/RotationAngle.h"

#include "image/SvRotation.h"

#include <algorithm>
#include <cmath>


long double PointAngle(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y)
{
    // Taken in 64 bits, since the difference of two distant 32-bit coordinates could overflow.
    const std::int64_t dx = std::int64_t(cx) - x, dy = std::int64_t(cy) - y;
    if (dy == 0) return dx < 0 ? 3 * kFillPi / 2 : kFillPi / 2;
    long double a = std::atan((long double)dx / (long double)dy);
    // The arctangent covers only half a turn, so the signs pick the rest: dx = dy = -5 gives pi /
    // 4 above and 5 pi / 4 here.
    if (dy < 0) a += kFillPi;
    else if (dx < 0) a += 2 * kFillPi;
    return a;
}

TRotatedFrame TurnedFrame(std::int32_t cx, std::int32_t cy, std::int32_t w, std::int32_t h, std::int32_t x,
                          std::int32_t y, long double& angle)
{
    TRotatedFrame f;
    angle = PointAngle(cx, cy, x, y);
    TSvRotation turn;
    turn.Translate(-cx, -cy);
    turn.Rotate(-angle);
    const long double x0 = cx, y0 = cy, hw = w / 2, hh = h / 2;
    const long double corners[4][2] = {{x0 - hw, y0 - hh}, {x0 - hw, y0 + hh}, {x0 + hw, y0 - hh}, {x0 + hw, y0 + hh}};
    for (int i = 0; i < 4; ++i) {
        // The transform leaves points relative to the centre, so the centre is added back.
        turn.Transform(corners[i][0], corners[i][1], f.CornerX[i], f.CornerY[i]);
        f.CornerX[i] += cx;
        f.CornerY[i] += cy;
    }
    const long double a = 2 * (w / 6), b = 2 * (h / 6);
    const long double arrow[5][2] = {{x0, y0 - b}, {x0 - a, y0}, {x0 + a, y0}, {x0, y0 + b}, {x0, y0}};
    for (int i = 0; i < 5; ++i) {
        f.CrossX[i] = arrow[i][0], f.CrossY[i] = arrow[i][1];
        if (i == 4) break;  // the centre stays
        turn.TransformInPlace(f.CrossX[i], f.CrossY[i]);
        f.CrossX[i] += cx;
        f.CrossY[i] += cy;
    }
    f.Bounds[0] = f.Bounds[1] = std::int32_t(f.CornerX[0]);
    f.Bounds[2] = f.Bounds[3] = std::int32_t(f.CornerY[0]);
    for (int i = 1; i < 4; ++i) {
        f.Bounds[0] = std::min(f.Bounds[0], std::int32_t(f.CornerX[i]));
        f.Bounds[1] = std::max(f.Bounds[1], std::int32_t(f.CornerX[i]));
        f.Bounds[2] = std::min(f.Bounds[2], std::int32_t(f.CornerY[i]));
        f.Bounds[3] = std::max(f.Bounds[3], std::int32_t(f.CornerY[i]));
    }
    return f;
}
