#include "tools/grouping/SwatchGrid.h"

#include <QWidget>

namespace {
// Room under the lowest chip of a box.
constexpr int kSwatchBoxMargin = 3;
} // namespace

QSize ChipArea(const TChipGrid& grid, int rows)
{
    const QRect& f = grid.first;
    return {2 * f.left() + grid.columns * (f.width() + grid.across) - grid.across,
            f.top() + rows * (f.height() + grid.down) - grid.down + kSwatchBoxMargin};
}

TChipGridLayout::TChipGridLayout(QWidget* box, const TChipGrid& grid) : QGridLayout(box), grid_(grid)
{
    const QRect& f = grid.first;
    // A captioned grid's first caption strip lies above the first chip.
    setContentsMargins(f.left(), grid.captioned ? f.top() - grid.down : f.top(), f.left(), kSwatchBoxMargin);
    setHorizontalSpacing(grid.across);
    setVerticalSpacing(grid.captioned ? 0 : grid.down);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TChipGridLayout::Place(std::size_t index, QWidget* chip, QWidget* caption)
{
    const int row = int(index / std::size_t(grid_.columns)), column = int(index % std::size_t(grid_.columns));
    const int chipRow = grid_.captioned ? 2 * row + 1 : row;
    if (grid_.captioned) setRowMinimumHeight(2 * row, grid_.down);
    // A chip taken in from another parent comes hidden: a listed chip is shown.
    removeWidget(chip);
    chip->setFixedSize(grid_.first.size());
    addWidget(chip, chipRow, column);
    chip->show();
    if (caption && grid_.captioned) {
        removeWidget(caption);
        caption->setFixedWidth(grid_.first.width());
        addWidget(caption, 2 * row, column, Qt::AlignBottom);
        caption->show();
    }
}

TChipGridLayout* ChipGridOf(QWidget* box) { return box ? dynamic_cast<TChipGridLayout*>(box->layout()) : nullptr; }
