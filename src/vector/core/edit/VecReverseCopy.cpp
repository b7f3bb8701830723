// The reverse copy: the selected paths mirrored left to right as one
// picture, about the middle of their widened box, float as a merge selection
// (its top-left at the origin) until they are placed; one undo step.
#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecListEdit.h"

#include <algorithm>

using namespace vecedit;

namespace {

bool ReversedByCopy(const std::unique_ptr<TVecData>& o, std::int32_t window) {
    return IsSelectedIn(o, window) && IsPath(*o) && !o->TextLink;
}

} // namespace

void TVecDraw::InitReverse() {
    LOG_SCOPE("");
    if (!current_) return;
    ClearMovingList();
    const std::int32_t window = ActiveWindowNumber();
    TVecRect box{50000, 50000, 0, 0};
    std::int32_t thickest = 0;
    for (const auto& o : current_->ObjectList) {
        if (!ReversedByCopy(o, window)) continue;
        const double th = o->PenWidth;
        const TVecRect& b = o->Bounds;
        thickest = std::max(thickest, Trunc(th));
        Join(box, {Trunc(std::min(b.left, b.right) - 2 * th), Trunc(std::min(b.top, b.bottom) - 2 * th),
                   Trunc(std::max(b.left, b.right) + 2 * th), Trunc(std::max(b.top, b.bottom) + 2 * th)});
    }
    MovingRect = box;
    MovingMargin = thickest;
    const std::int32_t cx = (box.left + box.right) / 2;
    for (const auto& o : current_->ObjectList) {
        if (!ReversedByCopy(o, window)) continue;
        std::unique_ptr<TVecData> c = CopyOf(o.get(), window);
        if (!c) break;
        for (tagDPOINT& p : c->Points) p = tagDPOINT(2.0 * cx - p.x - box.left, p.y - box.top);
        if (c->IsMotive && c->Children && !c->Children->empty()) FlipPartsUpsideDown(*c->Children);
        const TVecRect b = c->Bounds;
        c->Bounds = {2 * cx - b.right - box.left, b.top - box.top, 2 * cx - b.left - box.left, b.bottom - box.top};
        if (c->PatternFill) {
            c->PatternAngle = 360 - c->PatternAngle;
            if (c->PatternImage) c->PatternImage->Mirror();
            c->Modified = true;  // its pattern bitmaps follow the mirrored tile
        }
        MovingList.push_back(std::move(c));
    }
    ExitMerge();  // copies still floating go, with the records that made them
    Selection.DeselectAllObjects();
    current_->MergeActive = true;
    current_->HasSelection = true;
    AppendMovingCopies();
}
