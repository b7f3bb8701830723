// The fabric mapping of the 3D grid tool.
#include "mapping3d/core/FabricMapping.h"
#include "mapping3d/core/FittingPoints.h"

#include "image/SvBitmap.h"
#include "mapping3d/core/HlsForm.h"
#include "platform/ParallelBands.h"
#include "platform/ParallelRows.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstring>

// Lays fabric into the grid cells of a picture. MapFabrics goes through the active groups and
// their grids, gathers the complete cells with their edges, takes the picture's mean lightness,
// builds the shade tables from it and has MapCellRows write the cells band by band. The mean must
// come before the tables, and MakeEdges before any span test, because those read the edge values,
// Convex and Sign. The bands share the source, mask, tables and cells for reading and write only
// their own target rows. FabricForRun prepares the fabric plane beforehand, and OverlapBlendRow
// mixes a mapped row with the picture.
void TPixelPlane3D::Make(int width, int height) {
    Width = width;
    Height = height;
    Stride = std::int64_t(width) * 3;
    Bytes.assign(std::size_t(Stride * height), 0);
}

bool T3DPiece::MakeEdges() {
    // On failure Convex and Sign keep their former values, so a caller must drop the piece, as
    // GridPieces does.
    if (!MakeEdgeLines()) return false;
    // Convex when the outline turns the same way at every corner.
    int turns = 0;
    Convex = true;
    for (int i = 0; i < 4; ++i) {
        const QPoint a = Corner[i], b = Corner[(i + 1) % 4], c = Corner[(i + 2) % 4];
        // The cross product of two successive edges, widened to 64 bits before multiplying.
        // Corners (0,0), (10,0), (10,10) give 10 * 10 - 0 * 0 = 100, a turn of +1.
        const std::int64_t cross = std::int64_t(b.x() - a.x()) * (c.y() - b.y()) - std::int64_t(b.y() - a.y()) * (c.x() - b.x());
        const int turn = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        // A straight corner also clears Convex; such a cell then takes the slower test of each
        // pixel through Inside.
        if (turn == 0 || (turns && turn != turns)) Convex = false;
        if (!turns) turns = turn;
    }
    // Edge values of inside points: the sign the first corner's opposite corner gives edge 0.
    const double probe = EdgeA[0] * Corner[2].x() + EdgeB[0] * Corner[2].y() + EdgeC[0];
    // Multiplying an edge value by Sign makes it non-negative inside a convex cell, whichever way
    // round the corners run.
    Sign = probe >= 0 ? 1 : -1;
    return true;
}

namespace {

// Whether (x, y) lies on the segment a-b.
bool OnSegment(QPoint a, QPoint b, int x, int y) {
    // A zero cross product only puts the point on the endless line; the coordinate ranges below
    // limit it to the segment.
    const std::int64_t cross = std::int64_t(b.x() - a.x()) * (y - a.y()) - std::int64_t(b.y() - a.y()) * (x - a.x());
    return cross == 0 && x >= std::min(a.x(), b.x()) && x <= std::max(a.x(), b.x()) && y >= std::min(a.y(), b.y()) &&
           y <= std::max(a.y(), b.y());
}

} // namespace

bool T3DPiece::Inside(int x, int y) const {
    // The outline counts as inside; otherwise the even-odd crossing rule
    // (a quadrilateral has no self-overlap that would make it differ).
    bool inside = false;
    // j trails i by one corner, so the first edge tested is the closing one from corner 3 to
    // corner 0.
    for (int i = 0, j = 3; i < 4; j = i++) {
        const QPoint a = Corner[i], b = Corner[j];
        if (OnSegment(a, b, x, y)) return true;
        // An edge counts only when exactly one end lies below the row. A corner shared by two
        // edges is thus not counted twice, and a level edge never reaches the division by its
        // height.
        if ((a.y() > y) != (b.y() > y)) {
            const double cx = a.x() + double(y - a.y()) * (b.x() - a.x()) / double(b.y() - a.y());
            if (x < cx) inside = !inside;
        }
    }
    return inside;
}

bool CompleteCell(const TGridData& grid, int c, int r, T3DPiece& piece) {
    // The nodes go round the outline, so that neighbours in Corner share an edge; the turn test
    // and Inside depend on this. The caller keeps c + 1 and r + 1 within the grid.
    const TCoordi* n[4] = {grid.At(c, r), grid.At(c + 1, r), grid.At(c + 1, r + 1), grid.At(c, r + 1)};
    for (int k = 0; k < 4; ++k) {
        // Corners before the absent node are already overwritten here, so the piece is usable only
        // after a true answer.
        if (n[k]->State == csAbsent) return false;
        piece.Corner[k] = QPoint(n[k]->X, n[k]->Y);
    }
    return true;
}

