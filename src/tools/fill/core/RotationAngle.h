#pragma once
// The turning of a rotated pattern with the mouse: the angle a mouse point
// gives about the pattern's centre, and the outline of the turned pattern
// with the arrow that shows where its top points.
#include <cstdint>

constexpr long double kFillPi = 3.14159265358979323846264338327950288L;

struct TRotatedFrame {
    long double CornerX[4] = {}, CornerY[4] = {};  // top-left, bottom-left, top-right, bottom-right
    long double CrossX[5] = {}, CrossY[5] = {};    // arrow tip, head corners, tail, centre
    std::int32_t Bounds[4] = {};                   // least x, greatest x, least y, greatest y
};

// The angle (radians, 0 to under 2 pi) of point (x, y) about (cx, cy): 0 straight
// above, pi / 2 to the left (also on the centre itself), pi below, 3 pi / 2 to the right.
long double PointAngle(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y);

// The outline of a w x h pattern about (cx, cy) turned so its top points at
// (x, y); `angle` receives that point's angle. The bounds cover every corner.
TRotatedFrame TurnedFrame(std::int32_t cx, std::int32_t cy, std::int32_t w, std::int32_t h, std::int32_t x,
                          std::int32_t y, long double& angle);
