/*
 * Turns mouse clicks into a regular grid, either an upright box from two clicks or a four-sided
 * outline from four. The clicks are first put in order, then a layout of node counts and spacing
 * is worked out from the wanted cell size, and only then is the node store made and filled. The
 * make functions do not check the layout again, so they depend on one that BoxGridLayout or
 * CornerGridLayout accepted. PickGridPoint goes the other way, from a pixel to a node.
 */
#include "mapping3d/core/GridGeometry.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdlib>
#include <utility>

// Direction remembers where the drag began: bit 0 for the right side, bit 1 for the bottom. Clicks
// (50, 10) and (20, 40) give Origin (20, 10), Size (31, 31) and Direction 1.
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

namespace {

// Nodes along one side of a box `size` pixels long, about `cell` apart.
struct TAxisNodes {
    int Count = 0, Spacing = 0;
};
// A side of 101 pixels with cell 20 gets 100/20 + 1 = 6 nodes, 100/6 + 1 = 17 apart, the last one
// at 85. The spacing is rounded to whole pixels, so the nodes may end short of the side. `cell`
// must be above zero, which the callers check.
TAxisNodes AxisNodes(int size, int cell) {
    TAxisNodes a;
    a.Count = std::max((size - 1) / cell + 1, 2);
    a.Spacing = (size - 1) / a.Count + 1;
    return a;
}

// Nodes closer than this make no grid.
constexpr int kMinimumSpacing = 5;

} // namespace

std::optional<TGridLayout> BoxGridLayout(const TGridBox& box, QPoint cell, QPoint imageSize) {
    if (cell.x() <= 0 || cell.y() <= 0) return std::nullopt;
    const TAxisNodes across = AxisNodes(box.Size.x(), cell.x()), down = AxisNodes(box.Size.y(), cell.y());
    TGridLayout l;
    l.Columns = across.Count;
    l.Rows = down.Count;
    l.CellWidth = across.Spacing;
    l.CellHeight = down.Spacing;
    // The last column or row may not leave the image.
    if (box.Origin.x() + (l.Columns - 1) * l.CellWidth >= imageSize.x()) --l.Columns;
    // With origin 400, 6 rows 17 apart and an image 480 high, the last row would be at 485, so 5
    // rows remain and end at 468.
    if (box.Origin.y() + (l.Rows - 1) * l.CellHeight >= imageSize.y()) --l.Rows;
    // This comes after the reduction above, which can leave a single row or column. MakeCornerGrid
    // divides by the counts less one and needs at least two of each.
    if (l.Columns <= 1 || l.Rows <= 1 || l.CellWidth < kMinimumSpacing || l.CellHeight < kMinimumSpacing)
        return std::nullopt;
    return l;
}

namespace {

// A new locked node area of the layout's size in `grid`; false when no memory.
bool NewGridArea(TGridData& grid, const TGridLayout& l) {
    // The grid is changed only once the new area is allocated and locked, so a failure leaves the
    // old grid whole.
    auto area = std::make_unique<TCoordiArea>(l.Columns, l.Rows);
    if (!area->IsAllocated() || !area->Lock()) return false;
    grid.Points = std::move(area);
    grid.Columns = l.Columns;
    grid.Rows = l.Rows;
    grid.CellWidth = l.CellWidth;
    grid.CellHeight = l.CellHeight;
    return true;
}

} // namespace

bool MakeBoxGrid(TGridData& grid, const TGridBox& box, const TGridLayout& l) {
    if (!NewGridArea(grid, l)) return false;
    for (int r = 0; r < l.Rows; ++r)
        for (int c = 0; c < l.Columns; ++c) {
            // Column and row numbers grow away from the corner the drag began at.
            const int cc = box.Direction & 1 ? l.Columns - 1 - c : c;
            const int rr = box.Direction & 2 ? l.Rows - 1 - r : r;
            *grid.At(cc, rr) = TCoordi{csNormal, box.Origin.x() + l.CellWidth * c, box.Origin.y() + l.CellHeight * r};
        }
    return true;
}