namespace {

// The limits are tested before the conversion, since a double outside the byte range has no
// defined result. Fractions are cut off: 255.9 gives 255.
std::uint8_t Clamp(double v) { return v < 0 ? 0 : v >= 256 ? 255 : std::uint8_t(v); }

// A value of zero passes, so the outline counts as inside, just as in T3DPiece::Inside.
bool InsideConvex(const T3DPiece& p, int x, int y) {
    for (int k = 0; k < 4; ++k)
        if (p.Sign * (p.EdgeA[k] * x + p.EdgeB[k] * y + p.EdgeC[k]) < 0) return false;
    return true;
}

// The pixels [lo, hi] of row y inside a convex cell, within [left, right]:
// solved from the edge lines, then settled against the exact test.
bool ConvexSpan(const T3DPiece& p, int y, int left, int right, int& lo, int& hi) {
    // Along one row each edge is a condition a * x + b >= 0. A positive a gives a lower limit, a
    // negative a an upper one: a = 2, b = -7 starts the span at ceil(3.5) = 4. With a = 0 the edge
    // accepts or rejects the whole row.
    double from = left, to = right;
    for (int k = 0; k < 4; ++k) {
        const double a = p.Sign * p.EdgeA[k], b = p.Sign * (p.EdgeB[k] * y + p.EdgeC[k]);
        if (a > 0)
            from = std::max(from, std::ceil(-b / a));
        else if (a < 0)
            to = std::min(to, std::floor(-b / a));
        else if (b < 0)
            return false;
    }
    // Limits that miss each other by one pass on purpose: the loops that widen lo and hi can still
    // recover a pixel lost to rounding.
    if (from > to + 1) return false;
    // The test above leaves from between left and right + 1, and to no lower than left - 1, so
    // both fit an int.
    lo = int(from);
    hi = int(std::min<double>(to, right));
    while (lo <= hi && !InsideConvex(p, lo, y)) ++lo;
    while (lo - 1 >= left && InsideConvex(p, lo - 1, y)) --lo;
    while (hi >= lo && !InsideConvex(p, hi, y)) --hi;
    while (hi + 1 <= right && InsideConvex(p, hi + 1, y)) ++hi;
    return lo <= hi;
}

} // namespace

namespace {

// The complete cells of a grid with their edges made.
std::vector<std::pair<QPoint, T3DPiece>> GridPieces(const TGridData& grid, const T3DPiece& cellSize) {
    std::vector<std::pair<QPoint, T3DPiece>> pieces;
    // The counts are held at zero or more before the conversion to size_t, where a negative one
    // would become huge.
    pieces.reserve(std::size_t(std::max(grid.Columns - 1, 0)) * std::max(grid.Rows - 1, 0));
    for (int r = 0; r + 1 < grid.Rows; ++r)
        for (int c = 0; c + 1 < grid.Columns; ++c) {
            // The copy carries the fabric size of a cell; only the corners and edges differ from
            // piece to piece.
            T3DPiece piece = cellSize;
            // The corners must be filled before the edges are made from them. A cell that fails
            // either step stays out of the mean and unmapped; for the others (c, r) is kept
            // because it gives the cell's place in the fabric.
            if (CompleteCell(grid, c, r, piece) && piece.MakeEdges()) pieces.emplace_back(QPoint(c, r), piece);
        }
    return pieces;
}

// About 16 rows or more go to a band, within 1 to 64 bands: 100 rows give 6, 10 rows give 1 and
// 2000 rows give 64.
int BandCount(int height) { return std::max(1, std::min(64, height / 16)); }

} // namespace

