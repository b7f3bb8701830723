/*
 * Renders the work-area pictures and colour swatches as icons at run time. WorkAreaIcon prepares a
 * transparent canvas with an antialiased painter and hands it to DrawPicture, which chooses the
 * strokes by the enum value, while ColourSwatchIcon paints its two nested squares directly.
 * Nothing is cached, so a call paints a new pixmap. QPixmap needs a running QGuiApplication, so
 * neither function can be used before one exists.
 */
#include "tools/workarea/WorkAreaIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
constexpr int kSize = 20;

// The dotted outline every selection picture shares.
QPen MarchingPen() {
    QPen pen(QColor(20, 20, 20), 1.2, Qt::DashLine);
    // Qt measures dash patterns in pen widths: with the 1.2 pen, a dash and a gap are each 2.4
    // pixels long.
    pen.setDashPattern({2.0, 2.0});
    return pen;
}

void DrawPicture(QPainter& p, TWorkAreaPicture picture) {
    // The half-pixel origin puts the outline on pixel centres, which keeps thin antialiased
    // strokes from smearing over two pixel rows.
    const QRectF box(3.5, 4.5, 13, 11);
    const QColor fill(90, 140, 210, 90);
    p.setPen(MarchingPen());
    switch (picture) {
    case TWorkAreaPicture::Shape:
    case TWorkAreaPicture::Rectangle:
        p.setBrush(fill);
        p.drawRect(box);
        // Shape shares the rectangle and adds a circle over its lower right corner; the circle
        // reaches 17.5, past the box edges at 16.5 and 15.5.
        if (picture == TWorkAreaPicture::Shape) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(9.5, 9.5, 8, 8));
        }
        break;
    case TWorkAreaPicture::Square:
        p.setBrush(fill);
        p.drawRect(QRectF(4.5, 4.5, 11, 11));
        break;
    case TWorkAreaPicture::Ellipse:
        p.setBrush(fill);
        p.drawEllipse(box);
        break;
    case TWorkAreaPicture::Circle:
        p.setBrush(fill);
        p.drawEllipse(QRectF(4.5, 4.5, 11, 11));
        break;
    case TWorkAreaPicture::Irregular: {
        QPainterPath lasso;
        lasso.moveTo(4, 13);
        lasso.cubicTo(2, 4, 12, 1, 16, 6);
        lasso.cubicTo(19, 10, 12, 12, 11, 16);
        lasso.lineTo(4, 13);
        p.setBrush(fill);
        p.drawPath(lasso);
        break;
    }
    case TWorkAreaPicture::Outline:
    case TWorkAreaPicture::SurfaceSingle:
    case TWorkAreaPicture::SurfaceMulti:
    case TWorkAreaPicture::Border: {
        // A colour patch with the selection running round it; the wand marks the pick.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 60, 60));
        p.drawRoundedRect(QRectF(4, 5, 10, 10), 3, 3);
        if (picture == TWorkAreaPicture::SurfaceMulti) {
            p.setBrush(QColor(60, 160, 80));
            p.drawRoundedRect(QRectF(9, 9, 8, 7), 2, 2);
        }
        p.setPen(MarchingPen());
        p.setBrush(Qt::NoBrush);
        if (picture == TWorkAreaPicture::Border)
            p.drawRoundedRect(QRectF(2.5, 3.5, 14, 14), 4, 4);
        else
            p.drawRoundedRect(QRectF(3.5, 4.5, 11, 11), 3, 3);
        p.setPen(QPen(QColor(60, 40, 10), 1.5));
        p.drawLine(QPointF(13, 13), QPointF(18, 18));
        p.setPen(QPen(QColor(240, 200, 0), 1.5));
        p.drawPoint(QPointF(12.5, 12.5));
        break;
    }
    case TWorkAreaPicture::Undo: {
        p.setPen(QPen(QColor(30, 30, 30), 1.6));
        p.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock, so this
        // starts at the top and runs 250 degrees clockwise, ending on the left a little below the
        // middle.
        p.drawArc(QRectF(5, 5, 11, 10), 90 * 16, -250 * 16);
        p.setBrush(QColor(30, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(9, 2.5), QPointF(9, 9.5)}));
        break;
    }
    case TWorkAreaPicture::Full:
        p.setBrush(fill);
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        p.setPen(QPen(Qt::black, 1));
        for (const QPointF& c : {QPointF(2.5, 2.5), QPointF(17.5, 2.5), QPointF(2.5, 17.5), QPointF(17.5, 17.5)})
            p.drawRect(QRectF(c.x() - 1, c.y() - 1, 2, 2));
        break;
    case TWorkAreaPicture::Off:
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.setPen(QPen(QColor(190, 30, 30), 2));
        p.drawLine(QPointF(4, 16), QPointF(16, 4));
        break;
    }
}
} // namespace

QIcon WorkAreaIcon(TWorkAreaPicture picture) {
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap holds undefined pixels, so it must be cleared before drawing.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the icon.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        DrawPicture(p, picture);
    }
    return QIcon(pixmap);
}

QIcon ColourSwatchIcon(const QColor& colour, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(QRect(0, 0, size, size), QColor(40, 40, 40));
    // The frame is one pixel wide: at size 12 the colour covers 10 by 10 pixels. At size 2 or less
    // no colour shows.
    p.fillRect(QRect(1, 1, size - 2, size - 2), colour);
    return QIcon(pixmap);
}
