#pragma once
// Printing combination cells at real size: 160 style units to the inch,
// the cells in a grid of as many columns as the page holds, 50 units apart,
// on as many pages as needed, each optionally with its colour chips (its
// small images) in lines under it. Drawn with any QPainter through the
// vector renderer.
#include "vector/core/objects/VecData.h"

#include <QImage>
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
// The cell's objects with their top left at (x, y) units, at `dpi` printer pixels per inch.
void PrintCellAt(QPainter& painter, TVecDataList& cell, double x, double y, double dpi);
// The chips in lines as wide as the cell from (x, y) units.
void PrintColourChips(QPainter& painter, const std::vector<QImage>& chips, double x, double y, double dpi,
                      double width);

} // namespace combi
