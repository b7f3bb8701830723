#pragma once
// The two-strip ruler that frames a design window's view on two edges,
// graduated in dots, inches or centimetres at the design's resolution and
// the view's zoom, with a pair of inverted markers that follow the cursor.
// The strips live in a picture of the control's size; the setters redraw it
// at once, and the markers are inverted into it so moving them needs no redraw.
#include "foundation/core/RulerUnits.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

class TSvRuler2D : public QWidget {
    Q_OBJECT
public:
    explicit TSvRuler2D(QWidget* owner = nullptr);

    int DPI() const { return FDPI; }
    TCoordinateSystem CoordinateSystem() const { return FCoordinateSystem; }
    QPoint BarPos() const { return FBarPos; }
    int StartX() const { return FStartX; }
    int StartY() const { return FStartY; }
    int Thick() const { return FThick; }
    TUnit AUnit() const { return FAUnit; }
    double Zoom() const { return FZoom; }
    bool BarShown() const { return FBarShown; }
    bool Degree() const { return FDegree; }

    // Each stores a changed value, drops the markers and redraws at once;
    // the same value does nothing. A zoom, resolution or thickness of 0 or
    // below is ignored: no scale or strip can be drawn from it.
    void SetDPI(int dpi);
    void SetCoordinateSystem(TCoordinateSystem system);
    void SetStartX(int x);
    void SetStartY(int y);
    void SetThick(int thick);
    void SetUnit(TUnit unit);
    void SetZoom(double zoom);
    void SetDegree(bool degree);

    // Draws both strips completely.
    void Paint();
    // Moves the markers to image point p: the old pair is inverted back, the
    // new one inverted in.
    void PositionBar(QPoint p);

    // The picture shown (for the window's screenshot and tests).
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InvertMarkers(QPoint p);
    void Changed();

    int FDPI = 160;
    TCoordinateSystem FCoordinateSystem = csTopLeft;
    QPoint FBarPos;
    int FStartX = 0;
    int FStartY = 0;
    int FThick = 24;
    TUnit FAUnit = uDot;
    double FZoom = 1.0;
    bool FBarShown = false;
    bool FDegree = true;
    QImage picture_;
};
