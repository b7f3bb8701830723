#pragma once
// The front and back views of the style data editor: the selected objects
// of a design brought into a view, the view's mapping (offset and scale)
// that fits them, and the trait points each guide picture carries.
#include "vector/core/objects/VecData.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace styleviews {

struct TViewCopy {
    int count = 0;         // objects in the view afterwards
    bool leftOut = false;  // a selected object could not come in (the user is told)
};
// Copies of the selected objects of `windowNumber`, owned by `owner` (0
// front, 1 back), replacing `out`. Text boxes, paths carrying a text and
// motifs holding either are left out; the copies come without pattern or
// gradient fills (their motifs' children too) and in no group. The copies'
// boxes are made anew from their points (a press in the view picks by
// them), and the copies are moved so that the box of all of them, widened
// for each by twice its line width and a pixel, starts at the view's origin.
TViewCopy CopySelected(const TVecDataList& source, std::int32_t windowNumber, std::int32_t owner, TVecDataList& out);

// A view point (x, y) lies at drawing ((x + offsetX) / scale, (y + offsetY) / scale).
struct TViewMapping {
    double scale = 1.0;
    int offsetX = 0, offsetY = 0;
    QPointF ToView(QPointF drawing) const { return {drawing.x() * scale - offsetX, drawing.y() * scale - offsetY}; }
};

// The box of the objects' points.
QRectF ObjectsBox(const TVecDataList& objects);
// The mapping that shows the objects whole in a view of `view` pixels with a
// margin; the plain mapping (scale 1) when there is nothing to fit. (A style
// file read back: one written before the copies started at their box's
// corner holds the design's own coordinates.)
TViewMapping FitMapping(const TVecDataList& objects, QSize view);
// The mapping of objects just brought in (they start near the list's
// origin): offsets 0, shrunk to fit the view with 12 pixels to spare, never
// enlarged. A side without width or height (a straight line) is not fitted
// by it, so the line stays in sight.
TViewMapping BringInMapping(const TVecDataList& objects, QSize view);

// The view buttons' moves of the horizontal offset: 50 scaled pixels left,
// never below 0, or right, never past the view's width times the scale.
int OffsetMovedLeft(int offset, double scale);
int OffsetMovedRight(int offset, double scale, int viewWidth);

struct TTraitPoint {
    int number;
    const char* name;   // "Upper Left"
    const char* word;   // "UpperLeft"
};
// The trait points of a part's guide: `guide` 0 front, 1 back, 2 raglan (or
// skirt) front, 3 raglan (or skirt) back.
std::vector<TTraitPoint> TraitPoints(int part, int guide);

// The trait placed next after `placed` on a guide: the one of the smallest
// number above it, whatever was placed before; 0 when there is none.
int NextTraitNumber(const std::vector<TTraitPoint>& traits, int placed);

} // namespace styleviews
