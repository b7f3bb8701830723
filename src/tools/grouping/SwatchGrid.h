#pragma once
// The grid of colour chips in one of the grouping workshop's swatch boxes:
// the first chip's place and size, so many chips a row, the gaps between
// them; a captioned grid keeps a strip of `down` pixels above each row of
// chips for their numbers or chosen-markers.
#include <QGridLayout>
#include <QRect>
#include <QSize>

#include <cstddef>

struct TChipGrid {
    QRect first;
    int columns = 1;
    int across = 0;
    int down = 0;
    bool captioned = false;
};

// The room `rows` rows of the grid take, with the box's margin under them.
QSize ChipArea(const TChipGrid& grid, int rows);

// The box's layout: the grid's chips in their cells from the top left.
class TChipGridLayout : public QGridLayout {
public:
    TChipGridLayout(QWidget* box, const TChipGrid& grid);
    const TChipGrid& Grid() const { return grid_; }
    // Chip `index` (and its caption above it) into its cell, at the grid's chip size.
    void Place(std::size_t index, QWidget* chip, QWidget* caption = nullptr);

private:
    TChipGrid grid_;
};

// The chip grid of a swatch box (null for a box without one).
TChipGridLayout* ChipGridOf(QWidget* box);
