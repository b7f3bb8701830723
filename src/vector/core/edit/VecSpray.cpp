// The spray's input: the clicks and moves of the spray tool become a path
// (free-hand, lines, rectangle, circle, ellipse or a curve through three
// points), shown as a rubber band, with the spacing of the copies along it
// and, for the three-point curve, the positions and directions of the copies.
// No random numbers anywhere: the same strokes give the same copies.
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "vector/core/geometry/SegmentSampling.h"
#include "vector/core/edit/VecSpray.h"
#include "vector/core/objects/VecEditCommon.h"

#include <climits>
#include <cmath>

using namespace vecedit;

namespace {

constexpr double kSprayPi = 3.14159265358979323846;
// The spacing edit's lengths are dots at this resolution, not the design's.
constexpr double kSprayDpi = 160.0;
constexpr double kInchPerCm = 0.3937007874015748;
constexpr std::int32_t kOverflowSpacing = 80;
constexpr std::uint32_t kErrSpacingOverflow = 0x80000018;
// Samples of each parabola arc of the three-point curve.
constexpr int kArcSamples = 20;

// Radians into hundredths of a degree within 0 .. 35999.
double Hundredths(double radians) {
    double h = std::trunc(radians * 18000.0 / kSprayPi);
    h = std::fmod(h, 36000.0);
    if (h < 0) h += 36000.0;
    return h;
}

// The end of a horizontal or vertical line from `start`: it follows the
// longer of the two distances to `p`; with equal distances it is vertical.
QPoint AxisEnd(QPoint start, QPoint p) {
    return std::abs(start.x() - p.x()) > std::abs(start.y() - p.y()) ? QPoint(p.x(), start.y())
                                                                     : QPoint(start.x(), p.y());
}

struct TSprayLocal {
    double u, v;
};

} // namespace

TSprayControls TVecSpray::SprayInput() const { return SprayHost ? SprayHost->SprayControls() : TSprayControls{}; }

void TVecSpray::SprayFeedback(QPoint p, int mode) {
    if (SprayHost) SprayHost->SprayCurve(p, mode);
}

void TVecSpray::ClearSprayList() {
    SprayPath.clear();
    SprayPoints.clear();
    sprayKeptPositions_ = sprayKeptPath_ = 0;
    sprayKeptFeedback_ = 0;
}

void TVecSpray::AddSprayPathPoint(std::int32_t x, std::int32_t y) { SprayPath.emplace_back(x, y); }

void TVecSpray::DropSprayPreview() {
    if (SprayPath.size() > sprayKeptPath_) SprayPath.resize(sprayKeptPath_);
    if (SprayPoints.size() > sprayKeptPositions_) SprayPoints.resize(sprayKeptPositions_);
}

void TVecSpray::SprayMouseDown(std::int32_t x, std::int32_t y) {
    LOG_SCOPE("");
    const TSprayControls c = SprayInput();
    SprayShape = std::int8_t(c.Shape);
    const QPoint p(x, y);
    ++SprayClicks;
    if (SprayClicks == 1) {
        if (SprayShape == 0 || SprayShape == 6) SprayFeedback(p, 0);
        ClearSprayList();
        SprayStart = SprayEnd = p;
        sprayLastMove_ = p;
        SprayPressed = true;
        if (SprayShape != 4 && SprayShape != 5) AddSprayPathPoint(x, y);
        SprayPieceStart = p;
        return;
    }
    if (SprayClicks == 2) {
        SprayEnd = p;
        if (SprayShape == 6) {
            SprayPieceEnd = p;
            return;
        }
        switch (SprayShape) {
        case 5: AddSprayEllipse(SprayStart.x(), SprayStart.y(), x, y); break;
        case 3: AddSprayRectangle(SprayStart.x(), SprayStart.y(), x, y); break;
        case 1: AddSprayPathPoint(x, y); break;
        case 2: {
            const QPoint end = AxisEnd(SprayStart, p);
            SprayEnd = end;
            AddSprayPathPoint(end.x(), end.y());
            break;
        }
        default: break;
        }
        DrawSprayShapeXor(0, 0, 0, 0);
        RunSpray();
        return;
    }
    // The third click of the three-point curve.
    if (c.Continuous) {
        MakeSprayPoints(SprayPieceStart, SprayPieceEnd, p);
        SprayClicks = 1;
        SprayPieceStart = SprayPieceEnd;
        return;
    }
    SprayThird = p;
    if (!c.UseCount) CheckSprayCount();
    else GetLimitDot(SprayPath);  // the counted copies choose among positions one pixel apart
    MakeSprayPoints(SprayStart, SprayEnd, SprayThird);
    RunSpray();
    SprayClicks = 0;
}

