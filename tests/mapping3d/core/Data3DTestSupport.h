#pragma once
// Small 3D mapping data sets for the tests: grids of known nodes, a fabric,
// a picture copy, copies and fitting points.
#include "mapping3d/core/Data3D.h"

#include <memory>

namespace data3dtest {

// A grid of columns x rows nodes at (x0 + c * step, y0 + r * step), locked.
void MakeGrid(TGridData& grid, int columns, int rows, int x0, int y0, int step);

// Everything the data block stores, on a picture of width x height.
std::unique_ptr<TData3D> FullData(int width, int height);

} // namespace data3dtest
