/*
 * Turns typed lengths and angles, together with the pointer's place, into the geometry of a line
 * or shape. The two Accept functions check a typed value and convert sizes to dots; FixedShapeRect
 * and NumericLive then work in dots, and NumericLive converts the live sizes back to the unit. As
 * y grows downwards, angles run clockwise on the screen.
 */
#include "tools/vector/core/VectorNumericEntry.h"

#include "tools/vector/core/VectorToolCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr double kInchPerCm = 0.3937007874015748;
constexpr double kDegree = 0.017453292519943295;
constexpr double kPi = 3.14159265358979323846;

bool LineOrCurve(int code) { return code == vtLine || code == vtCurve; }
int Trunc(double v) { return int(std::trunc(v)); }
} // namespace

double TNumericUnit::ToDots(double v) const {
    switch (unit) {
    case 1: return v * dpi;
    case 2: return v * dpi * kInchPerCm;
    default: return v;
    }
}

double TNumericUnit::FromDots(double dots) const {
    switch (unit) {
    // A dpi of 0 or less gives 0 instead of a division by zero.
    case 1: return dpi > 0 ? dots / dpi : 0;
    case 2: return dpi > 0 ? dots / dpi * 2.54 : 0;
    default: return dots;
    }
}

std::optional<double> AcceptFirstValue(int code, double v, const TNumericUnit& unit, int canvasHeight) {
    // Written as !(v > 0) so that NaN is refused too.
    if (!(v > 0) || !std::isfinite(v)) return std::nullopt;
    const double d = unit.ToDots(v);
    // The 100 comes off after the halving: a canvas 1000 high allows a circle's radius below 400
    // and other sizes below 900.
    const int limit = (code == vtCircle ? canvasHeight / 2 : canvasHeight) - 100;
    return d < limit ? std::optional<double>(d) : std::nullopt;
}

std::optional<double> AcceptSecondValue(int code, double v, const TNumericUnit& unit, int canvasHeight) {
    if (!std::isfinite(v)) return std::nullopt;
    // An angle is returned in degrees as typed, without going through the unit.
    if (code == vtLine) return v > 0 && v <= 360 ? std::optional<double>(v) : std::nullopt;
    if (!(v > 0)) return std::nullopt;
    const double d = unit.ToDots(v);
    return d < canvasHeight - 100 ? std::optional<double>(d) : std::nullopt;
}

std::optional<QRect> FixedShapeRect(int code, QPoint a, QPoint m, double r, double q, bool fixed1, bool fixed2) {
    const auto box = [](double left, double top, double w, double h) {
        return QRect(Trunc(left), Trunc(top), Trunc(w), Trunc(h));
    };
    switch (code) {
    case vtLine: case vtCurve: {
        double side = r;
        if (fixed2 && !fixed1) {
            const int dx = a.x() - m.x(), dy = a.y() - m.y();
            // With only the angle fixed, the pointer's distance sets the side: anchor (0, 0) and
            // pointer (30, 40) give 50.
            side = std::trunc(std::sqrt(double(dx * dx + dy * dy)));
        }
        // The square box has a corner on the anchor and extends towards the pointer; an equal
        // coordinate counts as left or above.
        return box(m.x() > a.x() ? a.x() : a.x() - side, m.y() > a.y() ? a.y() : a.y() - side, side, side);
    }
    case vtSquare:
        if (!fixed1) return std::nullopt;
        return box(m.x() - r * 0.5, m.y() - r * 0.5, r, r);
    case vtRectangle: case vtEllipse:
        if (!fixed1 || !fixed2) return std::nullopt;
        return box(m.x() - r * 0.5, m.y() - q * 0.5, r, q);
    case vtCircle:
        if (!fixed1) return std::nullopt;
        // `r` is a radius, hence the doubled sides. Like the other shapes, the circle is centred
        // on the pointer and ignores the anchor.
        return box(m.x() - r, m.y() - r, r * 2.0, r * 2.0);
    default:
        return std::nullopt;
    }
}

TNumericLive NumericLive(int code, QPoint a, QPoint p, double length, double angle, bool fixed1, bool fixed2,
                         const TNumericUnit& unit) {
    TNumericLive live;
    live.press = p;
    const int dx = p.x() - a.x(), dy = p.y() - a.y();
    const int ax = std::abs(dx), ay = std::abs(dy);
    const double diagonal = std::sqrt(double(ax * ax + ay * ay));
    double theta = 0;
    if (LineOrCurve(code)) {
        if (fixed2) {
            // The fixed angle counts within the quarter the pointer is in (y downwards).
            const bool right = a.x() < p.x(), below = a.y() < p.y();
            // A fixed angle of 30 with the pointer to the lower left becomes 120.
            const double quarter = right ? (below ? 0 : 270) : (below ? 90 : 180);
            theta = (angle + quarter) * kDegree;
        } else if (dx == 0 && dy == 0) {
            // No direction exists yet. Straight down is used so that a fixed length still gives a
            // point, while the box shows 0.
            theta = kPi / 2;
            live.second = 0.0;
        } else {
            const double t = std::atan2(double(dy), double(dx));
            theta = t;
            // atan2 is negative above the anchor; a full turn brings it into 0 to 360, so straight
            // up shows 270 and not -90.
            live.second = (dy < 0 ? t + 2 * kPi : t) * 180 / kPi;
        }
    } else if (!fixed2) {
        // An ellipse lies about its first press: its height is twice the pointer's distance.
        const double second = code == vtCircle ? diagonal : code == vtSquare ? std::min(ax, ay) : code == vtEllipse ? 2 * ay : ay;
        live.second = unit.FromDots(second);
    }
    if (fixed1 && LineOrCurve(code)) {
        live.press = {Trunc(a.x() + std::cos(theta) * length + 0.5), Trunc(a.y() + std::sin(theta) * length + 0.5)};
    } else if (LineOrCurve(code)) {
        const double r = std::sqrt(double(dx * dx + dy * dy));
        // Keeps the pointer's distance but turns it to `theta`, which moves the point only when
        // the angle is fixed.
        live.press = {Trunc(a.x() + std::cos(theta) * r + 0.5), Trunc(a.y() + std::sin(theta) * r + 0.5)};
        live.first = unit.FromDots(diagonal);
    } else if (!fixed1) {
        const double first = code == vtSquare ? std::min(ax, ay) : code == vtCircle ? diagonal : code == vtEllipse ? 2 * ax : ax;
        live.first = unit.FromDots(first);
    }
    return live;
}
