#pragma once
// The vector undo of one design window: steps of records, each step the
// changes of one command, undone newest first and redone oldest first.
#include "image/StepOrder.h"
#include "vector/core/edit/VectorUndoKinds.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TSvAbstractUndo {
public:
    virtual void UndoSave(std::int32_t kind, std::int32_t index, bool newStep, std::int32_t second,
                          TVecDataList& objects, TVecUndoEditor& editor) = 0;
    virtual void UndoRead(TVecUndoEditor& editor) = 0;
    virtual void RedoRead(TVecUndoEditor& editor) = 0;

protected:
    ~TSvAbstractUndo() = default;
};

// One step: the records of one command on one object list.
class TSvVectorUndoBundle {
public:
    explicit TSvVectorUndoBundle(TVecDataList* objects) : Objects(objects) {}
    TSvVectorUndoBundle(const TSvVectorUndoBundle&) = delete;
    TSvVectorUndoBundle& operator=(const TSvVectorUndoBundle&) = delete;
    ~TSvVectorUndoBundle();

    // The redo records are still to be made (at the step's next undo).
    bool RedoPending = true;
    // When the step was last opened, undone or redone, in its design's order
    // of steps over both histories.
    std::uint64_t Stamp = 0;
    // A step of one action with a step of the raster history (a rasterize's
    // removal of the objects): its undo and redo go through that history,
    // which steps this one with it. False when that history no longer stands
    // at the action: this step then goes alone.
    std::function<bool(bool redo)> Partner;
    TVecDataList* Objects;  // not owned
    // Which state of the objects the step leaves, renewed as records join it.
    std::uint64_t State = 0;
    std::vector<std::unique_ptr<TSvVectorUndoData>> UndoList;  // in recording order
    std::vector<std::unique_ptr<TSvVectorUndoData>> RedoList;  // in reverse recording order
    // By undo record: the last undo or redo could not apply its change (no
    // memory for a copy), so the next pass the other way leaves it alone
    // rather than take out or change an object that is not the one recorded.
    std::vector<bool> Unapplied;

    void AddUndoData(std::unique_ptr<TSvVectorUndoData> record);
    void AddRedoData(const TSvVectorUndoData& undo, TVecUndoEditor& editor);
    bool UndoDatas(TVecUndoEditor& editor);
    bool RedoDatas(TVecUndoEditor& editor);
    // Removes up to n newest records; returns n minus the records the step
    // held: 0 or more when the step is left empty.
    std::int32_t RemoveLastEltNum(std::int32_t n);
    void RemoveLastUndo();
    void RemoveLastRedo();
};

class TSvVectorUndo final : public TSvAbstractUndo {
public:
    TSvVectorUndo() = default;
    TSvVectorUndo(const TSvVectorUndo&) = delete;
    TSvVectorUndo& operator=(const TSvVectorUndo&) = delete;
    ~TSvVectorUndo() { ExitUndo(); }

    // Records the change of the object at `index` of `objects` (as the list
    // stands now); `newStep` opens a step for it, else it joins the open one.
    void UndoSave(std::int32_t kind, std::int32_t index, bool newStep, std::int32_t second, TVecDataList& objects,
                  TVecUndoEditor& editor) override;
    void UndoRead(TVecUndoEditor& editor) override;
    void RedoRead(TVecUndoEditor& editor) override;

    bool CanUndo() const { return !steps_.empty() && position_ > mark_; }
    bool CanRedo() const { return std::int32_t(steps_.size()) - 1 > position_; }
    // The undo mark: undo stops at it; -2 puts it at the current position, -1 clears it.
    void SetUntilNum(std::int32_t n);
    // Drops the newest steps down to step n (-2: the mark); the position goes to the mark.
    void RemoveLastUntilNum(std::int32_t n);
    // Drops the n newest records across steps, and the steps left empty.
    void RemoveLastEltNum(std::int32_t n);
    // Drops the newest step; false when there is none.
    bool RemoveLast();
    // Drops every step and the mark: the history starts again, empty.
    void ExitUndo();
    void AddUndoStep(TVecDataList& objects);
    void AddToUndoBundle(std::unique_ptr<TSvVectorUndoData> record);
    // Chooses step i, or the newest when i is past the end.
    void getUndoBundle(std::int32_t i);

    // The design's order of steps the steps are stamped in (not owned).
    void SetOrder(TStepOrder* order) { order_ = order; }
    // The stamps of the steps UndoRead and RedoRead would take; none when they would take none.
    std::optional<std::uint64_t> UndoStamp() const {
        return CanUndo() && position_ < StepCount() ? std::optional(Step(position_)->Stamp) : std::nullopt;
    }
    std::optional<std::uint64_t> RedoStamp() const {
        return CanRedo() ? std::optional(Step(position_ + 1)->Stamp) : std::nullopt;
    }

    // The step the history stands at made one action with another history's step.
    void TieLatest(std::function<bool(bool redo)> partner);

    // The objects as the history stands are the ones the design's file holds
    // (saved or opened): undo and redo back to this state find it again.
    // Records dropped without being stepped back make it unreachable.
    void MarkSaved() { saved_ = State(); }
    bool AtSaved() const { return saved_ == State(); }
    // A change joined the step the history stands at without a record of
    // its own: a state saved at that step, or above, is not the objects any
    // more. One saved below is found again by the undo of that step.
    void ChangedWithinLatest();
    // The step the history stands at is the design's latest change: no step
    // of either history was made, taken back or given again since it was.
    bool LatestIsDesignsLast() const;

    std::int32_t Position() const { return position_; }
    std::int32_t StepCount() const { return std::int32_t(steps_.size()); }
    const TSvVectorUndoBundle* Step(std::int32_t i) const { return steps_.at(std::size_t(i)).get(); }

private:
    std::unique_ptr<TSvVectorUndoBundle> PopNewest();
    // The step's undo or redo made through its partner history; false when it has none or that one would not.
    bool ThroughPartner(std::int32_t step, bool redo);

    // The state of the objects at the position: the done step's, or the one below every step.
    std::uint64_t State() const;
    void ForgetSaved() { saved_ = kNoSavedState; }
    static constexpr std::uint64_t kNoSavedState = ~std::uint64_t(0);

    std::vector<std::unique_ptr<TSvVectorUndoBundle>> steps_;  // oldest first
    std::uint64_t states_ = 0;       // the latest state given
    std::uint64_t belowSteps_ = 0;   // the state below the oldest step
    std::uint64_t saved_ = kNoSavedState;
    std::int32_t position_ = -1;  // the newest step that is done
    std::int32_t mark_ = -1;
    TSvVectorUndoBundle* open_ = nullptr;
    TSvVectorUndoBundle* chosen_ = nullptr;
    TStepOrder* order_ = nullptr;
};
