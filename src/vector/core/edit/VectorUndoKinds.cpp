#include "vector/core/edit/VectorUndoKinds.h"

#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/edit/VecListEdit.h"

#include <algorithm>
#include <new>

namespace {

// The position of the path a text runs along, -1 when it runs along none
// of the list's objects.
std::int32_t PathIndexOf(const TVecDataList& list, const TVecData& text) { return IndexOf(list, PathOf(text)); }

// A copy made into an object of the list brings its own copy of the path
// its text runs along; the text keeps running along the list's path. A text
// put back as it was before it ran along one lets that path go.
void KeepListPath(TVecData& text, TVecData* listPath, const TVecDataList& list) {
    if (!listPath || IndexOf(list, listPath) < 0) return;
    if (!PathOf(text)) {
        if (listPath->TextLink == &text) listPath->TextLink = nullptr;
        return;
    }
    text.Lines->Path = listPath;
    text.Lines->CopiedPath.reset();
    listPath->TextLink = &text;
}

// Copies `source` into the object at `index`, which stays the same entry.
// A text runs along the list's path it ran along when recorded (at
// `pathIndex`), or along the one it runs along now. Null when there is no
// such entry or memory runs out (nothing changed).
TVecData* RestoreInPlace(const TVecDataList& list, std::int32_t index, const TVecData* source, std::int32_t pathIndex) {
    TVecData* entry = At(list, index);
    if (!entry || !source) return nullptr;
    TVecData* listPath = PathOf(*entry);
    if (!listPath && PathOf(*source) && At(list, pathIndex) && !At(list, pathIndex)->TextLink)
        listPath = At(list, pathIndex);
    try {
        if (!entry->Copy(*source)) return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    KeepListPath(*entry, listPath, list);
    return entry;
}

TVUndoData Snapshot(std::int32_t kind, std::int32_t index, std::int32_t second = 0, std::int32_t pathIndex = -1,
                    std::unique_ptr<TVecData> object = nullptr) {
    TVUndoData d;
    d.Kind = kind;
    d.Index = index;
    d.Second = second;
    d.PathIndex = pathIndex;
    d.Object = std::move(object);
    return d;
}

template <class Record>
std::unique_ptr<TSvVectorUndoData> Make(TVUndoData data) {
    try {
        return std::make_unique<Record>(std::move(data));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// A copy of a recorded text goes back at `index`, with its path at
// `pathIndex`; the lower position is filled first, so both land where they
// were recorded.
bool PutTextBack(TVecDataList& list, const TVUndoData& d, TVecUndoEditor& editor) {
    auto text = CopyOf(d.Object.get(), editor.ActiveWindowNumber());
    if (!text) return false;
    std::unique_ptr<TVecData> path;
    if (text->Lines && text->Lines->Path && d.PathIndex >= 0) path = text->Lines->TakeCopiedPath();
    TVecData* placed = nullptr;
    if (!path) {
        placed = InsertAt(list, d.Index, std::move(text));
    } else if (d.PathIndex < d.Index) {
        InsertAt(list, d.PathIndex, std::move(path));
        placed = InsertAt(list, d.Index, std::move(text));
    } else {
        placed = InsertAt(list, d.Index, std::move(text));
        InsertAt(list, d.PathIndex, std::move(path));
    }
    if (PathOf(*placed)) editor.LayOutTextBox(*placed);
    return true;
}

// Texts that run along a path whose shape came back follow it.
void LayOutFollowers(TVecData& restored, TVecUndoEditor& editor) {
    if (restored.TextLink && PathOf(*restored.TextLink)) editor.LayOutTextBox(*restored.TextLink);
}

// 2: an object was added.
class TSvCreateUndoData : public TSvVectorUndoData {
public:
    using TSvVectorUndoData::TSvVectorUndoData;
    bool GetData(TVecUndoEditor&) override { return Objects && TakeAt(*Objects, Data.Index); }
    TListEffect Effect() const override { return TListEffect::Remove; }
    std::unique_ptr<TSvVectorUndoData> MakeRedo(TVecUndoEditor& editor) const override;
};

// 3: an object was deleted.
class TSvDeleteUndoData : public TSvVectorUndoData {
public:
    using TSvVectorUndoData::TSvVectorUndoData;
    bool GetData(TVecUndoEditor& editor) override {
        auto copy = Objects ? CopyOf(Data.Object.get(), editor.ActiveWindowNumber()) : nullptr;
        if (!copy) return false;
        InsertAt(*Objects, Data.Index, std::move(copy));
        return true;
    }
    TListEffect Effect() const override { return TListEffect::Insert; }
    std::unique_ptr<TSvVectorUndoData> MakeRedo(TVecUndoEditor&) const override {
        return Make<TSvCreateUndoData>(Snapshot(vuCreate, Data.Index));
    }
};

std::unique_ptr<TSvVectorUndoData> TSvCreateUndoData::MakeRedo(TVecUndoEditor& editor) const {
    if (!Objects) return nullptr;
    auto copy = CopyOf(At(*Objects, Data.Index), editor.ActiveWindowNumber());
    if (!copy) return nullptr;
    return Make<TSvDeleteUndoData>(Snapshot(vuDelete, Data.Index, 0, -1, std::move(copy)));
}

// 4: an object was changed in place.
class TSvModifyUndoData : public TSvVectorUndoData {
public:
    TSvModifyUndoData(TVUndoData data, std::int32_t caret = 0) : TSvVectorUndoData(std::move(data)), CaretIndex(caret) {}
    bool GetData(TVecUndoEditor& editor) override {
        TVecData* entry = Objects ? RestoreInPlace(*Objects, Data.Index, Data.Object.get(), Data.PathIndex) : nullptr;
        if (!entry) return false;
        if (entry->Kind == 5) {
            editor.ResumeTextEditing(Data.Index, CaretIndex);
            if (PathOf(*entry)) editor.LayOutTextBox(*entry);
        }
        LayOutFollowers(*entry, editor);
        return true;
    }
    std::unique_ptr<TSvVectorUndoData> MakeRedo(TVecUndoEditor& editor) const override {
        if (!Objects) return nullptr;
        const TVecData* entry = At(*Objects, Data.Index);
        auto copy = CopyOf(entry, editor.ActiveWindowNumber());
        if (!copy) return nullptr;
        const std::int32_t caret = entry->Kind == 5 ? CaretIndex : 0;
        try {
            return std::make_unique<TSvModifyUndoData>(
                Snapshot(vuModify, Data.Index, 0, PathIndexOf(*Objects, *entry), std::move(copy)), caret);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    std::int32_t CaretIndex;
};

// 5 and 6: an object moved forward or backward in the drawing order. Undo
// and redo are the same move with the two positions swapped.
template <std::int32_t K>
class TSvOrderUndoData : public TSvVectorUndoData {
public:
    using TSvVectorUndoData::TSvVectorUndoData;
    bool GetData(TVecUndoEditor& editor) override {
        if (!Objects) return false;
        MoveEntry(*Objects, Data.Second, Data.Index);
        deSelect(editor.ActiveWindowNumber());
        return true;
    }
    std::unique_ptr<TSvVectorUndoData> MakeRedo(TVecUndoEditor&) const override {
        return Make<TSvOrderUndoData>(Snapshot(K, Data.Second, Data.Index));
    }
};
using TSvORDERFUndoData = TSvOrderUndoData<vuOrderForward>;
using TSvORDERBUndoData = TSvOrderUndoData<vuOrderBackward>;

class TSvTextDeleteUndoData;

// 8: a text box was added (with the path it runs along, when it has one).
class TSvTextCreateUndoData : public TSvVectorUndoData {
public:
    using TSvVectorUndoData::TSvVectorUndoData;
    bool GetData(TVecUndoEditor& editor) override {
        if (!Objects) return false;
        TakeTextOut(*Objects, Data.Index, Data.PathIndex);
        editor.EndTextEditing();
        return true;
    }
    std::unique_ptr<TSvVectorUndoData> MakeRedo(TVecUndoEditor& editor) const override;
};

// 9: a text box was deleted; also the redo of a created text or motif.
class TSvTextDeleteUndoData : public TSvVectorUndoData {
public:
    using TSvVectorUndoData::TSvVectorUndoData;
    bool GetData(TVecUndoEditor& editor) override {
        const bool back = Objects && PutTextBack(*Objects, Data, editor);
        editor.EndTextEditing();
        return back;
    }
    std::unique_ptr<TSvVectorUndoData> MakeRedo(TVecUndoEditor&) const override {
        return Make<TSvTextCreateUndoData>(Snapshot(vuTextCreate, Data.Index, 0, Data.PathIndex));
    }
};

std::unique_ptr<TSvVectorUndoData> TSvTextCreateUndoData::MakeRedo(TVecUndoEditor& editor) const {
    if (!Objects) return nullptr;
    auto copy = CopyOf(At(*Objects, Data.Index), editor.ActiveWindowNumber());
    if (!copy) return nullptr;
    return Make<TSvTextDeleteUndoData>(Snapshot(vuTextDelete, Data.Index, 0, Data.PathIndex, std::move(copy)));
}

// 10: a text box was changed while it was edited.
class TSvTextModifyUndoData : public TSvVectorUndoData {
public:
    TSvTextModifyUndoData(TVUndoData data, std::int32_t caret) : TSvVectorUndoData(std::move(data)), CaretIndex(caret) {}
    bool GetData(TVecUndoEditor& editor) override {
        TVecData* text = Objects ? RestoreInPlace(*Objects, Data.Index, Data.Object.get(), Data.PathIndex) : nullptr;
        if (!text) return false;
        if (PathOf(*text)) editor.LayOutTextBox(*text);
        editor.ResumeTextEditing(Data.Index, CaretIndex);
        return true;
    }
    std::unique_ptr<TSvVectorUndoData> MakeRedo(TVecUndoEditor& editor) const override {
        if (!Objects) return nullptr;
        auto copy = CopyOf(At(*Objects, Data.Index), editor.ActiveWindowNumber());
        if (!copy) return nullptr;
        try {
            return std::make_unique<TSvTextModifyUndoData>(
                Snapshot(vuTextModify, Data.Index, 0, Data.PathIndex, std::move(copy)), CaretIndex);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    std::int32_t CaretIndex;
};

// 12: a motif (an object with children) was added.
class TSvMotiveCreateUndoData : public TSvVectorUndoData {
public:
    using TSvVectorUndoData::TSvVectorUndoData;
    bool GetData(TVecUndoEditor& editor) override {
        if (!Objects) return false;
        TakeAt(*Objects, Data.Index);
        editor.EndTextEditing();
        return true;
    }
    std::unique_ptr<TSvVectorUndoData> MakeRedo(TVecUndoEditor& editor) const override {
        if (!Objects) return nullptr;
        auto copy = CopyOf(At(*Objects, Data.Index), editor.ActiveWindowNumber());
        if (!copy) return nullptr;
        return Make<TSvTextDeleteUndoData>(Snapshot(vuTextDelete, Data.Index, 0, -1, std::move(copy)));
    }
};

// 13: a motif was deleted; its redo takes it out again.
class TSvMotiveDeleteUndoData : public TSvVectorUndoData {
public:
    using TSvVectorUndoData::TSvVectorUndoData;
    bool GetData(TVecUndoEditor& editor) override {
        auto copy = Objects ? CopyOf(Data.Object.get(), editor.ActiveWindowNumber()) : nullptr;
        const bool back = copy != nullptr;
        if (back) InsertAt(*Objects, Data.Index, std::move(copy));
        editor.EndTextEditing();
        return back;
    }
    std::unique_ptr<TSvVectorUndoData> MakeRedo(TVecUndoEditor&) const override {
        return Make<TSvMotiveCreateUndoData>(Snapshot(vuMotiveCreate, Data.Index));
    }
};

} // namespace

std::unique_ptr<TSvVectorUndoData> TSvVectorUndoData::MakeRedo(TVecUndoEditor&) const {
    return Make<TSvVectorUndoData>(Snapshot(vuNone, Data.Index));
}

namespace {

// Applies a run of records that only insert copies, or only take entries
// out, of one list in one pass; sets `failed` for those that could not be
// applied. Their redo records (when asked) depend on nothing but the records.
void ApplyRun(const TSvVectorUndoData* const* run, std::size_t n, TVecUndoEditor& editor, const TRedoMaker& makeRedo,
              std::vector<bool>::iterator failed) {
    if (makeRedo)
        for (std::size_t k = 0; k < n; ++k) makeRedo(*run[k]);
    TVecDataList& list = *run[0]->Objects;
    if (run[0]->Effect() == TSvVectorUndoData::TListEffect::Remove) {
        std::vector<std::int32_t> positions;
        positions.reserve(n);
        for (std::size_t k = 0; k < n; ++k) positions.push_back(run[k]->Data.Index);
        const std::vector<bool> removed = RemoveAll(list, positions);
        for (std::size_t k = 0; k < n; ++k) failed[std::ptrdiff_t(k)] = !removed[k];
        return;
    }
    std::vector<TVecInsertion> insertions;
    insertions.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        auto copy = CopyOf(run[k]->Data.Object.get(), editor.ActiveWindowNumber());
        failed[std::ptrdiff_t(k)] = copy == nullptr;
        if (copy) insertions.push_back({run[k]->Data.Index, std::move(copy)});
    }
    InsertAll(list, std::move(insertions));
}

// Whether record j may join the run that record i begins. A removal whose
// redo must copy the entry it takes needs the list as it stands just before it.
bool Joins(const std::vector<TSvVectorUndoData*>& records, const std::vector<bool>& skip, std::size_t i,
           std::size_t j, bool makingRedo) {
    const TSvVectorUndoData& first = *records[i];
    const TSvVectorUndoData& record = *records[j];
    const auto effect = first.Effect();
    if (effect == TSvVectorUndoData::TListEffect::Other || record.Effect() != effect) return false;
    if (makingRedo && effect == TSvVectorUndoData::TListEffect::Remove) return false;
    if (!skip.empty() && (skip[i] || skip[j])) return false;
    return record.Objects && record.Objects == first.Objects;
}

} // namespace

std::vector<bool> ApplyUndoRecords(const std::vector<TSvVectorUndoData*>& records, TVecUndoEditor& editor,
                                   const TRedoMaker& makeRedo, const std::vector<bool>& skip) {
    // Runs shorter than this go one by one.
    constexpr std::size_t kRun = 8;
    std::vector<bool> failed(records.size(), false);
    for (std::size_t i = 0; i < records.size();) {
        std::size_t j = i + 1;
        while (j < records.size() && Joins(records, skip, i, j, bool(makeRedo))) ++j;
        if (j - i >= kRun) {
            ApplyRun(records.data() + i, j - i, editor, makeRedo, failed.begin() + std::ptrdiff_t(i));
            i = j;
            continue;
        }
        for (; i < j; ++i) {
            if (makeRedo) makeRedo(*records[i]);
            if (skip.empty() || !skip[i]) failed[i] = !records[i]->GetData(editor);
        }
    }
    return failed;
}

void TSvVectorUndoData::deSelect(std::int32_t windowNumber) {
    if (!Objects) return;
    for (const auto& object : *Objects)
        if (object && object->BelongsTo(windowNumber)) object->Selected = false;
}

std::unique_ptr<TSvVectorUndoData> MakeUndoRecord(std::int32_t kind, std::int32_t index, std::int32_t second,
                                                  TVecDataList& objects, TVecUndoEditor& editor) {
    if (kind == vuNone) return Make<TSvVectorUndoData>(Snapshot(kind, index));
    const TVecData* entry = At(objects, index);
    if (!entry) return nullptr;
    const auto copy = [&] { return CopyOf(entry, editor.ActiveWindowNumber()); };
    switch (kind) {
    case vuCreate: return Make<TSvCreateUndoData>(Snapshot(kind, index));
    case vuDelete: {
        auto c = copy();
        return c ? Make<TSvDeleteUndoData>(Snapshot(kind, index, 0, -1, std::move(c))) : nullptr;
    }
    case vuModify: {
        auto c = copy();
        if (!c) return nullptr;
        const std::int32_t caret = c->Kind == 5 ? editor.EditCaret() : 0;
        try {
            return std::make_unique<TSvModifyUndoData>(
                Snapshot(kind, index, 0, PathIndexOf(objects, *entry), std::move(c)), caret);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    case vuOrderForward: {
        // Forward without a given place: to the front, the last position.
        const std::int32_t target = second != 0 ? second : std::int32_t(objects.size()) - 1;
        return InList(objects, target) ? Make<TSvORDERFUndoData>(Snapshot(kind, index, target)) : nullptr;
    }
    case vuOrderBackward:
        return InList(objects, second) ? Make<TSvORDERBUndoData>(Snapshot(kind, index, second)) : nullptr;
    case vuTextCreate: return Make<TSvTextCreateUndoData>(Snapshot(kind, index, 0, PathIndexOf(objects, *entry)));
    case vuTextDelete: {
        auto c = copy();
        return c ? Make<TSvTextDeleteUndoData>(Snapshot(kind, index, 0, PathIndexOf(objects, *entry), std::move(c)))
                 : nullptr;
    }
    case vuTextModify: {
        auto c = copy();
        if (!c) return nullptr;
        try {
            return std::make_unique<TSvTextModifyUndoData>(
                Snapshot(kind, index, 0, PathIndexOf(objects, *entry), std::move(c)), editor.EditCaret());
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    case vuMotiveCreate: return Make<TSvMotiveCreateUndoData>(Snapshot(kind, index));
    case vuMotiveDelete: {
        auto c = copy();
        return c ? Make<TSvMotiveDeleteUndoData>(Snapshot(kind, index, 0, -1, std::move(c))) : nullptr;
    }
    default: return nullptr;
    }
}
