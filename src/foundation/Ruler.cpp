/*
 * Works out the ticks and labels of a ruler from unit, resolution, zoom and scroll start, and
 * paints them as a strip. RulerScale picks the spacing, RulerTicks lists ticks as plain distances
 * from the origin, and Render turns those into x or y for the orientation. A setter that changes a
 * value goes through Changed, which drops the cursor line and asks for a new layout and a repaint;
 * PositionBar brings the line back.
 */
#include "foundation/Ruler.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/Fraction.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

TRulerScale RulerScale(TUnit unit, int dpi, double zoom) {
    TRulerScale sc;
    double u = 0;
    switch (unit) {
    case uInch:
        u = dpi * zoom;
        sc.base = 8;
        sc.depthDivisor = 3;
        break;
    case uCm:
        u = dpi * zoom / 2.54;
        break;
    case uDot:
        // The unit here is a hundred image pixels: at zoom 1 the tick at pixel 100 is labelled
        // "1.00".
        u = zoom * 100;
        break;
    }
    // A resolution or zoom of 0 has no tick spacing; adapting it would never end.
    if (!(u > 0) || !std::isfinite(u))
        return sc;
    const int c = sc.base;
    sc.step = u / c;
    sc.value = 1.0 / c;
    if (zoom >= 1) {
        // Divides ticks that are too far apart, keeping step and value in proportion. Inches at 96
        // dpi and zoom 4 start at 48 pixels for 1/8 inch; 48 is at least 24, so they become 6
        // pixels for 1/64. A division never leaves less than 3 pixels.
        while (sc.step >= 3 * c) {
            sc.step /= c;
            sc.value /= c;
        }
    } else {
        // Merges ticks that are too close. Dots at zoom 0.5 start at 5 pixels worth 0.1; 5 is not
        // above 10, so they become 50 pixels worth 1.
        while (sc.step <= c) {
            sc.step *= c;
            sc.value *= c;
        }
    }
    sc.valid = sc.step > 0 && std::isfinite(sc.step);
    return sc;
}

namespace {

QString TickLabel(TUnit unit, double value) {
    if (unit != uInch)
        return QString::asprintf("%.2f", value);
    TFraction fraction(10);
    fraction.Value(value);
    // The sign is written apart from the numerator and left out for zero, so no label reads "-0".
    const QString sign = fraction.sign == minus && fraction.numerator != 0 ? QStringLiteral("-") : QString();
    if (fraction.denominator == 1)
        return sign + QString::number(fraction.numerator);
    return sign + QStringLiteral("%1/%2").arg(fraction.numerator).arg(fraction.denominator);
}

// Thin ticks below one pixel apart would only paint the strip solid.
constexpr int kMaxTicks = 100000;

} // namespace

std::vector<TRulerTick> RulerTicks(TUnit unit, int dpi, double zoom, int start, int length) {
    std::vector<TRulerTick> ticks;
    const TRulerScale sc = RulerScale(unit, dpi, zoom);
    if (!sc.valid)
        return ticks;
    // The start usually falls between two ticks: g is the tick at or before it, phi the part of a
    // step already passed. With dots at zoom 1 and start 25, the step is 10, f is 2.5, g is 2 and
    // phi is 0.5. Tick 2 lies before the origin and is skipped; tick 3 lands at offset 5, which is
    // image pixel 30.
    const double f = start * zoom / sc.step;
    const double g = std::floor(f);
    const double phi = f - g;
    for (int i = 0; i < kMaxTicks; ++i) {
        if (i - phi < 0)
            continue;
        const int t = int(std::trunc((i - phi) * sc.step));
        if (t > length)
            break;
        TRulerTick tick;
        tick.offset = t;
        tick.number = (long long)g + i;
        if (unit == uInch) {
            tick.depth = tick.number % 8 == 0 ? 1 : 2;
        } else {
            const long long m = tick.number % 10; // sign of the tick number
            tick.depth = m == 0 ? 0 : (m == 5 ? 2 : 3);
        }
        tick.labelled = tick.number % sc.base == 0;
        if (tick.labelled)
            tick.label = TickLabel(unit, double(tick.number) * sc.value);
        ticks.push_back(tick);
    }
    return ticks;
}

TRuler::TRuler(QWidget* parent) : QWidget(parent) {
    resize(200, 20);
}

void TRuler::Changed() {
    // The cursor line stays away until the next PositionBar call.
    bDraw = false;
    // Unit, resolution and zoom change the label widths that sizeHint measures, so the layout has
    // to ask again.
    updateGeometry();
    update();
}

QSize TRuler::sizeHint() const {
    const QFontMetrics fm(font());
    if (Orientations() == soRHori) return QSize(200, fm.height() + 3);
    // The labels a ruler of a long design shows: the width stays as the view scrolls.
    constexpr int kLongDesign = 4000;
    int widest = 0;
    // Measured from 0 and not from FStart, so scrolling leaves the width alone while unit,
    // resolution and zoom still count.
    for (const TRulerTick& tick : RulerTicks(AUnit(), DPI(), Zoom(), 0, kLongDesign))
        if (tick.labelled) widest = std::max(widest, fm.horizontalAdvance(tick.label));
    // The label from x = 1, the strip's two edge lines at its right.
    return QSize(widest + 4, 200);
}

