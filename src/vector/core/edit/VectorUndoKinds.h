#pragma once
// The records of the vector undo: one recorded change of one object, which
// knows how to take the change back and how to make, at its step's first
// undo, the record that applies it again. Records keep whole deep copies of
// the objects; restoring one makes a fresh copy, so a step can be undone and
// redone any number of times.
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What the records change besides the object list: the text editor's state
// of the vector engine, and the number of the window restored objects get.
class TVecUndoEditor {
public:
    virtual std::int32_t ActiveWindowNumber() const = 0;
    // The caret position in the text box being edited, kept with text changes.
    virtual std::int32_t EditCaret() const = 0;
    // The text box at `index` is being edited again, its caret at `caret`.
    virtual void ResumeTextEditing(std::int32_t index, std::int32_t caret) = 0;
    virtual void EndTextEditing() = 0;
    // Lays a text box out again (along its path when it runs along one).
    virtual void LayOutTextBox(TVecData& text) = 0;

protected:
    ~TVecUndoEditor() = default;
};

// Kind numbers as the commands pass them.
enum TVecUndoKind : std::int32_t {
    vuNone = 1,
    vuCreate = 2,
    vuDelete = 3,
    vuModify = 4,
    vuOrderForward = 5,
    vuOrderBackward = 6,
    vuTextCreate = 8,
    vuTextDelete = 9,
    vuTextModify = 10,
    vuTextPathMove = 11,  // recorded as nothing
    vuMotiveCreate = 12,
    vuMotiveDelete = 13,
};

// Whether a record of the kind brings an object into the list.
constexpr bool MakesObject(std::int32_t kind) { return kind == vuCreate || kind == vuTextCreate || kind == vuMotiveCreate; }

// The snapshot a record keeps.
struct TVUndoData {
    std::int32_t Kind = 0;
    std::int32_t Index = 0;      // the object's position in the list
    std::int32_t Second = 0;     // order kinds: its other position
    std::int32_t PathIndex = -1; // text kinds: the position of the path it runs along
    std::unique_ptr<TVecData> Object;  // a deep copy, or null
};

class TSvVectorUndoData {
public:
    explicit TSvVectorUndoData(TVUndoData data) : Data(std::move(data)) {}
    TSvVectorUndoData(const TSvVectorUndoData&) = delete;
    TSvVectorUndoData& operator=(const TSvVectorUndoData&) = delete;
    virtual ~TSvVectorUndoData() = default;

    // Applies the record to its object list; false when it could not (no
    // memory for the copy it puts back, no entry where it takes one out).
    virtual bool GetData(TVecUndoEditor& editor) { return true; }
    // The record that applies the change again, made from the list as it is
    // just before this record is undone. Null when memory runs out.
    virtual std::unique_ptr<TSvVectorUndoData> MakeRedo(TVecUndoEditor& editor) const;

    // What the record does to its list, so that runs of plain insertions or
    // removals can be made in one pass.
    enum class TListEffect { Other, Insert, Remove };
    virtual TListEffect Effect() const { return TListEffect::Other; }

    // Every object of the active window loses its selection.
    void deSelect(std::int32_t windowNumber);

    TVUndoData Data;
    TVecDataList* Objects = nullptr;  // the step's list; not owned
};

// Applies `records` in order, but not those `skip` (when given) marks;
// returns which could not be applied. `makeRedo`, when set, is called for
// each record just before it is applied (with the list as it stands then).
// Long runs of records that only put copies in, or only take entries out,
// are applied in one pass over the list, with the same result.
using TRedoMaker = std::function<void(const TSvVectorUndoData&)>;
std::vector<bool> ApplyUndoRecords(const std::vector<TSvVectorUndoData*>& records, TVecUndoEditor& editor,
                                   const TRedoMaker& makeRedo, const std::vector<bool>& skip);

// The record of `kind` for the object at `index` of `objects` as the list
// stands now (a copy of it for the kinds that keep one). Null for a kind
// that records nothing, for a position outside the list and when memory runs out.
std::unique_ptr<TSvVectorUndoData> MakeUndoRecord(std::int32_t kind, std::int32_t index, std::int32_t second,
                                                  TVecDataList& objects, TVecUndoEditor& editor);
