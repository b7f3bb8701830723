#pragma once
// Two small painted shapes with their own pen and brush: a rectangle that
// carries two short texts (TKShape) and the figure shapes with a pinked
// "scissors" outline (TSvShape), used for colour boxes and swatches.
#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QWidget>

// The frame both controls draw in: pen width p, X = Y = p / 2,
// W = width - p + 1, H = height - p + 1 (one less each when p is 0).
struct TShapeFrame {
    int X = 0, Y = 0, W = 0, H = 0;
};
TShapeFrame ShapeFrame(int width, int height, int penWidth);

// Black on light colours, white on dark ones (red in the low byte).
unsigned ShapeContrastColor(unsigned colorRef);

class TKShape : public QWidget {
    Q_OBJECT
public:
    explicit TKShape(QWidget* parent = nullptr);

    const QPen& Pen() const { return FPen; }
    void SetPen(const QPen& pen);
    const QBrush& Brush() const { return FBrush; }
    void SetBrush(const QBrush& brush);
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& font);

    QString Text() const { return FText; }
    void SetText(const QString& s);
    QString Text1() const { return FText1; }
    void SetText1(const QString& s);
    int TextX() const { return FTextX; }
    void SetTextX(int x);
    int TextY() const { return FTextY; }
    void SetTextY(int y);
    int TextX1() const { return FTextX1; }
    void SetTextX1(int x);
    int TextY1() const { return FTextY1; }
    void SetTextY1(int y);

    // Left edge of a text of width `textWidth` asked at `x`: never past the right edge.
    int TextDrawX(int x, int textWidth) const;

    // Room for the texts where they are written, inside the frame; a shape
    // without texts asks for none.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void OnClick();
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool TextFits(const QString& s) const;
    void RepaintRequest() { update(); }

    QPen FPen;
    QBrush FBrush{Qt::white, Qt::SolidPattern};
    QFont FFont;
    QString FText;
    int FTextX = 1, FTextY = 1;
    QString FText1;
    int FTextX1 = 0, FTextY1 = 0;
};

enum TSvShapeType {
    tsvstRectangle, tsvstSquare, tsvstRoundRect, tsvstRoundSquare, tsvstEllipse, tsvstCircle, tsvstScissors
};

// The pinked outline of the box (x1, y1, x2, y2) with teeth of `size` pixels.
QPolygon ScissorsOutline(int x1, int y1, int x2, int y2, int size);

class TSvShape : public QWidget {
    Q_OBJECT
public:
    explicit TSvShape(QWidget* parent = nullptr);

    const QPen& Pen() const { return FPen; }
    void SetPen(const QPen& pen);
    const QBrush& Brush() const { return FBrush; }
    void SetBrush(const QBrush& brush);
    TSvShapeType Shape() const { return FShape; }
    void SetShape(TSvShapeType kind);
    int SciSize() const { return FSciSize; }
    void SetSciSize(int n);

    // The box the shape is drawn in, (X, Y, X + W, Y + H); squares and circles centred.
    QRect ShapeBox() const;

Q_SIGNALS:
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void StyleChanged() { update(); }

    QPen FPen;
    QBrush FBrush{Qt::white, Qt::SolidPattern};
    TSvShapeType FShape = tsvstRectangle;
    int FSciSize = 3;
};
