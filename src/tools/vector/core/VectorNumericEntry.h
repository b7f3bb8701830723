#pragma once
// The numeric drawing entry of the draw panel: a length (or size) and an
// angle (or second size) typed in the design's unit fix the next line or
// shape, and while a line or shape is drawn the boxes show its live values.
#include <QPoint>
#include <QRect>

#include <optional>

struct TNumericUnit {
    int unit = 0;      // 0 dots, 1 inches, 2 centimetres
    int dpi = 100;
    double ToDots(double v) const;
    double FromDots(double dots) const;
};

// A typed value taken with Enter: its size in dots when the tool accepts it
// (a positive size below the canvas height less 100, half of it for a
// circle's radius; the line's second value is an angle in (0, 360]), else none.
std::optional<double> AcceptFirstValue(int code, double v, const TNumericUnit& unit, int canvasHeight);
std::optional<double> AcceptSecondValue(int code, double v, const TNumericUnit& unit, int canvasHeight);

// The fixed-size box (left, top, width, height) of the tool from its anchor
// `a`, the pointer `m` and the fixed values in dots (0 when not fixed); none
// when the tool's values do not fix a box.
std::optional<QRect> FixedShapeRect(int code, QPoint a, QPoint m, double r, double q, bool fixed1, bool fixed2);

// What the pointer at `p` makes of the segment or shape from `a`: the press
// point a fixed length or angle gives, and the live values the boxes show
// (in the unit; none where a value is fixed).
struct TNumericLive {
    QPoint press;
    std::optional<double> first, second;
};
// `length` in dots, `angle` in degrees; used only where `fixed1`, `fixed2`.
TNumericLive NumericLive(int code, QPoint a, QPoint p, double length, double angle, bool fixed1, bool fixed2,
                         const TNumericUnit& unit);
