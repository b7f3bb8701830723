// Grid undo: the snapshot reuses its node areas when sizes match, and the
// exchange swaps node contents in place for grids of equal size, so undoing
// a point move touches no allocator.
#include "mapping3d/core/GridUndo.h"

#include "foundation/core/CallTrace.h"

#include <algorithm>
#include <utility>

void T3Drstr::Initial(int capacity) {
    items_.clear();
    Block.Active = false;
    capacity_ = std::max(capacity, 0);
    // With the room reserved here, Add does not reallocate before the capacity is reached.
    items_.reserve(std::size_t(capacity_));
}

bool T3Drstr::Add(int column, int row) {
    if (int(items_.size()) >= capacity_) return false;
    items_.emplace_back(column, row);
    return true;
}

void T3DUndo::Initial() {
    for (TGroupGrids& group : GroupGrids) group.Count = 0;
    for (TGridData& grid : Grids) grid.Clear();
    GridCount = 0;
}

bool T3DUndo::Save(TData3D& data, int currentGrid, T3DGridBlock block) {
    LOG_SCOPE("");
    // The larger count also reaches grids left from an earlier Save: with 3 kept and 2 live, grid
    // 2 of the snapshot is cleared.
    const int count = std::max(data.GridCount, GridCount);
    for (int i = 0; i < count; ++i) {
        if (i >= data.GridCount) {
            Grids[i].Clear();
        } else if (!Grids[i].Copy(data.Grids[i], false)) {
            // A snapshot of some new and some old grids would restore a mixture, so one failed
            // copy drops all of it and CanUndo turns false.
            for (TGridData& grid : Grids) grid.Clear();
            GridCount = 0;
            return false;
        }
    }
    GridCount = data.GridCount;
    CurrentGrid = currentGrid;
    Block = block;
    GroupGrids = data.GroupGrids;
    return true;
}

namespace {

void SwapNodes(TGridData& a, TGridData& b) {
    // Remembers which areas were locked on entry, so that only those locked here are unlocked
    // again.
    const bool lockedA = a.Points->Data != nullptr, lockedB = b.Points->Data != nullptr;
    // The nodes are swapped as one run of Columns * Rows, so both grids need the same counts,
    // which Read checks first. The product is taken in 64 bits.
    if (a.Points->Lock() && b.Points->Lock())
        std::swap_ranges(a.Points->At(0, 0), a.Points->At(0, 0) + std::int64_t(a.Columns) * a.Rows, b.Points->At(0, 0));
    if (!lockedA) a.Points->Unlock();
    if (!lockedB) b.Points->Unlock();
    std::swap(a.CellWidth, b.CellWidth);
    std::swap(a.CellHeight, b.CellHeight);
}

// Whole grids change places: the owned node areas move, nothing is copied.
void SwapWhole(TGridData& a, TGridData& b) {
    std::swap(a.CellWidth, b.CellWidth);
    std::swap(a.CellHeight, b.CellHeight);
    std::swap(a.Columns, b.Columns);
    std::swap(a.Rows, b.Rows);
    std::swap(a.Points, b.Points);
}

} // namespace

void T3DUndo::Read(TData3D& data, int& currentGrid, T3DGridBlock& block) {
    LOG_SCOPE("");
    if (GridCount == 0) return;
    // With 3 live and 2 kept grids, the third goes whole into the snapshot and the snapshot's
    // unused place into the data.
    const int count = std::max(data.GridCount, GridCount);
    for (int i = 0; i < count; ++i) {
        TGridData& live = data.Grids[i];
        TGridData& kept = Grids[i];
        // SwapNodes reads through both Points, so a grid without a node area has to go through
        // SwapWhole.
        const bool both = i < data.GridCount && i < GridCount && live.Points && kept.Points;
        if (both && live.Columns == kept.Columns && live.Rows == kept.Rows)
            SwapNodes(live, kept);
        else
            SwapWhole(live, kept);
    }
    std::swap(Block, block);
    // The counts change places only after the loop, which still tests against the old ones.
    std::swap(GridCount, data.GridCount);
    std::swap(CurrentGrid, currentGrid);
    std::swap(GroupGrids, data.GroupGrids);
}
