/*
 * Draws a weave as a tiled picture, writes its caption and works out the shape of the grid that
 * shows the weaves. The functions hold no state and depend on their arguments alone.
 */
#include "textile/core/WeavePicture.h"

#include <algorithm>

QImage WeavePicture(const TTexBitData& weave, int zoom, int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const int z = std::max(zoom, 1), w = weave.Width, h = weave.Height;
    // An incomplete weave yields the plain white picture; this also keeps the remainders below
    // from dividing by 0 and Cell inside Bits.
    if (w <= 0 || h <= 0 || weave.Bits.size() < std::size_t(w) * std::size_t(h)) return picture;
    for (int row = 0; row < height; ++row) {
        const int p = height - 1 - row;  // counted upwards from the bottom row
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(row));
        const int wy = (p / z) % h;
        for (int x = 0; x < width; ++x) {
            const bool set = weave.Cell((x / z) % w, wy) != 0;
            QRgb c = set ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            // Lines cover the first pixel column and the bottom pixel row of a cell or repeat. At
            // zoom 4 a weave 8 wide gets a red line every 32 pixels, and red wins where both kinds
            // meet.
            const bool repeatLine = x % (w * z) == 0 || p % (h * z) == 0;
            const bool cellLine = x % z == 0 || p % z == 0;
            if (z >= 4 && repeatLine) c = qRgb(255, 0, 0);
            else if (z >= 7 && cellLine) c = qRgb(0, 0, 255);
            out[x] = c;
        }
    }
    return picture;
}

QString WeaveCaption(const TTexBitData& weave) {
    return QStringLiteral("<< %1 >> %2 x %3").arg(weave.Name).arg(weave.Width).arg(weave.Height);
}

void TextureGridShape(int gridWidth, int gridHeight, int columnsBefore, int lineWidth, int columnWidth, int rowHeight,
                      int weaves, int& columns, int& rows) {
    // With a width of 500, two lines of 1 before the columns and columns of 100, (500 - 2 - 22) /
    // 100 gives 4. At 4 rows, 20 weaves then need a fifth.
    columns = std::max(1, (gridWidth - columnsBefore * lineWidth - 22) / std::max(columnWidth, 1));
    rows = std::max(0, gridHeight / std::max(rowHeight, 1));
    while (columns * rows < weaves) ++rows;
}

TTextureSplit TextureSplitterShape(int gridWidth, int gridHeight) {
    constexpr int kCell = 150, kCells = 25;
    TTextureSplit split;
    // A 400 x 300 grid gives 2 columns and 2 rows, raised to 13 rows to reach 25 cells. A width of
    // 100 gives widen 50, one column and 25 rows.
    split.columns = std::max(gridWidth, 0) / kCell;
    split.rows = std::max(gridHeight, 0) / kCell;
    if (gridWidth < kCell) {
        split.widen = kCell - gridWidth;
        split.columns = 1;
    }
    while (split.columns * split.rows < kCells) ++split.rows;
    return split;
}

