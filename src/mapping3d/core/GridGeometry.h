#pragma once
// Grid geometry of the 3D tool: a regular grid made from a dragged box, its
// direction, and picking a node under the mouse.
#include "mapping3d/core/Data3D.h"

#include <QPoint>
#include <optional>

// The box of two clicks: its top-left corner and size (both ends included)
// and the corner the drag began at (bit 0 right, bit 1 bottom).
struct TGridBox {
    QPoint Origin;
    QPoint Size;
    int Direction = 0;
};
TGridBox BoxOfClicks(QPoint first, QPoint second);

// Column and row counts and cell size of a grid in `box` with cells of about
// `cell` pixels on an image of `imageSize`; empty when no grid fits (fewer
// than two columns or rows, or cells under 5 pixels).
struct TGridLayout {
    int Columns = 0, Rows = 0, CellWidth = 0, CellHeight = 0;
};
std::optional<TGridLayout> BoxGridLayout(const TGridBox& box, QPoint cell, QPoint imageSize);

// Fills `grid` (a new locked node area) with the regular layout in the box,
// node (0, 0) at the corner where the drag began. False when no memory.
bool MakeBoxGrid(TGridData& grid, const TGridBox& box, const TGridLayout& layout);

// Whether two clicks mark a side of a grid rather than a box's diagonal: their
// box is too narrow for two nodes one way (a line along the side) and long
// enough the other. A box that holds a grid is a box, whatever its proportion.
bool MarksASide(QPoint first, QPoint second, QPoint cell);

// A grid whose four corners were clicked in turn round its outline. The
// columns run along the first side that is more across than down; the last
// two corners are taken in the order that does not cross the outline.
struct TGridCorners {
    QPoint Corner[4];  // (0, 0), (last column, 0), (last column, last row), (0, last row)
};
TGridCorners CornersOfClicks(const QPoint (&clicks)[4]);
// The counts and cell size for the outline's mean width and height; empty
// as for a box.
std::optional<TGridLayout> CornerGridLayout(const TGridCorners& corners, QPoint cell, QPoint imageSize);
// Fills `grid` with the layout's nodes spread evenly between the corners.
// False when no memory.
bool MakeCornerGrid(TGridData& grid, const TGridCorners& corners, const TGridLayout& layout);

// The first present node (row by row) within 5 pixels of `at` on both axes.
std::optional<QPoint> PickGridPoint(const TGridData& grid, QPoint at);
