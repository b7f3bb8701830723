// Forming a grid from base lines: arranging the lines, the base's size, the
// border at equal arc lengths, the interpolated interior and the band
// corrections that make the grid follow the inner lines.
#include "mapping3d/core/GridBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Builds a grid from the base lines drawn in two directions. TBaseForming::Arrange sorts, turns,
// joins and measures the lines; BaseSize reads its result, SizeBaseGrid allocates the nodes, and
// Form fills them, so Arrange and a sized grid must precede Form. Form sets the border at equal
// arc lengths, interpolates the interior, shifts it towards inner lines through Bands, and finally
// mirrors the grid to match the drawing direction. Entry 0 of a measured line's Lengths holds the
// whole length, on which the sampling functions rely.
std::int32_t BaseDistance(QPoint a, QPoint b) {
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    return std::int32_t(std::sqrt(dx * dx + dy * dy));
}

// Odd sums are cut towards zero: (3, 4) and (6, 9) give (4, 6).
QPoint MiddlePoint(QPoint a, QPoint b) { return QPoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2); }

namespace {

// A result of floating arithmetic truncated and clamped to the image (never an out-of-range conversion).
int ClampTo(double v, int size) {
    if (!std::isfinite(v)) return 0;
    // The inner max keeps the upper limit from falling below the lower one at size 0, which
    // std::clamp does not allow. In a size of 100, 120.7 becomes 99 and -3 becomes 0.
    return int(std::clamp(std::trunc(v), 0.0, double(std::max(size - 1, 0))));
}

enum TLineKind { lkPoint, lkHorizontal, lkVertical, lkOblique };

TLineKind KindOf(QPoint a, QPoint b) {
    const bool dx = a.x() != b.x(), dy = a.y() != b.y();
    return dx && dy ? lkOblique : dx ? lkHorizontal : dy ? lkVertical : lkPoint;
}

// (a * wa + b * wb) / (wa + wb) per coordinate, in 64 bits.
QPoint Blend(QPoint a, std::int64_t wa, QPoint b, std::int64_t wb) {
    const std::int64_t sum = wa + wb;
    // Two zero weights occur for a segment of no measured length; its first point is the answer.
    if (sum == 0) return a;
    return QPoint(int((a.x() * wa + b.x() * wb) / sum), int((a.y() * wa + b.y() * wb) / sum));
}

// Only the filled part of the array is turned. The lengths are not, so Measure has to follow.
void Reverse(TBaseLine& line) { std::reverse(line.Points.begin(), line.Points.begin() + line.PointCount); }

void Measure(TBaseLine& line) {
    double running = 0;
    line.Lengths.fill(0);
    for (int k = 1; k < line.PointCount; ++k) {
        const double dx = line.Points[k].x() - line.Points[k - 1].x(), dy = line.Points[k].y() - line.Points[k - 1].y();
        // The running length is cut to a whole number at every point, so it equals the stored
        // value: two steps of 1.41 give 1, then 2.
        running = std::trunc(running + std::sqrt(dx * dx + dy * dy));
        line.Lengths[std::size_t(k)] = std::int32_t(running);
    }
    // Point 0 lies at length 0 by definition, so its slot is free to hold the total; readers must
    // take 0, not this entry, as the start of the first segment.
    line.Lengths[0] = std::int32_t(running);
}

// The point at arc length t along a measured line.
QPoint Sample(const TBaseLine& line, std::int32_t t) {
    for (int j = 1; j < line.PointCount; ++j)
        if (line.Lengths[std::size_t(j)] >= t) {
            // The weights are crossed: the distance from the previous point weighs the next one.
            // With lengths 10 and 30 and t = 15, a = 5 and b = 15, a quarter of the way along the
            // segment.
            const std::int64_t a = t - (j == 1 ? 0 : line.Lengths[std::size_t(j - 1)]);
            const std::int64_t b = line.Lengths[std::size_t(j)] - t;
            return Blend(line.Points[std::size_t(j - 1)], b, line.Points[std::size_t(j)], a);
        }
    return line.Points[0];
}

// The mean distance between two measured lines, sampled along their lengths.
int MeanDistance(const TBaseLine& f, const TBaseLine& g, int cell) {
    // About one sample per cell length over both lines together, and at least the two ends:
    // lengths 400 and 440 with cell 40 give 21.
    const std::int64_t k = std::max<std::int64_t>((std::int64_t(f.Lengths[0]) + g.Lengths[0]) / std::max(cell, 1), 2);
    double sum = BaseDistance(f.Points[0], g.Points[0]) +
                 BaseDistance(f.Points[std::size_t(f.PointCount - 1)], g.Points[std::size_t(g.PointCount - 1)]);
    // The ends are already in the sum, so only the k - 2 samples between them are added before
    // dividing by k.
    for (std::int64_t i = 1; i + 1 < k; ++i)
        sum += BaseDistance(Sample(f, std::int32_t(f.Lengths[0] * i / (k - 1))),
                            Sample(g, std::int32_t(g.Lengths[0] * i / (k - 1))));
    // Adding 0.5 before the cut rounds to the nearest whole number.
    return std::max(int(std::trunc(sum / double(k) + 0.5)), 0);
}

// The coordinate a band correction moves: X along rows (direction 0), Y along columns.
std::int32_t& Along(TGridData& grid, int direction, int m, int index) {
    // Returned by reference, so that CorrectBands moves the node itself.
    return direction == 0 ? grid.At(m, index)->X : grid.At(index, m)->Y;
}

bool InBox(QPoint q, QPoint a, QPoint b) {
    return q.x() >= std::min(a.x(), b.x()) && q.x() <= std::max(a.x(), b.x()) && q.y() >= std::min(a.y(), b.y()) &&
           q.y() <= std::max(a.y(), b.y());
}

} // namespace

