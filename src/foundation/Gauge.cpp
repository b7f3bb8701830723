/*
 * Keeps a value between two bounds and draws it as a gauge. Render works in layers: PaintKind
 * draws the shape on a black overlay, which is combined with a black image by exclusive or, and
 * PaintText then combines white text the same way. The drawing depends on the whole percentage
 * from PercentDone, so SetProgress asks for a repaint only when that number moves. paintEvent just
 * copies the rendered image to the widget.
 */
#include "foundation/Gauge.h"

#include "foundation/core/CallTrace.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace {

// Fills the rectangle with exclusive right and bottom edges.
void FillEdges(QPainter& p, int left, int top, int right, int bottom, const QColor& c) {
    // An empty or reversed rectangle draws nothing, which callers rely on for bars of no length.
    if (right > left && bottom > top)
        p.fillRect(QRect(left, top, right - left, bottom - top), c);
}

// dst = dst xor src, over the whole image.
void XorOnto(QImage& dst, const QImage& src) {
    for (int y = 0; y < dst.height(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        // The exclusive or of two opaque pixels clears their alpha, so it is set again for each
        // pixel.
        for (int x = 0; x < dst.width(); ++x)
            d[x] = (d[x] ^ s[x]) | 0xFF000000u;
    }
}

// Start and span in degrees of an arc that runs counter-clockwise from the
// ray through point 1 to the ray through point 2, as the pie of the platform does.
void ArcAngles(const QRectF& box, QPointF p1, QPointF p2, double& start, double& span) {
    const QPointF c = box.center();
    // Screen y grows downwards, so it is flipped to make angles grow counter-clockwise.
    auto angle = [&](QPointF p) { return std::atan2(c.y() - p.y(), p.x() - c.x()) * 180.0 / std::numbers::pi; };
    start = angle(p1);
    span = angle(p2) - start;
    // Brings the span above 0 and up to 360: from 90 to 0 degrees gives -90, which becomes 270.
    // Equal rays give a full turn.
    while (span <= 0)
        span += 360.0;
    while (span > 360.0)
        span -= 360.0;
}

} // namespace

EGaugeRangeError::EGaugeRangeError(long long low, long long high)
    : std::out_of_range("Value must be between " + std::to_string(low) + " and " + std::to_string(high)) {}

TSvGauge::TSvGauge(QWidget* parent) : QWidget(parent) {
    // Render fills the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 100);
}

int TSvGauge::PercentDone() const {
    // Widened first, since the distance between two int bounds may not fit an int.
    const long long range = (long long)FMaxValue - FMinValue;
    if (range == 0)
        return 0;
    // The division drops the fraction: 199 in a range of 0 to 200 is 99 percent, and 100 shows
    // only at the maximum.
    return int(((long long)FCurValue - FMinValue) * 100 / range);
}

void TSvGauge::Repaint() {
    update();
}

void TSvGauge::SetProgress(int v) {
    v = std::clamp(v, FMinValue, FMaxValue);
    if (v == FCurValue)
        return;
    // In a range of 0 to 1000, going from 500 to 505 stays at 50 percent and paints nothing.
    const int before = PercentDone();
    FCurValue = v;
    if (PercentDone() != before)
        Repaint();
}

void TSvGauge::AddProgress(int v) {
    // The sum is made in a wider type and cut back to int, so a large step stops at a bound
    // instead of wrapping round.
    SetProgress(int(std::clamp((long long)FCurValue + v, (long long)INT_MIN, (long long)INT_MAX)));
    Repaint();
}

void TSvGauge::SetMinValue(int v) {
    if (v == FMinValue)
        return;
    // Checked before any field changes, so a refused bound leaves the gauge as it was.
    if (v > FMaxValue && !loading_)
        throw EGaugeRangeError(-2147483647LL, (long long)FMaxValue - 1);
    FMinValue = v;
    // Progress follows the bound: at 10, a new minimum of 30 moves it to 30.
    if (FCurValue < v)
        FCurValue = v;
    Repaint();
}

void TSvGauge::SetMaxValue(int v) {
    if (v == FMaxValue)
        return;
    if (v < FMinValue && !loading_)
        throw EGaugeRangeError((long long)FMinValue + 1, 2147483647LL);
    FMaxValue = v;
    if (FCurValue > v)
        FCurValue = v;
    Repaint();
}

void TSvGauge::SetGaugeKind(TSvGaugeKind k) {
    if (k != FKind) { FKind = k; Repaint(); }
}

void TSvGauge::SetShowText(bool v) {
    if (v != FShowText) { FShowText = v; Repaint(); }
}

void TSvGauge::SetBorderStyle(TSvBorderStyle v) {
    if (v != FBorderStyle) { FBorderStyle = v; Repaint(); }
}

void TSvGauge::SetForeColor(const QColor& c) {
    if (c != FForeColor) { FForeColor = c; Repaint(); }
}

void TSvGauge::SetBackColor(const QColor& c) {
    if (c != FBackColor) { FBackColor = c; Repaint(); }
}

QRect TSvGauge::PaintRect() const {
    QRect r(0, 0, width(), height());
    if (FBorderStyle == bsSingle)
        r.adjust(1, 1, -1, -1);
    return r;
}

