/*
 * Keeps a linear undo history as two parallel lists, kinds and flags, with a position on the last
 * step in force, or -1 when there is none; entries above it can be redone. Push, Undo and Redo
 * each move that position and then call Step, which picks the stores by kind and moves them one
 * step the same way. AddStep alone touches no store.
 */
#include "tools/grouping/core/NewGrouingUndo.h"

#include "image/UnionBitmap.h"
#include "tools/workarea/core/WorkArea.h"

NewGrouingUndo::NewGrouingUndo(TUnionBitmap* companion, TUnionBitmap* working, TUnionBitmap* alternate,
                               TSvWorkArea* workArea)
    : working_(working), companion_(companion), alternate_(alternate), workArea_(workArea)
{
}

void NewGrouingUndo::Push(std::int32_t kind, std::int32_t flag)
{
    current_ = kind;
    AddStep(kind, flag);
    Step(kind, flag, TStep::Open);
}

void NewGrouingUndo::AddStep(std::int32_t kind, std::int32_t flag)
{
    // A new step cuts off the redo tail. With three steps recorded and two undone, position_ goes
    // from 0 to 1, the lists shrink to one entry and the new step becomes the second.
    ++position_;
    while (std::int32_t(kinds_.size()) > position_) {
        kinds_.pop_back();
        flags_.pop_back();
    }
    kinds_.push_back(kind);
    flags_.push_back(flag);
}

std::int32_t NewGrouingUndo::Undo(std::int32_t flag)
{
    if (!CanUndo()) return -1;
    const std::int32_t kind = kinds_[std::size_t(position_)];
    --position_;
    Step(kind, flag, TStep::Undo);
    return kind;
}

void NewGrouingUndo::DropLast(std::int32_t flag)
{
    // With undone steps above the position, the last entry is not the step in force and popping it
    // would lose a redo, so nothing happens. After Undo lowers position_, the pop makes it the
    // last index again.
    if (!CanUndo() || position_ != Count() - 1) return;
    Undo(flag);
    kinds_.pop_back();
    flags_.pop_back();
}

std::int32_t NewGrouingUndo::Redo(std::int32_t flag)
{
    if (!CanRedo()) return -1;
    ++position_;
    const std::int32_t kind = kinds_[std::size_t(position_)];
    Step(kind, flag, TStep::Redo);
    return kind;
}

std::int32_t NewGrouingUndo::GetKind(std::int32_t index) const
{
    if (kinds_.empty()) return -1;
    return index < 0 || index >= Count() ? kinds_.back() : kinds_[std::size_t(index)];
}

std::int32_t NewGrouingUndo::GetFlag(std::int32_t index) const
{
    if (flags_.empty()) return -1;
    return index < 0 || index >= Count() ? flags_.back() : flags_[std::size_t(index)];
}

void NewGrouingUndo::StepBitmap(TUnionBitmap* bitmap, TStep step)
{
    TUndoManager* store = bitmap ? bitmap->UndoManager() : nullptr;
    if (!store) return;
    if (step == TStep::Open) store->BeginStep(false);
    else if (step == TStep::Undo) store->Undo();
    else store->Redo();
}

void NewGrouingUndo::Step(std::int32_t kind, std::int32_t flag, TStep step)
{
    switch (kind) {
    case 0:
        StepBitmap(companion_, step);
        StepBitmap(working_, step);
        break;
    case 1:
    case 3:
    case 4:
        StepBitmap(working_, step);
        break;
    case 2:
    case 5:
        // The flag is the caller's, not the one kept in flags_; undoing with a different flag
        // would step the other image's store.
        StepBitmap(flag == 1 ? alternate_ : working_, step);
        break;
    case 6:
        if (!workArea_) break;
        if (step == TStep::Open) workArea_->SaveStep();
        else if (step == TStep::Undo) workArea_->UndoStep();
        else workArea_->RedoStep();
        break;
    default:
        break;  // an unknown kind is recorded and steps nothing
    }
}