QPoint LinesMeet(QPoint p1, QPoint p2, QPoint p3, QPoint p4, QPoint imageSize) {
    const TLineKind k1 = KindOf(p1, p2), k2 = KindOf(p3, p4);
    // The slope is meaningful only for an oblique line; level and upright ones are handled without
    // it, which avoids a division by zero.
    const double m1 = k1 == lkOblique ? double(p2.y() - p1.y()) / (p2.x() - p1.x()) : 0.0;
    const double m2 = k2 == lkOblique ? double(p4.y() - p3.y()) / (p4.x() - p3.x()) : 0.0;
    double x = 0, y = 0;
    // Both lines are taken as endless, so the meeting point may lie outside the segments; Crossing
    // checks that itself. For (0,0)-(10,10) and (0,10)-(10,0) the slopes are 1 and -1, and x = 10
    // / 2 = 5, y = 10 / 2 = 5.
    if (k1 == lkOblique && k2 == lkOblique && m1 != m2) {
        x = (p1.x() * m1 - p3.x() * m2 - p1.y() + p3.y()) / (m1 - m2);
        y = (p1.y() / m1 - p3.y() / m2 - p1.x() + p3.x()) / (1 / m1 - 1 / m2);
    } else if (k1 == lkHorizontal && k2 == lkVertical) {
        x = p3.x(), y = p1.y();
    } else if (k1 == lkVertical && k2 == lkHorizontal) {
        x = p1.x(), y = p3.y();
    } else if (k1 == lkHorizontal && k2 == lkOblique) {
        x = (p1.y() - p3.y()) / m2 + p3.x(), y = p1.y();
    } else if (k1 == lkVertical && k2 == lkOblique) {
        x = p1.x(), y = (p1.x() - p3.x()) * m2 + p3.y();
    } else if (k1 == lkOblique && k2 == lkHorizontal) {
        x = (p3.y() - p1.y()) / m1 + p1.x(), y = p3.y();
    } else if (k1 == lkOblique && k2 == lkVertical) {
        x = p3.x(), y = (p3.x() - p1.x()) * m1 + p1.y();
    } else {
        // Parallel lines and segments without length have no single meeting point; the middle of
        // the two first points stands in for it.
        const QPoint mid = MiddlePoint(p1, p3);
        x = mid.x(), y = mid.y();
    }
    return QPoint(ClampTo(x, imageSize.x()), ClampTo(y, imageSize.y()));
}

