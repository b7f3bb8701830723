/*
 * Turns points and pixel distances into the lengths, angles, texts and label places of measuring,
 * and pulls points onto a grid. The functions keep no state, so a result depends on the arguments
 * alone. A ruler's read-out takes the pixel length first and converts it to the unit last.
 */
#include "controls/core/Measuring.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr double kInchPerCm = 0.3937007874015748;
}

double MeasureInUnit(double v, int unit, int dpi) {
    if (dpi <= 0)
        return v;
    switch (unit) {
    case 1: return v / dpi;
    case 2: return 2.54 * v / dpi;
    default: return v;
    }
}

QPoint RulerEnd(int mode, QPoint s, QPoint p) {
    switch (mode) {
    case mmHorizontal: return {p.x(), s.y()};
    case mmVertical: return {s.x(), p.y()};
    default: return p;
    }
}

double RulerLength(int mode, QPoint s, QPoint v) {
    const long long dx = static_cast<long long>(v.x()) - s.x();
    const long long dy = static_cast<long long>(v.y()) - s.y();
    switch (mode) {
    case mmHorizontal: return double(std::llabs(dx));
    case mmVertical: return double(std::llabs(dy));
    default: return std::sqrt(double(dx * dx + dy * dy));
    }
}

QString RulerText(int mode, QPoint s, QPoint v, int unit, int dpi) {
    return QString::asprintf("%.2f", MeasureInUnit(RulerLength(mode, s, v), unit, dpi));
}

double MeasureAngle(QPoint s, QPoint v, QPoint e) {
    const double a1 = std::atan2(double(s.y() - v.y()), double(s.x() - v.x())) * 180.0 / M_PI;
    const double a2 = std::atan2(double(e.y() - v.y()), double(e.x() - v.x())) * 180.0 / M_PI;
    double a = a1 - a2;
    // Both angles lie within -180 to 180, so one added turn is enough. A first leg straight up
    // (-90) and a second to the right (0) give -90, hence 270.
    if (a < 0)
        a += 360.0;
    return a;
}

QString AngleText(double angle) {
    return QString::asprintf("%.2f", angle) + QString::asprintf(" (%.2f)", 360.0 - angle);
}

QPoint StraightenLeg(QPoint r, QPoint p) {
    if (std::abs(p.x() - r.x()) < std::abs(p.y() - r.y()))
        return {r.x(), p.y()};
    return {p.x(), r.y()};
}

QPoint MeasureLabelPlace(int mode, QPoint c, int dx, int dy, QSize label, QSize control) {
    const int lw = label.width(), lh = label.height();
    const int before_x = c.x() - 5 - lw, after_x = c.x() + 5;
    const int before_y = c.y() - 5 - lh, after_y = c.y() + 5;
    // A straight ruler has no direction across itself, so there the half of the control that c is
    // in decides, and the label goes towards the middle.
    switch (mode) {
    case mmHorizontal:
        return {dx > 0 ? before_x : after_x, c.y() > control.height() / 2 ? before_y : after_y};
    case mmVertical:
        return {c.x() > control.width() / 2 ? before_x : after_x, dy > 0 ? before_y : after_y};
    default:
        return {dx > 0 ? before_x : after_x, dy > 0 ? before_y : after_y};
    }
}

TGridGaps GridGapsInPixels(int gridUnit, double gapX, double gapY, int dpi) {
    switch (gridUnit) {
    case 1: return {dpi * gapX, dpi * gapY};
    case 2: return {dpi * gapX * kInchPerCm, dpi * gapY * kInchPerCm};
    default: return {gapX, gapY};
    }
}

int SnapCoordinate(int x, double g, int t) {
    // With g 7.5 and t 3, x 14 gives k 1 and r 6.5; that is over 4.5, so x becomes 15.
    const long long k = static_cast<long long>(x / g);
    const double r = x - k * g;
    if (r < t)
        return int(std::trunc(k * g));
    if (r > g - t)
        return int(std::trunc(k * g + g));
    return x;
}

QPoint SnapPointToGrid(QPoint p, const TGridGaps& gaps, int tolerance) {
    // The negated tests also turn away NaN gaps. One gap below 5 stops snapping on both axes.
    if (!(gaps.gx >= 5) || !(gaps.gy >= 5))
        return p;
    return {SnapCoordinate(p.x(), gaps.gx, tolerance), SnapCoordinate(p.y(), gaps.gy, tolerance)};
}
