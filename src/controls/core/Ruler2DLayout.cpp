/*
 * Lays out the two ruler strips in plain numbers and Qt geometry types, without drawing.
 * Ruler2DTicks takes its spacing from Ruler2DScale, walks along one strip from the first visible
 * tick to the strip's end and asks Ruler2DLabel for the text of labelled ticks. The coordinate
 * system decides which sides of the view carry the strips and in which direction positions grow.
 * No state is kept between calls.
 */
#include "controls/core/Ruler2DLayout.h"

#include "foundation/core/Fraction.h"

#include <cmath>

namespace {

// Far more ticks than any strip can hold: the loop ends even for a scale
// whose ticks fall below one pixel apart.
constexpr int kMaxTicks = 1 << 16;
// 1/2.54 as the scale uses it.
constexpr double kInchPerCm = 0.393700787401575;

// True where growing positions run towards smaller pixel numbers, that is leftwards or upwards.
// The bottom-left system turns only the vertical axis round; systems other than the two named turn
// both.
bool Reversed(TCoordinateSystem system, TRulerAxis axis) {
    if (system == csTopLeft)
        return false;
    if (system == csBottomLeft)
        return axis == TRulerAxis::Vertical;
    return true;
}

} // namespace

TRuler2DScale Ruler2DScale(TUnit unit, int dpi, double zoom) {
    TRuler2DScale s;
    double P = 0;
    switch (unit) {
    case uInch:
        s.N = 8;
        s.q = 3;
        P = dpi * zoom;
        break;
    case uCm:
        P = dpi * zoom * kInchPerCm;
        break;
    // Other units ignore the resolution: 100 image pixels make one labelled unit before the
    // spacing is adjusted.
    default:
        P = zoom * 100;
        break;
    }
    // Written as negated comparisons so that a NaN, which fails every comparison, is rejected too.
    if (!(zoom > 0) || !(P > 0) || !std::isfinite(P))
        return s;
    s.S = P / s.N;
    s.V = 1.0 / s.N;
    // Each pass moves S by a factor of N, so a finite start ends within a few
    // hundred passes; the bound only guards against a broken floating state.
    for (int guard = 0; guard < 4096; ++guard) {
        // Below zoom 1 the ticks are spread until they are more than N pixels apart, otherwise
        // they are narrowed until less than 3 * N. For inches at 96 dpi and zoom 4, S starts at
        // 48, which is at least 24, so one pass gives S = 6 and V = 1/64.
        if (zoom < 1 ? !(s.S <= s.N) : !(s.S >= 3.0 * s.N))
            break;
        if (zoom < 1) {
            s.S *= s.N;
            s.V *= s.N;
        } else {
            s.S /= s.N;
            s.V /= s.N;
        }
    }
    s.valid = s.S > 0 && std::isfinite(s.S);
    return s;
}

QString Ruler2DLabel(TUnit unit, double value) {
    if (unit != uInch)
        return QString::asprintf("%.2f", value);
    TFraction fraction(10);
    fraction.Value(value);
    if (fraction.denominator == 1)
        return QString::number(fraction.numerator);
    return QStringLiteral("%1/%2").arg(fraction.numerator).arg(fraction.denominator);
}

// A QRect made from two points includes both: in the top-left system with W 200 and t 20, the
// horizontal strip covers columns 20 to 199 and rows 0 to 19. The corner square where the strips
// would meet belongs to neither.
QRect Ruler2DStripRect(TCoordinateSystem system, TRulerAxis axis, int W, int H, int t) {
    const bool h = axis == TRulerAxis::Horizontal;
    switch (system) {
    case csTopLeft:
        return h ? QRect(QPoint(t, 0), QPoint(W - 1, t - 1)) : QRect(QPoint(0, t), QPoint(t - 1, H - 1));
    case csBottomLeft:
        return h ? QRect(QPoint(t, H - t), QPoint(W - 1, H - 1)) : QRect(QPoint(0, 0), QPoint(t - 1, H - t - 1));
    default:
        return h ? QRect(QPoint(0, H - t), QPoint(W - t - 1, H - 1)) : QRect(QPoint(W - t, 0), QPoint(W - 1, H - t - 1));
    }
}

std::vector<QPoint> Ruler2DStripOutline(TCoordinateSystem system, TRulerAxis axis, int W, int H, int t) {
    const bool h = axis == TRulerAxis::Horizontal;
    switch (system) {
    case csTopLeft:
        if (h)
            return {{t, 0}, {W - 1, 0}, {W - 1, t - 1}, {t, t - 1}, {t, 0}};
        return {{0, t}, {0, H - 1}, {t - 1, H - 1}, {t - 1, t}, {0, t}};
    case csBottomLeft:
        if (h)
            return {{t, H - t}, {W - 1, H - t}, {W - 1, H - 1}, {t, H - 1}, {t, H - t}};
        return {{0, 0}, {0, H - t}, {t - 1, H - t}, {t - 1, 0}, {0, 0}};
    default:
        if (h)
            return {{0, H - t}, {W - t, H - t}, {W - t, H - 1}, {0, H - 1}, {0, H - t}};
        return {{W - t, 0}, {W - 1, 0}, {W - 1, H - t}, {W - t, H - t}, {W - t, 0}};
    }
}

