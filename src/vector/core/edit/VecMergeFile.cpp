// A vector block read from a file floats as a placement: the objects come in
// as the window's only selection with one creation step, optionally moved to
// the origin and mirrored left to right within a width, until a click puts
// them down. A block that cannot be read ends the placement and adds nothing.
#include "foundation/core/CallTrace.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"

using namespace vecedit;

namespace {

// The floating objects' joint box, without margins, and the widest pen.
TVecRect FloatingBox(TVecDataList& list, std::int32_t window, std::int32_t& margin) {
    TVecRect box{50000, 50000, 0, 0};
    margin = 0;
    for (auto& o : list) {
        if (!IsSelectedIn(o, window)) continue;
        const TVecRect& b = o->Bounds;
        if (o->Kind != 5) margin = std::max(margin, Trunc(o->PenWidth));
        Join(box, {std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                   std::max(b.top, b.bottom)});
    }
    return box;
}

} // namespace

bool TVecDraw::InitMerge(platform::TFile& file, std::int32_t mirrorWidth, bool mirror, bool normalise, bool vectorFile) {
    LOG_SCOPE("");
    if (!current_) return false;
    ExitMerge();  // a running placement's floating objects go first
    Selection.DeselectAllObjects();
    TVecDataList read;
    // The reader tells the user of a damaged block and leaves the list as it was.
    if (!LoadVectorBlock(file, read, ActiveWindowNumber(), nullptr, vectorFile)) return false;
    TextEditor.FontCheckAndChange(false, &read);
    if (read.empty()) return true;
    FloatPlacement(std::move(read));
    MergeFromFile = true;
    const std::int32_t window = ActiveWindowNumber();
    TVecDataList& list = current_->ObjectList;
    MovingRect = FloatingBox(list, window, MovingMargin);
    if (normalise) {
        const std::int32_t dx = -MovingRect.left, dy = -MovingRect.top;
        ForEachSelectedIn(list, window, [&](std::int32_t, TVecData& o) {
            if (IsCurveText(o)) return;
            OffsetObject(o, dx, dy);
            if (o.Kind == 5) {
                o.CentreX = (o.Bounds.left + o.Bounds.right) / 2;
                o.CentreY = (o.Bounds.top + o.Bounds.bottom) / 2;
                LayOutTextBox(o);
                TextEditor.EditTextCenterX = o.CentreX, TextEditor.EditTextCenterY = o.CentreY;
            }
            if (o.IsMotive && o.Children)
                for (auto& part : *o.Children)
                    if (part) part->Selected = true;
        });
        mirrorWidth = MovingRect.right - MovingRect.left;
        MovingRect = {0, 0, mirrorWidth, MovingRect.bottom - MovingRect.top};
    }
    if (mirror) ForEachSelectedIn(list, window, [&](std::int32_t, TVecData& o) { MirrorWithin(o, mirrorWidth); });
    return true;
}
