// Editing grid nodes: fixing, blocks and their interpolation, deleting from
// the border, doubling the density, and turned, moved and placed copies.
#include "Data3DTestSupport.h"

#include "mapping3d/core/GridEdit.h"

#include <QRect>
#include <gtest/gtest.h>

using data3dtest::MakeGrid;

namespace {

std::vector<int> States(const TGridData& g) {
    std::vector<int> s;
    for (int r = 0; r < g.Rows; ++r)
        for (int c = 0; c < g.Columns; ++c) s.push_back(g.At(c, r)->State);
    return s;
}

QPoint At(const TGridData& g, int c, int r) { return QPoint(g.At(c, r)->X, g.At(c, r)->Y); }

} // namespace

TEST(GridEdit, FixingTogglesAndBlocksMarkOnlyNormalNodes) {
    TGridData g;
    MakeGrid(g, 3, 3, 0, 0, 10);
    T3DGridBlock block;
    FixPoint(g, block, 1, 1);
    SetBlock(g, block, 2, 2, 0, 0);
    EXPECT_EQ(block.Start, QPoint(0, 0));
    EXPECT_EQ(block.Size, QPoint(3, 3));
    EXPECT_EQ(States(g), (std::vector<int>{2, 2, 2, 2, 3, 2, 2, 2, 2}));  // the fixed node stays fixed
    FixPoint(g, block, 1, 1);  // fixed inside the block rectangle: a member
    EXPECT_EQ(g.At(1, 1)->State, csBlock);
    ClearBlock(&g, block);
    EXPECT_FALSE(block.Active);
    EXPECT_EQ(States(g), std::vector<int>(9, csNormal));
    g.At(2, 0)->State = csAbsent;
    FixBlock(g, block, {2, 1}, {1, 0});
    EXPECT_EQ(States(g), (std::vector<int>{1, 3, 0, 1, 3, 3, 1, 1, 1}));
    FixBlock(g, block, {1, 0}, {1, 0});
    EXPECT_EQ(g.At(1, 0)->State, csBlock);
}

TEST(GridEdit, ADraggedNodeSpreadsTheRunOfBlockMembersBesideIt) {
    TGridData g;
    MakeGrid(g, 5, 1, 0, 0, 10);  // x 0, 10, 20, 30, 40
    T3DGridBlock block;
    SetBlock(g, block, 0, 0, 4, 0);
    g.At(0, 0)->State = g.At(4, 0)->State = csFixed;
    g.At(2, 0)->X = 32;
    MoveBlock(g, block, 2, 0);
    // Between node 0 (0) and the dragged node (32), and between it and node 4 (40).
    EXPECT_EQ(At(g, 1, 0).x(), 16);
    EXPECT_EQ(At(g, 3, 0).x(), 36);
    EXPECT_EQ(At(g, 0, 0).x(), 0);
    EXPECT_EQ(At(g, 4, 0).x(), 40);
}

TEST(GridEdit, DeletingErodesFromTheBorderAndListsWhatWent) {
    TGridData g;
    MakeGrid(g, 3, 3, 0, 0, 10);
    T3Drstr removed;
    EXPECT_FALSE(DeletePoint(g, 1, 1, removed));  // interior
    ASSERT_TRUE(DeletePoint(g, 0, 0, removed));
    EXPECT_EQ(removed.Count(), 1);
    // A 2 x 2 grid loses every node once a corner goes: each is left with one neighbour.
    TGridData small;
    MakeGrid(small, 2, 2, 0, 0, 10);
    ASSERT_TRUE(DeletePoint(small, 0, 0, removed));
    EXPECT_EQ(removed.Count(), 4);
    EXPECT_EQ(States(small), std::vector<int>(4, csAbsent));
    // A block's members go; nodes beside them with one neighbour follow.
    TGridData strip;
    MakeGrid(strip, 3, 2, 0, 0, 10);
    T3DGridBlock block;
    SetBlock(strip, block, 1, 0, 1, 1);
    DeleteBlock(strip, block, removed);
    EXPECT_EQ(States(strip), std::vector<int>(6, csAbsent));
    EXPECT_EQ(removed.Count(), 6);
    EXPECT_EQ(removed.Block.Size, QPoint(1, 2));
    EXPECT_FALSE(block.Active);
}

