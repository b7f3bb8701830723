/*
 * Holds a grid as two linked structures and resamples a bitmap through it. Cells store only keys,
 * the undragged grid places, while the node map gives each key's present place, so dragging
 * changes the map and leaves the cells regular. Init comes first; splitting then adds cells and
 * nodes and keeps the cell list ordered row by row, which the horizontal split depends on. Run
 * takes source rectangles from the keys and target quadrilaterals from the map, reading in one
 * pass and writing in a second, so overlapping cells do not feed on each other's output.
 */
#include "tools/transform/core/Lattice.h"

#include "foundation/core/PlaneVertex.h"
#include "image/UnionBitmap.h"
#include "tools/transform/core/ReproPlane.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <set>

namespace {

// More pixels than this in one cell are refused rather than asked of the allocator.
constexpr std::int64_t kMaxCellPixels = std::int64_t(1) << 30;

// A line through p and q as a x + b y + c = 0 with its norm n; a line of
// two equal points measures against the constant c = p.x with n = 1.
struct TLine {
    double a = 0, b = 0, c = 0, n = 1;
    TLine(const QPoint& p, const QPoint& q) {
        // The products are taken in 64 bits because two int coordinates can overflow 32. For p (0,
        // 0) and q (100, 0) this gives a 0, b 100, c 0 and n 100, so a pixel at y 5 measures 500 /
        // 100 = 5.
        const std::int64_t ai = std::int64_t(p.y()) - q.y(), bi = std::int64_t(q.x()) - p.x();
        a = double(ai), b = double(bi);
        c = double(std::int64_t(p.x()) * q.y() - std::int64_t(q.x()) * p.y());
        n = std::sqrt(a * a + b * b);
        if (n == 0) n = 1, c = p.x();
    }
    double Distance(int x, int y) const { return std::fabs(a * x + b * y + c) / n; }
};

// A cell's regular rectangle as read before any cell is written; on a
// layer also its coverage, one byte a pixel (0 covered; an 8-bit mask's
// own byte, or 1 for a set bit).
struct TCellCopy {
    int width = 0, height = 0;
    // Both stay empty for a cell without area, which is how the writing pass knows to skip it.
    std::vector<std::uint8_t> pixels, coverage;
};

} // namespace

void TLattice::Init(QPoint topLeft, QPoint topRight, QPoint bottomRight, QPoint bottomLeft) {
    Clear();
    for (const QPoint& p : {topLeft, topRight, bottomRight, bottomLeft}) nodes[p] = p;
    // QRect takes its last column and row as inclusive, hence the minus 1: corners (0, 0) and
    // (100, 50) give a width of 100 and a height of 50.
    bounds = QRect(QPoint(topLeft.x(), topLeft.y()), QPoint(bottomRight.x() - 1, bottomRight.y() - 1));
    cells.push_back({{topLeft, topRight, bottomRight, bottomLeft}});
    cols = rows = 1;
}

// Undoes dragging but keeps the divisions, since the cells themselves are not touched.
void TLattice::InitByKeyOfPoint() {
    for (const Tetragon& t : cells)
        for (const QPoint& k : t.p) nodes[k] = k;
}

// Leaves bounds, cols and rows as they are; Init sets them again.
void TLattice::Clear() {
    nodes.clear();
    cells.clear();
}

// Divides the cells that have x strictly inside, so a line on an existing edge divides nothing and
// no cell gets zero width. For a cell from 0 to 100 and x 40, the part 0 to 40 keeps the slot and
// 40 to 100 goes directly behind it, which keeps the row in order from left to right.
void TLattice::SplitAreaByVerticalLine(int x) {
    bool divided = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Tetragon cell = cells[i];
        if (!(cell.p[0].x() < x && x < cell.p[2].x())) continue;
        const QPoint t(x, cell.p[0].y()), b(x, cell.p[3].y());
        // New nodes start on their own keys, even when the nodes around them have been dragged.
        nodes[t] = t;
        nodes[b] = b;
        cells[i] = {{cell.p[0], QPoint(x, cell.p[1].y()), QPoint(x, cell.p[2].y()), cell.p[3]}};
        cells.insert(cells.begin() + std::ptrdiff_t(i) + 1, Tetragon{{t, cell.p[1], cell.p[2], b}});
        ++i;  // on with the cell that followed the divided one
        divided = true;
    }
    if (divided) ++cols;
}

