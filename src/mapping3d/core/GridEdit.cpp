/*
 * Works on one grid's nodes through their State, which is normal, fixed, block member or absent. A
 * deleted node keeps its position and only becomes absent, so restoring it means giving it a state
 * again. Deletions record the nodes they take in a T3Drstr, together with the block if one was
 * deleted, and the restore functions read that record and then reset it. Block operations rely on
 * two things that must agree, the rectangle in T3DGridBlock and the csBlock marks on the nodes.
 * Denser, turned and placed grids are built in a newly allocated, locked store.
 */
#include "mapping3d/core/GridEdit.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>

bool InBlockRect(const T3DGridBlock& b, int c, int r) {
    return c >= b.Start.x() && c < b.Start.x() + b.Size.x() && r >= b.Start.y() && r < b.Start.y() + b.Size.y();
}

// The two corners may come in any order and both belong to the block: columns 5 and 2 give Start 2
// and Size 4. Fixed and absent nodes inside keep their state. Marks left by an earlier block are
// not removed here.
void SetBlock(TGridData& grid, T3DGridBlock& block, int c1, int r1, int c2, int r2) {
    block.Active = true;
    block.Start = QPoint(std::min(c1, c2), std::min(r1, r2));
    block.Size = QPoint(std::abs(c2 - c1) + 1, std::abs(r2 - r1) + 1);
    for (int r = block.Start.y(); r < block.Start.y() + block.Size.y(); ++r)
        for (int c = block.Start.x(); c < block.Start.x() + block.Size.x(); ++c)
            if (grid.At(c, r)->State == csNormal) grid.At(c, r)->State = csBlock;
}

void ClearBlock(TGridData* grid, T3DGridBlock& block) {
    // The whole grid is scanned rather than the rectangle, so members lying outside the current
    // rectangle are released too.
    if (grid && grid->Points && grid->Points->Data)
        for (int r = 0; r < grid->Rows; ++r)
            for (int c = 0; c < grid->Columns; ++c)
                if (grid->At(c, r)->State == csBlock) grid->At(c, r)->State = csNormal;
    block.Active = false;
}

void FixPoint(TGridData& grid, const T3DGridBlock& block, int c, int r) {
    std::int32_t& state = grid.At(c, r)->State;
    if (state != csFixed)
        state = csFixed;
    else
        state = InBlockRect(block, c, r) ? csBlock : csNormal;
}

void FixBlock(TGridData& grid, T3DGridBlock& block, QPoint a, QPoint b) {
    block.Active = true;
    block.Start = QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    block.Size = QPoint(std::abs(b.x() - a.x()) + 1, std::abs(b.y() - a.y()) + 1);
    for (int r = block.Start.y(); r < block.Start.y() + block.Size.y(); ++r)
        for (int c = block.Start.x(); c < block.Start.x() + block.Size.x(); ++c) {
            std::int32_t& state = grid.At(c, r)->State;
            // Without this skip the toggle below would bring deleted nodes back as fixed ones.
            if (state == csAbsent) continue;
            state = state == csFixed ? csBlock : csFixed;
        }
}

namespace {

// The node at index k of row `line` (axis 0) or column `line` (axis 1).
TCoordi& Node(TGridData& g, int axis, int line, int k) { return axis == 0 ? *g.At(k, line) : *g.At(line, k); }

// Spreads the nodes strictly between lo and hi evenly between those two.
void Spread(TGridData& g, int axis, int line, int lo, int hi) {
    // The end nodes stay put, and the nodes between change position but not State. With X 10 at
    // index 2 and X 40 at index 5, index 3 gets (10*2 + 40*1)/3 = 20 and index 4 gets 30. When lo
    // equals hi or is next to it the loop does not run, so there is no division by zero.
    const TCoordi a = Node(g, axis, line, lo), b = Node(g, axis, line, hi);
    for (int k = lo + 1; k < hi; ++k) {
        TCoordi& n = Node(g, axis, line, k);
        n.X = (a.X * (hi - k) + b.X * (k - lo)) / (hi - lo);
        n.Y = (a.Y * (hi - k) + b.Y * (k - lo)) / (hi - lo);
    }
}

// From the moved node p along the line towards `limit`: the run of block
// members up to the first node that is not one (or the limit) is spread.
void AxisBlock(TGridData& g, int p, int axis, int line, int limit) {
    // The node that stops the run is an anchor and does not move. With p 6, limit 2 and a fixed
    // node at 4, lo ends at 4 and only node 5 is spread. When p equals limit both ends stay at p
    // and nothing changes.
    int lo = p, hi = p;
    if (p > limit) {
        for (int k = p - 1; k >= limit; --k) {
            lo = k;
            if (Node(g, axis, line, k).State != csBlock) break;
        }
    } else {
        for (int k = p + 1; k <= limit; ++k) {
            hi = k;
            if (Node(g, axis, line, k).State != csBlock) break;
        }
    }
    Spread(g, axis, line, lo, hi);
}

bool IsMember(const TGridData& g, int c, int r) { return g.At(c, r)->State == csBlock; }

} // namespace

