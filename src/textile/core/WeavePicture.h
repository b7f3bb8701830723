#pragma once
// A weave drawn as the texture table shows it: each cell a zoom x zoom
// square, set cells black and clear ones white, weave row 0 at the bottom,
// repeated over the picture; from zoom 4 red lines mark the repeat, from
// zoom 7 blue lines mark every cell.
#include "textile/core/Texture.h"

#include <QImage>

QImage WeavePicture(const TTexBitData& weave, int zoom, int width, int height);
// The caption under a weave's picture.
QString WeaveCaption(const TTexBitData& weave);
// Columns and rows of the texture grid for `weaves` weaves (at least one column).
void TextureGridShape(int gridWidth, int gridHeight, int columnsBefore, int lineWidth, int columnWidth, int rowHeight,
                      int weaves, int& columns, int& rows);

// What the texture window does when its splitter moves: the grid is cut in
// 150-pixel cells (rows added up to 25 cells) before it is laid out again,
// and a grid narrower than one cell widens the window by `widen` pixels and
// keeps a single column.
struct TTextureSplit {
    int columns = 1, rows = 0, widen = 0;
};
TTextureSplit TextureSplitterShape(int gridWidth, int gridHeight);
