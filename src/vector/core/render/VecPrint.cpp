#include "vector/core/render/VecPrint.h"

#include "vector/core/render/VecRender.h"

#include <QPainter>

#include <cmath>

namespace {

// The cell of the page's tile (r, c) in device pixels.
QRect CellAt(const TVecPrintPage& p, int r, int c, double mx, double my) {
    const int w = p.tile.width(), h = p.tile.height();
    const int left = int(std::trunc((double(w) * c - p.originX) * mx));
    const int top = int(std::trunc((double(h) * r - p.originY) * my));
    const int right = int(std::trunc((double(w) * (c + 1) - p.originX) * mx));
    const int bottom = int(std::trunc((double(h) * (r + 1) - p.originY) * my));
    return QRect(QPoint(std::max(left, 0), std::max(top, 0)), QPoint(right - 1, bottom - 1));
}

// How far the tile's picture is shifted inside its cell: the drop of its
// row (across) or column (down), 0 to the tile's size.
std::int64_t Shift(std::int64_t cell, int drop, int period) {
    const std::int64_t s = cell * drop % period;
    return s < 0 ? s + period : s;
}

} // namespace

bool DrawLayerToPrinter(QPainter& painter, TVecDataList& objects, std::int32_t windowNumber,
                        const TVecPrintPage& page) {
    if (!painter.isActive() || page.dotsX <= 0 || page.dotsY <= 0 || !(page.imageDpi > 0.0) || page.tile.isEmpty())
        return false;
    const double mx = page.dotsX / page.imageDpi, my = page.dotsY / page.imageDpi;
    const double x0 = page.originX + (page.workArea ? page.tile.left() : 0);
    const double y0 = page.originY + (page.workArea ? page.tile.top() : 0);
    const int rows = std::max(page.rows, 1), columns = std::max(page.columns, 1);
    TVecRenderSwitches switches;
    switches.windowNumber = windowNumber;
    painter.save();
    // Unequal resolutions across and down stretch the page, pens with it.
    painter.resetTransform();
    painter.scale(1.0, my / mx);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QRect cell = CellAt(page, r, c, mx, my);
            if (cell.isEmpty()) continue;
            // Within the page's own clip (its picture), which every cell keeps.
            painter.save();
            painter.setClipRect(QRectF(cell.left(), cell.top() * mx / my, cell.width(), cell.height() * mx / my),
                                painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            const int w = page.tile.width(), h = page.tile.height();
            double tx = x0 - double(w) * c, ty = y0 - double(h) * r;
            // A shifted tile shows its picture twice: moved by the shift, and
            // the part pushed out of the cell coming in at its other side.
            double sx = 0, sy = 0;
            if (page.repeatKind == 1) sx = double(Shift(page.firstRow + r, page.drop, w));
            if (page.repeatKind == 2) sy = double(Shift(page.firstColumn + c, page.drop, h));
            for (int k = 0; k < (sx != 0 || sy != 0 ? 2 : 1); ++k) {
                TVecView view;
                // The real printer scale: motif copies are laid at it too.
                view.scale = mx;
                view.offsetX = tx - sx + (k == 1 && sx != 0 ? w : 0);
                view.offsetY = ty - sy + (k == 1 && sy != 0 ? h : 0);
                TVecRenderer(painter, view, switches).DrawList(objects);
            }
            painter.restore();
        }
    painter.restore();
    return true;
}