std::uint8_t MeanLightOfGrid(const TGridData& grid, const TPixelPlane3D& source, const TMaskPlane3D& mask) {
    const auto pieces = GridPieces(grid, T3DPiece{});
    // Rows per band are rounded up so that the bands reach the last row: 100 rows in 6 bands make
    // 17 each, the last band taking rows 85 to 99.
    const int bands = BandCount(source.Height), rowsPerBand = (source.Height + bands - 1) / bands;
    // Each band adds to its own slot, so no lock is needed, and the totals are formed after
    // RunBands. Whole numbers make the result independent of the order in which bands finish.
    std::vector<std::uint64_t> sums(std::size_t(bands), 0), counts(std::size_t(bands), 0);
    platform::RunBands(bands, platform::BandHelpers(bands), [&](int band, int) {
        const int y0 = band * rowsPerBand, y1 = std::min(source.Height, y0 + rowsPerBand);
        for (const auto& [cell, piece] : pieces) {
            const QRect box = piece.Bounds() & QRect(0, y0, source.Width, y1 - y0);
            std::uint64_t sum = 0, count = 0;
            const T3DPiece& p = piece;
            const bool masked = !mask.Bytes.empty();
            for (int y = box.top(); y <= box.bottom(); ++y) {
                const std::uint8_t* row = source.Row(y);
                int from = box.left(), to = box.right();
                if (p.Convex && !ConvexSpan(p, y, box.left(), box.right(), from, to)) continue;
                for (int x = from; x <= to; ++x)
                    if ((p.Convex || p.Inside(x, y)) && !(masked && mask.Protected(x, y))) {
                        // Byte 1 of an HLS pixel is the lightness. The box is read up to and
                        // including its right and bottom edges here, so pixels on an outline
                        // shared by two cells count for both.
                        sum += row[3 * x + 1];
                        ++count;
                    }
            }
            sums[std::size_t(band)] += sum;
            counts[std::size_t(band)] += count;
        }
    });
    std::uint64_t sum = 0, count = 0;
    for (int b = 0; b < bands; ++b) {
        sum += sums[std::size_t(b)];
        count += counts[std::size_t(b)];
    }
    // A result of 0, also given when no pixel counted, makes TShadeTables leave the fabric's
    // lightness unshaded.
    return count ? std::uint8_t(sum / count) : 0;
}

namespace {

// A fabric position wrapped into 0 .. size - 1.
inline std::int64_t Wrap(std::int64_t v, std::int64_t size) {
    if (v >= size) v %= size;
    // The remainder of a negative number is negative or zero: -3 in size 10 becomes -3 + 10 = 7,
    // while -10 stays 0 instead of becoming 10, which would lie past the end.
    if (v < 0) v = v % size + (v % size ? size : 0);
    return v;
}

// The fabric positions of one cell along one axis, wrapped: the cell's start
// is wrapped once, and a position at or after it mostly needs no division.
class TWrapStart {
public:
    // wrapped_ is made from start_, and members are initialised in the order of their declaration,
    // so start_ must stay declared before it.
    TWrapStart(double base, std::int64_t size) : start_(std::int64_t(base)), size_(size), wrapped_(Wrap(start_, size)) {}
    std::int64_t At(std::int64_t v) const {
        if (v < start_) return Wrap(v, size_);
        // With size 100 and start 250, wrapped_ is 50: position 270 gives 70, 310 gives 110 - 100
        // = 10, and only a far one such as 480 still needs the remainder, 80.
        std::int64_t w = wrapped_ + (v - start_);
        if (w >= size_) w -= size_;
        return w >= size_ ? w % size_ : w;
    }

private:
    std::int64_t start_, size_, wrapped_;
};

} // namespace

TShadeTables::TShadeTables(TShade3D shade) : Light(65536), Saturation(65536) {
    for (int f = 0; f < 256; ++f) {
        const double l = f / 256.0;
        for (int v = 0; v < 256; ++v) {
            // The row is the fabric's lightness, the column the picture's. With f = 100, v = 150,
            // a mean of 120 and Shadow 0.8 the entry is 100 + 30 * 0.8 = 124.
            Light[std::size_t(f * 256 + v)] =
                Clamp(shade.MeanLight == 0 ? f : f + (double(v) - shade.MeanLight) * shade.Shadow);
            // The factor is a parabola over the fabric's lightness: 1 at f = 128, falling to 0 at
            // black. For f = 64 it is 0.75, so a saturation of 200 becomes 150.
            Saturation[std::size_t(f * 256 + v)] = Clamp(v / 256.0 * -4.0 * l * (l - 1.0) * 256.0);
        }
    }
}