// Node (c, r) must already hold its new position, since every run is measured from it. Its own row
// and column are spread first, because the nodes they move are the starting points of the runs
// that follow.
void MoveBlock(TGridData& g, const T3DGridBlock& b, int c, int r) {
    const int x0 = b.Start.x(), y0 = b.Start.y(), x1 = x0 + b.Size.x() - 1, y1 = y0 + b.Size.y() - 1;
    AxisBlock(g, c, 0, r, x0);
    AxisBlock(g, c, 0, r, x1);
    AxisBlock(g, r, 1, c, y0);
    AxisBlock(g, r, 1, c, y1);
    // Rows above and below are respread outwards from column c until a non-member is met. The
    // block's first and last rows are left out, so they hold their place as anchors.
    for (int k = r - 1; k > y0 && IsMember(g, c, k); --k) {
        AxisBlock(g, c, 0, k, x0);
        AxisBlock(g, c, 0, k, x1);
    }
    for (int k = r + 1; k < y1 && IsMember(g, c, k); ++k) {
        AxisBlock(g, c, 0, k, x0);
        AxisBlock(g, c, 0, k, x1);
    }
    // The columns come last, so where a row run and a column run cover the same node, the column's
    // result stands.
    for (int k = c - 1; k > x0 && IsMember(g, k, r); --k) {
        AxisBlock(g, r, 1, k, y0);
        AxisBlock(g, r, 1, k, y1);
    }
    for (int k = c + 1; k < x1 && IsMember(g, k, r); ++k) {
        AxisBlock(g, r, 1, k, y0);
        AxisBlock(g, r, 1, k, y1);
    }
}

namespace {

// Positions outside the grid count as absent, so a node on the grid's edge has at most three
// present neighbours.
bool Present(const TGridData& g, int c, int r) {
    return c >= 0 && r >= 0 && c < g.Columns && r < g.Rows && g.At(c, r)->State != csAbsent;
}

int PresentNeighbours(const TGridData& g, int c, int r) {
    return Present(g, c - 1, r) + Present(g, c + 1, r) + Present(g, c, r - 1) + Present(g, c, r + 1);
}

// Nodes are removed in place, so a removal already counts for nodes visited later in the same
// pass. A straight tail whose free end is on the left or top is eaten whole going forwards. One
// whose free end is on the right or bottom loses only its tip that way, and the backward pass
// takes the rest.
void Sweep(TGridData& g, T3Drstr& removed, bool forwards) {
    for (int i = 0; i < g.Rows; ++i) {
        const int r = forwards ? i : g.Rows - 1 - i;
        for (int j = 0; j < g.Columns; ++j) {
            const int c = forwards ? j : g.Columns - 1 - j;
            if (Present(g, c, r) && PresentNeighbours(g, c, r) < 2) {
                g.At(c, r)->State = csAbsent;
                removed.Add(c, r);
            }
        }
    }
}

} // namespace

bool DeletePoint(TGridData& g, int c, int r, T3Drstr& removed) {
    if (PresentNeighbours(g, c, r) == 4) return false;  // the border only, inwards
    g.At(c, r)->State = csAbsent;
    // Room for every node of the grid is enough, because the sweeps add a node only while it is
    // still present.
    removed.Initial(g.Columns * g.Rows);
    removed.Add(c, r);
    Sweep(g, removed, true);
    Sweep(g, removed, false);
    return true;
}

