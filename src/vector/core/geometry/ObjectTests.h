#pragma once
// Tests and measures the vector engine makes on single objects: whether an
// object lies in a rectangle, the size of one text character, the colour of
// the text character under a point, and the common bounds of a motif's children.
#include "platform/PixelTypes.h"
#include "vector/core/objects/VecData.h"
#include "vector/core/objects/VecLayerHost.h"

#include <QPoint>
#include <QSize>
#include <functional>

class QFont;

// The path object a text runs along, or null.
inline TVecData* PathOf(const TVecData& text) { return text.Lines ? text.Lines->Path : nullptr; }

// Mode bits of the rectangle test.
constexpr int kInRectTouching = 2;  // some point of the object lies in the rectangle
constexpr int kInRectInside = 4;    // every point of the object lies in the rectangle

// The distance of an image point from an object's outline: 0 or more near
// it, negative when the point is not near it.
using TOutlineDistance = std::function<double(const TVecData& object, QPointF point)>;
// The distance from `p` to a path's outline, its segments sampled finely
// enough for the motif rule below; -1 for a path without points.
double OutlineDistance(const TVecData& path, QPointF p);

// Whether `object` passes the tests `mode` asks for against `rect` (left and
// top edges inside, right and bottom outside; points truncated toward zero).
// A false `test` passes every object. A motif whose anchors all miss a
// touching rectangle passes when its outline (`distance`) comes nearer to the
// rectangle's centre than the larger side of its children's common bounds
// (as CalcMotiveBounds last stored them).
bool ObjectInRect(const TVecRect& rect, const TVecData& object, int mode, bool test, const TOutlineDistance& distance);

// The union of the children's bounds of a motif, stored in its
// MotiveCentreX/Y and MotiveWidth/Height; nothing without children.
void CalcMotiveBounds(TVecData& motif);

// The size in pixels of the character of `record` in `font`: one code unit
// when `count` is 1, two for any other count; a negative count takes the
// record's own length.
QSize MeasureText(const QFont& font, const TWordData& record, int count);

// The colour of the character of a text box under a window point: the
// character whose cell holds the point, else the nearest one; the object's
// PenColor when it holds no character.
platform::COLORREF CharacterColorAt(const TVecData& text, QPoint window, const TVecViewMapping& view);