void TRuler::SetAUnit(TUnit u) {
    if (u != FUnit) { FUnit = u; Changed(); }
}
void TRuler::SetDPI(int dpi) {
    if (dpi != FDPI) { FDPI = dpi; Changed(); }
}
void TRuler::SetOrientations(TROrientations o) {
    if (o != FOrientations) { FOrientations = o; Changed(); }
}
void TRuler::SetStart(int start) {
    if (start != FStart) { FStart = start; Changed(); }
}
void TRuler::SetZoom(double zoom) {
    if (zoom != FZoom) { FZoom = zoom; Changed(); }
}

void TRuler::SetVisible(bool visible) {
    QWidget::setVisible(visible);
    bDraw = false;
}

int TRuler::ScreenOffset(int coordinate) const {
    // Rounds down on both sides of the origin: with start 10 and zoom 0.5, coordinate 9 gives -1,
    // where truncation would put it on 0 beside coordinate 10.
    return int(std::floor((coordinate - FStart) * FZoom));
}

void TRuler::Render(QPainter& p) const {
    LOG_SCOPE("");
    const int w = width(), h = height();
    p.fillRect(rect(), palette().brush(QPalette::Window));
    const QColor shadow = palette().color(QPalette::Dark);
    const QFontMetrics fm(font());
    if (FOrientations == soRHori) {
        p.setPen(Qt::white);
        p.drawLine(0, 0, w, 0);
        p.setPen(Qt::black);
        p.drawLine(0, h - 1, w, h - 1);
        p.setPen(shadow);
        p.drawLine(0, h - 2, w, h - 2);
    } else {
        p.setPen(Qt::white);
        p.drawLine(0, 0, 0, h);
        p.setPen(Qt::black);
        p.drawLine(w - 1, 0, w - 1, h);
        p.setPen(shadow);
        p.drawLine(w - 2, 0, w - 2, h);
    }
    p.setPen(Qt::black);
    // Only the depth divisor is needed here. It is set even for an invalid scale, for which
    // RulerTicks returns nothing and just the bare strip is painted.
    const TRulerScale sc = RulerScale(FUnit, FDPI, FZoom);
    const int k = sc.depthDivisor;
    const int length = FOrientations == soRHori ? w : (FOrientations == soRVert ? h : h - 1);
    for (const TRulerTick& tick : RulerTicks(FUnit, FDPI, FZoom, FStart, length)) {
        switch (FOrientations) {
        case soRHori: {
            const int x = tick.offset;
            // Drawn from the lower edge up to h / k * depth, so a smaller depth is a longer tick:
            // with h 20 and k 4, depth 3 stops at 15 and depth 0 crosses the whole strip.
            p.drawLine(x, h, x, int(double(h) / k * tick.depth));
            if (tick.labelled)
                p.drawText(x + 3, 1 + fm.ascent(), tick.label);
            break;
        }
        case soRVert: {
            const int y = tick.offset;
            p.drawLine(w, y, int(double(w) / k * tick.depth), y);
            if (tick.labelled)
                p.drawText(1, y + 2 + fm.ascent(), tick.label);
            break;
        }
        case soBVert: {
            // The origin is the bottom row and offsets grow upwards, which is why the length above
            // is h - 1 for this orientation.
            const int y = h - 1 - tick.offset;
            p.drawLine(w, y, int(double(w) / k * tick.depth), y);
            if (tick.labelled)
                p.drawText(1, y - fm.height() - 2 + fm.ascent(), tick.label);
            break;
        }
        }
    }
}

void TRuler::DrawCursor(QPainter& p, int coordinate) const {
    p.save();
    // Exclusive-or keeps the line visible on light and dark alike: magenta over white shows green,
    // over black it stays magenta.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(QColor(255, 0, 255), 1, Qt::DotLine);
    p.setPen(pen);
    const int offset = ScreenOffset(coordinate);
    switch (FOrientations) {
    case soRHori:
        p.drawLine(offset, 0, offset, height());
        break;
    case soRVert:
        p.drawLine(0, offset, width(), offset);
        break;
    case soBVert:
        p.drawLine(0, height() - offset - 1, width(), height() - offset - 1);
        break;
    }
    p.restore();
}

void TRuler::PositionBar(int p) {
    // The line lives in the painted picture; moving it repaints the strip
    // with the line at its new place, so exactly one line stays.
    Pos = p;
    bDraw = true;
    update();
}

void TRuler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Render fills the whole strip and so wipes the previous cursor line; the new one must come
    // after it because it combines with the pixels already there.
    Render(p);
    if (bDraw)
        DrawCursor(p, Pos);
}