void TVecSpray::SprayMouseMove(std::int32_t x, std::int32_t y) {
    const TSprayControls c = SprayInput();
    SprayShape = std::int8_t(c.Shape);
    const QPoint p(x, y);
    if (SprayHost) SprayHost->SprayRunEnabled(SprayPath.size() > 1 && SprayClicks == 1);
    if (SprayClicks == 1 && SprayShape == 0) {
        if (!SprayPressed) return;
        AddSprayPathPoint(x, y);
        if (p != sprayLastMove_) SprayFeedback(p, -1);
        sprayLastMove_ = p;
    } else if (SprayClicks == 1 && SprayShape >= 1 && SprayShape <= 5) {
        SprayEnd = p;
        DrawSprayShapeXor(SprayStart.x(), SprayStart.y(), x, y);
    } else if (SprayShape == 6 && SprayClicks == 1) {
        SprayEnd = p;
        GetLimitDot(SprayPath);
        MakeSprayPoints(SprayPieceStart, p, p);
    } else if (SprayShape == 6 && SprayClicks == 2) {
        SprayThird = p;
        SprayCarry = 0;
        GetLimitDot(SprayPath);
        MakeSprayPoints(SprayPieceStart, SprayPieceEnd, p);
    }
}

void TVecSpray::SprayMouseUp(std::int32_t, std::int32_t) {
    SprayShape = std::int8_t(SprayInput().Shape);
    SprayPressed = false;
    if (SprayShape != 0 || SprayClicks != 1) return;
    SprayClicks = 0;
    SprayFeedback({0, 0}, 0);
    RunSpray();
}

void TVecSpray::DrawSprayShapeXor(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (!SprayHost) return;
    TSprayBand band;
    const QPoint a(x1, y1), b(x2, y2);
    if (x1 != 0 || y1 != 0 || x2 != 0 || y2 != 0) {
        switch (SprayShape) {
        case 1: case 6: band = {TSprayBand::Line, a, b}; break;
        case 2: band = {TSprayBand::Line, a, AxisEnd(a, b)}; break;
        case 3: band = {TSprayBand::Rectangle, a, b}; break;
        case 4: {
            const int r = Trunc(PointDistance(a, b));
            band = {TSprayBand::Ellipse, QPoint(x1 - r, y1 - r), QPoint(x1 + r, y1 + r)};
            break;
        }
        case 5: band = {TSprayBand::Ellipse, a, b}; break;
        default: break;
        }
    }
    SprayHost->SprayShapeBand(band);
}

void TVecSpray::AddSprayRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // From the start corner round the rectangle back to it.
    if (y2 < y1) {
        for (const QPoint p : {QPoint(x1, y2), QPoint(x2, y2), QPoint(x2, y1), QPoint(x1, y1)}) SprayPath.push_back(p);
    } else {
        for (const QPoint p : {QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2), QPoint(x1, y1)}) SprayPath.push_back(p);
    }
}

