/*
 * Keeps two things in step: the data's grid array, in use from index 0 to GridCount - 1, and the
 * groups' lists, which hold indices into that array. Adding fills the array place first and then
 * lists its index; removing corrects the lists first and then closes the gap in the array.
 * Position and Erase do the list work for the functions below them.
 */
#include "mapping3d/core/GridGroups.h"

#include <algorithm>

namespace {

// The position of `grid` in the group's list, -1 when it is not there.
int Position(const TGroupGrids& group, int grid) {
    for (int k = 0; k < group.Count; ++k)
        if (group.Grid[std::size_t(k)] == grid) return k;
    return -1;
}

// {2, 5, 7} with position 1 becomes {2, 7}, and the freed place is set to -1. The position must
// lie inside the list.
void Erase(TGroupGrids& group, int position) {
    for (int k = position; k + 1 < group.Count; ++k) group.Grid[std::size_t(k)] = group.Grid[std::size_t(k + 1)];
    --group.Count;
    group.Grid[std::size_t(group.Count)] = -1;
}

} // namespace

int GroupOfGrid(const TData3D& data, int grid) {
    for (int g = 0; g < kFabricGroups3D; ++g)
        if (Position(data.GroupGrids[std::size_t(g)], grid) >= 0) return g;
    return -1;
}

bool AddGridToGroup(TData3D& data, int grid, int group) {
    TGroupGrids& list = data.GroupGrids[std::size_t(group)];
    if (list.Count >= kMaxGrids3D) return false;
    list.Grid[std::size_t(list.Count++)] = grid;
    return true;
}

// The list's room is tested before Copy empties `grid`, so listing the new index afterwards cannot
// fail. That index is higher than those in use, so an ascending list stays ascending.
bool AppendGrid(TData3D& data, TGridData& grid, int group) {
    if (group < 0 || group >= kFabricGroups3D || data.GridCount >= kMaxGrids3D ||
        data.GroupGrids[std::size_t(group)].Count >= kMaxGrids3D)
        return false;
    if (!data.Grids[std::size_t(data.GridCount)].Copy(grid, true)) return false;
    AddGridToGroup(data, data.GridCount, group);
    ++data.GridCount;
    return true;
}

void MoveGridToGroup(TData3D& data, int grid, int group) {
    if (group < 0 || group >= kFabricGroups3D) return;
    for (int h = 0; h < kFabricGroups3D; ++h) {
        TGroupGrids& list = data.GroupGrids[std::size_t(h)];
        const int at = Position(list, grid);
        if (h != group && at >= 0) Erase(list, at);
        if (h == group && at < 0 && list.Count < kMaxGrids3D) {
            // Kept ascending: the larger entries move up one place.
            int k = list.Count;
            // Grid 3 joining {1, 4, 6} shifts 6 and 4 and lands at place 1.
            while (k > 0 && list.Grid[std::size_t(k - 1)] > grid) {
                list.Grid[std::size_t(k)] = list.Grid[std::size_t(k - 1)];
                --k;
            }
            list.Grid[std::size_t(k)] = grid;
            ++list.Count;
        }
    }
}

void RemoveGrid(TData3D& data, int grid) {
    if (grid < 0 || grid >= data.GridCount) return;
    for (TGroupGrids& list : data.GroupGrids) {
        const int at = Position(list, grid);
        if (at >= 0) Erase(list, at);
        // With grid 2 removed, {1, 2, 4} has become {1, 4} and now becomes {1, 3}.
        for (int k = 0; k < list.Count; ++k)
            if (list.Grid[std::size_t(k)] > grid) --list.Grid[std::size_t(k)];
    }
    // The count drops first, so i + 1 ends at the old last grid, whose place is then cleared.
    --data.GridCount;
    for (int i = grid; i < data.GridCount; ++i) data.Grids[std::size_t(i)].Copy(data.Grids[std::size_t(i + 1)], true);
    data.Grids[std::size_t(data.GridCount)].Clear();
}

// With groups 0 and 1 in use and group 2 empty, wanted 2 stays 2 but wanted 3 gives 0. A negative
// number gives 0 too.
int NewGridGroupFor(const TData3D& data, int wanted) {
    int firstEmpty = kFabricGroups3D;
    for (int g = 0; g < kFabricGroups3D; ++g)
        if (data.GroupGrids[std::size_t(g)].Count == 0) {
            firstEmpty = g;
            break;
        }
    return wanted > firstEmpty ? 0 : std::clamp(wanted, 0, kFabricGroups3D - 1);
}
