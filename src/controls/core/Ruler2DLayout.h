#pragma once
// Geometry of the two-strip ruler that frames a design view: where each strip
// lies, where its ticks and labels fall for a unit, resolution and zoom, and
// where the inverted cursor markers go. Widget-free so it can be checked
// without a display.
#include "foundation/core/RulerUnits.h"

#include <QLine>
#include <QSize>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

// The tick spacing of one unit: S screen pixels per tick, V units per tick,
// N ticks per labelled unit and the divisor q of the tick lengths.
struct TRuler2DScale {
    double S = 0;
    double V = 0;
    int N = 10;
    int q = 4;
    bool valid = false;
};
// A zoom or resolution of 0 or below (or not finite) gives an invalid scale.
TRuler2DScale Ruler2DScale(TUnit unit, int dpi, double zoom);

enum class TRulerAxis { Horizontal, Vertical };

struct TRuler2DTick {
    QLine line;         // from the strip's inner edge towards its outer edge
    long long index = 0;
    int kind = 0;       // 0 full, 1 two-thirds, 2 half or one-third, 3 quarter
    bool labelled = false;
    QString label;
    QPoint labelAt;     // top-left corner of the text
    bool clearBrush = false; // the label is drawn without a background
};

// The rectangle of a strip, right and bottom exclusive.
QRect Ruler2DStripRect(TCoordinateSystem system, TRulerAxis axis, int width, int height, int thick);
// The closed outline of a strip, five corners from the first.
std::vector<QPoint> Ruler2DStripOutline(TCoordinateSystem system, TRulerAxis axis, int width, int height, int thick);

// Every tick of one strip, in drawing order. `textSize` measures a label
// (width, height) for the placements that depend on it.
std::vector<TRuler2DTick> Ruler2DTicks(TCoordinateSystem system, TRulerAxis axis, TUnit unit, int dpi, double zoom,
                                       int start, int width, int height, int thick,
                                       const std::function<QSize(const QString&)>& textSize);

// The label of tick index n at value v: "%.2f" for dots and centimetres, a
// fraction without sign for inches.
QString Ruler2DLabel(TUnit unit, double value);

// The two marker lines for image point p (horizontal strip first).
std::pair<QLine, QLine> Ruler2DMarkers(TCoordinateSystem system, QPoint p, int startX, int startY, double zoom,
                                       int width, int height, int thick);
