// The fabric groups' grid lists: moving a grid between groups, removing a
// grid with the lists renumbered, and the group new grids may join.
#include "Data3DTestSupport.h"

#include "mapping3d/core/GridGroups.h"

#include <gtest/gtest.h>
#include <vector>

using data3dtest::MakeGrid;

namespace {

std::vector<int> List(const TData3D& data, int group) {
    const TGroupGrids& g = data.GroupGrids[std::size_t(group)];
    return std::vector<int>(g.Grid.begin(), g.Grid.begin() + g.Count);
}

// Grids 0..3, each two nodes wide with its own x, in groups 0: {0, 3} and 1: {1, 2}.
void FourGrids(TData3D& data) {
    for (int i = 0; i < 4; ++i) MakeGrid(data.Grids[std::size_t(i)], 2, 2, 100 * i, 0, 10);
    data.GridCount = 4;
    for (int grid : {0, 3}) AddGridToGroup(data, grid, 0);
    for (int grid : {1, 2}) AddGridToGroup(data, grid, 1);
}

} // namespace

TEST(GridGroups, RemovingAGridRenumbersEveryList) {
    struct Case {
        int removed;
        std::vector<int> group0, group1;
        std::vector<int> xs;  // the first node's x of the grids left
    };
    for (const Case& c : {Case{2, {0, 2}, {1}, {0, 100, 300}}, Case{0, {2}, {0, 1}, {100, 200, 300}},
                          Case{3, {0}, {1, 2}, {0, 100, 200}}}) {
        SCOPED_TRACE(c.removed);
        TData3D data;
        FourGrids(data);
        RemoveGrid(data, c.removed);
        EXPECT_EQ(data.GridCount, 3);
        EXPECT_EQ(List(data, 0), c.group0);
        EXPECT_EQ(List(data, 1), c.group1);
        std::vector<int> xs;
        for (int i = 0; i < data.GridCount; ++i) xs.push_back(data.Grids[std::size_t(i)].At(0, 0)->X);
        EXPECT_EQ(xs, c.xs);
        EXPECT_TRUE(data.Grids[3].Empty());
        EXPECT_EQ(GroupOfGrid(data, 3), -1);
    }
    // The last grid of all: no grid and no list entry are left.
    TData3D one;
    MakeGrid(one.Grids[0], 2, 2, 0, 0, 10);
    one.GridCount = 1;
    AddGridToGroup(one, 0, 5);
    RemoveGrid(one, 0);
    EXPECT_EQ(one.GridCount, 0);
    EXPECT_EQ(one.GroupGrids[5].Count, 0);
}

TEST(GridGroups, AGridMovesIntoOneGroupOnlyKeepingItsListAscending) {
    TData3D data;
    FourGrids(data);
    MoveGridToGroup(data, 2, 0);
    EXPECT_EQ(List(data, 0), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(List(data, 1), (std::vector<int>{1}));
    EXPECT_EQ(GroupOfGrid(data, 2), 0);
    // Into the group it is in: nothing changes.
    MoveGridToGroup(data, 2, 0);
    EXPECT_EQ(List(data, 0), (std::vector<int>{0, 2, 3}));
    // A grid no group listed joins the chosen one.
    data.GroupGrids[0].Count = 0;
    MoveGridToGroup(data, 3, 7);
    EXPECT_EQ(List(data, 7), (std::vector<int>{3}));
    MoveGridToGroup(data, 1, -1);  // no such group: nothing
    EXPECT_EQ(List(data, 1), (std::vector<int>{1}));
}

TEST(GridGroups, NewGridsJoinAUsedGroupOrTheFirstEmptyOne) {
    TData3D data;
    FourGrids(data);  // groups 0 and 1 used, 2 the first empty one
    for (auto [wanted, joined] : {std::pair{4, 0}, std::pair{2, 2}, std::pair{1, 1}, std::pair{0, 0}})
        EXPECT_EQ(NewGridGroupFor(data, wanted), joined) << wanted;
    for (int g = 2; g < kFabricGroups3D; ++g) AddGridToGroup(data, 0, g);
    EXPECT_EQ(NewGridGroupFor(data, 7), 7);  // every group used
}