// Last puts back what the last delete took, as block members inside the
// block it saved; All puts back every absent node, listed or not.
TEST(GridEdit, LastAndAllPutDeletedNodesBack) {
    TGridData g;
    MakeGrid(g, 4, 3, 0, 0, 10);
    T3DGridBlock block;
    T3Drstr removed;
    removed.Initial(12);
    g.At(3, 2)->State = csAbsent;  // gone before the list was made
    SetBlock(g, block, 0, 0, 1, 2);
    DeleteBlock(g, block, removed);  // columns 0 and 1 go, then (2, 2) left with one neighbour
    ASSERT_EQ(States(g), (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0}));
    ASSERT_FALSE(block.Active);
    RestoreLast(g, block, removed);
    EXPECT_TRUE(block.Active);
    EXPECT_EQ(block.Start, QPoint(0, 0));
    EXPECT_EQ(block.Size, QPoint(2, 3));
    EXPECT_EQ(States(g), (std::vector<int>{2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 0}));
    EXPECT_EQ(removed.Count(), 0);
    EXPECT_FALSE(removed.Block.Active);
    EXPECT_EQ(removed.Capacity(), 12);

    // A point delete keeps no block: the rectangle of the cleared block still counts.
    ClearBlock(&g, block);
    ASSERT_TRUE(DeletePoint(g, 0, 0, removed));
    RestoreLast(g, block, removed);
    EXPECT_EQ(g.At(0, 0)->State, csBlock);
    EXPECT_FALSE(block.Active);
    RestoreAll(g, block, removed);
    EXPECT_EQ(g.At(3, 2)->State, csNormal);
    EXPECT_EQ(g.At(1, 2)->State, csNormal);  // unlisted, never absent: untouched
}

TEST(GridEdit, InsertingLinesDoublesTheDensityWithMidpoints) {
    TGridData g;
    MakeGrid(g, 2, 2, 0, 0, 10);
    *g.At(1, 1) = {csNormal, 11, 21};
    g.At(1, 0)->State = csAbsent;
    g.CellWidth = 30;
    g.CellHeight = 31;
    T3DGridBlock block;
    ASSERT_TRUE(InsertLines(g, block));
    EXPECT_EQ(g.Columns, 3);
    EXPECT_EQ(g.Rows, 3);
    EXPECT_EQ(g.CellWidth, 15);
    EXPECT_EQ(g.CellHeight, 15);
    EXPECT_EQ(At(g, 2, 2), QPoint(11, 21));
    EXPECT_EQ(At(g, 1, 2), QPoint(5, 15));  // (0 + 11) / 2, (10 + 21) / 2
    EXPECT_EQ(g.At(1, 0)->State, csAbsent);  // beside the absent node
    EXPECT_EQ(g.At(1, 1)->State, csAbsent);  // from (1, 0), absent, and (1, 2)
    EXPECT_EQ(g.At(0, 1)->State, csNormal);
}

TEST(GridEdit, TurningAndMovingFollowTheCentreAndTruncate) {
    TGridData g;
    MakeGrid(g, 3, 2, 10, 20, 10);  // x 10..30, y 20..30
    EXPECT_EQ(FindCenter(g), QPoint(20, 25));
    struct Case { QPoint at; double angle; };
    const Case angles[] = {{{30, 25}, 0.0}, {{10, 25}, 3.141592}, {{20, 30}, 1.570796}, {{20, 25}, 4.712388},
                           {{30, 35}, 0.785398}};
    for (const Case& c : angles) EXPECT_NEAR(FindAngle({20, 25}, c.at), c.angle, 1e-6) << c.at.x() << "," << c.at.y();
    // A quarter turn with the constant's 1.570796: 10 * sin is just under 10.
    const TCoordi turned = TransRotateMove({csFixed, 10, 0}, {0, 0}, 1.570796, {0, 0});
    EXPECT_EQ(turned.X, 0);
    EXPECT_EQ(turned.Y, 9);
    EXPECT_EQ(turned.State, csFixed);
    // A point off both axes of the centre: its height above the centre turns
    // into both coordinates. (3, 4) about (1, 1) by half a radian lands at
    // (100.32, 203.59) around the target (100, 200).
    const TCoordi offAxis = TransRotateMove({csNormal, 3, 4}, {1, 1}, 0.5, {100, 200});
    EXPECT_EQ(offAxis.X, 100);
    EXPECT_EQ(offAxis.Y, 203);
    // No turn: the centre lands on the target.
    TGridData moved;
    ASSERT_TRUE(MovedGrid(g, 0.0, {100, 100}, moved));
    EXPECT_EQ(At(moved, 0, 0), QPoint(90, 95));
    EXPECT_EQ(At(moved, 2, 1), QPoint(110, 105));

    // A copy from its top-left corner, and a mirrored one, clamped to the image.
    TGridData copy;
    ASSERT_TRUE(PlacedCopy(g, {50, 60}, {21, 11}, false, {200, 200}, copy));
    EXPECT_EQ(At(copy, 0, 0), QPoint(50, 60));
    ASSERT_TRUE(PlacedCopy(g, {50, 60}, {21, 11}, true, {200, 200}, copy));
    EXPECT_EQ(At(copy, 0, 0), QPoint(71, 60));  // 2 * 50 + 21 - 50
    EXPECT_EQ(At(copy, 2, 0), QPoint(51, 60));
    ASSERT_TRUE(PlacedCopy(g, {195, 195}, {21, 11}, false, {200, 200}, copy));
    EXPECT_EQ(At(copy, 2, 1), QPoint(199, 199));
}
