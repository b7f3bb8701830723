// Moving and copying the selection: by the arrow keys, by a mouse drag, by a
// corner handle, and the copies in place of a Shift+Alt mouse down. The first
// change of each key press or drag opens the undo step; the others join it.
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
    if (o.StartCap) return Trunc(o.PenWidth * o.StartCap->WidthScale * (o.StartCap->Width + 1) * 0.5);
    return keys ? Trunc(o.PenWidth * 2.0) : Trunc(o.PenWidth + 1.0);
}

TVecRect Shifted(const TVecRect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The points a move shifts: a polygon's corners, a path's control points, a
// text box's frame; the box shapes move by their bounds only.
std::size_t PointsToShift(const TVecData& o) {
    if (o.Kind == 0) return std::min<std::size_t>(o.Points.size(), std::size_t(std::max(0, o.Count)) + 1);
    if (o.Kind == 1 || o.Kind == 5) return MovedPoints(o);
    return 0;
}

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

std::int32_t& TVecDraw::GroupCounter() { return EditHost ? EditHost->VecGroupCounter() : ownGroupCounter_; }

void TVecDraw::RepaintRect(TVecRect rect) {
    ExtendRectForMirror(rect);
    if (EditHost) EditHost->VecRepaint(rect);
}

void TVecDraw::MoveSelectedObjectsBy(std::int32_t dx, std::int32_t dy) {
    if (!current_) return;
    TVecRect r = kNoRect;
    TUndoStep step(*this);
    ForEachSelectedIn(current_->ObjectList, ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        if (IsCurveText(o)) {
            LayOutTextBox(o);
            return;
        }
        const std::int32_t m = EndMargin(o, true) + 5;
        Join(r, Inflated(o.Bounds, m));
        step.Save(o.Kind == 5 ? vuTextModify : vuModify, i);
        if (o.Kind == 5) {
            ShiftObject(o, dx, dy);
            LayOutTextBox(o);
            Join(r, Inflated(o.Bounds, 20));
        } else {
            for (std::size_t k = 0; k < o.PathPointsHeld(); ++k) {
                o.Points[k].x += dx;
                o.Points[k].y += dy;
            }
            o.Bounds = PointBounds(o, o.PathPointsHeld());
            Join(r, Inflated(o.Bounds, m));
        }
    });
    RepaintRect(r);
}

void TVecDraw::MoveSelectionByMouse(std::int32_t& dragX, std::int32_t& dragY, std::int32_t x, std::int32_t y) {
    if (!current_) return;
    const std::int32_t dx = x - dragX, dy = y - dragY;
    dragX = x;
    dragY = y;
    const bool moved = dx != 0 || dy != 0;
    const std::int32_t window = ActiveWindowNumber();
    TUndoStep step(*this);
    TVecRect u = kNoRect;
    std::int32_t margin = 0;
    TVecDataList& list = current_->ObjectList;
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        TVecData* o = list[std::size_t(i)].get();
        if (!IsSelectedIn(list[std::size_t(i)], window)) continue;
        if (current_->UndoPending && moved) {
            if (IsCurveText(*o)) continue;
            step.Save(vuModify, i);
        }
        Join(u, HalfWidthExtent(*o));
        ShiftObject(*o, dx, dy);
        if (o->TextLink) {
            LayOutTextBox(*o->TextLink);
            Join(u, o->TextLink->Bounds);
        }
        if (o->IsMotive) u = Inflated(u, std::max(o->Bounds.right - o->Bounds.left, o->Bounds.bottom - o->Bounds.top) / 2);
        if (o->Kind == 5) LayOutTextBox(*o);
        Join(u, HalfWidthExtent(*o));
        margin = std::max(margin, EndMargin(*o, false));
    }
    ExtendRectForMirror(u);
    u = Inflated(u, margin + 10);
    const QSize image = EditHost ? EditHost->VecImageSize() : QSize(INT_MAX, INT_MAX);
    u = {std::max(u.left, 0), std::max(u.top, 0), std::min(u.right, image.width()), std::min(u.bottom, image.height())};
    current_->Dragged = true;
    current_->MoveMode1 = true;
    current_->Host().VecLayerModified();
    if (EditHost) EditHost->VecRepaint(u);
    if (moved) current_->UndoPending = false;
}

void TVecDraw::ResizeSelectionByHandle(std::int32_t& dragX, std::int32_t& dragY, std::int32_t x, std::int32_t y) {
    if (!current_) return;
    const std::int32_t dx = x - dragX, dy = y - dragY;
    dragX = x;
    dragY = y;
    TUndoStep step(*this);
    ForEachSelectedIn(current_->ObjectList, ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        step.Save(vuModify, i);
        TVecRect& b = o.Bounds;
        const bool left = DragMode == 1 || DragMode == 3, top = DragMode == 1 || DragMode == 2;
        (left ? b.left : b.right) += dx;
        (top ? b.top : b.bottom) += dy;
        // The repaint reaches back over the old edge.
        const std::int32_t e = dx > 0 ? dx : 0, g = dx > 0 ? 0 : dx;
        const std::int32_t f = dy > 0 ? dy : 0, h = dy > 0 ? 0 : dy;
        const double w = o.PenWidth;
        RepaintRect({Trunc(b.left - e - w), Trunc(b.top - f - w), Trunc(b.right + w - g), Trunc(b.bottom + w - h)});
    });
}

// Copies that shared a group share a new one; no copy keeps its source's group.
void TVecDraw::AppendMovingCopies() {
    std::vector<std::int32_t> identities;
    for (auto& m : MovingList) {
        m->GroupNumber -= m->GroupNumber % 10000;
        if (std::find(identities.begin(), identities.end(), m->GroupNumber) == identities.end())
            identities.push_back(m->GroupNumber);
    }
    std::int32_t& counter = GroupCounter();
    TUndoStep step(*this);
    for (auto& m : MovingList) {
        if (m->GroupNumber != 0) {
            const auto k = std::find(identities.begin(), identities.end(), m->GroupNumber) - identities.begin();
            m->GroupNumber = counter + std::int32_t(k + 1) * 10000;
        }
        auto copy = CopyOf(m.get(), m->WindowNumber);
        if (!copy) break;
        copy->Selected = true;
        current_->ObjectList.push_back(std::move(copy));
        step.Save(vuCreate, std::int32_t(current_->ObjectList.size()) - 1);
    }
    counter += 10000 * std::int32_t(identities.size());
}

bool TVecDraw::CopyVectorObjectFromHotKey() {
    if (!current_ || !current_->HasSelection) return false;
    ClearMovingList();
    const std::int32_t window = ActiveWindowNumber();
    bool copied = false;
    for (auto& o : current_->ObjectList) {
        if (!o || !o->BelongsTo(window)) continue;
        if (IsCurveText(*o)) {
            o->Selected = false;
            continue;
        }
        if (!o->Selected) continue;
        auto copy = CopyOf(o.get(), window);
        if (!copy) break;
        o->Selected = false;
        copy->Selected = true;
        MovingList.push_back(std::move(copy));
        copied = true;
    }
    AppendMovingCopies();
    current_->HasSelection = true;
    return copied;
}
