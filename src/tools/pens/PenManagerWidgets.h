#pragma once
// Small pictures of the pen manager: the pen's shape at its size, a spread
// end's swatch, the airbrush colour bar and the airbrush preview.
#include <QImage>
#include <QWidget>
#include <functional>

class TPenShapePreview : public QWidget {
public:
    explicit TPenShapePreview(QWidget* parent);
    void SetPen(int width, bool square, QColor colour, QColor background);
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    int width_ = 12;
    bool square_ = false;
    QColor colour_ = Qt::black, background_ = Qt::white;
};

// One end of the colour spread: its colour, outlined red while it takes the next chosen colour.
class TSpreadSwatch : public QWidget {
public:
    explicit TSpreadSwatch(QWidget* parent);
    void SetColour(QColor colour);
    void SetTargeted(bool on);
    QColor Colour() const { return colour_; }
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QColor colour_ = Qt::black;
    bool targeted_ = false;
};

// A picture the pen manager draws into, shown as it is.
class TPictureBox : public QWidget {
public:
    TPictureBox(QWidget* parent, int width, int height);
    QImage Picture;
    std::function<void(QMouseEvent*)> OnPress;
    // The pointer over the picture, no button needed (set: the box tracks the mouse).
    std::function<void(QMouseEvent*)> OnMove;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

class TAirColourBar : public TPictureBox {
public:
    explicit TAirColourBar(QWidget* parent) : TPictureBox(parent, 143, 29) {}
};

class TAirPreview : public TPictureBox {
public:
    explicit TAirPreview(QWidget* parent) : TPictureBox(parent, 45, 45) {}
};
