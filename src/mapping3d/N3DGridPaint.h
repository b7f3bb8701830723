#pragma once
// Drawing the selected set's current grid over the design window's image:
// its control columns and rows, the focused line and point, and the feedback
// of the edit mode: the corners placed so far of a new grid, the heights'
// profiles and needles, the pattern's anchor cross, the marked points with
// the rectangle being marked, and the marked points moved or turned.
#include "image/WarpinBitmap.h"

class TSvLayerImage;
class TN3D;
class TData3D2;

// The paint hook of an N3D design window: the selected set's grid over the image.
void PaintN3DGrid(TSvLayerImage& image, HDC dc, const TN3D& doc);
// One grid as the point-move mode shows it.
void PaintData3D2Grid(TSvLayerImage& image, HDC dc, const TData3D2& grid, COLORREF focusColor);
