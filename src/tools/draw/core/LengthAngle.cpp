/*
 * Converts typed sizes between units and pixels, and bends a line's end to a typed angle or
 * length. TypedAngle and TypedLineLength yield values in the form TLineConstraint holds, and
 * ConstrainLineEnd adds the quadrant of the mouse to the angle before projecting and clipping the
 * end.
 */
#include "tools/draw/core/LengthAngle.h"

#include <cmath>
#include <cstdlib>

namespace {
// Multiplying centimetres by this gives inches.
constexpr double kCmPerInch = 0.39370078740157477;
constexpr double kDegree = 0.017453292519943295;
} // namespace

double TypedSizePixels(double v, int unit, int dpi, bool wholeDots) {
    switch (unit) {
    // The half is added but nothing is truncated here, so the result is rounded once the caller
    // takes its whole part: 1 cm at 96 dpi gives 38.295, hence 38.
    case duInch: return v * dpi + 0.5;
    case duCm: return v * dpi * kCmPerInch + 0.5;
    default: return wholeDots ? double((long long)v) : v;
    }
}

// A full quadrant drops out because ConstrainLineEnd adds its own: 135 becomes 45 and 90 becomes
// 0.
int TypedAngle(double v) { return int((long long)v % 90); }

double TypedLineLength(double v, int unit, int dpi, int penWidth) {
    const double px = unit == duInch ? v * dpi : unit == duCm ? v * dpi * kCmPerInch : v;
    return px - penWidth;
}

double PixelsToUnit(double pixels, int unit, int dpi) {
    if (dpi <= 0)
        return pixels;
    switch (unit) {
    case duInch: return pixels / dpi;
    case duCm: return pixels / dpi * 2.54;
    default: return pixels;
    }
}

TDrawPoint ConstrainLineEnd(TDrawPoint start, TDrawPoint mouse, const TLineConstraint& c, int width, int height) {
    const double dx = mouse.x - start.x, dy = mouse.y - start.y;
    const bool right = mouse.x > start.x, down = mouse.y > start.y;
    // A mouse level with the start counts as left or up. For a mouse up and to the right, a typed
    // 30 becomes 300 degrees, clockwise on screen.
    const double quadrant = right ? (down ? 0.0 : 270.0) : (down ? 90.0 : 180.0);
    double theta = 0.0;
    double ex = 0.0, ey = 0.0;
    TDrawPoint end = mouse;
    if (c.AngleReq == 2 && c.LengthReq == 0) {
        const double r = std::sqrt(dx * dx + dy * dy);
        theta = (c.Angle + quadrant) * kDegree;
        ex = start.x + r * std::cos(theta), ey = start.y + r * std::sin(theta);
        end = {right && !down ? int(ex + 0.5) : int(ex), int(ey)};
    } else if (c.AngleReq == 0 && c.LengthReq == 2) {
        // With no direction to follow yet, the line points straight down.
        theta = (dx == 0 && dy == 0) ? kDrawPi / 2 : std::atan2(dy, dx);
        end = {RoundHalf(start.x + c.Length * std::cos(theta)), RoundHalf(start.y + c.Length * std::sin(theta))};
    } else if (c.AngleReq == 2 && c.LengthReq == 2) {
        theta = (c.Angle + quadrant) * kDegree;
        end = {RoundHalf(start.x + c.Length * std::cos(theta)), RoundHalf(start.y + c.Length * std::sin(theta))};
    } else {
        return mouse;
    }
    // Back onto the image along the ray, never lengthened. Which edges are
    // tested follows the mouse quadrant.
    const double t = std::tan(theta);
    const bool lengthOnly = c.AngleReq == 0;
    if (right) {
        if (end.x >= width) {
            end.x = width - 1;
            end.y = int(t * (end.x - start.x) + start.y);
        }
    } else if (end.x < 0) {
        end.x = 0;
        end.y = int(t * (end.x - start.x + (lengthOnly ? 1 : 0)) + start.y);
    }
    if (down) {
        // A horizontal ray has slope 0 and can't be divided by, so its x is kept.
        if (end.y >= height && t != 0.0) {
            end.y = height - 1;
            end.x = int((end.y - start.y) / t + start.x);
        } else if (end.y >= height) {
            end.y = height - 1;
        }
    } else if (end.y < 0) {
        end.y = 0;
        if (t != 0.0)
            end.x = int((end.y - start.y) / t + start.x);
    }
    return end;
}

TDrawPoint AxisLockedEnd(TDrawPoint start, TDrawPoint mouse) {
    const int dx = std::abs(mouse.x - start.x), dy = std::abs(mouse.y - start.y);
    return dx < dy ? TDrawPoint{start.x, mouse.y} : TDrawPoint{mouse.x, start.y};
}