// True when exactly one side is long enough for a grid. With cell 20, a box of 101 by 4 has
// spacings 17 and 2 and counts as a side; 101 by 101 does not.
bool MarksASide(QPoint first, QPoint second, QPoint cell) {
    if (cell.x() <= 0 || cell.y() <= 0) return false;
    const TGridBox box = BoxOfClicks(first, second);
    const bool across = AxisNodes(box.Size.x(), cell.x()).Spacing >= kMinimumSpacing;
    const bool down = AxisNodes(box.Size.y(), cell.y()).Spacing >= kMinimumSpacing;
    return across != down;
}

namespace {

double Length(QPoint a, QPoint b) { return std::hypot(double(b.x() - a.x()), double(b.y() - a.y())); }

// Twice the signed area of the outline a, b, c, d.
double OutlineArea(QPoint a, QPoint b, QPoint c, QPoint d) {
    // The sign depends on the direction round the outline, so callers compare absolute values. A
    // square of side 10 gives 200, while the same corners taken crosswise cancel to 0.
    const QPoint p[4] = {a, b, c, d};
    double area = 0;
    for (int i = 0; i < 4; ++i) area += double(p[i].x()) * p[(i + 1) % 4].y() - double(p[(i + 1) % 4].x()) * p[i].y();
    return area;
}

} // namespace

TGridCorners CornersOfClicks(const QPoint (&clicks)[4]) {
    QPoint a = clicks[0], b = clicks[1], c = clicks[2], d = clicks[3];
    // Clicks that cross over (a, b, d, c round the outline) are taken in outline order.
    if (std::abs(OutlineArea(a, b, d, c)) > std::abs(OutlineArea(a, b, c, d))) std::swap(c, d);
    // The first click stays corner 0. If the first side runs mainly across it becomes row 0,
    // otherwise column 0, so columns always follow the flatter direction of that side.
    const bool across = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
    TGridCorners g;
    g.Corner[0] = a;
    g.Corner[1] = across ? b : d;
    g.Corner[2] = c;
    g.Corner[3] = across ? d : b;
    return g;
}

std::optional<TGridLayout> CornerGridLayout(const TGridCorners& g, QPoint cell, QPoint imageSize) {
    const double width = (Length(g.Corner[0], g.Corner[1]) + Length(g.Corner[3], g.Corner[2])) / 2;
    const double height = (Length(g.Corner[0], g.Corner[3]) + Length(g.Corner[1], g.Corner[2])) / 2;
    // One is added because box sizes count pixels: a mean length of 100 becomes 101, which
    // AxisNodes reduces to 100 again. With the origin at zero, the image limit tests only the size
    // and not where the corners lie.
    const TGridBox box{QPoint(0, 0), QPoint(int(std::lround(width)) + 1, int(std::lround(height)) + 1), 0};
    return BoxGridLayout(box, cell, imageSize);
}

bool MakeCornerGrid(TGridData& grid, const TGridCorners& g, const TGridLayout& l) {
    if (!NewGridArea(grid, l)) return false;
    const QPoint* p = g.Corner;
    for (int r = 0; r < l.Rows; ++r)
        for (int c = 0; c < l.Columns; ++c) {
            // u and v run from 0 to 1, so the four outermost nodes fall exactly on the corners and
            // the others are blended between them. With 5 columns, column 1 has u = 0.25.
            const double u = double(c) / (l.Columns - 1), v = double(r) / (l.Rows - 1);
            const double x = p[0].x() * (1 - u) * (1 - v) + p[1].x() * u * (1 - v) + p[2].x() * u * v + p[3].x() * (1 - u) * v;
            const double y = p[0].y() * (1 - u) * (1 - v) + p[1].y() * u * (1 - v) + p[2].y() * u * v + p[3].y() * (1 - u) * v;
            *grid.At(c, r) = TCoordi{csNormal, int(std::lround(x)), int(std::lround(y))};
        }
    return true;
}

// Gives the column and row of a node, not its pixel. The first match in row order wins, even if a
// later node within the 5 pixel reach is closer.
std::optional<QPoint> PickGridPoint(const TGridData& grid, QPoint at) {
    if (!grid.Points || !grid.Points->Data) return std::nullopt;
    for (int r = 0; r < grid.Rows; ++r)
        for (int c = 0; c < grid.Columns; ++c) {
            const TCoordi& n = *grid.At(c, r);
            if (n.State != csAbsent && std::abs(n.X - at.x()) <= 5 && std::abs(n.Y - at.y()) <= 5) return QPoint(c, r);
        }
    return std::nullopt;
}
