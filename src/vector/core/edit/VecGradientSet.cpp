// The fill panel's gradient: every selected object of the active window
// takes the kind, the colours and the angle or part count, each object one
// undo step; a gradient replaces a plain or pattern fill.
#include "foundation/core/CallTrace.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"

void TVecDraw::SetGradientData(std::int8_t kind, std::int32_t colourCount, const platform::COLORREF* colours,
                               std::int32_t angle) {
    LOG_SCOPE("");
    TNVector* layer = CurrentNVector();
    if (!layer || colourCount < 0 || (colourCount > 0 && !colours)) return;
    const std::int32_t window = ActiveWindowNumber();
    TVecDataList& list = layer->ObjectList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        TVecData* o = list[i].get();
        if (!o || !o->Selected || !o->BelongsTo(window)) continue;
        UndoSave(vuModify, std::int32_t(i), true, 0);
        o->GradientColors.clear();
        o->GradientLayout.reset();
        if (colourCount < 2) continue;
        o->GradientColors.assign(colours, colours + colourCount);
        o->GradientKind = kind;
        o->GradientCount = colourCount;
        o->GradientAngle = angle;
        o->Gradient = true;
        o->PatternFill = false;
        o->Fill = false;
    }
}
