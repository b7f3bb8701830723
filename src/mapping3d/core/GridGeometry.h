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

// The first present node (row by row) within 5 pixels of `at` on both axes.
std::optional<QPoint> PickGridPoint(const TGridData& grid, QPoint at);
