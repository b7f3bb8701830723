// Fitting points: the cell that holds a picture point, and the fabric offset
// that puts the pattern point on it.
#include "Data3DTestSupport.h"

#include "mapping3d/core/FittingPoints.h"

#include <gtest/gtest.h>

TEST(FittingPoints, TheFirstCompleteCellHoldingThePoint) {
    TData3D data;
    data3dtest::MakeGrid(data.Grids[0], 5, 3, 0, 0, 10);
    data.GridCount = 1;
    SetFittingPoint(data, 0, QPoint(25, 15));
    EXPECT_EQ(data.FittingCells[0], QPoint(2, 1));
    // On the edge between two cells the first one in row order holds it.
    SetFittingPoint(data, 0, QPoint(20, 5));
    EXPECT_EQ(data.FittingCells[0], QPoint(1, 0));
    EXPECT_EQ(data.FittingPoints[0], QPoint(20, 5));
    // A cell with a deleted corner is never chosen.
    data.Grids[0].At(1, 0)->State = csAbsent;
    SetFittingPoint(data, 0, QPoint(20, 5));
    EXPECT_EQ(data.FittingCells[0], QPoint(2, 0));
    SetFittingPoint(data, 0, QPoint(80, 5));
    EXPECT_EQ(data.FittingCells[0], QPoint(-1, -1));
    // A grid index without a grid records no cell.
    SetFittingPoint(data, 3, QPoint(5, 5));
    EXPECT_EQ(data.FittingCells[3], QPoint(-1, -1));
}

TEST(FittingPoints, TheOffsetPutsThePatternPointOnThePicturePoint) {
    TData3D data;
    data3dtest::MakeGrid(data.Grids[0], 5, 3, 0, 0, 10);
    data.GridCount = 1;
    // The left edge of cell 2 (u = 0): fabric x 2 x 20 = 40, y half a cell of 20 = 10.
    data.Grids[0].At(1, 0)->State = csAbsent;
    SetFittingPoint(data, 0, QPoint(20, 5));
    ASSERT_EQ(data.FittingCells[0], QPoint(2, 0));
    struct Case {
        QPoint pattern, expected;
    } cases[] = {
        {{30, 10}, {90, 50}},   // 40 - 30 = 10: 100 - 10
        {{70, 10}, {130, 50}},  // 40 - 70 = -30 keeps its sign: 100 + 30
        {{40, 0}, {100, 40}},   // the same column: a whole fabric width
    };
    for (const Case& c : cases) {
        data.PatternFittingPoints[0] = c.pattern;
        const QPoint offset = FittingOffset(data, 0, QPoint(100, 50), 20, 20);
        EXPECT_EQ(offset, c.expected) << c.pattern.x();
        // The mapping reads the pattern point at the picture point.
        EXPECT_EQ((40 + offset.x()) % 100, c.pattern.x());
    }
    // A point that has left its recorded cell, or a grid without a cell, gets no offset.
    data.FittingPoints[0] = QPoint(45, 5);
    EXPECT_EQ(FittingOffset(data, 0, QPoint(100, 50), 20, 20), QPoint(0, 0));
    data.FittingCells[0] = QPoint(-1, -1);
    EXPECT_EQ(FittingOffset(data, 0, QPoint(100, 50), 20, 20), QPoint(0, 0));
}
