#include "app/PenCursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QCursor MakePenCursor(bool eraserEnd) {
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen lies along the diagonal, the end in use at the lower left corner.
    p.translate(1.0, kSize - 1.0);
    p.rotate(-45.0);
    // A dark outline around light parts, so the pen shows on any design.
    const QPen outline(QColor(20, 20, 20), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    // Turned round, the eraser and body come first from the hot spot.
    if (eraserEnd) {
        p.translate(36.0, 0.0);
        p.scale(-1.0, 1.0);
    }
    // The sharpened end and, inside it, the lead: triangles from the point.
    const auto tip = [&p](double length, double half, const QColor& colour) {
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(length, -half);
        path.lineTo(length, half);
        path.closeSubpath();
        p.setBrush(colour);
        p.drawPath(path);
    };
    tip(10, 4, QColor(236, 214, 170));
    tip(3.5, 1.4, QColor(20, 20, 20));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(10, -4, 21, 8));
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(31, -4, 5, 8));
    p.end();
    return QCursor(pixmap, 0, kSize - 1);
}
