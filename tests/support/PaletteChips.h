#pragma once
// The palette grid's chips found by the entry they show, through the grid's
// own hit test: a case names the entry it clicks, whatever the grid's layout
// (chips a row, chip size, scroll position).
#include "colour/DIB256Palette.h"

#include <QPoint>
#include <QRect>
#include <optional>

namespace testsupport {

// The middle of the chip that shows palette entry `index` now; none when no
// chip in view shows it.
inline std::optional<QPoint> ChipCentre(const TDIB256Palette& grid, int index) {
    QRect chip;
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (grid.MouseCoord(x, y) == index)
                chip |= QRect(x, y, 1, 1);
    if (chip.isEmpty())
        return std::nullopt;
    return chip.center();
}

// The chip of `index`, scrolled into view as a user scrolls to it (from the
// top, a row at a time) when it is not in view now; none when no scroll shows it.
inline std::optional<QPoint> ChipInView(TDIB256Palette& grid, int index) {
    if (std::optional<QPoint> at = ChipCentre(grid, index))
        return at;
    constexpr int kRows = 256;  // no more rows than entries, whatever the grid's width
    grid.SetPosition(-kRows);
    for (int row = 0; row <= kRows; ++row, grid.SetPosition(1))
        if (std::optional<QPoint> at = ChipCentre(grid, index))
            return at;
    return std::nullopt;
}

} // namespace testsupport
