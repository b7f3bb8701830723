#pragma once
// The undo store of grid edits: snapshots of one set's grids block appended
// to two private scratch files (undo and redo), with the offsets where each
// begins. Recording another set first discards the history. Every file
// operation is checked: a failure is answered false and leaves the set's
// grids as they were.
#include <QTemporaryFile>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/File.h"

class T3CP;

class undodata {
public:
    undodata();
    ~undodata();
    undodata(const undodata&) = delete;
    undodata& operator=(const undodata&) = delete;

    // False when the scratch files could not be made.
    bool IsReady() const { return UndoFile.file.IsOpen() && RedoFile.file.IsOpen(); }
    bool reset();
    bool CanUndo(const T3CP* set) const { return set && set == Owner && !UndoFile.marks.empty(); }
    bool CanRedo(const T3CP* set) const { return set && set == Owner && !RedoFile.marks.empty(); }
    // Records the set's grids before an edit.
    bool do_(T3CP& set);
    bool undo(T3CP& set);
    bool redo(T3CP& set);

private:
    struct TSide {
        std::unique_ptr<QTemporaryFile> scratch;
        platform::TFile file;
        std::vector<std::int64_t> marks;
        bool Renew();
        bool Append(const T3CP& set);
    };
    // Moves the newest snapshot of `from` into the set, saving the present
    // grids on `to` first.
    bool Step(T3CP& set, TSide& from, TSide& to);

    TSide UndoFile;
    TSide RedoFile;
    const T3CP* Owner = nullptr;
};
