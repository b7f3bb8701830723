#pragma once
// The geometry of the grouping workshop's areas: shape areas dragged between
// two corners (squares and circles keep the smaller extent, anchored at the
// first corner), irregular outlines of straight and curved segments, the
// snap of a point to the horizontal or vertical through the last one, and
// the size text shown while a shape is dragged.
#include "platform/Region.h"

#include <QPoint>
#include <QString>
#include <vector>

// Shape kinds of the shape item.
enum TWorkshopShape : int { wsSquare = 0, wsRectangle = 1, wsCircle = 2, wsEllipse = 3 };
inline bool KeepsSquare(int shape) { return shape == wsSquare || shape == wsCircle; }

// One point of an irregular outline: the segment that ends at `vertex` is a
// curve bent towards `control` when `curve` is set.
struct TOutlinePoint {
    bool curve = false;
    QPoint vertex;
    QPoint control;
};

// Moves `end` so that the extents from `start` are equal (the smaller one
// wins). A second call changes nothing.
void ConstrainToSquare(const QPoint& start, QPoint& end);
// The rectangle of a shape between two corners, both corner pixels inside.
platform::TRegionRect ShapeRectangle(const QPoint& a, const QPoint& b);
// The shape's region (square and circle constrained first, `end` changed).
platform::TRegion ShapeRegion(int shape, const QPoint& start, QPoint& end);
// The closed outline as a region (alternate filling); empty below three points.
platform::TRegion OutlineRegion(const std::vector<TOutlinePoint>& points);
// `point` snapped against `reference`: onto its vertical when the vertical
// distance is at least the horizontal one, onto its horizontal when the
// horizontal distance is at least the vertical one (both at equal distances).
QPoint SnapToAxis(const QPoint& reference, const QPoint& point);
// A free-hand drag appends a point only this far (city-block) from the last.
bool FarEnoughForFreehand(const QPoint& last, const QPoint& point);

// The size text of a dragged shape from signed extents in image pixels, by
// the design's unit (1 inch, 2 cm, otherwise dots) and resolution.
QString ShapeSizeText(int shape, int width, int height, int unit, int dpi);