void TVecSpray::AddSprayEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // Every 2 pixels across, one half there and the other back: the path
    // starts and ends at the start's end of the ellipse.
    const double a = (x2 - x1 == 0 ? 1 : double(x2 - x1)) / 2.0, b = double(y2 - y1) / 2.0;
    const double cx = x1 + a, cy = y1 + b;
    const auto height = [&](double t) { return std::sqrt(std::max(0.0, b * b - b * b * t * t / (a * a))); };
    const double step = a > 0 ? 2.0 : -2.0;
    const auto inside = [&](double t) { return a > 0 ? t <= a && t >= -a : t >= a && t <= -a; };
    for (double t = -a; inside(t); t += step) SprayPath.emplace_back(Trunc(cx + t), Trunc(cy - height(t)));
    for (double t = a; inside(t); t -= step) SprayPath.emplace_back(Trunc(cx + t), Trunc(cy + height(t)));
    SprayPath.emplace_back(x1, Trunc(y1 + b));
}

double TVecSpray::LineAngle(QPoint start, QPoint end) {
    const double dx = end.x() - start.x(), dy = start.y() - end.y();
    if (dx == 0) return dy > 0 ? 90.0 : -90.0;
    return std::atan(dy / dx) * 180.0 / kSprayPi;
}

void TVecSpray::CheckSprayCount() {
    const TSprayControls c = SprayInput();
    SprayShape = std::int8_t(c.Shape);
    const double v = c.Length;
    if (!(v > 0) || SprayShape == 4) return;
    const double dots = c.Unit == 2 ? v * kSprayDpi * kInchPerCm : c.Unit == 1 ? v * kSprayDpi : v;
    if (!(dots < double(INT_MAX))) {
        SprayLimitDot = kOverflowSpacing;
        ShowErrorMessage(kErrSpacingOverflow);
        return;
    }
    SprayLimitDot = std::max(1, Trunc(dots));
}

std::int32_t TVecSpray::GetLimitDot(const std::vector<QPoint>& points) {
    SprayLimitDot = 1;
    const TSprayControls c = SprayInput();
    SprayShape = std::int8_t(c.Shape);
    if (!c.UseCount) {
        CheckSprayCount();
        return SprayLimitDot;
    }
    // The circle counts its copies and the curve chooses among its positions.
    if (SprayShape == 4 || SprayShape == 6 || points.empty()) return SprayLimitDot;
    double length = 0;
    if (SprayShape == 5) {
        // Ramanujan's approximation of the ellipse's perimeter.
        const double a = std::abs(SprayStart.x() - SprayEnd.x()) / 2, b = std::abs(SprayStart.y() - SprayEnd.y()) / 2;
        length = kSprayPi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    } else {
        for (std::size_t i = 1; i < points.size(); ++i) length += std::trunc(PointDistance(points[i - 1], points[i]));
    }
    const std::int64_t n = std::max<std::int64_t>(1, Trunc(c.Count));
    // A spacing of 0 would never walk on: at least one pixel.
    SprayLimitDot = std::int32_t(std::max<std::int64_t>(1, std::int64_t(Trunc(length)) / n));
    return SprayLimitDot;
}

void TVecSpray::SprayStraightPiece(QPoint a, QPoint b) {
    SprayPath.push_back(a);
    SprayPath.push_back(b);
    SprayFeedback(b, -1);
    const double length = PointDistance(a, b);
    double direction;
    if (b.x() == a.x()) direction = b.y() > a.y() ? kSprayPi / 2 : -kSprayPi / 2;
    else direction = std::atan(double(b.y() - a.y()) / double(b.x() - a.x())) + (b.x() <= a.x() ? kSprayPi : 0.0);
    const double h = Hundredths(direction);
    const double step = std::max(SprayLimitDot, 1);
    // Whole multiples of the spacing from A, never A or B themselves.
    for (double d = step; d < length; d += step)
        SprayPoints.push_back({Trunc(a.x() + (b.x() - a.x()) * d / length), Trunc(a.y() + (b.y() - a.y()) * d / length), h});
}

