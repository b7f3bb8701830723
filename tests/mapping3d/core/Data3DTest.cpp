// The 3D mapping data: defaults, emptying, scaling, the copy frame, grid
// copies and the grid undo.
#include "Data3DTestSupport.h"

#include "mapping3d/core/GridGeometry.h"
#include "mapping3d/core/GridUndo.h"

#include <cstdlib>
#include <gtest/gtest.h>

using data3dtest::MakeGrid;

namespace {

std::vector<QPoint> Nodes(const TGridData& grid) {
    std::vector<QPoint> nodes;
    for (int r = 0; r < grid.Rows; ++r)
        for (int c = 0; c < grid.Columns; ++c) nodes.emplace_back(grid.At(c, r)->X, grid.At(c, r)->Y);
    return nodes;
}

} // namespace

TEST(Data3D, DefaultsAndRemoveKeepEffectAndMarkerColour) {
    TData3D data;
    EXPECT_EQ(data.Groups[0].Effect, 0x83);
    for (int g = 1; g < kFabricGroups3D; ++g) EXPECT_EQ(data.Groups[g].Effect, 3);
    EXPECT_EQ(data.Groups[5].RatioX, 100);
    EXPECT_DOUBLE_EQ(data.Groups[5].Shadow, 0.8);
    EXPECT_EQ(data.FittingCells[49], QPoint(-1, -1));
    EXPECT_EQ(data.FittingPointColor, 0xFFu);

    auto full = data3dtest::FullData(16, 12);
    full->FittingPointColor = 0x00FF00;
    full->Remove();
    EXPECT_EQ(full->GridCount, 0);
    EXPECT_TRUE(full->Grids[0].Empty());
    EXPECT_TRUE(full->FabricList.empty());
    EXPECT_EQ(full->Groups[3].FabricBitmap, nullptr);
    EXPECT_EQ(full->Groups[3].RatioX, 100);
    EXPECT_EQ(full->Groups[0].Effect, 5);
    EXPECT_EQ(full->FittingPointColor, 0x00FF00u);
    EXPECT_EQ(full->FittingCells[1], QPoint(-1, -1));
    EXPECT_FALSE(full->BaseImage);
    EXPECT_EQ(full->CopyCount, 0);
    EXPECT_FALSE(full->CopyAreaSet);
}

TEST(Data3D, ResizeRoundsHalfUpTowardZero) {
    struct Case { double sx, sy; QPoint from, to; };
    const Case cases[] = {
        {2.0, 0.5, {3, 5}, {6, 3}},    // 2.5 + 0.5 = 3
        {0.5, 1.0, {-3, 0}, {-1, 0}},  // -1.5 + 0.5 = -1
        {0.5, 1.0, {-4, 0}, {-1, 0}},  // -2 + 0.5 = -1.5, toward zero
        {1.5, 1.5, {1, 1}, {2, 2}},
    };
    for (const Case& c : cases) {
        TData3D data;
        MakeGrid(data.Grids[0], 1, 1, c.from.x(), c.from.y(), 1);
        data.GridCount = 1;
        ASSERT_TRUE(data.Resize(c.sx, c.sy));
        EXPECT_EQ(Nodes(data.Grids[0])[0], c.to) << c.sx << " " << c.from.x();
    }
}

TEST(Data3D, MaxGridPointTakesTheMaximaOfAllNodes) {
    TData3D data;
    EXPECT_EQ(data.MaxGridPoint(), QPoint(0, 0));
    MakeGrid(data.Grids[0], 2, 1, 0, 0, 1);
    *data.Grids[0].At(0, 0) = {csNormal, 10, 90};
    *data.Grids[0].At(1, 0) = {csAbsent, 80, 20};
    data.GridCount = 1;
    EXPECT_EQ(data.MaxGridPoint(), QPoint(80, 90));
    // A grid beyond GridCount does not count.
    MakeGrid(data.Grids[1], 1, 1, 500, 500, 1);
    EXPECT_EQ(data.MaxGridPoint(), QPoint(80, 90));
}

