// Editing a set's current grid with the pointer: building from corners,
// control lines, heights, marking and moving or rotating marked points.
#include "N3DFixtures.h"

#include "mapping3d/n3d/core/3CP.h"

#include <gtest/gtest.h>

namespace {

void Click(T3CP& set, int x, int y, Qt::KeyboardModifiers shift = Qt::NoModifier) {
    set.MouseMove(shift, x, y);
    set.MouseDown(0, shift, x, y);
    set.MouseUp(0, shift, x, y);
}

TEST(N3DGridEdit, FourCornerClicksBuildTheGridAndSwitchToPointMove) {
    T3CP set;
    set.SetEditMode(1);
    Click(set, 0, 0);
    Click(set, 0, 90);
    Click(set, 120, 90);
    Click(set, 120, 0);
    const TData3D2& grid = *set.Grids.front();
    // w = 120 + 120, h = 90 + 90; halves over the unit size 3.
    EXPECT_EQ(grid.XUnitCount, 40);
    EXPECT_EQ(grid.YUnitCount, 30);
    EXPECT_DOUBLE_EQ(grid.GetPoint(39, 29)->X, 120);
    EXPECT_DOUBLE_EQ(grid.GetPoint(39, 0)->Y, 0);
    EXPECT_EQ(set.EditMode, 3);
}

TEST(N3DGridEdit, AltClickAddsAndRemovesControlLinesAndDragMovesAControlPoint) {
    T3CP set;
    set.SetEditMode(3);
    TData3D2& grid = *set.Grids.front();
    grid = n3dtest::SpreadGrid(5, 5, 40, 40);
    Click(set, 20, 20, Qt::AltModifier);
    EXPECT_EQ(grid.GetPoint(2, 0)->IsControl, 1);
    EXPECT_EQ(grid.GetPoint(0, 2)->IsControl, 1);
    EXPECT_EQ(grid.GetPoint(2, 2)->IsControl, 1);
    EXPECT_EQ(grid.GetPoint(1, 2)->IsControl, 0);
    // Dragging the new centre control point bends its neighbours.
    set.MouseMove(Qt::NoModifier, 20, 20);
    set.MouseDown(0, Qt::NoModifier, 20, 20);
    set.MouseMove(Qt::NoModifier, 24, 20);
    set.MouseUp(0, Qt::NoModifier, 24, 20);
    EXPECT_DOUBLE_EQ(grid.GetPoint(2, 2)->X, 24);
    EXPECT_GT(grid.GetPoint(1, 2)->X, 10);
    Click(set, 24, 20, Qt::AltModifier);
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(grid.GetPoint(2, k)->IsControl, 0);
        EXPECT_EQ(grid.GetPoint(k, 2)->IsControl, 0);
    }
    // A corner cannot be unmade.
    Click(set, 0, 0, Qt::AltModifier);
    EXPECT_EQ(grid.GetPoint(0, 0)->IsControl, 1);
}

TEST(N3DGridEdit, HeightFollowsThePointersDistanceFromTheRowChord) {
    T3CP set;
    TData3D2& grid = *set.Grids.front();
    grid = n3dtest::SpreadGrid(3, 3, 20, 20);
    set.SetEditMode(4);
    set.MouseMove(Qt::NoModifier, 20, 0);
    set.MouseDown(0, Qt::NoModifier, 20, 0);
    set.MouseMove(Qt::NoModifier, 20, -6);  // 6 above a row running to the right
    set.MouseUp(0, Qt::NoModifier, 20, -6);
    EXPECT_DOUBLE_EQ(grid.GetPoint(2, 0)->Z, 6);
    EXPECT_EQ(set.EditState, 4);
    // A row whose ends coincide gives height 0.
    for (int i = 0; i < 3; ++i) grid.GetPoint(i, 2)->X = grid.GetPoint(i, 2)->Y = 20;
    set.SetEditMode(4);
    set.MouseMove(Qt::NoModifier, 20, 20);
    set.MouseDown(0, Qt::NoModifier, 20, 20);
    set.MouseMove(Qt::NoModifier, 30, 30);
    EXPECT_EQ(grid.GetPoint(grid.Focus.x(), 2)->Z, 0);
}

TEST(N3DGridEdit, MarkingEitherWayMovingAndRotatingMarkedPoints) {
    T3CP set;
    TData3D2& grid = *set.Grids.front();
    grid = n3dtest::SpreadGrid(2, 2, 10, 10);
    // Nothing marked: the reference is (0, 0) and nothing moves.
    set.SetEditMode(8);
    Click(set, 5, 5);
    EXPECT_DOUBLE_EQ(grid.GetPoint(1, 1)->X, 10);
    // Corners given in reverse order mark the same rectangle.
    set.SetEditMode(7);
    Click(set, 10, 10);
    Click(set, 10, 0);
    EXPECT_EQ(*grid.GetMark(1, 0), 1);
    EXPECT_EQ(*grid.GetMark(1, 1), 1);
    EXPECT_EQ(*grid.GetMark(0, 0), 0);
    set.SetEditMode(8);
    Click(set, 13, 2);  // reference (1, 0) at (10, 0): offset (3, 2)
    EXPECT_DOUBLE_EQ(grid.GetPoint(1, 1)->X, 13);
    EXPECT_DOUBLE_EQ(grid.GetPoint(1, 1)->Y, 12);
    EXPECT_DOUBLE_EQ(grid.GetPoint(0, 0)->X, 0);
    // Rotation about the middle of (0, 0) and (1, 1): a click straight below is angle 0.
    set.SetEditMode(9);
    Click(set, 6, 30);
    EXPECT_DOUBLE_EQ(set.Angle, 0);
    EXPECT_DOUBLE_EQ(grid.GetPoint(1, 1)->X, 13);
    set.ModeOption = 1;
    set.SetEditMode(7);
    set.ModeOption = 1;
    Click(set, 0, 0);
    Click(set, 13, 12);
    EXPECT_EQ(*grid.GetMark(1, 1), 0);
}

} // namespace
