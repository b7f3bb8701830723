// The palette's grid: each button of the layout in a cell of its own, in the
// row and column its designed place stands for.
#include "shell/core/ToolTable.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

TEST(PaletteCell, EveryButtonHasACellOfItsOwnInReadingOrder) {
    std::set<std::pair<int, int>> taken;
    TPaletteCell before{-1, 0};
    for (const TPaletteButtonInfo& button : PaletteButtons()) {
        const TPaletteCell cell = PaletteCell(button.left, button.top);
        EXPECT_TRUE(taken.insert({cell.row, cell.column}).second)
            << button.name << " shares row " << cell.row << ", column " << cell.column;
        EXPECT_GE(cell.column, 0);
        EXPECT_LT(cell.column, 8);
        // The table lists the buttons row by row, left to right.
        EXPECT_TRUE(cell.row > before.row || (cell.row == before.row && cell.column > before.column)) << button.name;
        before = cell;
    }
}

TEST(PaletteCell, DesignedPlacesGiveTheirRowAndColumn) {
    struct TCase {
        int left, top, row, column;
    };
    for (const TCase& c : {TCase{7, 5, 0, 0}, TCase{127, 3, 0, 5}, TCase{126, 29, 1, 5}, TCase{175, 29, 1, 7},
                           TCase{7, 82, 2, 0}, TCase{79, 106, 3, 3}, TCase{175, 130, 4, 7}}) {
        const TPaletteCell cell = PaletteCell(c.left, c.top);
        EXPECT_EQ(cell.row, c.row) << c.left << ", " << c.top;
        EXPECT_EQ(cell.column, c.column) << c.left << ", " << c.top;
    }
}
