#pragma once
// Where the motif spray stamps: the paths the designer draws (the shapes'
// point lists) and the stamps along them, each a point and a turn in
// hundredths of a degree, clockwise on screen. The same path and settings
// always give the same stamps.
#include <QPoint>
#include <vector>

enum TSprayShape { ssFreeLine = 0, ssObliqueLine = 1, ssHVLine = 2, ssRectangle = 3, ssCircle = 4, ssEllipse = 5, ssCurve = 6 };

// Start point (left, top) and end point (right, bottom) of a dragged shape;
// a circle's centre and a point on its rim.
struct TShapeRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct TSprayStamp {
    int Angle = 0;
    int X = 0, Y = 0;
    bool operator==(const TSprayStamp&) const = default;
};

// A curve's placement: a point and its direction (hundredths of a degree).
struct TPlacePoint {
    QPoint Point;
    double Angle = 0;
};

struct TSpraySpacing {
    bool CountMode = false;
    int Dot = 80;    // spacing along a path, dots
    int Deg = 4;     // angle step around a circle, degrees
    int Count = 3;   // stamps in count mode
};

double PointDistance(QPoint a, QPoint b);
// The angle of a line from the slope alone: -9000 .. 9000 hundredths.
int LineAngle(int x1, int y1, int x2, int y2);
// The H/V Line's end: bent to horizontal when it strays further across than down.
QPoint HVLineEnd(int left, int top, int x, int y);
// The corners after the press point, ending back at it.
void AppendRectanglePath(std::vector<QPoint>& path, int x1, int y1, int x2, int y2);
// The ellipse inscribed in the rectangle, 2 dots apart in x: the upper half
// from the press side, back along the lower half.
void AppendEllipsePath(std::vector<QPoint>& path, int x1, int y1, int x2, int y2);
// Count mode: the spacing that spreads `count` stamps over `length` dots.
int CountSpacing(int length, int count);
// The path's length, each segment's length truncated.
int PathLength(const std::vector<QPoint>& path);
// The ellipse's perimeter (Ramanujan) in dots.
int EllipsePerimeter(const TShapeRect& r);

// The turn of a stamp at (x1, y1) heading for (x2, y2): rectangles snap to a
// side, ellipses follow their tangent, 0 on a path segment of no length.
int StampAngle(int shape, const TShapeRect& r, int x1, int y1, int x2, int y2);

std::vector<TSprayStamp> CircleStamps(const TShapeRect& r, const TSpraySpacing& spacing);
std::vector<TSprayStamp> ObliqueStamps(QPoint p0, QPoint p1, const TSpraySpacing& spacing);
// The stamps walked along a drawn path `spacing` dots apart across its corners.
std::vector<TSprayStamp> PathStamps(const std::vector<QPoint>& path, int spacing, bool countMode, int count, int shape,
                                    const TShapeRect& r);
std::vector<TSprayStamp> CurveStamps(const std::vector<TPlacePoint>& places, bool countMode, int count);

// The Curve shape: two parabola halves from the start C through the bend A to
// the end B (a straight line when the three lie on one line or the halves
// bend opposite ways). `points` gets the sampled curve, `places` a placement
// every `dot` dots along it; `carried` is the length walked since the last
// placement and runs on from one call to the next. False when start and end
// both lie on the bend.
bool BuildCurve(QPoint A, QPoint B, QPoint C, int dot, double& carried, std::vector<QPoint>& points,
                std::vector<TPlacePoint>& places);
