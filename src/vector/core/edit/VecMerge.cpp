// The placement of objects that enter a window from outside its own editing
// (a paste, for one): the floating objects are the window's selected ones,
// drawn at the merge offset until a click puts them down.
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/edit/VectorUndo.h"

#include <algorithm>

using namespace vecedit;

TVecRect TVecDraw::SetMergePosition(std::int32_t& x, std::int32_t& y, const TVecRect& rect, bool moving, bool free) {
    if (!current_ || !current_->MergeActive || current_->ObjectList.empty()) return rect;
    TNVector& layer = *current_;
    const std::int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
    const bool wasUnmoved = layer.MergeOffsetX == 0 && layer.MergeOffsetY == 0;
    if (AxisLockKey && EditHost) {
        const std::int32_t cx = w / 2 + CopySourceRect.left, cy = h / 2 + CopySourceRect.top;
        if (std::abs(x - cx) > std::abs(y - cy)) y = cy;
        else x = cx;
    }
    layer.MergeOffsetX = x - w / 2;
    layer.MergeOffsetY = y - h / 2;
    if (!free) {
        const QSize image = EditHost ? EditHost->VecImageSize() : QSize(INT_MAX, INT_MAX);
        layer.MergeOffsetX = std::max(layer.MergeOffsetX, 0);
        layer.MergeOffsetY = std::max(layer.MergeOffsetY, 0);
        if (layer.MergeOffsetX > image.width() - w) layer.MergeOffsetX = image.width() - w;
        if (layer.MergeOffsetY > image.height() - h) layer.MergeOffsetY = image.height() - h;
    }
    const std::int32_t window = ActiveWindowNumber();
    if (!moving) {
        const std::int32_t dx = layer.MergeOffsetX, dy = layer.MergeOffsetY;
        // Put down after steps made on the objects while they floated (a
        // width, a nudge), the move is a step of its own: joined to the
        // newest, its Ctrl+Z would take that change back with the move and
        // leave the objects where no step ever had them. So is it after a
        // step of the raster history (a colour chosen past the used ones).
        const bool ownStep = (dx != 0 || dy != 0) && (StepsMadeWhileFloating() || !LatestStepIsTheDesignsLast());
        TUndoStep step(*this);
        for (std::int32_t i = 0; i < std::int32_t(layer.ObjectList.size()); ++i) {
            auto& o = layer.ObjectList[std::size_t(i)];
            if (!IsSelectedIn(o, window) || IsCurveText(*o)) continue;
            if (ownStep) step.Save(vuModify, i);
            o->Bounds = {o->Bounds.left + dx, o->Bounds.top + dy, o->Bounds.right + dx, o->Bounds.bottom + dy};
            if (o->Kind == 5) {
                o->BoxLeft += dx, o->BoxTop += dy;
                o->CentreX = (o->Bounds.left + o->Bounds.right) / 2;
                o->CentreY = (o->Bounds.top + o->Bounds.bottom) / 2;
            }
            for (std::size_t k = 0; k < MovedPoints(*o); ++k) o->Points[k].x += dx, o->Points[k].y += dy;
            if (o->Kind == 5) LayOutTextBox(*o);
        }
        layer.MergeActive = false;
        layer.MergeOffsetX = layer.MergeOffsetY = 0;
        layer.FloatingStepsBase.reset();
        MoveCopyPlace.LastMoveCopy = 0;
        MergeFromFile = false;
        if (!ownStep) ChangedWithinLatestStep();
    } else if (wasUnmoved && EditHost) {
        EditHost->VecRepaint({0, 0, w, h});
    }
    TVecRect result = rect;
    for (auto& o : layer.ObjectList) {
        if (!IsSelectedIn(o, window)) continue;
        if (o->TextLink) LayOutTextBox(*o->TextLink);
        const std::int32_t m = o->StartCap ? Trunc(0.5 * o->PenWidth * o->StartCap->WidthScale * (o->StartCap->Width + 1.0))
                                           : Trunc(o->PenWidth + 100.0);
        Join(result, {o->Bounds.left + layer.MergeOffsetX - m, o->Bounds.top + layer.MergeOffsetY - m,
                      o->Bounds.right + layer.MergeOffsetX + m, o->Bounds.bottom + layer.MergeOffsetY + m});
    }
    return result;
}

bool TVecDraw::StepsMadeWhileFloating() const {
    if (!current_ || !current_->FloatingStepsBase) return false;
    const TSvVectorUndo& history = current_->Host().VecUndoStore();
    // A placement that made its objects as they floated (a paste, a copy, a
    // motif) has the first step since as its own; a move's and a merged
    // file's own step came before.
    std::int32_t own = *current_->FloatingStepsBase;
    if (own + 1 < history.StepCount()) {
        const auto& records = history.Step(own + 1)->UndoList;
        if (!records.empty() && MakesObject(records.front()->Data.Kind)) ++own;
    }
    return history.Position() > own;
}

bool TVecDraw::LatestStepIsTheDesignsLast() const {
    return current_ && current_->Host().VecUndoStore().LatestIsDesignsLast();
}

void TVecDraw::ChangedWithinLatestStep() {
    if (!current_) return;
    TVecLayerHost& window = current_->Host();
    window.VecUndoStore().ChangedWithinLatest();
    window.VecStepRecorded();
}

void TVecDraw::ExitMerge() {
    if (!current_ || !current_->MergeActive) return;
    const bool moved = MoveCopyPlace.LastMoveCopy == 1;
    TakeBackFloatingSteps();
    if (moved) {
        // A move floats the user's own objects: their records put them back.
        if (MoveCopyPlace.MoveRecorded) {
            UndoRead();
            current_->Host().VecUndoStore().RemoveLast();
        }
    } else {
        // Floating objects still there (recorded before they floated) go
        // with the records that created them, now the newest.
        current_->HasSelection = true;
        DeleteVectorObject(false);
    }
    Selection.DeselectAllObjects();
    current_->MergeActive = false;
    current_->FloatingStepsBase.reset();
    MoveCopyPlace.LastMoveCopy = 0;
    MergeFromFile = false;
}

void TVecDraw::TakeBackFloatingSteps() {
    if (!current_->FloatingStepsBase) return;
    const std::int32_t base = *current_->FloatingStepsBase;
    current_->FloatingStepsBase.reset();
    TSvVectorUndo& history = current_->Host().VecUndoStore();
    while (history.Position() > base && history.CanUndo()) {
        const std::int32_t at = history.Position();
        history.UndoRead(*this);
        if (history.Position() == at) break;  // a step that would not go back
    }
    // Only the steps taken back go; a step the undo mark kept stays done.
    while (history.StepCount() - 1 > std::max(base, history.Position()) && history.RemoveLast()) {}
    current_->Host().VecUndoApplied();
}
