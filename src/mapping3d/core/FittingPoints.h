#pragma once
// Fitting points: a point marked on the picture for a grid and the fabric
// point that must land on it; the mapping shifts the grid's fabric so it does.
#include "mapping3d/core/Data3D.h"

#include <QPoint>

// The first complete cell (row by row) of `grid` that holds `p`; (-1, -1) when none.
QPoint FittingCellOf(const TGridData& grid, QPoint p);
// Records `p` as the picture fitting point of grid `index` with the cell that holds it.
void SetFittingPoint(TData3D& data, int index, QPoint p);
// The fabric offset that puts the grid's pattern fitting point on its picture
// point, for cells of the given fabric size; (0, 0) when the grid has no
// fitting cell or the point has left it.
QPoint FittingOffset(const TData3D& data, int index, QPoint fabricSize, double cellFabricWidth, double cellFabricHeight);
