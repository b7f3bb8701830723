/*
 * Turns four points and a rectangle into a frame by scaling, turning and then moving, in that
 * order, because the move is measured from where point 0 ends up after the first two steps.
 */
#include "tools/transform/core/RangeModify.h"

#include "image/SvRotation.h"

#include <cmath>

bool RangeTransform(int left, int top, int right, int bottom, const QPoint points[4], TRangeTransform& result) {
    const QPoint &p0 = points[0], &p1 = points[1], &p2 = points[2], &p3 = points[3];
    const double d0 = std::hypot(double(p0.x()) - p2.x(), double(p0.y()) - p2.y());
    const double d1 = std::hypot(double(p1.x()) - p3.x(), double(p1.y()) - p3.y());
    // Tested before result is written, so a refusal leaves it untouched.
    if (d0 == 0) return false;
    result.scale = d1 / d0;
    const double sourceAngle = std::atan2(double(p0.y()) - p2.y(), double(p0.x()) - p2.x());
    const double targetAngle = std::atan2(double(p1.y()) - p3.y(), double(p1.x()) - p3.x());
    // With points 2 and 3 at (0, 0), point 0 at (10, 0) and point 1 at (0, 20), the scale is 2 and
    // the angle pi / 2.
    result.angle = targetAngle - sourceAngle;
    // Scaled about the rectangle's top-left corner, turned about the scaled
    // rectangle's centre; the shared matrix snaps quarter turns.
    const double s = result.scale;
    const double cx = (right - left) * s * 0.5 + left, cy = (bottom - top) * s * 0.5 + top;
    TSvRotation turn;
    turn.Translate(-cx, -cy);
    turn.Rotate(result.angle);
    auto forward = [&](double x, double y, double& outX, double& outY) {
        long double tx = 0, ty = 0;
        turn.Transform((x - left) * s + left, (y - top) * s + top, tx, ty);
        outX = double(tx), outY = double(ty);
    };
    // Point 0 after scaling and turning; the move takes it onto point 1.
    double rx = 0, ry = 0;
    forward(p0.x(), p0.y(), rx, ry);
    // Taken from the same mapping as the corners, so any constant offset in it cancels out.
    const double mx = p1.x() - rx, my = p1.y() - ry;
    TFrameCorners& c = result.corners;
    // Three corners are enough: the fourth of a parallelogram follows from them.
    forward(left, top, c.x0, c.y0);
    forward(left, bottom, c.x1, c.y1);
    forward(right, top, c.x3, c.y3);
    c.x0 += mx, c.y0 += my, c.x1 += mx, c.y1 += my, c.x3 += mx, c.y3 += my;
    return true;
}