QPoint EqualGapPoint(int i, int n, const TBaseLine& line) {
    if (line.PointCount <= 0) return QPoint(0, 0);
    // The ends are returned exactly, not computed, so border lines that share a corner also give
    // the same corner node.
    if (i == 0) return line.Points[0];
    if (i == n) return line.Points[std::size_t(line.PointCount - 1)];
    // The product is formed in 64 bits. For i = 1 of n = 4 on a line of length 100 the target is
    // 25.
    const std::int32_t t = std::int32_t(std::int64_t(i) * line.Lengths[0] / std::max(n, 1));
    for (int k = 1; k < line.PointCount; ++k) {
        const std::int32_t at = line.Lengths[std::size_t(k)];
        if (at == t) return line.Points[std::size_t(k)];
        if (at > t) {
            const std::int32_t s0 = k == 1 ? 0 : line.Lengths[std::size_t(k - 1)];
            const std::int64_t seg = at - s0, u = t - s0;
            // Between points at lengths 20 and 30, t = 25 gives seg = 10 and u = 5, the middle of
            // the segment.
            return Blend(line.Points[std::size_t(k - 1)], seg - u, line.Points[std::size_t(k)], u);
        }
    }
    // Past the measured points: the nearest one, when nearer than the whole length.
    QPoint best = line.Points[0];
    std::int64_t nearest = line.Lengths[0];
    for (int k = 1; k < line.PointCount; ++k)
        if (const std::int64_t d = std::llabs(std::int64_t(line.Lengths[std::size_t(k)]) - t); d < nearest) {
            nearest = d;
            best = line.Points[std::size_t(k)];
        }
    return best;
}

int BaseShape(const TBaseLine& vertical, const TBaseLine& horizontal) {
    // The integer quotient |dx / dy| of the ends; a line without height runs across (no finite slope).
    auto slope = [](const TBaseLine& line) {
        const QPoint a = line.Points[0], b = line.Points[std::size_t(std::max(line.PointCount - 1, 0))];
        if (a.y() == b.y()) return std::numeric_limits<double>::infinity();
        // The division is done in integers before the conversion: 30 across by 40 down gives 0, 50
        // by 40 gives 1.
        return std::abs(double((a.x() - b.x()) / (a.y() - b.y())));
    };
    // Shape 1 means the first set runs up and down. If the first vertical line does not decide it,
    // the horizontal one does, but only when its quotient is 2 or more.
    if (slope(vertical) < 1.0) return 1;
    return slope(horizontal) > 1.0 ? 1 : 0;
}

bool TBaseForming::Arrange(const TBaseLines& base) {
    for (int d = 0; d < 2; ++d) {
        // Lines of fewer than two points (the one being drawn, or left empty by Next line) are dropped.
        TBaseLineSet& set = Arranged[std::size_t(d)];
        // The work is done on copies. Form still needs the untouched base lines to see which way
        // they were drawn.
        set = TBaseLineSet{};
        set.LineCount = 0;
        for (int l = 0; l < std::clamp(base[std::size_t(d)].LineCount, 0, kBaseLinesPerDirection); ++l) {
            const TBaseLine& line = base[std::size_t(d)].Lines[std::size_t(l)];
            if (line.PointCount >= 2) set.Lines[std::size_t(set.LineCount++)] = line;
        }
        // Each direction needs two outer lines to enclose a grid; after false the arranged lines
        // are incomplete and must not be used.
        if (set.LineCount < 2) return false;
    }
    Shape = BaseShape(Arranged[0].Lines[0], Arranged[1].Lines[0]);
    for (int d = 0; d < 2; ++d) {
        TBaseLineSet& set = Arranged[std::size_t(d)];
        // The vertical set is sorted by X in Shape 1 and by Y in Shape 0, the horizontal set the
        // other way round.
        const bool byX = (d == 0) == (Shape == 1);
        auto key = [byX](const TBaseLine& line) { return byX ? line.Points[0].x() : line.Points[0].y(); };
        auto orient = [byX](TBaseLine& line) {
            const QPoint a = line.Points[0], b = line.Points[std::size_t(line.PointCount - 1)];
            // Vertical lines run down (Shape 1) and horizontal ones right: the other coordinate is tested.
            if (byX ? a.y() > b.y() : a.x() > b.x()) Reverse(line);
        };
        for (int l = 0; l < set.LineCount; ++l) {
            for (int j = l + 1; j < set.LineCount; ++j)
                if (key(set.Lines[std::size_t(j)]) < key(set.Lines[std::size_t(l)]))
                    std::swap(set.Lines[std::size_t(j)], set.Lines[std::size_t(l)]);
            // Turning a line changes its first point, which is the sort key, so it happens only
            // when slot l is settled and no longer compared.
            orient(set.Lines[std::size_t(l)]);
        }
    }
    TBaseLine& v0 = Arranged[0].Lines[0];
    TBaseLine& vl = Arranged[0].Lines[std::size_t(Arranged[0].LineCount - 1)];
    TBaseLine& h0 = Arranged[1].Lines[0];
    TBaseLine& hl = Arranged[1].Lines[std::size_t(Arranged[1].LineCount - 1)];
    auto first = [](TBaseLine& line, int k) -> QPoint& { return line.Points[std::size_t(k)]; };
    // k counts back from the end: 0 is the end point and 1 its neighbour, together the end
    // segment.
    auto last = [](TBaseLine& line, int k) -> QPoint& { return line.Points[std::size_t(line.PointCount - 1 - k)]; };
    // The outer lines' end segments extended or cut so the four lines meet.
    first(h0, 0) = first(v0, 0) = LinesMeet(first(v0, 0), first(v0, 1), first(h0, 0), first(h0, 1), imageSize_);
    // Both lines receive the same point, so either border gives the same corner node. In a line of
    // two points the neighbour read here is the corner set one step before, so the order of these
    // joins can affect the result.
    first(vl, 0) = last(h0, 0) = LinesMeet(last(h0, 0), last(h0, 1), first(vl, 0), first(vl, 1), imageSize_);
    last(hl, 0) = last(vl, 0) = LinesMeet(last(vl, 0), last(vl, 1), last(hl, 0), last(hl, 1), imageSize_);
    last(v0, 0) = first(hl, 0) = LinesMeet(first(hl, 0), first(hl, 1), last(v0, 0), last(v0, 1), imageSize_);
    // Measured only now, because joining the corners has changed the outer lines' lengths.
    for (TBaseLineSet& set : Arranged)
        for (int l = 0; l < set.LineCount; ++l) Measure(set.Lines[std::size_t(l)]);
    return true;
}