void DeleteBlock(TGridData& g, T3DGridBlock& block, T3Drstr& removed) {
    removed.Initial(g.Columns * g.Rows);
    // The block is copied before ClearBlock resets Active, since RestoreLast uses the copy's
    // Active to tell that a block has to come back.
    removed.Block = block;
    for (int r = block.Start.y(); r < block.Start.y() + block.Size.y(); ++r)
        for (int c = block.Start.x(); c < block.Start.x() + block.Size.x(); ++c)
            if (c < g.Columns && r < g.Rows && g.At(c, r)->State == csBlock) {
                g.At(c, r)->State = csAbsent;
                removed.Add(c, r);
            }
    ClearBlock(&g, block);
    Sweep(g, removed, true);
    Sweep(g, removed, false);
}

void RestoreLast(TGridData& g, T3DGridBlock& block, T3Drstr& removed) {
    // The marks of the present block are released before the saved rectangle replaces it. A fixed
    // node that a sweep removed does not come back fixed, because the list holds positions and not
    // former states.
    if (removed.Block.Active) {
        ClearBlock(&g, block);
        block = removed.Block;
    }
    // The rectangle counts whether or not the block is active.
    for (const QPoint& n : removed.Items())
        if (n.x() >= 0 && n.y() >= 0 && n.x() < g.Columns && n.y() < g.Rows)
            g.At(n.x(), n.y())->State = InBlockRect(block, n.x(), n.y()) ? csBlock : csNormal;
    removed.Initial(removed.Capacity());
}

void RestoreAll(TGridData& g, const T3DGridBlock& block, T3Drstr& removed) {
    for (int r = 0; r < g.Rows; ++r)
        for (int c = 0; c < g.Columns; ++c)
            if (g.At(c, r)->State == csAbsent) g.At(c, r)->State = InBlockRect(block, c, r) ? csBlock : csNormal;
    removed.Initial(removed.Capacity());
}

// A node is put between each two neighbours, so 4 columns become 7 and old column i lands at 2i.
bool InsertLines(TGridData& g, T3DGridBlock& block) {
    const int columns = 2 * g.Columns - 1, rows = 2 * g.Rows - 1;
    auto area = std::make_unique<TCoordiArea>(columns, rows);
    if (!area->IsAllocated() || !area->Lock()) return false;
    auto at = [&](int i, int j) -> TCoordi& { return *area->At(i, j); };
    for (int j = 0; j < rows; j += 2)
        for (int i = 0; i < columns; i += 2) at(i, j) = *g.At(i / 2, j / 2);
    auto between = [](const TCoordi& a, const TCoordi& b) {
        // A new node is present only if both its neighbours are. Applied twice, this gives the
        // middle of a cell only when all four of its corners are present.
        return TCoordi{a.State != csAbsent && b.State != csAbsent ? csNormal : csAbsent, (a.X + b.X) / 2, (a.Y + b.Y) / 2};
    };
    for (int j = 0; j < rows; j += 2)
        for (int i = 1; i < columns; i += 2) at(i, j) = between(at(i - 1, j), at(i + 1, j));
    // The odd rows need the even ones complete, as they average the new nodes there as well as the
    // old ones.
    for (int j = 1; j < rows; j += 2)
        for (int i = 0; i < columns; ++i) at(i, j) = between(at(i, j - 1), at(i, j + 1));
    g.Points = std::move(area);
    g.Columns = columns;
    g.Rows = rows;
    g.CellWidth /= 2;
    g.CellHeight /= 2;
    if (block.Active) {
        block.Start *= 2;
        // The block keeps its outer nodes: columns 3 to 6 (Size 4) become 6 to 12 (Size 7).
        block.Size = block.Size * 2 - QPoint(1, 1);
        for (int r = block.Start.y(); r < block.Start.y() + block.Size.y() && r < rows; ++r)
            for (int c = block.Start.x(); c < block.Start.x() + block.Size.x() && c < columns; ++c)
                if (g.At(c, r)->State == csNormal) g.At(c, r)->State = csBlock;
    }
    return true;
}

