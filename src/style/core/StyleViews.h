#pragma once
// The front and back views of the style data editor: the selected objects
// of a design brought into a view, the view's mapping (offset and scale)
// that fits them, and the trait points each guide picture carries.
#include "vector/core/objects/VecData.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>
#include <vector>

namespace styleviews {

// The smallest side a view has, in pixels.
constexpr int kViewSide = 300;

struct TViewCopy {
    int count = 0;         // objects in the view afterwards
    bool leftOut = false;  // a selected object could not come in (the user is told)
};
// Copies of the selected objects of `windowNumber`, owned by `owner` (0
// front, 1 back), replacing `out`. Text boxes, paths carrying a text and
// motifs holding either are left out; the copies come without pattern or
// gradient fills (their motifs' children too) and in no group. The copies'
// boxes are made anew from their points (a press in the view picks by
// them), and the copies are moved so that the box of what they all draw
// (TVecData::DrawnRect), widened for each by room for its line (twice its
// width and a pixel, at most a third of kViewSide), starts at the view's
// origin.
TViewCopy CopySelected(const TVecDataList& source, std::int32_t windowNumber, std::int32_t owner, TVecDataList& out);

// A view point (x, y) lies at drawing ((x + ViewOffsetX()) / scale,
// (y + ViewOffsetY()) / scale). The pan offsets count from the list's corner,
// the point an unpanned view shows at its top-left, so that panning and the
// reset work alike on a list brought in (its corner the origin) and on one
// read from a file that holds the design's own coordinates.
struct TViewMapping {
    double scale = 1.0;
    int offsetX = 0, offsetY = 0;  // the pan, 0 or more
    QPoint corner;
    int ViewOffsetX() const { return offsetX + int(std::lround(corner.x() * scale)); }
    int ViewOffsetY() const { return offsetY + int(std::lround(corner.y() * scale)); }
    QPointF ToView(QPointF drawing) const {
        return {drawing.x() * scale - ViewOffsetX(), drawing.y() * scale - ViewOffsetY()};
    }
};

// The mapping of a view's objects as they come in, brought in from a design
// or read from a style file: offsets 0 from the list's corner (the top-left
// of the box of what they draw, arrow heads included, each widened by room
// for its line, wherever they lie; the origin for no objects; copies brought
// in are moved so that it is the origin), that box shrunk to fit the view
// with 12 pixels to spare, never enlarged. A side without width or height (a straight line) is not fitted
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