QPoint TBaseForming::BaseSize(QPoint cell) const {
    const TBaseLineSet& v = Arranged[0];
    const TBaseLineSet& h = Arranged[1];
    // The width is the distance between the outer vertical lines, sampled along their height,
    // hence the step of cell.y(); the height works the other way round.
    return QPoint(MeanDistance(v.Lines[0], v.Lines[std::size_t(v.LineCount - 1)], cell.y()),
                  MeanDistance(h.Lines[0], h.Lines[std::size_t(h.LineCount - 1)], cell.x()));
}

bool SizeBaseGrid(TGridData& grid, QPoint size, QPoint cell) {
    // A width of 205 with cells of 20 gives 11 columns. The minimum of 2 guarantees one cell and
    // keeps the divisions by columns - 1 and rows - 1 from being by zero.
    const int columns = std::max(size.x() / std::max(cell.x(), 1) + 1, 2);
    const int rows = std::max(size.y() / std::max(cell.y(), 1) + 1, 2);
    auto store = std::make_unique<TCoordiArea>(columns, rows);
    // The grid is changed only after the new store is allocated and locked, so on failure it keeps
    // its old nodes.
    if (!store->IsAllocated() || !store->Lock()) return false;
    std::fill_n(store->At(0, 0), std::int64_t(columns) * rows, TCoordi{});
    grid.Points = std::move(store);
    grid.Columns = columns;
    grid.Rows = rows;
    // The cell size is recomputed from the real count and cut to whole pixels: 205 / 10 gives 20.
    grid.CellWidth = size.x() / (columns - 1);
    grid.CellHeight = size.y() / (rows - 1);
    return true;
}

void MirrorGrid(TGridData& grid, int code) {
    if (code & 1)
        for (int r = 0; r < grid.Rows; ++r) std::reverse(grid.At(0, r), grid.At(0, r) + grid.Columns);
    // Bit 2 swaps rows from the outside in; with an odd count the middle row stays in place.
    if (code & 2)
        for (int r = 0; r < grid.Rows / 2; ++r)
            std::swap_ranges(grid.At(0, r), grid.At(0, r) + grid.Columns, grid.At(0, grid.Rows - 1 - r));
}

QPoint TBaseForming::Crossing(const TGridData& grid, int direction, int lineIndex, int index) const {
    const TBaseLine& line = Arranged[std::size_t(direction)].Lines[std::size_t(lineIndex)];
    const int steps = direction == 0 ? grid.Columns : grid.Rows;
    auto node = [&](int i) {
        const TCoordi* n = direction == 0 ? grid.At(i, index) : grid.At(index, i);
        return QPoint(n->X, n->Y);
    };
    // Each step of the row or column is tried against each segment of the line, and the first
    // meeting wins, so a line crossing twice counts at its earlier node.
    for (int i = 1; i < steps; ++i) {
        const QPoint a = node(i - 1), b = node(i);
        for (int j = 1; j < line.PointCount; ++j) {
            const QPoint c = line.Points[std::size_t(j - 1)], d = line.Points[std::size_t(j)];
            const QPoint q = LinesMeet(a, b, c, d, imageSize_);
            // The point must lie within both segments, since LinesMeet extends them and clamps its
            // result to the image.
            if (InBox(q, a, b) && InBox(q, c, d)) return q;
        }
    }
    // Without a crossing the middle of the row or column is used: of 10 nodes the point between 4
    // and 5, of 11 node 5 itself.
    return MiddlePoint(node(steps / 2), node((steps - 1) / 2));
}

