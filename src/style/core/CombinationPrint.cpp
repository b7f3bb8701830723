/*
 * Turns cell counts and extents in style units into page positions, and draws cells and chips
 * there. RealSizePlacements and OnePageGrid are plain arithmetic and draw nothing; the Print
 * functions convert units to printer pixels. ChipsPerLine sets the line breaks both for
 * ChipBlockHeight, which reserves the room, and for PrintColourChips, which fills it, so the two
 * agree only when given the same width.
 */
#include "style/core/CombinationPrint.h"

#include "style/core/CombinationCells.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace combi {

namespace {
// n chips take n * 50 + (n - 1) * 10 units, so one gap is added to the width before dividing by
// 60: 170 gives 180 / 60 = 3. A width below 50 still gives 1, which keeps the divisions by this
// count valid.
int ChipsPerLine(double width) { return std::max(1, int((width + kChipGapUnits) / (kChipWidth + kChipGapUnits))); }
} // namespace

double ChipBlockHeight(int chips, double width) {
    if (chips <= 0) return 0;
    const int lines = (chips + ChipsPerLine(width) - 1) / ChipsPerLine(width);
    return kChipDistance + lines * kChipHeight + (lines - 1) * kChipGapUnits;
}

std::vector<TCellPlacement> RealSizePlacements(int cells, double w, double h, QSizeF page, double chipBlock) {
    std::vector<TCellPlacement> placed;
    const int columns = std::max(1, int(std::trunc(page.width() / (w + 50))));
    const double pitch = chipBlock > 0 ? h + chipBlock + 100 : h + 50;
    int pageNo = 0, k = 0;
    for (int i = 0; i < cells; ++i) {
        // k counts the cells on the current page only. y is the same across a row, so a page can
        // break only at a row's first cell.
        double y = (k / columns) * pitch;
        // A row that does not fit starts a new page; a first row always goes on its page.
        if (k > 0 && y + pitch > page.height()) {
            ++pageNo;
            k = 0;
            y = 0;
        }
        placed.push_back({pageNo, (k % columns) * (w + 50), y});
        ++k;
    }
    return placed;
}

TPageGrid OnePageGrid(int cells, double cellWidth, double cellHeight, QSizeF page) {
    TPageGrid grid;
    if (cells <= 0 || cellWidth <= 0 || cellHeight <= 0) return grid;
    double best = 0;
    bool fits = false;
    for (int n = 1; n <= 19; ++n) {
        // Cells of width 100 on a page of 250 keep scale 1 for n = 2, while n = 3 gives 250 / 3 /
        // 100 = 0.83, so that the row spans the page.
        const double s = n * cellWidth < page.width() ? 1.0 : page.width() / n / cellWidth;
        const double area = s * s * cellWidth * cellHeight * cells;
        const int rows = (cells + n - 1) / n;
        if (area > best && rows * cellHeight * s < page.height()) {
            grid = {n, s};
            best = area;
            fits = true;
        }
    }
    if (!fits)
        grid = {1, std::min({1.0, page.width() / cellWidth, page.height() / (cells * cellHeight)})};
    return grid;
}

void PrintCellAt(QPainter& painter, TVecDataList& cell, double x, double y, double dpi, double scale) {
    TVecView view;
    view.scale = dpi / 160.0 * scale;
    view.offsetX = -x;
    view.offsetY = -y;
    DrawCell(painter, cell, view);
}

QRectF PrintedCellBox(const TVecDataList& cell) {
    const TVecRect r = StyleExtent(cell, false);
    if (r.left > r.right || r.top > r.bottom) return {0, 0, 1, 1};
    return {double(r.left), double(r.top), std::max(1.0, double(r.right) - r.left),
            std::max(1.0, double(r.bottom) - r.top)};
}

void PrintCellIn(QPainter& painter, TVecDataList& cell, const QRectF& box, double x, double y, double dpi,
                 double scale) {
    PrintCellAt(painter, cell, x - box.left(), y - box.top(), dpi, scale);
}

void PrintColourChips(QPainter& painter, const std::vector<QImage>& chips, double x, double y, double dpi,
                      double width) {
    const double s = dpi / 160.0;
    const int perLine = ChipsPerLine(width);
    for (std::size_t j = 0; j < chips.size(); ++j) {
        const double left = x + double(int(j) % perLine) * (kChipWidth + kChipGapUnits);
        const double top = y + double(int(j) / perLine) * (kChipHeight + kChipGapUnits);
        painter.drawImage(QRectF(left * s, top * s, kChipWidth * s, kChipHeight * s), chips[j]);
    }
}

} // namespace combi
