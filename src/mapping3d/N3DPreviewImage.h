#pragma once
// The pattern page's preview: the current grid's pattern stretched over the
// whole picture and the fixing cross drawn over it by inverting pixels, so
// that drawing the cross a second time at the same place erases it.
#include <QImage>
#include <QWidget>

class TSelvanBitmap;

class TN3DPreviewImage : public QWidget {
    Q_OBJECT
public:
    explicit TN3DPreviewImage(QWidget* parent);

    // The picture as shown, of the widget's size.
    const QImage& Picture() const { return Picture_; }
    void Fill(const QColor& colour);
    // The bitmap stretched over the whole picture, nearest pixel; false when
    // it gives no picture.
    bool StretchDraw(const TSelvanBitmap& bitmap);
    // A cross of two 10-pixel lines through (x, y), each pixel inverted.
    void InvertCross(int x, int y);

Q_SIGNALS:
    void Pressed(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InvertPixel(int x, int y);
    QImage Picture_;
};
