#pragma once
// The undo and redo history of the grouping workshop, apart from the design
// windows' history. A step records only its kind and flag; pushing it opens
// a new step in the store the kind names (a bitmap's tile undo store, or the
// workshop selection's own region history), which then keeps the
// before-images of what the command writes. Undo and redo step that store.
#include <cstdint>
#include <vector>

class TUnionBitmap;
class TSvWorkArea;

class NewGrouingUndo {
public:
    // Kinds of step: 0 blur (companion and working image), 1 grouping, 2 filter,
    // 3 colour pens, 4 colour change, 5 halftone, 6 selection.
    NewGrouingUndo(TUnionBitmap* companion, TUnionBitmap* working, TUnionBitmap* alternate, TSvWorkArea* workArea);

    // Records a step before a command changes anything. Flag 1 (kinds 2 and 5)
    // names the alternate image in place of the working one.
    void Push(std::int32_t kind, std::int32_t flag);
    void AddStep(std::int32_t kind, std::int32_t flag);
    // The kind stepped back or forward, or -1 when there is nothing to step.
    // The caller passes the flag the step was recorded with.
    std::int32_t Undo(std::int32_t flag);
    // Takes back the last step pushed when its command changed nothing or
    // failed: its stores step back and the step leaves the history, so no
    // redo is offered for it.
    void DropLast(std::int32_t flag);
    std::int32_t Redo(std::int32_t flag);
    bool CanUndo() const { return !kinds_.empty() && position_ > -1; }
    bool CanRedo() const { return position_ < std::int32_t(kinds_.size()) - 1; }
    // The kind or flag at `index`; the last one recorded when the index lies beyond.
    std::int32_t GetKind(std::int32_t index) const;
    std::int32_t GetFlag(std::int32_t index) const;
    std::int32_t Position() const { return position_; }
    std::int32_t Count() const { return std::int32_t(kinds_.size()); }

private:
    enum class TStep { Open, Undo, Redo };
    void Step(std::int32_t kind, std::int32_t flag, TStep step);
    static void StepBitmap(TUnionBitmap* bitmap, TStep step);

    std::int32_t current_ = -1;
    TUnionBitmap* working_;
    TUnionBitmap* companion_;
    TUnionBitmap* alternate_;
    TSvWorkArea* workArea_;
    std::vector<std::int32_t> kinds_;
    std::vector<std::int32_t> flags_;
    std::int32_t position_ = -1;
};
