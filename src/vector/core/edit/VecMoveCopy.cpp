// Moving and copying the selection: by the arrow keys, by a mouse drag, by a
// corner handle, and the copies in place of a Shift+Alt mouse down. The first
// change of each key press or drag opens the undo step; the others join it.
#include "vector/core/edit/VecSelection.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/edit/VecListEdit.h"

#include <set>

using namespace vecedit;

namespace {

// How far a line end reaches past the points: an arrow cap's half width, else
// a margin from the line width (wider for the keys than for the mouse).
std::int32_t EndMargin(const TVecData& o, bool keys) {
    // With PenWidth 4, WidthScale 1 and a cap Width of 2 this gives 4 * 1 * 3 * 0.5 = 6 pixels.
    if (o.StartCap) return Trunc(o.PenWidth * o.StartCap->WidthScale * (o.StartCap->Width + 1) * 0.5);
    // A line width of 4 gives 8 for the keys and 5 for the mouse.
    return keys ? Trunc(o.PenWidth * 2.0) : Trunc(o.PenWidth + 1.0);
}

TVecRect Shifted(const TVecRect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The points a move shifts: a polygon's corners, a path's control points, a
// text box's frame; the box shapes move by their bounds only.
std::size_t PointsToShift(const TVecData& o) {
    // Count + 1 points are shifted, but never more than the vector holds; a negative Count is
    // taken as 0.
    if (o.Kind == 0) return std::min<std::size_t>(o.Points.size(), std::size_t(std::max(0, o.Count)) + 1);
    if (o.Kind == 1 || o.Kind == 5) return MovedPoints(o);
    return 0;
}

// Shifts the stored geometry in place without laying out text, so callers run LayOutTextBox
// afterwards for a text box.
void ShiftObject(TVecData& o, std::int32_t dx, std::int32_t dy) {
    o.Bounds = Shifted(o.Bounds, dx, dy);
    if (o.Kind == 5) {
        o.BoxLeft += dx;
        o.BoxTop += dy;
        o.CentreX += dx;
        o.CentreY += dy;
    }
    const std::size_t n = PointsToShift(o);
    for (std::size_t i = 0; i < n; ++i) {
        o.Points[i].x += dx;
        o.Points[i].y += dy;
    }
}

TVecRect HalfWidthExtent(const TVecData& o) {
    const double h = o.PenWidth * 0.5;
    return {Trunc(o.Bounds.left - h), Trunc(o.Bounds.top - h), Trunc(o.Bounds.right + h), Trunc(o.Bounds.bottom + h)};
}

} // namespace

// Each object's area is joined to the repaint before and after its change, so one repaint at the
// end covers both the place it left and the place it reached.
void TVecSelection::MoveSelectedObjectsBy(std::int32_t dx, std::int32_t dy) {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    TVecRect r = kNoRect;
    TVecDraw::TUndoStep step(engine_);
    ForEachSelectedIn(layer->ObjectList, engine_.ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        // A text on a curve follows its path, so it is laid out again instead of being shifted,
        // and gets no undo record here.
        if (IsCurveText(o)) {
            engine_.LayOutTextBox(o);
            return;
        }
        const std::int32_t m = EndMargin(o, true) + 5;
        Join(r, Inflated(o.Bounds, m));
        // The record has to be taken before the object changes, or undo would bring back the moved
        // state.
        step.Save(o.Kind == 5 ? vuTextModify : vuModify, i);
        if (o.Kind == 5) {
            ShiftObject(o, dx, dy);
            engine_.LayOutTextBox(o);
            Join(r, Inflated(o.Bounds, 20));
        } else {
            for (std::size_t k = 0; k < o.PathPointsHeld(); ++k) {
                o.Points[k].x += dx;
                o.Points[k].y += dy;
            }
            // The bounds are measured again from the moved points, whereas the mouse drag shifts
            // the old bounds by the same delta.
            o.Bounds = PointBounds(o, o.PathPointsHeld());
            Join(r, Inflated(o.Bounds, m));
        }
    });
    engine_.RepaintRect(r);
}

