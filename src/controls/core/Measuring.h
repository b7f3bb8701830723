#pragma once
// Measuring on a design and snapping to its grid: lengths in the window's
// unit, the angle between two legs, the straightening of angle legs with Z
// held, where the read-out label goes, and the grid snap of a point.
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

// Measuring modes of the navigator.
enum TMeasureMode : std::int8_t {
    mmOff = 0, mmHorizontal = 1, mmVertical = 2, mmOblique = 3, mmAngleView = 4, mmAngleRotate = 5,
};
inline bool IsRulerMode(int mode) { return mode >= mmHorizontal && mode <= mmOblique; }
inline bool IsAngleMode(int mode) { return mode == mmAngleView || mode == mmAngleRotate; }

// A length of v image pixels in unit 0 dot, 1 inch, 2 cm at `dpi` (another
// unit counts as dots; a resolution of 0 or below gives the dots).
double MeasureInUnit(double v, int unit, int dpi);

// The moving end of a ruler line from start s to the pointer p.
QPoint RulerEnd(int mode, QPoint s, QPoint p);
// The ruler's length in image pixels: |dx|, |dy| or the oblique distance,
// squared sum in 64 bits so long lines do not overflow.
double RulerLength(int mode, QPoint s, QPoint v);
// The read-out of a ruler: the length in the unit with two decimals.
QString RulerText(int mode, QPoint s, QPoint v, int unit, int dpi);

// The angle at vertex v from leg s to leg e, in degrees 0 .. 360 (y grows downwards).
double MeasureAngle(QPoint s, QPoint v, QPoint e);
// "90.00 (270.00)": the angle and its complement to a full turn.
QString AngleText(double angle);

// With Z held, the leg from reference r to p becomes vertical when it is
// steeper than 45 degrees, else horizontal (also on a tie).
QPoint StraightenLeg(QPoint r, QPoint p);

// The label's top-left corner beside the moving end c (control pixels):
// 5 pixels away from it, on the side away from the line. (dx, dy) is the
// line's direction; control is the size of the image control.
QPoint MeasureLabelPlace(int mode, QPoint c, int dx, int dy, QSize label, QSize control);

// The grid gaps in image pixels for gaps in unit 0 dot, 1 inch, 2 cm.
struct TGridGaps {
    double gx = 1;
    double gy = 1;
};
TGridGaps GridGapsInPixels(int gridUnit, double gapX, double gapY, int dpi);

// One coordinate snapped to the grid of gap g with tolerance t: onto the line
// before it when closer than t, onto the line after it when closer than t.
int SnapCoordinate(int x, double g, int t);
// The point snapped to a grid of gaps (gx, gy); gaps below 5 pixels snap nothing.
QPoint SnapPointToGrid(QPoint p, const TGridGaps& gaps, int tolerance);