// Pixels that want rejects are not written and keep what target already holds, which is why target
// starts as a copy of the source.
void MapCellRows(const T3DPiece& p, int c, int r, const TPixelPlane3D& fabric, QPointF offset,
                 const TShadeTables& tables, const TMapSettings3D& settings, const TPixelPlane3D& source,
                 const TMaskPlane3D& mask, TPixelPlane3D& target, int yFrom, int yTo) {
    const QRect box = p.Bounds();
    // The right column and bottom row of the box belong to the neighbouring cells.
    const int top = std::max({box.top(), yFrom, 0}), bottom = std::min({box.bottom(), yTo, target.Height});
    // QRect's right() is the last column itself, so using it as an exclusive limit leaves it out:
    // of two cells sharing column 20, the left one writes up to 19.
    const int left = std::max(box.left(), 0), right = std::min(box.right(), target.Width);
    const int W = fabric.Width, H = fabric.Height;
    const bool skipBackground = settings.Display == mdNormal || settings.Display == mdOverlap;
    const bool gauze = settings.Display == mdGauze;
    const bool masked = !mask.Bytes.empty();
    const std::uint8_t* bg = settings.BackgroundHls;
    // The start is computed from the cell's index, not summed from cell to cell, so rounding does
    // not pile up: column 3 of cells 40.5 wide starts at 121.5.
    const double baseX = c * p.CellFabricWidth + offset.x(), baseY = r * p.CellFabricHeight + offset.y();
    // Both fabric sizes must be above zero, as they are divisors when wrapping; MapFabrics skips
    // fabrics without extent.
    const TWrapStart wrapX(baseX, W), wrapY(baseY, H);
    const std::uint8_t* light = tables.Light.data();
    const std::uint8_t* saturation = tables.Saturation.data();
    const std::uint8_t* fabricBytes = fabric.Bytes.data();
    const std::int64_t fabricStride = fabric.Stride;
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* s = source.Row(y);
        std::uint8_t* t = target.Row(y);
        // A convex cell's row is one span.
        int from = left, to = right - 1;
        // ConvexSpan takes an inclusive right limit, hence right - 1.
        if (p.Convex && !ConvexSpan(p, y, left, right - 1, from, to)) continue;
        auto want = [&](int x) {
            if (!p.Convex && !p.Inside(x, y)) return false;
            if (masked && mask.Protected(x, y)) return false;
            const std::uint8_t* sp = s + 3 * x;
            // The comparison reads the source, not the target, so fabric written by an earlier
            // cell or grid cannot change which pixels count as background.
            if (skipBackground && sp[0] == bg[0] && sp[1] == bg[1] && sp[2] == bg[2]) return false;
            // Gauze keeps only pixels whose x + y is odd, a chequerboard through which the picture
            // shows: in row 4 the columns 1, 3, 5 and so on are mapped.
            return !(gauze && ((x + y) & 1) == 0);
        };
        auto place = [&](int x, double u, double v) {
            const std::int64_t fx = wrapX.At(std::int64_t(baseX + u)), fy = wrapY.At(std::int64_t(baseY + v));
            const std::uint8_t* f = fabricBytes + fy * fabricStride + 3 * fx;
            const std::uint8_t* sp = s + 3 * x;
            std::uint8_t* tp = t + 3 * x;
            tp[0] = f[0];
            tp[1] = light[f[1] * 256 + sp[1]];
            // The row is the fabric's own lightness f[1], not the shaded value just written to
            // tp[1].
            tp[2] = saturation[f[1] * 256 + f[2]];
        };
        p.PlaceRow(y, from, to, p.CellFabricWidth, p.CellFabricHeight, TCellFrame::kLeaveAlone, want, place);
    }
}

QPoint FabricRatio(const TData3D& data, int g, int fabricWidth) {
    const TFabricGroup& group = data.Groups[g];
    // Ratio mode returns the entered values unchecked by the size tests below; a negative one
    // makes MapFabrics stop with BadRatio.
    if (data.SizeMode == 0) return QPoint(group.RatioX, group.RatioY);
    double sx = 1, sy = 1;
    if (data.CopyCount > 0 && data.CopyAreaSize.x() > 0 && data.CopyAreaSize.y() > 0) {
        // A copy twice as wide as its area gives sx = 2, which halves the resulting percentage;
        // without a copy both scales stay 1.
        sx = double(data.CopySize.x()) / data.CopyAreaSize.x();
        sy = double(data.CopySize.y()) / data.CopyAreaSize.y();
    }
    if (data.ModelSize <= 0 || data.ModelLength <= 0) return QPoint(-1, -1);
    int x = 0, y = 0;
    if (data.SizeMode == 1) {
        const int pattern = data.PatternSize[g];
        if (pattern <= 0 || fabricWidth <= 0) return QPoint(-1, -1);
        // One rule for both axes of both modes: the copy's scale divides.
        const double length = double(data.ModelLength) * pattern / data.ModelSize;
        // With a model length of 600 pixels for size 180, a pattern of 30 spans 100 pixels; a
        // fabric 200 wide then needs 50 percent.
        x = int(100.0 * length / sx / fabricWidth);
        // The fabric's width divides here too, not its height, so without a copy scale both axes
        // get the same percentage and the pattern keeps its proportions.
        y = int(100.0 * length / sy / fabricWidth);
    } else {
        x = int(100.0 * data.ModelLength / (data.ModelSize * sx));
        y = int(100.0 * data.ModelLength / (data.ModelSize * sy));
    }
    // A percentage that truncates to 0 is replaced by 100, so the caller can divide by it.
    return QPoint(x > 0 ? x : 100, y > 0 ? y : 100);
}

