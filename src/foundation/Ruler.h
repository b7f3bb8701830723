#pragma once
// A painted ruler strip along one edge of a zoomed image, in pixels, inches or
// centimetres, with ticks whose spacing follows the zoom and an optional
// dotted cursor line.
#include "foundation/core/RulerUnits.h"

#include <QString>
#include <QWidget>
#include <vector>

enum TROrientations { soRVert, soRHori, soBVert };

// The tick step of a ruler: `step` screen pixels per tick, each worth `value`
// units; `base` ticks make one labelled unit (8 for inches, 10 otherwise).
struct TRulerScale {
    double step = 0;
    double value = 0;
    int base = 10;
    int depthDivisor = 4;
    bool valid = false;
};
TRulerScale RulerScale(TUnit unit, int dpi, double zoom);

struct TRulerTick {
    int offset = 0;       // screen pixels from the origin
    long long number = 0; // tick number g + i; value = number * scale.value
    int depth = 0;        // depth factor d: the tick runs from the edge to length / k * d
    bool labelled = false;
    QString label;
};
// The ticks from the origin up to `length` pixels (inclusive).
std::vector<TRulerTick> RulerTicks(TUnit unit, int dpi, double zoom, int start, int length);

class TRuler : public QWidget {
    Q_OBJECT
public:
    explicit TRuler(QWidget* parent = nullptr);

    TUnit AUnit() const { return FUnit; }
    void SetAUnit(TUnit u);
    int DPI() const { return FDPI; }
    void SetDPI(int dpi);
    TROrientations Orientations() const { return FOrientations; }
    void SetOrientations(TROrientations o);
    int Start() const { return FStart; }
    void SetStart(int start);
    double Zoom() const { return FZoom; }
    void SetZoom(double zoom);
    bool Visible() const { return isVisible(); }
    void SetVisible(bool visible);

    // Moves the cursor line to image coordinate p (one line stays on screen).
    void PositionBar(int p);
    // Screen offset of an image coordinate.
    int ScreenOffset(int coordinate) const;

    // Paints the ruler into an image of the control's size.
    void Render(QPainter& painter) const;
    // A vertical ruler is as wide as its widest label (over a long design), so every label shows whole.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed();
    void DrawCursor(QPainter& painter, int coordinate) const;

    int FDPI = 160;
    TROrientations FOrientations = soRHori;
    int FStart = 0;
    TUnit FUnit = uDot;
    double FZoom = 1.0;
    bool bDraw = false;
    int Pos = 0;
};
