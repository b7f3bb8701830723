/*
 * Draws two graduated strips into a stored picture and inverts the cursor markers straight into
 * it. A setter that changes a value goes through Changed, which forgets the markers and redraws;
 * paintEvent normally just copies the picture to the screen. FBarShown tells whether the pair at
 * FBarPos is in the picture, so it must be cleared whenever a redraw wipes the markers.
 */
#include "controls/SvRuler2D.h"

#include "controls/core/Ruler2DLayout.h"
#include "foundation/core/CallTrace.h"

#include <QPainter>
#include <algorithm>

namespace {

// A line as the platform draws it: the end point is left out. The ruler
// draws only horizontal and vertical lines.
void DrawLine(QPainter& p, QLine l) {
    // QPainter includes the end point, so the end is pulled back one pixel: (0,5) to (10,5) paints
    // x = 0 to 9. A line without length paints nothing.
    const int dx = l.x2() > l.x1() ? 1 : (l.x2() < l.x1() ? -1 : 0);
    const int dy = l.y2() > l.y1() ? 1 : (l.y2() < l.y1() ? -1 : 0);
    if (dx == 0 && dy == 0)
        return;
    p.drawLine(l.x1(), l.y1(), l.x2() - dx, l.y2() - dy);
}

// Joins consecutive corners only; the outline closes when the last corner repeats the first.
void DrawOutline(QPainter& p, const std::vector<QPoint>& corners) {
    for (size_t i = 1; i < corners.size(); ++i)
        DrawLine(p, QLine(corners[i - 1], corners[i]));
}

} // namespace

TSvRuler2D::TSvRuler2D(QWidget* owner) : QWidget(owner) {
    // A small face so the labels fit the strips, as the platform's small
    // dialog face did.
    QFont small = font();
    small.setPixelSize(9);
    setFont(small);
    resize(200, 200);
}

void TSvRuler2D::Changed() {
    // Paint fills the whole picture and wipes the markers. With the flag still set, the next
    // PositionBar would invert the old place and leave a stray pair there.
    FBarShown = false;
    Paint();
}

void TSvRuler2D::SetDPI(int dpi) {
    if (dpi <= 0 || dpi == FDPI)
        return;
    FDPI = dpi;
    Changed();
}

void TSvRuler2D::SetCoordinateSystem(TCoordinateSystem system) {
    if (system == FCoordinateSystem)
        return;
    FCoordinateSystem = system;
    Changed();
}

void TSvRuler2D::SetStartX(int x) {
    if (x == FStartX)
        return;
    FStartX = x;
    Changed();
}

void TSvRuler2D::SetStartY(int y) {
    if (y == FStartY)
        return;
    FStartY = y;
    Changed();
}

void TSvRuler2D::SetThick(int thick) {
    if (thick <= 0 || thick == FThick)
        return;
    FThick = thick;
    Changed();
}

void TSvRuler2D::SetUnit(TUnit unit) {
    if (unit == FAUnit)
        return;
    FAUnit = unit;
    Changed();
}

void TSvRuler2D::SetZoom(double zoom) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(zoom > 0) || zoom == FZoom)
        return;
    FZoom = zoom;
    Changed();
}

void TSvRuler2D::SetDegree(bool degree) {
    if (degree == FDegree)
        return;
    FDegree = degree;
    Changed();
}

void TSvRuler2D::Paint() {
    LOG_SCOPE("");
    // At least one pixel each way, because a QImage with a zero side is null and cannot be painted
    // on.
    const int W = std::max(1, width()), H = std::max(1, height());
    if (picture_.size() != QSize(W, H))
        picture_ = QImage(W, H, QImage::Format_RGB32);
    picture_.fill(palette().color(QPalette::Button));
    QPainter p(&picture_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font());
    const QFontMetrics metrics(font());
    const auto textSize = [&](const QString& text) { return QSize(metrics.horizontalAdvance(text), metrics.height()); };
    // Every system other than the two named here is laid out as bottom right.
    const TCoordinateSystem system =
        FCoordinateSystem == csTopLeft || FCoordinateSystem == csBottomLeft ? FCoordinateSystem : csBottomRight;
    const int t = FThick;
    for (const TRulerAxis axis : {TRulerAxis::Horizontal, TRulerAxis::Vertical}) {
        p.fillRect(Ruler2DStripRect(system, axis, W, H, t), Qt::white);
        p.setPen(Qt::black);
        DrawOutline(p, Ruler2DStripOutline(system, axis, W, H, t));
        const int start = axis == TRulerAxis::Horizontal ? FStartX : FStartY;
        for (const TRuler2DTick& tick : Ruler2DTicks(system, axis, FAUnit, FDPI, FZoom, start, W, H, t, textSize)) {
            // FDegree switches only the tick lines; labels are drawn either way.
            if (FDegree)
                DrawLine(p, tick.line);
            if (!tick.labelled)
                continue;
            // The label's box is whitened first so that lines already drawn do not run through the
            // text, unless the tick asks for no background.
            const QRect box(tick.labelAt, textSize(tick.label));
            if (!tick.clearBrush)
                p.fillRect(box, Qt::white);
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop, tick.label);
        }
    }
    p.end();
    update();
}

void TSvRuler2D::InvertMarkers(QPoint point) {
    const auto [across, down] = Ruler2DMarkers(FCoordinateSystem, point, FStartX, FStartY, FZoom, picture_.width(),
                                               picture_.height(), FThick);
    // A dotted line inverted pixel by pixel: the same call again restores it.
    for (const QLine& l : {across, down}) {
        const int dx = l.x2() > l.x1() ? 1 : (l.x2() < l.x1() ? -1 : 0);
        const int dy = l.y2() > l.y1() ? 1 : (l.y2() < l.y1() ? -1 : 0);
        int x = l.x1(), y = l.y1();
        // Each step moves by the sign of the line's direction. The limit of 1 << 20 steps ends the
        // loop should a line never meet its end point exactly.
        for (int i = 0; (x != l.x2() || y != l.y2()) && i < 1 << 20; ++i, x += dx, y += dy) {
            // Even steps are inverted, counted from the line's start even outside the picture, so
            // a repeated call hits the same pixels.
            if (i % 2 != 0 || x < 0 || y < 0 || x >= picture_.width() || y >= picture_.height())
                continue;
            auto* row = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            // Flips the colour bits and keeps alpha full: 0xFF102030 becomes 0xFFEFDFCF, and the
            // next call turns it back.
            row[x] = (~row[x] & 0x00FFFFFF) | 0xFF000000;
        }
    }
}

void TSvRuler2D::PositionBar(QPoint p) {
    if (picture_.isNull())
        Paint();
    // The old pair vanishes only if start, zoom and picture size are those it was drawn with;
    // Changed and resizeEvent clear the flag when these change.
    if (FBarShown)
        InvertMarkers(FBarPos);
    InvertMarkers(p);
    FBarPos = p;
    FBarShown = true;
    update();
}

void TSvRuler2D::resizeEvent(QResizeEvent*) {
    // A new size needs new strips; the old markers go with the old picture.
    FBarShown = false;
    Paint();
}

void TSvRuler2D::paintEvent(QPaintEvent*) {
    // Catches a picture that does not match the widget's size yet, for instance before the first
    // drawing.
    if (picture_.size() != size())
        Paint();
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}