void TSvGauge::PaintKind(QImage& overlay, const QRect& rect) const {
    QPainter p(&overlay);
    const int left = rect.left(), top = rect.top();
    const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
    // One more than the inner size, to serve as exclusive end positions. In a framed gauge 100
    // pixels wide, left is 1, right is 99 and W is 99, so a full bar ends exactly at the frame.
    const int W = right - left + 1, H = bottom - top + 1;
    const int percent = PercentDone();
    const QColor controlColour = palette().color(QPalette::Window);
    switch (FKind) {
    case gkText:
        FillEdges(p, left, top, right, bottom, FBackColor);
        break;
    case gkHorizontalBar:
    case gkVerticalBar: {
        FillEdges(p, left, top, right, bottom, FBackColor);
        if (FKind == gkHorizontalBar) {
            const int f = std::min(int((long long)W * percent / 100), W);
            if (f > 0)
                FillEdges(p, left, top, f, H, FForeColor);
        } else {
            int f = int((long long)H * percent / 100);
            // Keeps the top of a full bar at row 1, below the frame's row.
            if (f >= H)
                f = H - 1;
            FillEdges(p, left, H - f, W, H, FForeColor);
        }
        break;
    }
    case gkPie: {
        int w = right - left, h = bottom - top;
        if (FBorderStyle == bsSingle) { ++w; ++h; }
        FillEdges(p, left, top, right, bottom, controlColour);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(FForeColor, 1));
        p.setBrush(FBackColor);
        // The box is one pixel short because the pen adds the last column and row: at 100 pixels
        // with a frame, w is 99 and the outline covers 1 to 98.
        const QRectF box(left, top, w - left - 1, h - top - 1);
        p.drawEllipse(box);
        if (percent > 0) {
            // At 25 percent the angle is pi and the point is the middle of the right side;
            // counter-clockwise from there to the top is a quarter of the pie.
            const double a = std::numbers::pi * (percent / 50.0 + 0.5);
            const QPointF radial(std::round(w / 2.0 * (1 - std::cos(a))), std::round(h / 2.0 * (1 - std::sin(a))));
            double start = 0, span = 0;
            ArcAngles(box, radial, QPointF(w / 2, 0), start, span);
            p.setBrush(FForeColor);
            p.drawPie(box, int(start * 16), int(span * 16));
        }
        break;
    }
    case gkNeedle: {
        int w = right - left, h = bottom - top;
        if (FBorderStyle == bsSingle) { ++w; ++h; }
        FillEdges(p, left, top, right, bottom, controlColour);
        p.setPen(QPen(FForeColor, 1));
        p.setBrush(FBackColor);
        // About twice the visible height, so the ellipse's centre lies near the bottom edge and
        // its upper half forms the dial.
        const QRectF box(left, top, w - left - 1, 2 * h - 1 - top - 1);
        double start = 0, span = 0;
        ArcAngles(box, QPointF(left + w, bottom - 1), QPointF(left, bottom - 1), start, span);
        p.drawPie(box, int(start * 16), int(span * 16));
        p.drawLine(left, bottom, left + w, bottom);
        if (percent > 0) {
            const double c = width() / 2.0;
            // The needle swings from left to right: 50 percent gives pi / 2 and a tip at the top
            // centre.
            const double a = std::numbers::pi * percent / 100.0;
            p.drawLine(QPointF(width() / 2, bottom - 1),
                       QPointF(std::round(c * (1 - std::cos(a))), std::round((bottom - 1) * (1 - std::sin(a)))));
        }
        break;
    }
    }
}

void TSvGauge::PaintText(QImage& image, const QRect& rect) const {
    QImage text(image.size(), QImage::Format_RGB32);
    // Black leaves the picture unchanged under exclusive or and white inverts it, so letters stay
    // readable on both sides of a black and white bar's edge.
    text.fill(Qt::black);
    {
        QPainter p(&text);
        p.setFont(font());
        p.setPen(Qt::white);
        const QString s = QString::asprintf("%d%%", PercentDone());
        const QFontMetrics fm(font());
        const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
        const int x = rect.left() + (right - rect.left() - fm.horizontalAdvance(s) + 1) / 2;
        const int y = rect.top() + (bottom - rect.top() - fm.height() + 1) / 2;
        // Text is placed by its baseline, hence the ascent added to the top position.
        p.drawText(x, y + fm.ascent(), s);
    }
    XorOnto(image, text);
}

QImage TSvGauge::Render() const {
    LOG_SCOPE("");
    // At least one pixel each way, as an image of no size could not be painted on.
    QImage image(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    image.fill(Qt::black);
    const QRect rect = PaintRect();
    QImage overlay(image.size(), QImage::Format_RGB32);
    overlay.fill(Qt::black);
    PaintKind(overlay, rect);
    XorOnto(image, overlay);
    if (FShowText)
        PaintText(image, rect);
    return image;
}

void TSvGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Render());
}

void TSvGauge::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the widget is no click. A left double click emits OnClick for both of its
    // releases, with OnDblClick between them.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT OnClick();
    QWidget::mouseReleaseEvent(event);
}

void TSvGauge::mouseDoubleClickEvent(QMouseEvent* event) {
    Q_EMIT OnDblClick();
    QWidget::mouseDoubleClickEvent(event);
}
