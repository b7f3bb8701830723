#pragma once
// Printing combination cells: 160 style units to the inch, drawn from their
// vector objects with any QPainter through the vector renderer. At real
// size the cells lie in a grid of as many columns as the page holds, 50
// units apart, on as many pages as needed, each optionally with its colour
// chips (its small images) in lines under it; all on one page they lie in
// the grid whose columns and scale (never above 1) fill the page best.
#include "vector/core/objects/VecData.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <vector>

class QPainter;

namespace combi {

// The printed size of one chip in style units and the gaps round it.
constexpr double kChipWidth = 50, kChipHeight = 60;
constexpr double kChipDistance = 30;   // from the cell's extent to the first chip line
constexpr double kChipGapUnits = 10;   // between chips, across and down

struct TCellPlacement {
    int page = 0;
    double x = 0, y = 0;  // style units from the page's top left
};

// Height in units of the chip lines of `chips` chips under a cell `width` wide.
double ChipBlockHeight(int chips, double width);
// Where each of `cells` cells of extent w x h goes on pages of `page` units;
// `chipBlock` > 0 leaves room for the chips under each row.
std::vector<TCellPlacement> RealSizePlacements(int cells, double w, double h, QSizeF page, double chipBlock);
// The one-page grid of `cells` cells of pitch `cellWidth` x `cellHeight`
// units on a page of `page` units: of 1 to 19 columns, the one giving the
// largest cells (strictly larger wins, so the fewest columns of equal size)
// whose rows are strictly lower than the page, with its scale, 1 while the
// row is narrower than the page. When no column count lets the rows fit, one
// column at the scale that fits the page both ways.
struct TPageGrid {
    int columns = 1;
    double scale = 1.0;
};
TPageGrid OnePageGrid(int cells, double cellWidth, double cellHeight, QSizeF page);
// The cell's objects with their own coordinates shifted by (x, y) units, at
// `dpi` printer pixels per inch and `scale`: a unit v lands at (v + x) * dpi / 160 * scale.
void PrintCellAt(QPainter& painter, TVecDataList& cell, double x, double y, double dpi, double scale = 1.0);
// The box of what a cell draws (StyleExtent), in units, at least 1 by 1:
// the size of every printed cell, its corner where a cell's place begins.
QRectF PrintedCellBox(const TVecDataList& cell);
// The cell printed with the corner of `box` at (x, y) units.
void PrintCellIn(QPainter& painter, TVecDataList& cell, const QRectF& box, double x, double y, double dpi,
                 double scale = 1.0);
// The chips in lines as wide as the cell from (x, y) units.
void PrintColourChips(QPainter& painter, const std::vector<QImage>& chips, double x, double y, double dpi,
                      double width);

} // namespace combi