void TBaseForming::Shares(const TGridData& grid, int direction, int index) {
    const int n = Arranged[std::size_t(direction)].LineCount;
    std::array<double, kBaseLinesPerDirection> s{};
    // The last line closes the row, so its position is the full extent, 1.
    s[std::size_t(n - 1)] = 1.0;
    const int lastIndex = direction == 0 ? grid.Rows - 1 : grid.Columns - 1;
    const TCoordi first = direction == 0 ? *grid.At(0, index) : *grid.At(index, 0);
    const TCoordi last = direction == 0 ? *grid.At(grid.Columns - 1, index) : *grid.At(index, grid.Rows - 1);
    // Positions become band widths, working downwards so that each position is still whole when it
    // is subtracted. Inner lines at 0.3 and 0.7 leave 0.3, 0.4 and 0.3.
    for (int k = n - 2; k >= 1; --k) {
        const QPoint q = Crossing(grid, direction, k, index);
        // A row (column) without extent gives its lines no share.
        const double span = direction == 0 ? last.X - first.X : last.Y - first.Y;
        s[std::size_t(k)] = span == 0 ? 0.0 : (direction == 0 ? q.x() - first.X : q.y() - first.Y) / span;
        s[std::size_t(k + 1)] -= s[std::size_t(k)];
    }
    for (int k = 0; k + 1 < n; ++k) {
        TBandRatio& band = Bands[std::size_t(k)];
        // The first and last index only record their shares, so they must be handled before any
        // index between, whose MeanShare is interpolated from them.
        if (index == 0)
            band.FirstShare = s[std::size_t(k + 1)];
        else if (index == lastIndex)
            band.LastShare = s[std::size_t(k + 1)];
        else {
            band.RowShare = s[std::size_t(k + 1)];
            // With lastIndex 4 and end shares 0.4 and 0.6, index 1 expects (3 * 0.4 + 0.6) / 4 =
            // 0.45.
            band.MeanShare = ((lastIndex - index) * band.FirstShare + index * band.LastShare) / lastIndex;
        }
    }
}

void TBaseForming::CorrectBands(TGridData& grid, int direction) {
    const int n = Arranged[std::size_t(direction)].LineCount;
    const int along = direction == 0 ? grid.Columns : grid.Rows;
    const int lastIndex = direction == 0 ? grid.Rows - 1 : grid.Columns - 1;
    Shares(grid, direction, 0);
    Shares(grid, direction, lastIndex);
    double share = 0;
    for (int k = 0; k + 1 < n; ++k) {
        TBandRatio& band = Bands[std::size_t(k)];
        band.FirstIndex = k == 0 ? 0 : Bands[std::size_t(k - 1)].LastIndex + 1;
        // share adds up the mean widths of the bands so far, which gives the position where this
        // band ends.
        share += (band.FirstShare + band.LastShare) * 0.5;
        if (k + 2 == n) {
            band.LastIndex = along - 1;
            continue;
        }
        // The band takes the nodes whose even position does not pass share: of 11 nodes with share
        // 0.45, nodes 0 to 4 belong to the first band.
        int m = band.FirstIndex;
        while (m < along && double(m) / (along - 1) <= share) ++m;
        band.LastIndex = m == 0 ? 0 : m - 1;
    }
    // The first and last index are left out because they already lie on the outer base lines.
    for (int index = 1; index < lastIndex; ++index) {
        Shares(grid, direction, index);
        for (int k = 0; k + 1 < n; ++k) {
            const TBandRatio& band = Bands[std::size_t(k)];
            // A band whose interpolated share is nothing keeps its points.
            const double factor = band.MeanShare != 0 && std::isfinite(band.RowShare / band.MeanShare)
                                      ? band.RowShare / band.MeanShare - 1.0
                                      : 0.0;
            // The anchor is a copy, so it stays fixed while the nodes of the band move. The clamp
            // covers a band that starts past the last node.
            const std::int32_t anchor = Along(grid, direction, std::clamp(band.FirstIndex, 0, along - 1), index);
            std::int32_t delta = 0;
            // Node 0 and the last node are never moved, since they belong to the border.
            for (int m = std::max(band.FirstIndex, 1); m <= band.LastIndex && m < along - 1; ++m) {
                std::int32_t& p = Along(grid, direction, m, index);
                // Distances from the anchor are scaled by RowShare / MeanShare: with 0.5 against
                // 0.4 the factor is 0.25, and a node at 140 with its anchor at 100 moves to 150.
                const std::int32_t moved = std::int32_t(std::clamp(std::trunc((p - anchor) * factor + p), -1e9, 1e9));
                delta = moved - p;
                p = moved;
            }
            // The nodes after the band follow by the shift of its last node, so their spacing is
            // kept and the next band starts from the moved positions.
            for (int m = band.LastIndex + 1; m < along - 1; ++m) Along(grid, direction, m, index) += delta;
        }
    }
}

