#include "app/PenCursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QCursor MakePenCursor() {
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen lies along the diagonal, its point at the lower left corner.
    p.translate(1.0, kSize - 1.0);
    p.rotate(-45.0);
    // A dark outline around light parts, so the pen shows on any design.
    const QPen outline(QColor(20, 20, 20), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    QPainterPath cone;
    cone.moveTo(0, 0);
    cone.lineTo(10, -4);
    cone.lineTo(10, 4);
    cone.closeSubpath();
    p.setBrush(QColor(236, 214, 170));
    p.drawPath(cone);
    QPainterPath point;
    point.moveTo(0, 0);
    point.lineTo(3.5, -1.4);
    point.lineTo(3.5, 1.4);
    point.closeSubpath();
    p.setBrush(QColor(20, 20, 20));
    p.drawPath(point);
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(10, -4, 21, 8));
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(31, -4, 5, 8));
    p.end();
    return QCursor(pixmap, 0, kSize - 1);
}
