// Motifs in the drawing: the current motif of the motif spray, a path made
// into a motif-carrying object (its children laid along it by the
// renderer), the children of selected motif objects swapped for another
// motif, and a motif's paths placed as a floating merge selection.
#include "foundation/core/CallTrace.h"
#include "vector/core/NVector.h"
#include "vector/core/VecDraw.h"
#include "vector/core/VecEditCommon.h"
#include "vector/core/VecListEdit.h"

using namespace vecedit;

namespace {

// Copies of `objects` for the window; an object that fails to copy is left out.
std::unique_ptr<TVecDataList> CopiesOf(const TVecDataList& objects, std::int32_t window) {
    auto list = std::make_unique<TVecDataList>();
    for (const auto& o : objects)
        if (o)
            if (auto copy = CopyOf(o.get(), window)) list->push_back(std::move(copy));
    return list;
}

} // namespace

void TVecDraw::MotiveToChild(const TVecDataList& objects) {
    MotiveList.clear();
    auto copies = CopiesOf(objects, ActiveWindowNumber());
    for (auto& o : *copies) MotiveList.push_back(std::move(o));
}

bool TVecDraw::ChangeMotiveChild(const TVecDataList& objects) {
    if (!current_) return false;
    TUndoStep step(*this);
    bool changed = false;
    ForEachSelectedIn(current_->ObjectList, ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        if (!o.IsMotive || !o.Children) return;
        step.Save(vuModify, i);
        o.Children = CopiesOf(objects, o.WindowNumber);
        CalcMotiveBounds(o);
        o.CalcBoundRect();
        changed = true;
    });
    if (changed) RepaintWholeView();
    return changed;
}

void TVecDraw::MakeMotiveObject(TVecData& path) {
    path.IsMotive = true;
    path.Children = CopiesOf(MotiveList, path.WindowNumber);
    path.MotiveMode = MotiveSpray.Mode;
    path.MotiveCount = std::max(1, MotiveSpray.Count);
    path.MotiveGap = MotiveSpray.Gap;
    path.MotiveProportion = MotiveSpray.Proportion;
    CalcMotiveBounds(path);
    path.CalcBoundRect();
}

void TVecDraw::PlaceMotiveToCanvas(const TVecDataList& objects) {
    LOG_SCOPE("");
    if (!current_) return;
    // The box of the motif, widened by twice each object's line width.
    TVecRect box{50000, 50000, 0, 0};
    for (const auto& o : objects) {
        if (!o) continue;
        const double w = 2 * o->PenWidth;
        const TVecRect& b = o->Bounds;
        Join(box, {Trunc(std::min(b.left, b.right) - w), Trunc(std::min(b.top, b.bottom) - w),
                   Trunc(std::max(b.left, b.right) + w), Trunc(std::max(b.top, b.bottom) + w)});
    }
    const std::int32_t window = ActiveWindowNumber();
    TVecDataList placed;
    for (const auto& o : objects) {
        if (!o || !IsPath(*o) || IsCurveText(*o) || o->TextLink) continue;
        auto copy = CopyOf(o.get(), window);
        if (!copy) continue;
        for (std::size_t k = 0; k < copy->PathPointsHeld(); ++k) {
            copy->Points[k].x -= box.left;
            copy->Points[k].y -= box.top;
        }
        copy->Bounds = {copy->Bounds.left - box.left, copy->Bounds.top - box.top, copy->Bounds.right - box.left,
                        copy->Bounds.bottom - box.top};
        copy->GroupNumber = 0;
        if (copy->PatternFill) copy->Modified = true;
        copy->Selected = true;
        placed.push_back(std::move(copy));
    }
    if (placed.empty()) return;
    // A floating selection still running goes without an undo step.
    if (current_->MergeActive) {
        current_->HasSelection = true;
        DeleteVectorObject(false);
    }
    DeselectAllObjects();
    current_->MergeActive = current_->HasSelection = true;
    current_->MergeOffsetX = current_->MergeOffsetY = 0;
    TUndoStep step(*this);
    for (auto& copy : placed) {
        current_->ObjectList.push_back(std::move(copy));
        step.Save(vuCreate, std::int32_t(current_->ObjectList.size()) - 1);
    }
    MeasureMovingRect();
}
