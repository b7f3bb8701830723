#include "vector/core/edit/VectorUndo.h"

#include "foundation/core/CallTrace.h"

#include <algorithm>
#include <new>

TSvVectorUndoBundle::~TSvVectorUndoBundle() {
    while (!UndoList.empty()) RemoveLastUndo();
    while (!RedoList.empty()) RemoveLastRedo();
}

void TSvVectorUndoBundle::AddUndoData(std::unique_ptr<TSvVectorUndoData> record) {
    record->Objects = Objects;
    UndoList.push_back(std::move(record));
}

// A redo that could not be made (no memory) is kept as a record that does
// nothing, so the redo records stay paired with the undo records.
void TSvVectorUndoBundle::AddRedoData(const TSvVectorUndoData& undo, TVecUndoEditor& editor) {
    std::unique_ptr<TSvVectorUndoData> redo = undo.MakeRedo(editor);
    if (!redo) redo = std::make_unique<TSvVectorUndoData>(TVUndoData{});
    redo->Objects = Objects;
    RedoList.push_back(std::move(redo));
}

// Newest first; the redo records are made at the first undo. A change the
// last redo could not make again is not taken back.
bool TSvVectorUndoBundle::UndoDatas(TVecUndoEditor& editor) {
    const std::size_t n = UndoList.size();
    Unapplied.resize(n, false);
    std::vector<TSvVectorUndoData*> order;
    std::vector<bool> skip;
    order.reserve(n);
    for (std::size_t k = n; k-- > 0;) {
        order.push_back(UndoList[k].get());
        skip.push_back(Unapplied[k]);
    }
    TRedoMaker makeRedo;
    if (RedoPending) makeRedo = [this, &editor](const TSvVectorUndoData& undo) { AddRedoData(undo, editor); };
    const std::vector<bool> failed = ApplyUndoRecords(order, editor, makeRedo, skip);
    for (std::size_t i = 0; i < n; ++i) Unapplied[n - 1 - i] = failed[i];
    RedoPending = false;
    return true;
}

// The redo records stand in reverse recording order: the last one first.
// Redo record r belongs to undo record n - 1 - r; a change the last undo
// could not take back is not made again.
bool TSvVectorUndoBundle::RedoDatas(TVecUndoEditor& editor) {
    if (RedoPending) return true;  // never undone: nothing to apply again
    const std::size_t n = UndoList.size(), m = std::min(n, RedoList.size());
    Unapplied.resize(n, false);
    std::vector<TSvVectorUndoData*> order;
    std::vector<bool> skip;
    for (std::size_t r = m; r-- > 0;) {
        order.push_back(RedoList[r].get());
        skip.push_back(Unapplied[n - 1 - r]);
    }
    const std::vector<bool> failed = ApplyUndoRecords(order, editor, nullptr, skip);
    for (std::size_t i = 0; i < m; ++i) Unapplied[n - 1 - (m - 1 - i)] = failed[i];
    return true;
}

std::int32_t TSvVectorUndoBundle::RemoveLastEltNum(std::int32_t n) {
    const std::int32_t count = std::int32_t(UndoList.size());
    if (n > 0) {
        if (!RedoPending) {
            while (!RedoList.empty()) RemoveLastRedo();
            RedoPending = true;
        }
        for (std::int32_t i = 0; i < n && !UndoList.empty(); ++i) RemoveLastUndo();
        Unapplied.assign(UndoList.size(), false);
    }
    return n - count;
}

void TSvVectorUndoBundle::RemoveLastUndo() {
    if (!UndoList.empty()) UndoList.pop_back();
}

void TSvVectorUndoBundle::RemoveLastRedo() {
    if (!RedoList.empty()) RedoList.pop_back();
}

void TSvVectorUndo::UndoSave(std::int32_t kind, std::int32_t index, bool newStep, std::int32_t second,
                             TVecDataList& objects, TVecUndoEditor& editor) {
    LOG_SCOPE("");
    if (newStep) AddUndoStep(objects);
    auto record = MakeUndoRecord(kind, index, second, objects, editor);
    if (!record) return;
    // A record never joins a step of another list, nor a step that is gone.
    if (!open_ || open_->Objects != &objects) AddUndoStep(objects);
    AddToUndoBundle(std::move(record));
}