// X is averaged over the first and last rows and Y over the first and last columns, absent nodes
// included, so deleting nodes does not shift the centre. The grid must have at least one column
// and one row.
QPoint FindCenter(const TGridData& g) {
    std::int64_t sx = 0, sy = 0;
    for (int c = 0; c < g.Columns; ++c) sx += g.At(c, 0)->X + g.At(c, g.Rows - 1)->X;
    for (int r = 0; r < g.Rows; ++r) sy += g.At(0, r)->Y + g.At(g.Columns - 1, r)->Y;
    return QPoint(int(sx / (2 * g.Columns)), int(sy / (2 * g.Rows)));
}

// The angle grows from the positive x axis towards positive y, from about -1.57 to 4.71. An offset
// of (-10, 10) gives -0.785 + 3.142 = 2.356, and a point on the centre itself gives 4.712388.
double FindAngle(QPoint center, QPoint at) {
    const double dx = at.x() - center.x(), dy = at.y() - center.y();
    if (dx > 0) return dy == 0 ? 0.0 : std::atan(dy / dx);
    if (dx < 0) return dy == 0 ? 3.141592 : std::atan(dy / dx) + 3.141592;
    return dy > 0 ? 1.570796 : 4.712388;
}

// Turns in the same sense as FindAngle measures, and keeps State. The fraction is cut off after
// the target is added, so 12.9 becomes 12.
TCoordi TransRotateMove(const TCoordi& p, QPoint center, double angle, QPoint target) {
    const long double u = p.X - center.x(), v = p.Y - center.y();
    const long double c = std::cos((long double)angle), s = std::sin((long double)angle);
    return TCoordi{p.State, std::int32_t(u * c - v * s + target.x()), std::int32_t(u * s + v * c + target.y())};
}

namespace {

// `to` is left untouched on failure. It must not be the same grid as `from`, whose nodes would be
// replaced before they were read.
bool SameShape(const TGridData& from, TGridData& to) {
    auto area = std::make_unique<TCoordiArea>(from.Columns, from.Rows);
    if (!area->IsAllocated() || !area->Lock()) return false;
    to.Points = std::move(area);
    to.Columns = from.Columns;
    to.Rows = from.Rows;
    to.CellWidth = from.CellWidth;
    to.CellHeight = from.CellHeight;
    return true;
}

} // namespace

bool MovedGrid(const TGridData& from, double angle, QPoint target, TGridData& to) {
    if (!SameShape(from, to)) return false;
    const QPoint center = FindCenter(from);
    for (int r = 0; r < from.Rows; ++r)
        for (int c = 0; c < from.Columns; ++c) *to.At(c, r) = TransRotateMove(*from.At(c, r), center, angle, target);
    return true;
}

QRect PresentBounds(const TGridData& g, QPoint imageSize) {
    int x0 = imageSize.x(), y0 = imageSize.y(), x1 = 0, y1 = 0;
    for (int r = 0; r < g.Rows; ++r)
        for (int c = 0; c < g.Columns; ++c) {
            const TCoordi& n = *g.At(c, r);
            if (n.State == csAbsent) continue;
            x0 = std::min(x0, n.X);
            y0 = std::min(y0, n.Y);
            x1 = std::max(x1, n.X);
            y1 = std::max(y1, n.Y);
        }
    // The size is a plain difference, so nodes at x 10 and 40 give a width of 30. With no present
    // node it comes out as zero or negative.
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

bool PlacedCopy(const TGridData& from, QPoint origin, QPoint boxSize, bool mirror, QPoint imageSize, TGridData& to) {
    if (!SameShape(from, to)) return false;
    const QRect bounds = PresentBounds(from, imageSize);
    // The shift is taken from present nodes only, but absent ones are moved along with it and so
    // still fit if they are restored.
    const int dx = origin.x() - bounds.left(), dy = origin.y() - bounds.top();
    for (int r = 0; r < from.Rows; ++r)
        for (int c = 0; c < from.Columns; ++c) {
            const TCoordi& n = *from.At(c, r);
            // With origin 100 and box width 40, a node shifted to 100 lands on 140 and one at 130
            // lands on 110.
            const int x = mirror ? 2 * origin.x() + boxSize.x() - (n.X + dx) : n.X + dx;
            *to.At(c, r) = TCoordi{n.State, std::clamp(x, 0, imageSize.x() - 1), std::clamp(n.Y + dy, 0, imageSize.y() - 1)};
        }
    return true;
}