void TLattice::SplitAreaByHorizontalLine(int y) {
    bool divided = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Tetragon cell = cells[i];
        if (!(cell.p[0].y() < y && y < cell.p[2].y())) continue;
        const QPoint l(cell.p[0].x(), y), r(cell.p[1].x(), y);
        nodes[l] = l;
        nodes[r] = r;
        cells[i] = {{cell.p[0], cell.p[1], QPoint(cell.p[2].x(), y), QPoint(cell.p[3].x(), y)}};
        // The new row follows the divided one: the first cell's bottom half
        // goes after the row's last cell, the next ones behind it.
        const std::size_t at = std::min(cells.size(), i + std::size_t(cols));
        // With 3 columns the halves of cells 0, 1 and 2 land at 3, 4 and 5. The loop meets these
        // halves later, but y is their top edge, so the strict test passes them over.
        cells.insert(cells.begin() + std::ptrdiff_t(at), Tetragon{{l, r, cell.p[2], cell.p[3]}});
        divided = true;
    }
    if (divided) ++rows;
}

QRect TLattice::WarpBounds() const {
    int left = bounds.left(), top = bounds.top(), right = bounds.right() + 1, bottom = bounds.bottom() + 1;
    for (const auto& [key, at] : nodes) {
        left = std::min(left, at.x()), top = std::min(top, at.y());
        // The edges are exclusive here, so a node at x 120 asks for a right edge of 121 and the
        // pixel under it is counted.
        right = std::max(right, at.x() + 1), bottom = std::max(bottom, at.y() + 1);
    }
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QPoint TLattice::GetKeyOfSelectedPoint(int x, int y) {
    // A miss leaves (-1, -1), which SetPointOfSelectedPoint takes as nothing grabbed.
    selectedKey = QPoint(-1, -1);
    for (const auto& [key, at] : nodes)
        if (std::abs(x - at.x()) < 4 && std::abs(y - at.y()) < 4) {
            selectedKey = key;
            break;
        }
    return selectedKey;
}

void TLattice::SetPointOfSelectedPoint(int x, int y) {
    if (selectedKey.x() == -1 || selectedKey.y() == -1) return;
    // Only the place changes; the key goes on naming the node, so the cells still find it and
    // further moves reach the same node.
    nodes[selectedKey] = QPoint(x, y);
}

std::vector<std::pair<QPoint, QPoint>> TLattice::TetraLines(double zoom, int originX, int originY) const {
    const float z = float(zoom);
    const int offX = int(-originX * z), offY = int(-originY * z);
    auto screen = [&](const QPoint& key) {
        const auto it = nodes.find(key);
        const QPoint p = it != nodes.end() ? it->second : key;
        return QPoint(int(p.x() * z + offX), int(p.y() * z + offY));
    };
    // A shared edge is one pair: drawn twice with an inverting pen it would vanish.
    std::set<std::pair<QPoint, QPoint>, TPointPairLess> edges;
    for (const Tetragon& t : cells) {
        const QPoint c[4] = {screen(t.p[0]), screen(t.p[1]), screen(t.p[2]), screen(t.p[3])};
        // Edges run left to right or top to bottom by key, so a cell's right edge and its
        // neighbour's left edge come out as the same ordered pair and the set keeps one.
        edges.insert({c[0], c[1]});
        edges.insert({c[1], c[2]});
        edges.insert({c[3], c[2]});
        edges.insert({c[0], c[3]});
    }
    return {edges.begin(), edges.end()};
}

bool TLattice::Run(TUnionBitmap& image, TUnionBitmap* layerMask, const TLatticeGuard& guard) const {
    const int bytes = image.BitsPerPixel / 8;
    if (bytes != 1 && bytes != 3) return false;
    // Every cell is read before any pixel changes.
    std::vector<TCellCopy> copies(cells.size());
    TUnionBitmap* mask = guard.mask;
    if (mask && (mask->Width < image.Width || mask->Height < image.Height)) mask = nullptr;
    TUnionBitmap* layer = layerMask;
    if (layer && (layer->Width < image.Width || layer->Height < image.Height ||
                  (layer->BitsPerPixel != 8 && layer->BitsPerPixel != 1)))
        return false;
    const int layerBits = layer ? layer->BitsPerPixel : 0;
    // Where a cell reaches beyond the design there is no pixel: clear.
    const std::uint8_t clear = layerBits == 8 ? 0xFF : 1;
    // Protection goes by colour index, so it applies to one-byte pixels only.
    const bool* guarded = bytes == 1 ? guard.protectedColours : nullptr;
    if (!image.BeginScanLine()) return false;
    if (mask && !mask->BeginScanLine()) {
        image.EndScanLine();
        return false;
    }
    if (layer && !layer->BeginScanLine()) {
        if (mask) mask->EndScanLine();
        image.EndScanLine();
        return false;
    }
    auto end = [&] {
        if (layer) layer->EndScanLine();
        if (mask) mask->EndScanLine();
        image.EndScanLine();
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Tetragon& t = cells[i];
        TCellCopy& copy = copies[i];
        // The size comes from the keys, not from the dragged places.
        copy.width = t.p[1].x() - t.p[0].x(), copy.height = t.p[2].y() - t.p[0].y();
        if (copy.width < 1 || copy.height < 1) continue;
        if (std::int64_t(copy.width) * copy.height > kMaxCellPixels) {
            // This is still the reading pass, so giving up here leaves the image as it was.
            end();
            return false;
        }
        const std::size_t count = std::size_t(copy.width) * std::size_t(copy.height);
        try {
            // The loops below skip what lies outside the image, so these starting values stand
            // there.
            copy.pixels.assign(count * std::size_t(bytes), 0);
            if (layer) copy.coverage.assign(count, clear);
        } catch (const std::bad_alloc&) {
            end();
            return false;
        }
        for (int r = 0; r < copy.height; ++r) {
            const int y = t.p[0].y() + r;
            if (y < 0 || y >= image.Height) continue;
            const std::uint8_t* row = image.GetScanLine(y);
            const std::uint8_t* covers = layer ? layer->GetScanLine(y) : nullptr;
            for (int c = 0; c < copy.width; ++c) {
                const int x = t.p[0].x() + c;
                if (x < 0 || x >= image.Width) continue;
                const std::size_t at = std::size_t(r) * std::size_t(copy.width) + std::size_t(c);
                std::memcpy(copy.pixels.data() + at * std::size_t(bytes), row + std::size_t(x) * bytes,
                            std::size_t(bytes));
                if (covers) copy.coverage[at] = layerBits == 8 ? covers[x] : std::uint8_t(MarkedAt(covers, 1, x));
            }
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const TCellCopy& copy = copies[i];
        if (copy.pixels.empty()) continue;
        QPoint q[4];
        for (int k = 0; k < 4; ++k) {
            const auto it = nodes.find(cells[i].p[k]);
            q[k] = it != nodes.end() ? it->second : cells[i].p[k];
        }
        TPlaneVertex patch;
        patch.Create(q[0].x(), q[0].y(), q[1].x(), q[1].y(), q[2].x(), q[2].y(), q[3].x(), q[3].y());
        const TLine top(q[0], q[1]), bottom(q[2], q[3]), left(q[3], q[0]), right(q[1], q[2]);
        // The right column and bottom row of the patch's box belong to the cell beyond.
        for (int y = std::max(patch.Top(), 0); y < std::min(patch.Bottom(), image.Height); ++y) {
            std::uint8_t* row = image.GetScanLine(y);
            std::uint8_t* covers = layer ? layer->GetScanLine(y) : nullptr;
            const std::uint8_t* locked = mask ? mask->GetScanLine(y) : nullptr;
            const bool lockBits = mask && mask->BitsPerPixel == 1;
            for (int x = std::max(patch.Left(), 0); x < std::min(patch.Right(), image.Width); ++x) {
                if (!patch.IsInside(x, y)) continue;
                // In a 1-bit row the leftmost pixel is the top bit: x 10 is bit 0x20 of byte 1.
                if (locked && (lockBits ? (locked[x >> 3] & (0x80 >> (x & 7))) != 0 : locked[x] != 0)) continue;
                // Tests the target's colour as it stands now, including what an earlier cell has
                // written there.
                if (guarded && guarded[row[x]]) continue;
                const double d0 = top.Distance(x, y);
                double d1 = bottom.Distance(x, y);
                const double d2 = left.Distance(x, y);
                double d3 = right.Distance(x, y);
                // A pixel on both opposite lines would give 0 / 0; with 1 put in, the share is 0
                // and the first column or row is taken.
                if (d2 == 0 && d3 == 0) d3 = 1;
                if (d0 == 0 && d1 == 0) d1 = 1;
                // The share of the way between opposite edges picks the source pixel. For a cell
                // 100 wide dragged to 200, a pixel 50 from the left line and 150 from the right
                // takes column 100 * 50 / 200 = 25.
                int u = int(copy.width * d2 / (d2 + d3)), v = int(copy.height * d0 / (d0 + d1));
                // On the right or bottom line the share is 1, which gives the width or height
                // itself, one past the last pixel.
                u = std::clamp(u, 0, copy.width - 1);
                v = std::clamp(v, 0, copy.height - 1);
                const std::size_t from = std::size_t(v) * std::size_t(copy.width) + std::size_t(u);
                std::memcpy(row + std::size_t(x) * bytes, copy.pixels.data() + from * std::size_t(bytes),
                            std::size_t(bytes));
                if (covers) {
                    if (layerBits == 8) covers[x] = copy.coverage[from];
                    else SetBitAt(covers, x, copy.coverage[from] != 0);
                }
            }
            image.SetScanLine(y);
            if (layer) layer->SetScanLine(y);
        }
    }
    end();
    return true;
}
