// The per-object switches the renderer obeys, set on the selection of the
// current window, each change one undo step.
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/edit/VectorUndoKinds.h"
#include "vector/core/objects/VecEditCommon.h"

namespace {

// Switches are set on the selected objects of the active window inside one undo step, while the
// queries walk the same list and open no step. The setters skip an object that already has the
// wanted value and save it before writing, so an undo record holds the old state and unchanged
// objects get none. Without a current layer the setters do nothing and the queries answer false.
bool Differs(const tagDPOINT& a, const tagDPOINT& b) { return a.x != b.x || a.y != b.y; }

} // namespace

void TVecDraw::SetObjectAntialiasing(bool on) {
    TNVector* layer = CurrentNVector();
    if (!layer) return;
    TUndoStep step(*this);
    vecedit::ForEachSelectedIn(layer->ObjectList, ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        if (o.Antialias == on) return;
        step.Save(vuModify, i);
        o.Antialias = on;
    });
}

bool TVecDraw::HasAntialiasedObject(bool selectedOnly) {
    TNVector* layer = CurrentNVector();
    if (!layer) return false;
    const std::int32_t window = ActiveWindowNumber();
    for (const auto& o : layer->ObjectList)
        if (o && o->BelongsTo(window) && (!selectedOnly || o->Selected) && o->Antialias) return true;
    return false;
}

void TVecDraw::SetObjectPenShape(bool all, bool round, std::int32_t currentObject) {
    TNVector* layer = CurrentNVector();
    if (!layer || layer->ObjectList.empty()) return;
    const std::int32_t window = ActiveWindowNumber();
    TUndoStep step(*this);
    vecedit::ForEachSelectedIn(layer->ObjectList, window, [&](std::int32_t i, TVecData& o) {
        // With `all` false just the object at index currentObject can change, and it too must be
        // selected, since the loop visits the selection.
        if ((!all && i != currentObject) || o.Round == round) return;
        step.Save(vuModify, i);
        o.Round = round;
    });
}

bool TVecDraw::HasCurveInSelectedObject() const {
    const TNVector* layer = CurrentNVector();
    if (!layer) return false;
    const std::int32_t window = ActiveWindowNumber();
    for (const auto& o : layer->ObjectList) {
        if (!vecedit::IsSelectedIn(o, window)) continue;
        const std::size_t held = o->PathPointsHeld();
        // Points run as knot, control, control, knot, with the last knot shared by the next
        // segment: 4 points give one segment, 7 give two, fewer than 4 none. A segment counts as
        // straight when each control lies on its nearer knot.
        for (std::size_t i = 0; i + 3 < held; i += 3)
            if (Differs(o->Points[i + 1], o->Points[i]) || Differs(o->Points[i + 2], o->Points[i + 3])) return true;
    }
    return false;
}
