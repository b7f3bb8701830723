/*
 * Undo and redo are two stacks of snapshots, each a scratch file with start offsets. An edit
 * pushes onto undo and empties redo; stepping either way is one routine with the stacks swapped.
 */
#include "mapping3d/n3d/core/UndoData.h"

#include "mapping3d/n3d/core/3CP.h"

bool undodata::TSide::Renew() {
    marks.clear();
    file.Close();
    scratch = MakeN3DScratchFile();
    return scratch && file.Open(scratch->fileName(), platform::TFileMode::ReadWrite);
}

bool undodata::TSide::Append(const T3CP& set) {
    const std::int64_t at = file.Size();
    if (at < 0 || !file.Seek(at) || !set.SaveData3D2File(file)) {
        // Cut what the failed write left, so the marks still name the file.
        if (at >= 0 && file.Seek(at)) file.Truncate();
        return false;
    }
    marks.push_back(at);
    return true;
}

undodata::undodata() { reset(); }

undodata::~undodata() = default;

bool undodata::reset() {
    Owner = nullptr;
    // Both run before the results are combined, so a failed undo side still leaves the redo side
    // cleared.
    const bool undoReady = UndoFile.Renew();
    const bool redoReady = RedoFile.Renew();
    return undoReady && redoReady;
}

bool undodata::do_(T3CP& set) {
    if (&set != Owner) {
        if (!reset()) return false;
        Owner = &set;
    }
    if (!IsReady() || !UndoFile.Append(set)) return false;
    return RedoFile.Renew();
}

// Needs a mark in `from`, which CanUndo and CanRedo check first.
bool undodata::Step(T3CP& set, TSide& from, TSide& to) {
    if (!to.Append(set)) return false;
    const std::int64_t mark = from.marks.back();
    // ReadData3D2File keeps the present grids when the snapshot fails to read.
    if (!from.file.Seek(mark) || !set.ReadData3D2File(from.file)) {
        // The step did not happen, so the snapshot just appended to `to` goes again.
        const std::int64_t saved = to.marks.back();
        to.marks.pop_back();
        if (to.file.Seek(saved)) to.file.Truncate();
        return false;
    }
    // The newest snapshot runs to the file's end: with marks 0 and 500 in 900 bytes, cutting at
    // 500 leaves the first.
    from.marks.pop_back();
    return from.file.Seek(mark) && from.file.Truncate();
}

bool undodata::undo(T3CP& set) { return CanUndo(&set) && Step(set, UndoFile, RedoFile); }

bool undodata::redo(T3CP& set) { return CanRedo(&set) && Step(set, RedoFile, UndoFile); }