TMapResult3D MapFabrics(const TData3D& data, const std::array<TGridData, kMaxGrids3D>& grids,
                        const std::array<const TPixelPlane3D*, kFabricGroups3D>& fabrics, const TPixelPlane3D& source,
                        const TMaskPlane3D& mask, TPixelPlane3D& target, const TMapSettings3D& settings) {
    // Work: one unit a cell for the mean, two for the mapping.
    std::int64_t total = 0, done = 0;
    bool anyActive = false;
    for (int g = 0; g < kFabricGroups3D; ++g) {
        if (data.Groups[g].Fabric <= 0 || !fabrics[g]) continue;
        anyActive = true;
        for (int k = 0; k < data.GroupGrids[g].Count; ++k) {
            const TGridData& grid = grids[data.GroupGrids[g].Grid[k]];
            total += 3 * std::int64_t(std::max(grid.Columns - 1, 0)) * std::max(grid.Rows - 1, 0);
        }
    }
    // Nothing has been written to target at this point.
    if (!anyActive) return TMapResult3D::NoActiveGroup;
    const int bands = BandCount(target.Height);
    const int helpers = platform::BandHelpers(bands);
    for (int g = 0; g < kFabricGroups3D; ++g) {
        const TFabricGroup& group = data.Groups[g];
        const TPixelPlane3D* fabric = fabrics[g];
        if (group.Fabric <= 0 || !fabric || fabric->Width <= 0 || fabric->Height <= 0) continue;
        // Grids run one after another, so where two overlap the later one writes over the earlier.
        // Light and shade come from source, so they are not applied twice.
        for (int k = 0; k < data.GroupGrids[g].Count; ++k) {
            const int index = data.GroupGrids[g].Grid[k];
            const TGridData& grid = grids[index];
            if (!grid.Points || grid.Columns < 2 || grid.Rows < 2) continue;
            const QPoint ratio = FabricRatio(data, g, fabric->Width);
            // Grids mapped before this one stay in target; the same holds when the run is
            // cancelled.
            if (ratio.x() < 0 || ratio.y() < 0) return TMapResult3D::BadRatio;
            T3DPiece cellSize;
            // A smaller percentage makes the cell span more fabric, so the pattern looks smaller:
            // at 50 percent a cell 40 wide takes 80 fabric pixels.
            cellSize.CellFabricWidth = grid.CellWidth * 100.0 / ratio.x();
            cellSize.CellFabricHeight = grid.CellHeight * 100.0 / ratio.y();
            TShade3D shade;
            shade.MeanLight = MeanLightOfGrid(grid, source, mask);
            shade.Shadow = group.Shadow;
            const std::int64_t cells = std::int64_t(grid.Columns - 1) * (grid.Rows - 1);
            done += cells;
            if (settings.Progress && !settings.Progress(done, total)) return TMapResult3D::Cancelled;
            const QPointF offset = settings.UseFittingPoints
                                       ? QPointF(FittingOffset(data, index, QPoint(fabric->Width, fabric->Height),
                                                               cellSize.CellFabricWidth, cellSize.CellFabricHeight))
                                       : QPointF(0, 0);
            // The tables depend on this grid's mean and its group's Shadow, so they cannot be
            // shared between grids.
            const TShadeTables tables(shade);
            // The complete cells with their edges, once; then each band maps its rows of them.
            const auto pieces = GridPieces(grid, cellSize);
            const int rowsPerBand = (target.Height + bands - 1) / bands;
            platform::RunBands(bands, helpers, [&](int band, int) {
                const int y0 = band * rowsPerBand, y1 = std::min(target.Height, y0 + rowsPerBand);
                for (const auto& [cell, piece] : pieces) {
                    const QRect box = piece.Bounds();
                    // A box whose bottom equals y0 has no rows in this band, since MapCellRows
                    // leaves the bottom row out.
                    if (box.bottom() <= y0 || box.top() >= y1) continue;
                    MapCellRows(piece, cell.x(), cell.y(), *fabric, offset, tables, settings, source, mask, target, y0, y1);
                }
            });
            done += 2 * cells;
            if (settings.Progress && !settings.Progress(done, total)) return TMapResult3D::Cancelled;
        }
    }
    return TMapResult3D::Done;
}

