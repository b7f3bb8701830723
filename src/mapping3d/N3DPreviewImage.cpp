/*
 * Keeps an off-screen image of the widget's size, which Fill, StretchDraw and InvertCross change
 * and paintEvent copies to the screen. The cross is part of that image, so callers must remember
 * where it stands to erase it, and must draw it again after Fill. Left clicks are passed on
 * through Pressed.
 */
#include "mapping3d/N3DPreviewImage.h"

#include "image/SelvanBitmapPicture.h"

#include <QMouseEvent>
#include <QPainter>

TN3DPreviewImage::TN3DPreviewImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PreviewImage"));
}

void TN3DPreviewImage::resizeEvent(QResizeEvent*) {
    if (Picture_.size() == size()) return;
    // A new size starts from a plain background: pattern and cross are not carried over and must
    // be drawn again.
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(palette().button().color());
    Picture_ = grown;
}

void TN3DPreviewImage::Fill(const QColor& colour) {
    if (Picture_.size() != size()) Picture_ = QImage(size(), QImage::Format_RGB32);
    Picture_.fill(colour);
    update();
}

bool TN3DPreviewImage::StretchDraw(const TSelvanBitmap& bitmap) {
    const QImage pattern = SelvanBitmapPicture(bitmap);
    if (pattern.isNull() || Picture_.isNull()) return false;
    // Colour on colour: each preview pixel takes the nearest pattern pixel.
    QPainter painter(&Picture_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(Picture_.rect(), pattern);
    update();
    return true;
}

void TN3DPreviewImage::InvertPixel(int x, int y) {
    // Points outside are skipped, so a cross near the edge is clipped.
    if (!Picture_.rect().contains(x, y)) return;
    // Flips the colour and leaves alpha alone: 0xFF102030 becomes 0xFFEFDFCF, and a second pass
    // restores it.
    Picture_.setPixel(x, y, Picture_.pixel(x, y) ^ 0x00FFFFFFu);
}

void TN3DPreviewImage::InvertCross(int x, int y) {
    // Each line leaves out its last pixel, so the centre is inverted twice
    // and the cross is its own eraser.
    for (int k = -5; k < 5; ++k) InvertPixel(x + k, y);
    for (int k = -5; k < 5; ++k) InvertPixel(x, y + k);
    update();
}

void TN3DPreviewImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture_);
}

void TN3DPreviewImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT Pressed(event->position().toPoint().x(), event->position().toPoint().y());
}
