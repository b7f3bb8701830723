// Finding the cell of a fitting point and the fabric offset it asks for.
#include "mapping3d/core/FittingPoints.h"

#include "mapping3d/core/FabricMapping.h"

#include <cmath>

// Turns a point marked on the picture into a shift of the fabric. SetFittingPoint stores the point
// with the cell that FittingCellOf finds, and FittingOffset later measures the point's place in
// that cell and compares it with the pattern point. The stored cell is not searched again, so the
// offset is zero once the point no longer lies in it.
QPoint FittingCellOf(const TGridData& grid, QPoint p) {
    if (!grid.Points || !grid.Points->Data) return QPoint(-1, -1);
    for (int r = 0; r + 1 < grid.Rows; ++r)
        for (int c = 0; c + 1 < grid.Columns; ++c) {
            T3DPiece piece;
            if (CompleteCell(grid, c, r, piece) && piece.Inside(p.x(), p.y())) return QPoint(c, r);
        }
    return QPoint(-1, -1);
}

void SetFittingPoint(TData3D& data, int index, QPoint p) {
    if (index < 0 || index >= kMaxGrids3D) return;
    data.FittingPoints[std::size_t(index)] = p;
    // An index past the grids in use still records its point, but without a cell, which makes
    // FittingOffset return no shift.
    data.FittingCells[std::size_t(index)] = index < data.GridCount ? FittingCellOf(data.Grids[std::size_t(index)], p)
                                                                  : QPoint(-1, -1);
}

QPoint FittingOffset(const TData3D& data, int index, QPoint fabricSize, double cellFabricWidth, double cellFabricHeight) {
    if (index < 0 || index >= data.GridCount || fabricSize.x() <= 0 || fabricSize.y() <= 0) return QPoint(0, 0);
    const QPoint cell = data.FittingCells[std::size_t(index)];
    const TGridData& grid = data.Grids[std::size_t(index)];
    // The offset comes from the working grid, in the copy run as well.
    if (cell.x() < 0 || cell.y() < 0 || !grid.Points || !grid.Points->Data || cell.x() + 1 >= grid.Columns ||
        cell.y() + 1 >= grid.Rows)
        return QPoint(0, 0);
    T3DPiece piece;
    const QPoint p = data.FittingPoints[std::size_t(index)];
    if (!CompleteCell(grid, cell.x(), cell.y(), piece) || !piece.MakeEdges() || !piece.Inside(p.x(), p.y()))
        return QPoint(0, 0);
    double d[4];
    for (int k = 0; k < 4; ++k)
        d[k] = std::abs(piece.EdgeA[k] * p.x() + piece.EdgeB[k] * p.y() + piece.EdgeC[k]) / piece.EdgeLength[k];
    if (d[2] + d[3] == 0 || d[0] + d[1] == 0) return QPoint(0, 0);
    // Distances 2 and 3 share out the cell's width: in column 2 with cells 40 wide, distances 3
    // and 9 give 80 + 3 * 40 / 12 = 90.
    const double fx = cell.x() * cellFabricWidth + d[2] * cellFabricWidth / (d[2] + d[3]);
    const double fy = cell.y() * cellFabricHeight + d[0] * cellFabricHeight / (d[0] + d[1]);
    const QPoint q = data.PatternFittingPoints[std::size_t(index)];
    // The remainder keeps the dividend's sign: the offset lies in 1 .. 2 x size - 1.
    const auto ox = fabricSize.x() - std::int64_t(std::trunc(fx - q.x())) % fabricSize.x();
    const auto oy = fabricSize.y() - std::int64_t(std::trunc(fy - q.y())) % fabricSize.y();
    return QPoint(int(ox), int(oy));
}