void TVecSpray::MakeSprayPoints(QPoint a, QPoint b, QPoint c) {
    const TSprayControls controls = SprayInput();
    if (!controls.Continuous) {
        ClearSprayList();
    } else {
        // A preview of the next piece replaces the last preview: back to
        // what the finished pieces hold.
        if (SprayPath.size() > sprayKeptPath_) SprayPath.resize(sprayKeptPath_);
        if (SprayPoints.size() > sprayKeptPositions_) SprayPoints.resize(sprayKeptPositions_);
    }
    SprayFeedback(a, sprayKeptFeedback_ > 0 ? sprayKeptFeedback_ : 0);
    const double d1 = PointDistance(a, c), d2 = PointDistance(b, c), d3 = PointDistance(b, a);
    if (d1 + d2 == 0) return;
    const auto finish = [&] {
        if (controls.Continuous && SprayClicks == 3) {
            sprayKeptPositions_ = SprayPoints.size();
            sprayKeptPath_ = SprayPath.size();
            sprayKeptFeedback_ = SprayHost ? SprayHost->SprayCurveCount() : 0;
        }
    };
    if (d2 + d3 == d1 || d1 + d3 == d2 || d1 + d2 == d3) {
        SprayStraightPiece(a, b);
        return finish();
    }
    // Two parabolas y = k x^2 with their vertex at C, in a frame turned so
    // that its axis runs from C toward the weighted middle M of A and B.
    const double w = d1 / (d1 + d2);
    const double mx = std::trunc(a.x() * (1 - w) + b.x() * w), my = std::trunc(a.y() * (1 - w) + b.y() * w);
    const double t = mx == c.x() ? 0.0 : kSprayPi / 2 - std::atan((my - c.y()) / (mx - c.x()));
    const double ct = std::cos(t), st = std::sin(t);
    const auto local = [&](QPoint p) {
        const double dx = p.x() - c.x(), dy = p.y() - c.y();
        return TSprayLocal{std::trunc(dx * ct - dy * st + 0.5), std::trunc(dx * st + dy * ct + 0.5)};
    };
    const TSprayLocal la = local(a), lb = local(b);
    // An end on the frame's axis has no parabola through it: a straight piece.
    if (la.u == 0 || lb.u == 0) {
        SprayStraightPiece(a, b);
        return finish();
    }
    const double ka = la.v / (la.u * la.u), kb = lb.v / (lb.u * lb.u);
    if (ka * kb < 0) {
        SprayStraightPiece(a, b);
        return finish();
    }
    const auto world = [&](TSprayLocal l) { return QPoint(Trunc(c.x() + l.u * ct + l.v * st), Trunc(c.y() - l.u * st + l.v * ct)); };
    const double step = std::max(SprayLimitDot, 1);
    SprayPath.push_back(a);
    SprayCarry = 0;
    TSprayLocal previous = la;
    // One sample segment: the path and the feedback go to its end, and the
    // positions that fall on it are made, the walk carried to the next.
    const auto segment = [&](TSprayLocal next, double k, bool backwards) {
        const double length = std::hypot(next.u - previous.u, next.v - previous.v);
        const double before = SprayCarry;
        SprayCarry += length;
        for (double at = step - before; step < SprayCarry && length > 0; at += step) {
            const double f = at / length;
            const TSprayLocal l{previous.u + (next.u - previous.u) * f, previous.v + (next.v - previous.v) * f};
            const QPoint p = world(l);
            const double direction = std::atan(2 * k * l.u) + (backwards ? kSprayPi : 0.0) - t;
            SprayPoints.push_back({p.x(), p.y(), Hundredths(direction)});
            SprayCarry -= step;
        }
        previous = next;
    };
    const auto sample = [&](TSprayLocal l, double k, bool backwards, bool last) {
        const QPoint p = last ? b : world(l);
        SprayPath.push_back(p);
        SprayFeedback(p, -1);
        segment(l, k, backwards);
    };
    // The first arc runs from A to the vertex, the second from it to B.
    for (int i = 1; i <= kArcSamples; ++i) {
        const double u = std::trunc(la.u * (kArcSamples - i) / kArcSamples);
        sample({u, std::trunc(u * u * ka)}, ka, la.u > 0, false);
    }
    for (int i = 1; i < kArcSamples; ++i) {
        const double u = std::trunc(lb.u * i / kArcSamples);
        sample({u, std::trunc(u * u * kb)}, kb, lb.u < 0, false);
    }
    sample(lb, kb, lb.u < 0, true);
    finish();
}
