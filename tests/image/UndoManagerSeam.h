#pragma once
// Reaches into the undo store where a test needs a state the program never
// sets (a small generation limit, so new undo files start after a few steps)
// or a count no window shows: how many before-tile records and steps exist,
// how many row readers are open.
#include "image/SelvanBitmap.h"
#include "image/UndoManager.h"

#include <cstddef>
#include <cstdint>

struct TUndoManagerSeam {
    static void SetGenerationLimit(TUndoManager& undo, std::uint64_t limit) { undo.generationLimit_ = limit; }
    static std::size_t BeforeTileRecordCount(const TUndoManager& undo) {
        std::size_t count = 0;
        undo.cache_.ForEachMade([&count](const TSelvanBitmap&) { ++count; });
        return count;
    }
    static int RowUsers(const TUndoManager& undo) { return undo.rowUsers_; }
    static int StepCount(const TUndoManager& undo) { return int(undo.steps_.size()); }
};
