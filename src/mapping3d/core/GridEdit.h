#pragma once
// Editing a grid's nodes: fixing, marked blocks and their interpolation,
// deleting from the border inwards, doubling the density, and turned or
// moved copies of a whole grid.
#include "mapping3d/core/GridUndo.h"

#include <QPoint>

// Column in [Start.x, Start.x + Size.x) and row likewise; Active is not looked at.
bool InBlockRect(const T3DGridBlock& block, int c, int r);
// Every normal node of the rectangle joins the block.
void SetBlock(TGridData& grid, T3DGridBlock& block, int c1, int r1, int c2, int r2);
// Every block member becomes normal (when there is a grid); the block is no longer active.
void ClearBlock(TGridData* grid, T3DGridBlock& block);
// A node that is not fixed becomes fixed; a fixed one a block member inside the block rectangle, else normal.
void FixPoint(TGridData& grid, const T3DGridBlock& block, int c, int r);
// Block fix: the rectangle between two nodes becomes the block; its present nodes toggle fixed / block member.
void FixBlock(TGridData& grid, T3DGridBlock& block, QPoint anchor, QPoint corner);
// The node follows a dragged point: the runs of block members beside it are spread evenly.
void MoveBlock(TGridData& grid, const T3DGridBlock& block, int c, int r);
// Only a node with a missing four-neighbour can go; the sweeps then remove
// nodes left with fewer than two present four-neighbours. False: interior node.
bool DeletePoint(TGridData& grid, int c, int r, T3Drstr& removed);
// The block's members go, then the same sweeps.
void DeleteBlock(TGridData& grid, T3DGridBlock& block, T3Drstr& removed);
// Last: the nodes of the last deletion come back (block members inside the
// block rectangle, normal outside); a block saved with them becomes the block
// again. The list is emptied.
void RestoreLast(TGridData& grid, T3DGridBlock& block, T3Drstr& removed);
// All: every absent node of the grid comes back the same way; the list is emptied.
void RestoreAll(TGridData& grid, const T3DGridBlock& block, T3Drstr& removed);
// Doubles the density: a node between every two; false when no memory (the grid is then unchanged).
bool InsertLines(TGridData& grid, T3DGridBlock& block);

// Turning and moving whole grids.
QPoint FindCenter(const TGridData& grid);
double FindAngle(QPoint center, QPoint at);
TCoordi TransRotateMove(const TCoordi& p, QPoint center, double angle, QPoint target);
// `to` becomes the current grid turned by `angle` about its centre and moved so the centre is on `target`.
bool MovedGrid(const TGridData& from, double angle, QPoint target, TGridData& to);
// A copy placed with its bounding box's top-left at `origin`; mirrored about
// the vertical centre line of the box (origin, size) when `mirror`; clamped to the image.
bool PlacedCopy(const TGridData& from, QPoint origin, QPoint boxSize, bool mirror, QPoint imageSize, TGridData& to);
// The smallest x and y of the present nodes, and the box size from there to the largest.
QRect PresentBounds(const TGridData& grid, QPoint imageSize);
