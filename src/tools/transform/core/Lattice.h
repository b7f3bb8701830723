#pragma once
// The grid of Grid Modify (image assembly): one cell on a rectangle of the
// design, divided by vertical and horizontal lines into cells whose nodes the
// user drags. Run warps the picture inside every cell's regular rectangle
// into the quadrilateral of its moved nodes (nearest pixel): a node left on
// its key leaves the picture there as it was.
#include <QPoint>
#include <QRect>

#include <map>
#include <utility>
#include <vector>

class TUnionBitmap;

// Keys ordered column by column, top to bottom within a column.
struct TPointLess {
    bool operator()(const QPoint& a, const QPoint& b) const {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    }
};
struct TPointPairLess {
    bool operator()(const std::pair<QPoint, QPoint>& a, const std::pair<QPoint, QPoint>& b) const {
        const TPointLess less;
        if (less(a.first, b.first)) return true;
        if (less(b.first, a.first)) return false;
        return less(a.second, b.second);
    }
};

// The four node keys of a cell: top-left, top-right, bottom-right, bottom-left.
struct Tetragon {
    QPoint p[4];
};

// What the warp must leave as it is: pixels the display mask marks (8-bit
// mask byte not 0, 1-bit mask bit set; the design's size) and, in 8-bit
// designs, pixels of protected colours. Null: nothing.
struct TLatticeGuard {
    TUnionBitmap* mask = nullptr;
    const bool* protectedColours = nullptr;  // 256 flags
};

class TLattice {
public:
    void Init(QPoint topLeft, QPoint topRight, QPoint bottomRight, QPoint bottomLeft);
    void InitByKeyOfPoint();
    void Clear();
    void SplitAreaByVerticalLine(int x);
    void SplitAreaByHorizontalLine(int y);
    // Grabs the first node (in key order) within 3 pixels of (x, y).
    QPoint GetKeyOfSelectedPoint(int x, int y);
    void SetPointOfSelectedPoint(int x, int y);

    // The grid's edges on screen, each once (shared edges of neighbouring
    // cells are one pair), at the view's scale and origin.
    std::vector<std::pair<QPoint, QPoint>> TetraLines(double zoom, int originX, int originY) const;

    // Warps every cell of `image` (8 or 24 bits). All cells are read before
    // any is written; a later cell wins where moved cells overlap. On a layer
    // its transparency mask (`layerMask`, 8 bits or 1 bit, set: transparent;
    // null on the background) moves with the pixels: a written pixel takes
    // the coverage of the pixel it shows, so what was painted stays covered
    // and clear parts of the layer stay clear. False (nothing written) when a
    // cell's copy cannot be made or row access cannot be had: the caller
    // takes back its undo step.
    bool Run(TUnionBitmap& image, TUnionBitmap* layerMask, const TLatticeGuard& guard) const;

    // What a run may change: the rectangle given to Init and every node's
    // place (nodes may be dragged beyond it), right and bottom exclusive.
    QRect WarpBounds() const;

    int cols = 0;
    int rows = 0;
    QRect bounds;  // the rectangle given to Init (left, top, right, bottom as given)
    std::map<QPoint, QPoint, TPointLess> nodes;
    std::vector<Tetragon> cells;
    QPoint selectedKey{-1, -1};
};
