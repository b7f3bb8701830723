#pragma once
// The 3D grid tool's own undo: one snapshot of all grids that a grid change
// takes first and that Undo exchanges with the live grids (a second Undo
// gives the change back); the restore list of the last point deletion; the
// marked block of grid cells.
#include "mapping3d/core/Data3D.h"

#include <QPoint>
#include <vector>

struct T3DGridBlock {
    bool Active = false;
    QPoint Start{0, 0};  // column and row of the block's first node
    QPoint Size{0, 0};   // columns and rows
};

class T3Drstr {
public:
    // An empty list for `capacity` nodes (none when capacity <= 0).
    void Initial(int capacity);
    // False when the list is full or has no room at all.
    bool Add(int column, int row);
    int Count() const { return int(items_.size()); }
    int Capacity() const { return capacity_; }
    const std::vector<QPoint>& Items() const { return items_; }
    T3DGridBlock Block;

private:
    std::vector<QPoint> items_;
    int capacity_ = 0;
};

class T3DUndo {
public:
    void Initial();
    // The snapshot of `data`'s grids and group lists; false (and an empty
    // snapshot) when a node area cannot be made.
    bool Save(TData3D& data, int currentGrid, T3DGridBlock block);
    // Exchanges the snapshot with the live state; nothing when it is empty.
    void Read(TData3D& data, int& currentGrid, T3DGridBlock& block);
    bool CanUndo() const { return GridCount > 0; }

    T3DGridBlock Block;
    std::int32_t GridCount = 0;
    std::int32_t CurrentGrid = 0;
    std::array<TGridData, kMaxGrids3D> Grids;
    std::array<TGroupGrids, kFabricGroups3D> GroupGrids;
};
