// Groups, numbered groups and locks of the objects of the active window. A
// group lives only in the objects' GroupNumber: identity × 10000 plus the
// bits of the numbered groups 1 to 9.
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"

using namespace vecedit;

namespace {

// Splits GroupNumber into two parts that the commands edit independently: 30006 is identity 3 in
// numbered groups 1 and 2 (2 + 4). Grouping and ungrouping replace the identity and keep the bits;
// the numbered commands work on one bit and keep the identity. Bits 1 to 9 sum to at most 1022, so
// they never carry into the identity.
std::int32_t Identity(const TVecData& o) { return o.GroupNumber / 10000; }
std::int32_t NumberedBits(const TVecData& o) { return o.GroupNumber % 10000; }

} // namespace

void TVecDraw::MakeGroup() {
    TUndoStep step(*this);
    MakeGroup(step);
}

// Saves into the caller's step, so grouping can be one part of a larger undo step.
void TVecDraw::MakeGroup(TUndoStep& step) {
    if (!current_ || !current_->HasSelection || Selection.GetSelectedCount() == 1) return;
    std::int32_t& counter = GroupCounter();
    // Moves by whole identities: from 20000 to 30000, after which an object holding 10006 becomes
    // 30006, leaving its old group but not its numbered ones.
    counter += 10000;
    ForEachSelectedIn(current_->ObjectList, ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        step.Save(vuModify, i);
        o.GroupNumber = NumberedBits(o) + counter;
    });
}

void TVecDraw::UnGroup() {
    if (!current_) return;
    TUndoStep step(*this);
    ForEachSelectedIn(current_->ObjectList, ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        step.Save(vuModify, i);
        o.GroupNumber = NumberedBits(o);
    });
}

void TVecDraw::ModifyGroup(const TVecData& object, bool select) {
    if (!current_) return;
    const std::int32_t window = ActiveWindowNumber(), identity = Identity(object);
    for (auto& o : current_->ObjectList)
        if (o && o->BelongsTo(window) && o->GroupNumber != 0 && Identity(*o) == identity) o->Selected = select;
}

// False as soon as one selected object has no identity; numbered bits alone, such as 6, don't
// count as grouped.
bool TVecDraw::GroupUpdate() const {
    if (!current_ || !current_->HasSelection) return false;
    const std::int32_t window = ActiveWindowNumber();
    for (const auto& o : current_->ObjectList)
        if (IsSelectedIn(o, window) && Identity(*o) == 0) return false;
    return true;
}

void TVecDraw::SetGroupNumber(std::int32_t k) {
    if (!current_ || k < 1 || k > 9) return;
    const std::int32_t bit = 1 << k, window = ActiveWindowNumber();
    for (auto& o : current_->ObjectList) {
        if (!o || !o->BelongsTo(window)) continue;
        // Clearing first keeps the addition below from counting the bit twice, and drops
        // unselected members: with k = 2, 6 becomes 2, then 6 again only if selected.
        if (NumberedBits(*o) & bit) o->GroupNumber -= bit;
        if (o->Selected) o->GroupNumber += bit;
    }
}

void TVecDraw::SelectGroupNumber(std::int32_t k) {
    if (!current_ || k < 1 || k > 9) return;
    const std::int32_t bit = 1 << k, window = ActiveWindowNumber();
    for (auto& o : current_->ObjectList) {
        if (!o || !o->BelongsTo(window)) continue;
        o->Selected = (NumberedBits(*o) & bit) != 0;
        if (o->Selected) current_->HasSelection = true;
    }
    if (EditHost) {
        const QSize image = EditHost->VecImageSize();
        EditHost->VecRepaint({0, 0, image.width(), image.height()});
    }
}

void TVecDraw::ObjectLock(bool unlock) {
    if (!current_) return;
    const std::int32_t window = ActiveWindowNumber();
    TUndoStep step(*this);
    for (std::int32_t i = 0; i < std::int32_t(current_->ObjectList.size()); ++i) {
        TVecData* o = current_->ObjectList[std::size_t(i)].get();
        // Locking deselects, so unlocking goes by the lock and not by the selection.
        if (!o || !o->BelongsTo(window) || !(unlock ? o->Locked : o->Selected)) continue;
        step.Save(vuModify, i);
        o->Locked = !unlock;
        if (!unlock) o->Selected = false;
    }
    if (!unlock) current_->HasSelection = false;
    current_->LockDone = !unlock;
}