void OverlapBlendRow(const std::uint8_t* picture, std::uint8_t* mapped, int width, const TMaskPlane3D& mask, int y,
                     const std::uint8_t background[3], int level) {
    // Keeping t within 0 to 63 keeps both weights non-negative with a sum of 63, so the mix always
    // fits a byte.
    const int t = std::clamp(level, 0, 63);
    for (int x = 0; x < width; ++x) {
        if (mask.Protected(x, y)) continue;
        const std::uint8_t* s = picture + 3 * x;
        std::uint8_t* m = mapped + 3 * x;
        if (s[0] == background[0] && s[1] == background[1] && s[2] == background[2]) {
            std::copy(s, s + 3, m);
            continue;
        }
        // Picture 100 and mapping 163 at level 21 give (100 * 42 + 163 * 21) / 63 = 121.
        for (int ch = 0; ch < 3; ++ch)
            if (s[ch] != m[ch]) m[ch] = std::uint8_t((s[ch] * (63 - t) + m[ch] * t) / 63);
    }
}

void BoxAverage(const TPixelPlane3D& in, TPixelPlane3D& out, int size) {
    // Make clears the plane, so out must not be the same plane as in.
    out.Make(in.Width, in.Height);
    // An even size widens to the next odd one: 3 gives half 1 and 9 samples, 4 gives half 2 and
    // 25.
    const int half = std::max(size, 1) / 2;
    const int n = (2 * half + 1) * (2 * half + 1);
    ParallelRows(in.Height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            std::uint8_t* o = out.Row(y);
            for (int x = 0; x < in.Width; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    int sum = 0;
                    for (int dy = -half; dy <= half; ++dy) {
                        // Rows and columns past the border repeat the edge pixel, so each sum has
                        // exactly n samples and the divisor never changes.
                        const std::uint8_t* row = in.Row(std::clamp(y + dy, 0, in.Height - 1));
                        for (int dx = -half; dx <= half; ++dx) sum += row[3 * std::clamp(x + dx, 0, in.Width - 1) + ch];
                    }
                    o[3 * x + ch] = std::uint8_t(sum / n);
                }
        }
    });
}

void FabricForRun(const TSvBitmap& bitmap, int effect, TPixelPlane3D& plane) {
    plane.Make(bitmap.Width, bitmap.Height);
    for (int y = 0; y < bitmap.Height; ++y)
        std::memcpy(plane.Row(y), bitmap.ScanLine(y), std::size_t(bitmap.Width) * 3);
    if (effect < 2) return;
    // The average is taken in blue-green-red because hue is circular: averaging hues from both
    // sides of its wrap point would give an unrelated colour.
    TPixelPlane3D bgr, smooth;
    bgr.Make(bitmap.Width, bitmap.Height);
    ParallelRows(bitmap.Height, [&](int first, int end) {
        for (int y = first; y < end; ++y) RowFromHls(plane.Row(y), bgr.Row(y), bitmap.Width);
    });
    BoxAverage(bgr, smooth, effect | 1);
    ParallelRows(bitmap.Height, [&](int first, int end) {
        for (int y = first; y < end; ++y) RowToHls(smooth.Row(y), plane.Row(y), bitmap.Width);
    });
}

std::int32_t ModelLengthBetween(QPoint from, QPoint to) {
    // Widened to 64 bits before subtracting, so distant points do not overflow; offsets of 3 and 5
    // give 5.83, cut to 5.
    const std::int64_t dx = std::int64_t(to.x()) - from.x(), dy = std::int64_t(to.y()) - from.y();
    return std::int32_t(std::sqrt(double(dx * dx + dy * dy)));
}