void TVecSelection::MoveSelectionByMouse(std::int32_t& dragX, std::int32_t& dragY, std::int32_t x, std::int32_t y) {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    // The delta counts from the previous mouse event, as dragX and dragY are advanced on each
    // call: from 100, events at 107 and 110 move the objects by 7 and then 3.
    const std::int32_t dx = x - dragX, dy = y - dragY;
    dragX = x;
    dragY = y;
    const bool moved = dx != 0 || dy != 0;
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecDraw::TUndoStep step(engine_);
    TVecRect u = kNoRect;
    std::int32_t margin = 0;
    TVecDataList& list = layer->ObjectList;
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        TVecData* o = list[std::size_t(i)].get();
        if (!IsSelectedIn(list[std::size_t(i)], window)) continue;
        // Objects are recorded only on the first event of the drag that really moves; an event
        // with no movement leaves UndoPending set for the next one.
        if (layer->UndoPending && moved) {
            if (IsCurveText(*o)) continue;
            step.Save(vuModify, i);
        }
        Join(u, HalfWidthExtent(*o));
        ShiftObject(*o, dx, dy);
        if (o->TextLink) {
            engine_.LayOutTextBox(*o->TextLink);
            Join(u, o->TextLink->Bounds);
        }
        // The parts laid along a motif path can reach beyond its bounds, so the area grows by half
        // the longer side: bounds of 200 by 80 add 100 all round.
        if (o->IsMotive) u = Inflated(u, std::max(o->Bounds.right - o->Bounds.left, o->Bounds.bottom - o->Bounds.top) / 2);
        if (o->Kind == 5) engine_.LayOutTextBox(*o);
        Join(u, HalfWidthExtent(*o));
        margin = std::max(margin, EndMargin(*o, false));
    }
    // The mirror image is joined before the margin is added, so both halves get the margin.
    engine_.ExtendRectForMirror(u);
    u = Inflated(u, margin + 10);
    // Without a host the INT_MAX size leaves the right and bottom unclipped.
    const QSize image = engine_.EditHost ? engine_.EditHost->VecImageSize() : QSize(INT_MAX, INT_MAX);
    u = {std::max(u.left, 0), std::max(u.top, 0), std::min(u.right, image.width()), std::min(u.bottom, image.height())};
    layer->Dragged = true;
    layer->MoveMode1 = true;
    layer->Host().VecLayerModified();
    if (engine_.EditHost) engine_.EditHost->VecRepaint(u);
    // Cleared only after the loop, since every selected object needs its own record in the first
    // moving event.
    if (moved) layer->UndoPending = false;
}

// Only the bounds are resized; the points stay as they are.
void TVecSelection::ResizeSelectionByHandle(std::int32_t& dragX, std::int32_t& dragY, std::int32_t x, std::int32_t y) {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    const std::int32_t dx = x - dragX, dy = y - dragY;
    dragX = x;
    dragY = y;
    const std::int32_t handle = engine_.DragMode;
    TVecDraw::TUndoStep step(engine_);
    ForEachSelectedIn(layer->ObjectList, engine_.ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        step.Save(vuModify, i);
        TVecRect& b = o.Bounds;
        // Handle 1 drags the top left corner, 2 the top right, 3 the bottom left, and any other
        // value the bottom right.
        const bool left = handle == 1 || handle == 3, top = handle == 1 || handle == 2;
        (left ? b.left : b.right) += dx;
        (top ? b.top : b.bottom) += dy;
        // The repaint reaches back over the old edge.
        const std::int32_t e = dx > 0 ? dx : 0, g = dx > 0 ? 0 : dx;
        const std::int32_t f = dy > 0 ? dy : 0, h = dy > 0 ? 0 : dy;
        const double w = o.PenWidth;
        // With dy = 6 on a top handle, f is 6 and b.top - 6 is the old top edge; with dy = -6 on a
        // bottom handle, h is -6 and b.bottom + 6 is the old bottom edge.
        engine_.RepaintRect({Trunc(b.left - e - w), Trunc(b.top - f - w), Trunc(b.right + w - g), Trunc(b.bottom + w - h)});
    });
}

// Hands the selection from the originals to their copies, so a drag that follows moves the copies.
// Returns true if at least one copy was made.
bool TVecSelection::CopyVectorObjectFromHotKey() {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer || !layer->HasSelection) return false;
    engine_.ClearMovingList();
    const std::int32_t window = engine_.ActiveWindowNumber();
    bool copied = false;
    for (auto& o : layer->ObjectList) {
        if (!o || !o->BelongsTo(window)) continue;
        // Texts on a curve are deselected and not copied, whether or not they were selected.
        if (IsCurveText(*o)) {
            o->Selected = false;
            continue;
        }
        if (!o->Selected) continue;
        auto copy = CopyOf(o.get(), window);
        // A failed copy ends the loop with its original still selected; the copies made before it
        // are still added below.
        if (!copy) break;
        o->Selected = false;
        copy->Selected = true;
        // Copies gather in MovingList because adding to ObjectList here could invalidate the
        // running loop.
        engine_.MovingList.push_back(std::move(copy));
        copied = true;
    }
    engine_.AppendMovingCopies();
    layer->HasSelection = true;
    return copied;
}