std::vector<TRuler2DTick> Ruler2DTicks(TCoordinateSystem system, TRulerAxis axis, TUnit unit, int dpi, double zoom,
                                       int start, int W, int H, int t,
                                       const std::function<QSize(const QString&)>& textSize) {
    std::vector<TRuler2DTick> ticks;
    const TRuler2DScale sc = Ruler2DScale(unit, dpi, zoom);
    if (!sc.valid)
        return ticks;
    // Folds the remaining systems into one value, so the tests below need to know only three
    // cases.
    if (system != csTopLeft && system != csBottomLeft)
        system = csBottomRight;
    const bool horizontal = axis == TRulerAxis::Horizontal;
    const bool reversed = Reversed(system, axis);
    // Where offset 0 lies and where the loop stops.
    double origin = 0;
    int limit = 0;
    if (!reversed) {
        origin = t;
        limit = (horizontal ? W : H) - 1;
    } else if (horizontal) {
        origin = W - t;
    } else {
        origin = H - 1 - t;
    }
    // The start expressed in ticks, split into a whole index and a fraction. For dots at zoom 1, S
    // is 10, so start 25 gives A = 2.5, first = 2 and f = 0.5. Tick 2 lies before the strip and is
    // skipped; tick 3 falls 5 pixels from the origin.
    const double A = start * zoom / sc.S;
    const double first = std::floor(A);
    const double f = A - first;
    // The length is stored as the part left free at the outer edge. With t = 24 and q = 3, len is
    // 8: kind 1 leaves 8 pixels free and kind 2 leaves 16. With q = 4, kind 0 spans the full
    // strip.
    const int len = t / sc.q;
    for (int i = 0; i < kMaxTicks; ++i) {
        if (i - f < 0)
            continue;
        const double d = (i - f) * sc.S;
        const int p = int(std::trunc(reversed ? origin - d : origin + d));
        // Positions move in one direction only, so the first one past the end finishes the strip.
        // Truncation goes towards zero, so a reversed position of -0.5 still counts as pixel 0.
        if (reversed ? p < 0 : p > limit)
            break;
        TRuler2DTick tick;
        tick.index = static_cast<long long>(first) + i;
        const long long n = tick.index;
        if (unit == uInch) {
            tick.kind = n % 8 == 0 ? 1 : 2;
        } else {
            const long long r = n % 10;  // remainder with the sign of n
            tick.kind = r == 0 ? 0 : (r == 5 ? 2 : 3);
        }
        const int reach = len * tick.kind;
        if (horizontal) {
            if (system == csTopLeft)
                tick.line = QLine(p, t - 1, p, reach);
            else
                tick.line = QLine(p, H - t, p, H - reach);
        } else {
            if (system == csBottomRight)
                tick.line = QLine(W - t, p, W - reach, p);
            else
                tick.line = QLine(t - 1, p, reach, p);
        }
        tick.labelled = n % sc.N == 0;
        if (tick.labelled) {
            tick.label = Ruler2DLabel(unit, double(n) * sc.V);
            const QSize size = textSize ? textSize(tick.label) : QSize();
            const int tw = size.width(), th = size.height();
            switch (system) {
            case csTopLeft:
                tick.labelAt = horizontal ? QPoint(p + 3, 1) : QPoint(1, p + 2);
                break;
            case csBottomLeft:
                tick.labelAt = horizontal ? QPoint(p + 3, H - th - 1) : QPoint(1, p - th - 2);
                break;
            // Here the label is centred on its tick along the strip, which is why this case needs
            // the measured text size on both axes.
            default:
                tick.labelAt = horizontal ? QPoint(p - tw / 2, H - th - 1) : QPoint(W - t + 1, p - th / 2);
                tick.clearBrush = true;
                break;
            }
        }
        ticks.push_back(tick);
    }
    return ticks;
}

std::pair<QLine, QLine> Ruler2DMarkers(TCoordinateSystem system, QPoint p, int startX, int startY, double zoom, int W,
                                       int H, int t) {
    // Floor keeps points just before the start off pixel 0: -0.5 becomes -1. With startX 10, zoom
    // 2 and t 20, image column 14 gives X = 8, so the top-left system marks column 28.
    const int X = int(std::floor((double(p.x()) - startX) * zoom));
    const int Y = int(std::floor((double(p.y()) - startY) * zoom));
    switch (system) {
    case csTopLeft:
        return {QLine(X + t, 0, X + t, t - 1), QLine(0, Y + t, t - 1, Y + t)};
    case csBottomLeft:
        return {QLine(X + t, H - 1 - t, X + t, H - 1), QLine(0, (H - 1 - t) - Y, t - 1, (H - 1 - t) - Y)};
    default:
        return {QLine(X, H - 1 - t, X, H - 1), QLine(W - t, (H - 1 - t) - Y, W - 1, (H - 1 - t) - Y)};
    }
}
