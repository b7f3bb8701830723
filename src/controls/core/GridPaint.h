#pragma once
// The grid of an image view: lines every GridGapX by GridGapY image pixels,
// every GridMark-th one counted from image coordinate 0 drawn again in the
// mark colour. Not drawn when finer than 5 control pixels.
#include "controls/core/ImageViewState.h"

// Grid lines over a region of dc whose (0, 0) shows image point (x, y);
// width and height are the region's size in control pixels.
bool PaintGridLines(HDC dc, double x, double y, int width, int height, const TImageViewState& view);

// Control offsets of the lines of one axis in a region: first line and step.
struct TGridAxis {
    double first = 0;
    double step = 0;
};
TGridAxis GridAxis(double origin, double gap, std::int32_t zoomIn, std::int32_t zoomOut);
