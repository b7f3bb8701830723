#pragma once
// The dab shapes of the normal, crayon and mask pens: for both shapes (round,
// square) and every width 1 to 50, which cells of a 51 x 51 grid around the
// centre (25, 25) belong to the pen. Every row of a shape is one run of
// cells, so a dab is painted a row run at a time.
#include <array>
#include <cstdint>

class TPenShapeTable {
public:
    static constexpr int MaxWidth = 50;
    static constexpr int Grid = 51;
    static constexpr int Centre = 25;

    TPenShapeTable();

    // A width outside 1 .. 50 (0 included) takes the nearest one in the table.
    static int TableWidth(int width) { return width < 1 ? 1 : width > MaxWidth ? MaxWidth : width; }
    bool Cell(int shape, int width, int row, int column) const {
        return cells_[Index(shape, width, row, column)] != 0;
    }
    // The rows and columns a dab of that width examines: lo .. hi of the grid.
    static int Low(int width) { return int(Centre - TableWidth(width) / 2.0); }
    static int High(int width) { return int(Centre + TableWidth(width) / 2.0); }
    // The run of pen cells in a row (first > last when the row has none).
    void RowRun(int shape, int width, int row, int& first, int& last) const {
        const std::size_t at = ((std::size_t(shape != 0) * MaxWidth + std::size_t(TableWidth(width) - 1)) * Grid + std::size_t(row)) * 2;
        first = runs_[at];
        last = runs_[at + 1];
    }

private:
    static std::size_t Index(int shape, int width, int row, int column) {
        return ((std::size_t(shape != 0) * MaxWidth + std::size_t(TableWidth(width) - 1)) * Grid + std::size_t(row)) * Grid +
               std::size_t(column);
    }
    void Set(int shape, int width, int row, int first, int last);

    std::array<std::uint8_t, 2 * MaxWidth * Grid * Grid> cells_{};
    // Per shape, width and row: the first and last cell of its run.
    std::array<std::int8_t, 2 * MaxWidth * Grid * 2> runs_{};
};
