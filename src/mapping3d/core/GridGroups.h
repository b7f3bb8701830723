#pragma once
// The fabric groups' grid lists of the 3D mapping data: which group holds a
// grid, a grid joining a group or moved to another one, a grid taken out of
// the data (every list renumbered), and the group new grids may join.
#include "mapping3d/core/Data3D.h"

// The first group whose list holds `grid`, -1 when none does.
int GroupOfGrid(const TData3D& data, int grid);
// `grid` appended to the list of `group`; false when the list is full.
bool AddGridToGroup(TData3D& data, int grid, int group);
// `grid` (emptied) becomes the data's next grid, listed in `group`; false at
// 50 grids, with a full list, or when no memory (nothing changes then).
bool AppendGrid(TData3D& data, TGridData& grid, int group);
// `grid` in the list of `group` (kept ascending) and in no other list.
void MoveGridToGroup(TData3D& data, int grid, int group);
// Grid `grid` leaves the data: out of its group's list, the grids above it
// one index down, and every list's higher indices with them.
void RemoveGrid(TData3D& data, int grid);
// The group new grids join: `wanted` while no earlier group is empty, else
// group 0 (a grid may join a used group or the first empty one).
int NewGridGroupFor(const TData3D& data, int wanted);