void TBaseForming::Form(TGridData& grid, const TBaseLines& base) {
    // The grid needs at least two columns and two rows, as c1 and r1 are divisors below;
    // SizeBaseGrid provides them.
    const int c1 = grid.Columns - 1, r1 = grid.Rows - 1;
    const TBaseLineSet& v = Arranged[0];
    const TBaseLineSet& h = Arranged[1];
    auto put = [&](int c, int r, QPoint p) {
        grid.At(c, r)->X = p.x();
        grid.At(c, r)->Y = p.y();
    };
    for (int c = 0; c <= c1; ++c) {
        put(c, 0, EqualGapPoint(c, c1, h.Lines[0]));
        put(c, r1, EqualGapPoint(c, c1, h.Lines[std::size_t(h.LineCount - 1)]));
    }
    // The corner nodes are written a second time, with the same values, because Arrange made the
    // outer lines meet there.
    for (int r = 0; r <= r1; ++r) {
        put(0, r, EqualGapPoint(r, r1, v.Lines[0]));
        put(c1, r, EqualGapPoint(r, r1, v.Lines[std::size_t(v.LineCount - 1)]));
    }
    for (int r = 1; r < r1; ++r)
        for (int c = 1; c < c1; ++c) {
            const TCoordi& l = *grid.At(0, r);
            const TCoordi& rt = *grid.At(c1, r);
            const TCoordi& t = *grid.At(c, 0);
            const TCoordi& b = *grid.At(c, r1);
            TCoordi& p = *grid.At(c, r);
            // The two weights add up to c1: at c = 3 of 10, borders at 100 and 200 give 130.
            auto across = [&](std::int64_t from, std::int64_t to) { return std::int32_t((c * to + (c1 - c) * from) / c1); };
            auto down = [&](std::int64_t from, std::int64_t to) { return std::int32_t((r * to + (r1 - r) * from) / r1); };
            // In Shape 1 the vertical lines lie left and right, so they give X and the horizontal
            // ones give Y; in Shape 0 the two sets change roles.
            if (Shape == 1) {
                p.X = across(l.X, rt.X);
                p.Y = down(t.Y, b.Y);
            } else {
                p.Y = across(l.Y, rt.Y);
                p.X = down(t.X, b.X);
            }
        }
    Bands = {};
    if (v.LineCount > 2) CorrectBands(grid, 0);
    // Cleared again so that no share or index from the row pass is left over; the column pass then
    // works on the nodes already corrected.
    Bands = {};
    if (h.LineCount > 2) CorrectBands(grid, 1);
    const TBaseLine& firstV = base[0].Lines[0];
    const TBaseLine& firstH = base[1].Lines[0];
    auto end = [](const TBaseLine& line) { return line.Points[std::size_t(std::max(line.PointCount - 1, 0))]; };
    // A first vertical line drawn upwards gives 2, a first horizontal line drawn from right to
    // left gives 1, both together 3.
    const int code = (firstV.Points[0].y() > end(firstV).y() ? 2 : 0) + (firstH.Points[0].x() > end(firstH).x() ? 1 : 0);
    // Mirroring comes last, because the corrections above expect the nodes in the order of the
    // arranged lines.
    MirrorGrid(grid, code);
    // Every node now has a position, so all are marked present; CompleteCell refuses cells with an
    // absent one. The walk treats the rows as one unbroken block, as the fill in SizeBaseGrid
    // does.
    std::for_each(grid.At(0, 0), grid.At(0, 0) + std::int64_t(grid.Columns) * grid.Rows,
                  [](TCoordi& n) { n.State = csNormal; });
}