TEST(Data3D, CopyGridsAreTheGridsInTheCopysFrame) {
    TData3D data;
    MakeGrid(data.Grids[0], 2, 1, 100, 50, 200);  // (100, 50), (300, 50)
    data.GridCount = 1;
    data.CopyOrigin = {100, 50};
    data.CopyAreaSize = {200, 100};
    data.CopySize = {100, 50};
    ASSERT_TRUE(data.MakeCopyGrid());
    EXPECT_EQ(Nodes(data.CopyGrids[0]), (std::vector<QPoint>{{0, 0}, {100, 0}}));
    EXPECT_EQ(Nodes(data.Grids[0]), (std::vector<QPoint>{{100, 50}, {300, 50}}));
}

TEST(GridData, CopyReusesAnAreaOfTheSameSizeAndMovesWithClearSource) {
    TGridData a, b;
    MakeGrid(a, 3, 2, 0, 0, 4);
    MakeGrid(b, 3, 2, 9, 9, 1);
    b.Points->Unlock();
    const TCoordiArea* area = b.Points.get();
    ASSERT_TRUE(b.Copy(a, false));
    EXPECT_EQ(b.Points.get(), area);
    EXPECT_EQ(b.Points->Data, nullptr);  // its lock state kept
    b.Points->Lock();
    EXPECT_EQ(Nodes(b), Nodes(a));

    TGridData c;
    MakeGrid(c, 1, 1, 0, 0, 1);
    ASSERT_TRUE(c.Copy(a, true));
    EXPECT_NE(c.Points->Data, nullptr);  // a new area, locked
    EXPECT_EQ(c.Columns, 3);
    EXPECT_EQ(Nodes(c), Nodes(b));
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(a.Columns + a.Rows + a.CellWidth + a.CellHeight, 0);
}

TEST(GridUndo, ReadExchangesSoASecondUndoGivesTheChangeBack) {
    TData3D data;
    MakeGrid(data.Grids[0], 2, 2, 0, 0, 10);
    data.GridCount = 1;
    data.GroupGrids[2].Count = 1;
    T3DUndo undo;
    int current = 0;
    T3DGridBlock block;
    // An empty snapshot changes nothing.
    undo.Read(data, current, block);
    EXPECT_EQ(data.GridCount, 1);

    ASSERT_TRUE(undo.Save(data, 0, block));
    data.Grids[0].At(1, 1)->X = 55;
    data.GroupGrids[2].Count = 0;
    undo.Read(data, current, block);
    EXPECT_EQ(data.Grids[0].At(1, 1)->X, 10);
    EXPECT_EQ(data.GroupGrids[2].Count, 1);
    undo.Read(data, current, block);
    EXPECT_EQ(data.Grids[0].At(1, 1)->X, 55);
    EXPECT_EQ(data.GroupGrids[2].Count, 0);
}

TEST(GridUndo, GridsAddedOrResizedAfterTheSnapshotAreExchangedWhole) {
    TData3D data;
    MakeGrid(data.Grids[0], 2, 2, 0, 0, 10);
    MakeGrid(data.Grids[1], 2, 2, 5, 5, 10);
    data.GridCount = 2;
    T3DUndo undo;
    int current = 1;
    T3DGridBlock block;
    ASSERT_TRUE(undo.Save(data, current, block));
    // A third grid, and a line inserted into the first.
    MakeGrid(data.Grids[2], 2, 2, 40, 40, 1);
    MakeGrid(data.Grids[0], 3, 2, 0, 0, 10);
    data.GridCount = 3;
    current = 2;
    block.Active = true;
    undo.Read(data, current, block);
    EXPECT_EQ(data.GridCount, 2);
    EXPECT_EQ(current, 1);
    EXPECT_FALSE(block.Active);
    EXPECT_EQ(data.Grids[0].Columns, 2);
    EXPECT_TRUE(data.Grids[2].Empty());
    undo.Read(data, current, block);
    EXPECT_EQ(data.GridCount, 3);
    EXPECT_EQ(data.Grids[0].Columns, 3);
    EXPECT_EQ(Nodes(data.Grids[2])[0], QPoint(40, 40));
    EXPECT_TRUE(block.Active);
}

