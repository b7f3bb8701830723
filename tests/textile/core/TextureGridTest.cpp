// The texture window's grid shapes: the layout after a resize (default
// columns of 140 and rows of 125 pixels) and after the splitter moved.
#include "textile/core/WeavePicture.h"

#include <gtest/gtest.h>

namespace {

TEST(TextureGrid, LayoutAddsRowsUntilEveryWeaveHasACell) {
    struct Case {
        int width, height, columnsBefore, weaves, columns, rows;
    } cases[] = {
        {325, 554, 1, 7, 2, 4},   // (325 - 1 - 22) div 140 = 2 columns, 554 div 125 = 4 rows hold 7
        {325, 554, 1, 9, 2, 5},   // 9 weaves need a fifth row
        {325, 554, 3, 0, 2, 4},   // no texture: the rows the height gives
        {303, 554, 1, 1, 2, 4},   // 303 - 1 - 22 = 280: two whole columns
        {302, 554, 1, 1, 1, 4},   // one pixel less: one column
        {100, 100, 1, 5, 1, 5},   // narrower than a column: still one
    };
    for (const Case& c : cases) {
        int columns = 0, rows = 0;
        TextureGridShape(c.width, c.height, c.columnsBefore, 1, 140, 125, c.weaves, columns, rows);
        EXPECT_EQ(columns, c.columns) << c.width << " x " << c.height << ", " << c.weaves << " weaves";
        EXPECT_EQ(rows, c.rows) << c.width << " x " << c.height << ", " << c.weaves << " weaves";
    }
}

TEST(TextureGrid, TheSplitterCutsCellsOf150AndWidensANarrowGrid) {
    struct Case {
        int width, height, columns, rows, widen;
    } cases[] = {
        {600, 450, 4, 7, 0},   // 4 x 3 cells, rows added up to 25 cells: 4 x 7
        {750, 750, 5, 5, 0},   // exactly 25
        {150, 300, 1, 25, 0},  // one column at the edge, no widening
        {149, 300, 1, 25, 1},  // a pixel short of a cell: the window grows by it
        {0, 0, 1, 25, 150},    // a grid squeezed away entirely
    };
    for (const Case& c : cases) {
        const TTextureSplit split = TextureSplitterShape(c.width, c.height);
        EXPECT_EQ(split.columns, c.columns) << c.width << " x " << c.height;
        EXPECT_EQ(split.rows, c.rows) << c.width << " x " << c.height;
        EXPECT_EQ(split.widen, c.widen) << c.width << " x " << c.height;
    }
}

} // namespace
