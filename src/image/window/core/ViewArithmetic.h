#pragma once
// The arithmetic behind the design window's view services: zoom texts and
// codes, the fit step, position and size texts in each unit, scroll ranges,
// the repeat-widened pen rectangle, keeping a floating image on the canvas,
// guide positions on screen, and the bounding-box drag of the region
// transform. No widgets: the window feeds in its numbers.
#include "image/TileLayout.h"
#include "image/window/core/ZoomLadder.h"

#include <QString>
#include <cstdint>

// "Zoom : 1/2", "Zoom : 3/2"...; empty for a pair the status bar does not name.
QString ZoomStatusText(int zoomIn, int zoomOut);

// 0 "Dot", 1 "Inch", 2 "Cm", else empty.
QString UnitNameText(int unit);
// The caption suffix of the unit button (" : Dot"...), empty outside 0..2.
QString UnitButtonSuffix(int unit);

// The pointer position in the status bar: pixels, or inches / centimetres at dpi.
QString PositionText(int unit, int dpi, int x, int y);
// The size of a drag from one pixel to another (w, h the coordinate
// differences, either sign): one pixel more than the difference each way.
QString DragSizeText(int unit, int dpi, int w, int h);

// Zoom code: zoom-in * 100 + zoom-out.
constexpr int ZoomCodeOf(TZoomPair s) { return s.In * 100 + s.Out; }
constexpr TZoomPair ZoomStepOfCode(int code) { return {code / 100, code % 100}; }
// The ladder step whose fit value is nearest to the scale (later step on a tie).
int FitZoomStep(float scale);
// The ladder step that shows a whole design of that size in a control of that
// size (the larger of the two ratios, so the design fills both directions).
int FitZoomStepFor(int controlWidth, int controlHeight, int bitmapWidth, int bitmapHeight);

// A scroll bar's range and steps for content seen through a panel at a zoom.
struct TScrollRange {
    int Max = 0;
    int SmallStep = 0;
    int LargeStep = 0;
    bool operator==(const TScrollRange&) const = default;
};
TScrollRange ScrollRangeFor(int contentSize, int panelSize, int zoomIn, int zoomOut);

// Left, top, right, bottom in image pixels, right and bottom exclusive.
using TBox = TTileRect;

// The repeat tile widened by half a repeat each way (odd sizes one more to
// the left and top), joined with r; an empty r gives the widened tile.
TBox UnionPenRect(const TBox& r, const TBox& tile, int repeatWidth, int repeatHeight, int oddWidth, int oddHeight);

// A floating image's left (or top) kept on the canvas: a negative position
// becomes 0, one past canvas - size becomes canvas - size (negative when the
// image is larger than the canvas).
int KeepOnCanvas(int position, int size, int canvas);

// A guide or axis at image position p on screen, with the view scrolled to scroll.
int GuideScreenPos(int p, int scroll, int zoomIn, int zoomOut);

// The region transform's drag handles: 0 none, 1 top-left, 2 top-right,
// 3 bottom-left, 4 bottom-right, 5 the whole box.
int RegionHitTest(const TBox& bounds, int x, int y, bool dragging);
// The box while handle `hit` is dragged to (x, y); bounds is the selection's
// bounding box, the canvas the design's size.
TBox RegionDragBox(int hit, const TBox& box, const TBox& bounds, int x, int y, int canvasWidth, int canvasHeight);
// The box handed to the stretch: edges in order, at least one pixel each way.
TBox NormalisedBox(const TBox& box);