TEST(GridUndo, AFullGroupListSurvivesAndTheRestoreListHonoursItsCapacity) {
    TData3D data;
    MakeGrid(data.Grids[0], 1, 1, 0, 0, 1);
    data.GridCount = 1;
    data.GroupGrids[7].Count = 50;
    for (int i = 0; i < 50; ++i) data.GroupGrids[7].Grid[i] = i;
    T3DUndo undo;
    int current = 0;
    T3DGridBlock block;
    ASSERT_TRUE(undo.Save(data, current, block));
    data.GroupGrids[7] = {};
    undo.Read(data, current, block);
    EXPECT_EQ(data.GroupGrids[7].Count, 50);
    EXPECT_EQ(data.GroupGrids[7].Grid[49], 49);

    T3Drstr list;
    list.Initial(0);
    EXPECT_FALSE(list.Add(0, 0));
    list.Initial(2);
    EXPECT_TRUE(list.Add(1, 2));
    EXPECT_TRUE(list.Add(3, 4));
    EXPECT_FALSE(list.Add(5, 6));
    EXPECT_EQ(list.Items().back(), QPoint(3, 4));
}

TEST(GridGeometry, ABoxGridFollowsTheDragAndStaysInTheImage) {
    // 201 x 101 with cells of 20: 11 columns, 6 rows, cells of 19 by 17.
    const TGridBox box = BoxOfClicks({210, 140}, {10, 40});
    EXPECT_EQ(box.Origin, QPoint(10, 40));
    EXPECT_EQ(box.Size, QPoint(201, 101));
    EXPECT_EQ(box.Direction, 3);
    const auto layout = BoxGridLayout(box, {20, 20}, {1000, 1000});
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Columns, 11);
    EXPECT_EQ(layout->Rows, 6);
    EXPECT_EQ(layout->CellWidth, 19);
    EXPECT_EQ(layout->CellHeight, 17);
    TGridData grid;
    ASSERT_TRUE(MakeBoxGrid(grid, box, *layout));
    // Node (0, 0) where the drag began: bottom right.
    EXPECT_EQ(QPoint(grid.At(0, 0)->X, grid.At(0, 0)->Y), QPoint(10 + 190, 40 + 85));
    EXPECT_EQ(QPoint(grid.At(10, 5)->X, grid.At(10, 5)->Y), QPoint(10, 40));
    // The image's edge drops the last column; too small a box makes nothing.
    EXPECT_EQ(BoxGridLayout(box, {20, 20}, {200, 1000})->Columns, 10);
    EXPECT_FALSE(BoxGridLayout(BoxOfClicks({0, 0}, {7, 40}), {20, 20}, {1000, 1000}));
    // Picking: an 11 x 11 square around a node.
    EXPECT_EQ(PickGridPoint(grid, {15, 45}), QPoint(10, 5));
    EXPECT_FALSE(PickGridPoint(grid, {16, 46}));
    grid.At(10, 5)->State = csAbsent;
    EXPECT_FALSE(PickGridPoint(grid, {10, 40}));
}

// Two clicks mark a side of a four-corner grid only when their box cannot
// hold a grid one way and can the other; a long box is a box.
TEST(GridGeometry, OnlyABoxTooNarrowForAGridMarksASide) {
    const struct {
        QPoint first, second;
        bool side;
    } cases[] = {{{60, 120}, {460, 220}, false},  // four to one
                 {{20, 100}, {300, 128}, false},  // ten to one
                 {{40, 20}, {52, 230}, false},    // down, seventeen to one
                 {{20, 20}, {100, 24}, true},     // level within 4 pixels
                 {{20, 20}, {18, 86}, true},      // plumb within 2
                 {{20, 20}, {100, 27}, true},     // the widest line: 8 rows, nodes 4 apart
                 {{20, 20}, {100, 28}, false},    // 9 rows hold two nodes 5 apart
                 {{20, 20}, {24, 23}, false}};    // a dot is neither
    for (const auto& c : cases) {
        EXPECT_EQ(MarksASide(c.first, c.second, {20, 20}), c.side) << c.second.x() << ", " << c.second.y();
        // Whatever is not a side is a box that makes a grid, unless too small both ways.
        if (!c.side && std::abs(c.second.x() - c.first.x()) > 8) {
            EXPECT_TRUE(BoxGridLayout(BoxOfClicks(c.first, c.second), {20, 20}, {1000, 1000}));
        }
    }
}
