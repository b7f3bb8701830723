/*
 * Lays images out on a page in a grid of equal cells and paints each one centred and undistorted.
 */
#include "style/core/CombiSheet.h"

#include <QPainter>
#include <cmath>

namespace combisheet {

std::vector<QRectF> SheetCells(int count, const QRectF& page) {
    std::vector<QRectF> cells;
    if (count <= 0 || page.isEmpty())
        return cells;
    // The column count whose cells are largest for a square picture.
    int bestColumns = 1;
    double bestSide = 0;
    // Five pictures on a 200 x 100 page give sides of 20, 33.3, 50, 50 and 40 for 1 to 5 columns;
    // the strict comparison keeps the first best, 3 columns in 2 rows.
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const double side = std::min(page.width() / columns, page.height() / rows);
        if (side > bestSide) {
            bestSide = side;
            bestColumns = columns;
        }
    }
    const int rows = (count + bestColumns - 1) / bestColumns;
    const double w = page.width() / bestColumns, h = page.height() / rows;
    for (int i = 0; i < count; ++i)
        cells.emplace_back(page.left() + (i % bestColumns) * w, page.top() + (i / bestColumns) * h, w, h);
    return cells;
}

bool DrawSheet(QPainter& painter, const QRectF& page, const std::vector<QImage>& images) {
    const std::vector<QRectF> cells = SheetCells(int(images.size()), page);
    if (cells.empty())
        return false;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        // A null image leaves its cell blank, so the others keep their places.
        if (image.isNull())
            continue;
        const QRectF cell = cells[i].adjusted(4, 4, -4, -4);
        // The smaller ratio makes the whole image fit: 80 x 100 in a 192 x 142 area scales by 1.42
        // to 113.6 x 142.
        const double s = std::min(cell.width() / image.width(), cell.height() / image.height());
        const QSizeF size(image.width() * s, image.height() * s);
        const QRectF target(cell.center() - QPointF(size.width() / 2, size.height() / 2), size);
        painter.drawImage(target, image);
    }
    return true;
}

} // namespace combisheet
