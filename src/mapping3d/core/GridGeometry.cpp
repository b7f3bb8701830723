#include "mapping3d/core/GridGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

TGridBox BoxOfClicks(QPoint first, QPoint second) {
    TGridBox box;
    int x0 = first.x(), y0 = first.y(), x1 = second.x(), y1 = second.y();
    if (x0 > x1) {
        std::swap(x0, x1);
        box.Direction |= 1;
    }
    if (y0 > y1) {
        std::swap(y0, y1);
        box.Direction |= 2;
    }
    box.Origin = QPoint(x0, y0);
    box.Size = QPoint(x1 - x0 + 1, y1 - y0 + 1);
    return box;
}

std::optional<TGridLayout> BoxGridLayout(const TGridBox& box, QPoint cell, QPoint imageSize) {
    if (cell.x() <= 0 || cell.y() <= 0) return std::nullopt;
    TGridLayout l;
    l.Columns = std::max((box.Size.x() - 1) / cell.x() + 1, 2);
    l.Rows = std::max((box.Size.y() - 1) / cell.y() + 1, 2);
    l.CellWidth = (box.Size.x() - 1) / l.Columns + 1;
    l.CellHeight = (box.Size.y() - 1) / l.Rows + 1;
    // The last column or row may not leave the image.
    if (box.Origin.x() + (l.Columns - 1) * l.CellWidth >= imageSize.x()) --l.Columns;
    if (box.Origin.y() + (l.Rows - 1) * l.CellHeight >= imageSize.y()) --l.Rows;
    if (l.Columns <= 1 || l.Rows <= 1 || l.CellWidth < 5 || l.CellHeight < 5) return std::nullopt;
    return l;
}

bool MakeBoxGrid(TGridData& grid, const TGridBox& box, const TGridLayout& l) {
    auto area = std::make_unique<TCoordiArea>(l.Columns, l.Rows);
    if (!area->IsAllocated() || !area->Lock()) return false;
    grid.Points = std::move(area);
    grid.Columns = l.Columns;
    grid.Rows = l.Rows;
    grid.CellWidth = l.CellWidth;
    grid.CellHeight = l.CellHeight;
    for (int r = 0; r < l.Rows; ++r)
        for (int c = 0; c < l.Columns; ++c) {
            // Column and row numbers grow away from the corner the drag began at.
            const int cc = box.Direction & 1 ? l.Columns - 1 - c : c;
            const int rr = box.Direction & 2 ? l.Rows - 1 - r : r;
            *grid.At(cc, rr) = TCoordi{csNormal, box.Origin.x() + l.CellWidth * c, box.Origin.y() + l.CellHeight * r};
        }
    return true;
}

std::optional<QPoint> PickGridPoint(const TGridData& grid, QPoint at) {
    if (!grid.Points || !grid.Points->Data) return std::nullopt;
    for (int r = 0; r < grid.Rows; ++r)
        for (int c = 0; c < grid.Columns; ++c) {
            const TCoordi& n = *grid.At(c, r);
            if (n.State != csAbsent && std::abs(n.X - at.x()) <= 5 && std::abs(n.Y - at.y()) <= 5) return QPoint(c, r);
        }
    return std::nullopt;
}
