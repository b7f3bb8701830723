// A motif of the motif list placed on the canvas: copies of its paths enter
// the window as a floating merge selection that follows the mouse.
#include "foundation/core/CallTrace.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecListEdit.h"

using namespace vecedit;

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
    ExitMerge();  // a placement still floating is given up first
    Selection.DeselectAllObjects();
    current_->MergeActive = current_->HasSelection = true;
    current_->MergeOffsetX = current_->MergeOffsetY = 0;
    TUndoStep step(*this);
    for (auto& copy : placed) {
        current_->ObjectList.push_back(std::move(copy));
        step.Save(vuCreate, std::int32_t(current_->ObjectList.size()) - 1);
    }
    MeasureMovingSelection();
}
