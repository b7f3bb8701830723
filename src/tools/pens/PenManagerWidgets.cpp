/*
 * Paints the pen manager's small pictures and passes mouse events to callbacks the owner may leave
 * unset. Setters store state and call update(), so painting follows later from the event loop.
 * Code that draws into Picture must call update() itself.
 */
#include "tools/pens/PenManagerWidgets.h"

#include <QMouseEvent>
#include <QPainter>

TPenShapePreview::TPenShapePreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PenWidthPanel"));
    setFixedSize(50, 50);
}

void TPenShapePreview::SetPen(int width, bool square, QColor colour, QColor background) {
    width_ = width, square_ = square, colour_ = colour, background_ = background;
    update();
}

void TPenShapePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    // Wider pens are drawn at 50, filling the panel. A 12-pixel pen starts at (50 - 12 + 1) / 2 =
    // 19, an 11-pixel one at 20, its spare pixel falling left and above.
    const int w = std::min(width_, 50);
    // Centred as the layout places the shape: left = (panel width - w + 1) / 2.
    const QRect shape((width() - w + 1) / 2, (height() - w + 1) / 2, w, w);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    if (square_)
        painter.drawRect(shape);
    else
        painter.drawEllipse(shape);
}

void TPenShapePreview::mousePressEvent(QMouseEvent*) {
    if (OnClick)
        OnClick();
}

TSpreadSwatch::TSpreadSwatch(QWidget* parent) : QWidget(parent) { setFixedSize(20, 20); }

void TSpreadSwatch::SetColour(QColor colour) {
    colour_ = colour;
    update();
}

void TSpreadSwatch::SetTargeted(bool on) {
    targeted_ = on;
    update();
}

void TSpreadSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    painter.setPen(QPen(targeted_ ? Qt::red : Qt::black, 2));
    // The 2-pixel pen straddles the outline, so insetting by 1 keeps the whole frame inside the
    // widget.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void TSpreadSwatch::mousePressEvent(QMouseEvent*) {
    if (OnClick)
        OnClick();
}

TPictureBox::TPictureBox(QWidget* parent, int width, int height)
    : QWidget(parent), Picture(width, height, QImage::Format_RGB32) {
    setFixedSize(width, height);
    // A new QImage holds uninitialised pixels until it is filled.
    Picture.fill(Qt::white);
}

void TPictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

void TPictureBox::mousePressEvent(QMouseEvent* event) {
    if (OnPress)
        OnPress(event);
}

void TPictureBox::mouseMoveEvent(QMouseEvent* event) {
    if (OnMove)
        OnMove(event);
}