void TSvVectorUndo::AddUndoStep(TVecDataList& objects) {
    auto step = std::make_unique<TSvVectorUndoBundle>(&objects);
    step->Stamp = NextStamp(order_);
    const std::int32_t n = position_ + 1;
    // The undone steps: a new step discards every redo.
    while (std::int32_t(steps_.size()) > n) RemoveLast();
    position_ = n;
    step->State = ++states_;
    open_ = step.get();
    steps_.push_back(std::move(step));
}

void TSvVectorUndo::AddToUndoBundle(std::unique_ptr<TSvVectorUndoData> record) {
    if (!open_) return;
    open_->AddUndoData(std::move(record));
    open_->State = ++states_;
}

std::uint64_t TSvVectorUndo::State() const {
    return position_ >= 0 && position_ < StepCount() ? steps_[std::size_t(position_)]->State : belowSteps_;
}

bool TSvVectorUndo::LatestIsDesignsLast() const {
    if (position_ < 0 || position_ >= StepCount()) return false;
    return !order_ || steps_[std::size_t(position_)]->Stamp == order_->Last();
}

void TSvVectorUndo::ChangedWithinLatest() {
    bool below = position_ >= 0 && saved_ == belowSteps_;
    for (std::int32_t i = 0; i < position_ && i < StepCount() && !below; ++i)
        below = steps_[std::size_t(i)]->State == saved_;
    if (!below) ForgetSaved();
}

bool TSvVectorUndo::ThroughPartner(std::int32_t step, bool redo) {
    if (step < 0 || step >= StepCount() || !steps_[std::size_t(step)]->Partner) return false;
    return steps_[std::size_t(step)]->Partner(redo);
}

void TSvVectorUndo::TieLatest(std::function<bool(bool redo)> partner) {
    if (position_ >= 0 && position_ < StepCount()) steps_[std::size_t(position_)]->Partner = std::move(partner);
}

void TSvVectorUndo::UndoRead(TVecUndoEditor& editor) {
    LOG_SCOPE("");
    if (!CanUndo()) return;
    if (ThroughPartner(position_, false)) return;
    const std::int32_t i = position_--;
    getUndoBundle(i);
    chosen_->Stamp = NextStamp(order_);
    chosen_->UndoDatas(editor);
}

void TSvVectorUndo::RedoRead(TVecUndoEditor& editor) {
    LOG_SCOPE("");
    if (!CanRedo()) return;
    if (ThroughPartner(position_ + 1, true)) return;
    getUndoBundle(++position_);
    chosen_->Stamp = NextStamp(order_);
    chosen_->RedoDatas(editor);
}

void TSvVectorUndo::getUndoBundle(std::int32_t i) {
    if (steps_.empty()) chosen_ = nullptr;
    else chosen_ = i >= 0 && std::size_t(i) < steps_.size() ? steps_[std::size_t(i)].get() : steps_.back().get();
}

void TSvVectorUndo::SetUntilNum(std::int32_t n) { mark_ = n == -2 ? position_ : n; }

void TSvVectorUndo::RemoveLastUntilNum(std::int32_t n) {
    // The objects may keep what the dropped steps changed.
    ForgetSaved();
    if (n == -2) n = mark_;
    while (!steps_.empty() && std::int32_t(steps_.size()) - 1 > n) PopNewest();
    // Never past the steps that are left.
    position_ = std::min(mark_, std::int32_t(steps_.size()) - 1);
}

void TSvVectorUndo::RemoveLastEltNum(std::int32_t n) {
    // The records go, the changes they recorded stay.
    if (n > 0) ForgetSaved();
    while (n > 0 && !steps_.empty()) {
        n = steps_.back()->RemoveLastEltNum(n);
        if (n >= 0) PopNewest();
    }
    if (std::int32_t(steps_.size()) <= position_) position_ = std::int32_t(steps_.size()) - 1;
}

bool TSvVectorUndo::RemoveLast() {
    if (steps_.empty()) return false;
    PopNewest();
    if (std::int32_t(steps_.size()) <= position_) position_ = std::int32_t(steps_.size()) - 1;
    return true;
}

void TSvVectorUndo::ExitUndo() {
    // The objects stay as they are: their state is the one below the steps to come.
    belowSteps_ = State();
    while (!steps_.empty()) PopNewest();
    position_ = mark_ = -1;
}

std::unique_ptr<TSvVectorUndoBundle> TSvVectorUndo::PopNewest() {
    std::unique_ptr<TSvVectorUndoBundle> step = std::move(steps_.back());
    steps_.pop_back();
    if (open_ == step.get()) open_ = nullptr;
    if (chosen_ == step.get()) chosen_ = nullptr;
    return step;
}
