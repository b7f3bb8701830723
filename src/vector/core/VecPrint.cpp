/*
 * Prints a vector layer by drawing the whole object list once for each tile of the page, clipped
 * to that tile. TileAt works out the view offset and the clip, and DrawLayerToPrinter loops over
 * rows and columns. Repeat kinds 1 and 2 shift odd rows or odd columns by half a tile, and one
 * added column or row fills the gap this leaves.
 */
#include "vector/core/VecPrint.h"

#include "vector/core/VecRender.h"

#include <QPainter>

#include <cmath>
#include <optional>

namespace {

struct TTile {
    double tx, ty;  // image point drawn at the tile's device origin
    QRect clip;     // device pixels
};

// The tile at row r, column c, or nothing for the added half tiles that an
// even row (or column) skips.
std::optional<TTile> TileAt(const TVecPrintPage& p, int r, int c, double x0, double y0, double mx, double my) {
    const int w = p.tile.width(), h = p.tile.height();
    double tx = x0 - double(w) * c, ty = y0 - double(h) * r;
    // With w 100, mx 2, two columns and zero origins, an odd row's tiles start at -100, 100 and
    // 300. The added one is cut from 500 to 400, where the even rows end too.
    if (p.repeatKind == 1 && r % 2 == 1) tx += w / 2;
    if (p.repeatKind == 2 && c % 2 == 1) ty += h / 2;
    int left = int(std::trunc((x0 - tx - p.originX) * mx));
    int top = int(std::trunc((y0 - ty - p.originY) * my));
    int right = int(std::trunc(left + w * mx)), bottom = int(std::trunc(top + h * my));
    const bool addedColumn = p.repeatKind == 1 && c == p.columns;
    const bool addedRow = p.repeatKind == 2 && r == p.rows;
    if (addedColumn) {
        if (r % 2 == 0) return std::nullopt;
        right = int(std::trunc(right - w * mx * 0.5));
    }
    if (addedRow) {
        if (c % 2 == 0) return std::nullopt;
        bottom = int(std::trunc(bottom - h * my * 0.5));
    }
    // Clamped only after right and bottom are derived, so a tile that starts off the page keeps
    // its far edge.
    left = std::max(left, 0);
    top = std::max(top, 0);
    return TTile{tx, ty, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))};
}

} // namespace

bool DrawLayerToPrinter(QPainter& painter, TVecDataList& objects, std::int32_t windowNumber,
                        const TVecPrintPage& page) {
    // Written as a negation so that a NaN resolution is refused too.
    if (!painter.isActive() || page.dotsX <= 0 || page.dotsY <= 0 || !(page.imageDpi > 0.0) || page.tile.isEmpty())
        return false;
    const double mx = page.dotsX / page.imageDpi, my = page.dotsY / page.imageDpi;
    const double x0 = page.originX + (page.workArea ? page.tile.left() : 0);
    const double y0 = page.originY + (page.workArea ? page.tile.top() : 0);
    const int rows = std::max(page.rows, 1) + (page.repeatKind == 2 ? 1 : 0);
    const int columns = std::max(page.columns, 1) + (page.repeatKind == 1 ? 1 : 0);
    TVecRenderSwitches switches;
    switches.windowNumber = windowNumber;
    painter.save();
    // Unequal resolutions across and down stretch the page, pens with it.
    painter.resetTransform();
    // The view scales both ways by mx; this factor brings the vertical scale to my.
    painter.scale(1.0, my / mx);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::optional<TTile> tile = TileAt(page, r, c, x0, y0, mx, my);
            if (!tile || tile->clip.isEmpty()) continue;
            // The clip passes through the painter's scale, so its vertical values are divided by
            // it first: with mx 2 and my 4, device row 400 is given as 200.
            painter.setClipRect(QRectF(tile->clip.left(), tile->clip.top() * mx / my, tile->clip.width(),
                                       tile->clip.height() * mx / my));
            TVecView view;
            // The real printer scale: motif copies are laid at it too.
            view.scale = mx;
            view.offsetX = tile->tx;
            view.offsetY = tile->ty;
            TVecRenderer(painter, view, switches).DrawList(objects);
        }
    painter.restore();
    return true;
}
