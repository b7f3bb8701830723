// Point editing of the selected paths. Points are addressed as stored: the
// anchors at multiples of three, each anchor's in-handle before it and its
// out-handle after it; one bit per point in PointFlags.
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecPointEdit.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/objects/VecLayerHost.h"

using namespace vecedit;

namespace {

// Drops the handle marks and leaves the anchor marks, so a press on an anchor can keep a group of
// anchors marked without stray handles.
void ClearHandles(TVecData& o) {
    for (std::size_t j = 0; j < o.PathPointsHeld(); ++j)
        if (j % 3 != 0) SetPointBit(o, j, false);
}

// The anchor a handle lies exactly on, or -1.
std::ptrdiff_t HandleOnAnchor(const TVecData& o, std::size_t j) {
    // Takes a handle index only, never a multiple of three. An out-handle looks back one point (4
    // to anchor 3), an in-handle looks ahead (5 to anchor 6), and the bound check covers an
    // in-handle with no anchor stored after it.
    const std::size_t a = j % 3 == 1 ? j - 1 : j + 1;
    return a < o.PathPointsHeld() && o.Points[a] == o.Points[j] ? std::ptrdiff_t(a) : -1;
}

// The square around the mouse in which a point counts as hit; all four edges belong to it.
struct THandleBox {
    double left, top, right, bottom;
    bool Contains(const tagDPOINT& p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
};

// Bounds widened by one pixel on each side, so a point lying on the edge of the box, or a path
// with a flat box, can still be pressed.
bool InGrownBounds(const TVecData& o, double x, double y) {
    return o.Bounds.left - 1.0 <= x && x <= o.Bounds.right + 1.0 && o.Bounds.top - 1.0 <= y && y <= o.Bounds.bottom + 1.0;
}

// Re-aims the handle at `opposite` of anchor `a` against the handle at `moved`, keeping its length.
void Reaim(TVecData& o, std::size_t a, std::size_t moved, std::size_t opposite) {
    // The opposite handle goes on the line through the anchor, on the far side from the moved one.
    // With the anchor at (0, 0), the moved handle at (3, 4) and the opposite one 10 long, it lands
    // on (-6, -8).
    const tagDPOINT v{o.Points[moved].x - o.Points[a].x, o.Points[moved].y - o.Points[a].y};
    const double length = std::hypot(v.x, v.y);
    // A handle lying on its anchor has no direction to mirror; going on would divide by zero.
    if (length == 0.0) return;
    const tagDPOINT& p = o.Points[opposite];
    const double keep = std::hypot(p.x - o.Points[a].x, p.y - o.Points[a].y);
    o.Points[opposite] = {o.Points[a].x - v.x / length * keep, o.Points[a].y - v.y / length * keep};
}

// How far the drawing may reach beyond the path's box. A start cap sets it alone, and base and add
// are then ignored; otherwise a pen of width 2 with base 2 and add 10 gives 14.
std::int32_t EditMargin(const TVecData& o, double base, double add) {
    if (o.StartCap) return Trunc((o.StartCap->WidthScale + 1.0) * o.PenWidth * o.StartCap->Width * 0.5);
    return Trunc(o.PenWidth * base + add);
}

} // namespace

void TVecPointEdit::SetPointCursor(std::int32_t x, std::int32_t y) {
    TNVector* const layer = engine_.CurrentNVector();
    engine_.DragMode = 0;
    if (!layer) return;
    const TVecViewMapping view = layer->Host().VecView();
    // Three screen pixels turned into image pixels: 0.75 at ZoomIn 4 and ZoomOut 1, but 6 at
    // ZoomIn 1 and ZoomOut 2.
    const double tol = 3.0 * view.ZoomOut / std::max(1, view.ZoomIn);
    const THandleBox box{x - tol, y - tol, x + tol, y + tol};
    const std::int32_t window = engine_.ActiveWindowNumber();
    for (const auto& o : layer->ObjectList) {
        if (!IsSelectedIn(o, window) || !IsPath(*o)) continue;
        // The outline is only the fallback: a point found in the loop below replaces mode 5 with
        // 10.
        if (engine_.Selection.HitTestObject(*o, x, y, 0, 0, -1, 1.0) >= 0.0) engine_.DragMode = 5;
        for (std::size_t j = 0; j < o->PathPointsHeld(); ++j) {
            if (!box.Contains(o->Points[j])) continue;
            engine_.DragMode = 10;
            engine_.Selection.HitPoint = std::int32_t(j);
            // An anchor ends the search, while a handle lets it run on. When in-handle 2 lies on
            // anchor 3, HitPoint is first 2 and then 3, so the anchor wins.
            if (j % 3 == 0) break;
        }
        if (engine_.DragMode != 0) break;
    }
    if (engine_.EditHost && engine_.DragMode != 5) engine_.EditHost->VecSetCursor(engine_.DragMode == 10 ? 5 : 0);
}

// Alt opens the closed path at the hovered anchor, Shift adds a mark on each selected path under
// the mouse, and a plain press picks one point among all selected paths. The Alt branch relies on
// CurrentObject and HitPoint having been set before the press.
void TVecPointEdit::DirectSelectMouseDown(bool shift, bool alt, std::int32_t x, std::int32_t y) {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    const TVecViewMapping view = layer->Host().VecView();
    const double tol = 3.0 * view.ZoomOut / std::max(1, view.ZoomIn);
    const THandleBox box{x - tol, y - tol, x + tol, y + tol};
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecDataList& list = layer->ObjectList;
    if (alt) {
        const std::int32_t current = engine_.CurrentObject;
        std::int32_t& hit = engine_.Selection.HitPoint;
        TVecData* o = current >= 0 && current < std::int32_t(list.size()) ? list[std::size_t(current)].get() : nullptr;
        if (!o || hit < 0 || hit % 3 != 0 || !IsPath(*o) || !o->Closed) return;
        const std::size_t n3 = o->PathPointsHeld() - 1, h = std::size_t(hit);
        if (h > n3 || !box.Contains(o->Points[h])) return;
        engine_.UndoSave(vuModify, current, true, 0);
        std::vector<tagDPOINT> turned(n3 + 1);
        for (std::size_t i = 0; i <= n3; ++i) {
            // Rotates the path so that anchor h comes first. With n3 = 9 and h = 3, the new points
            // 0 to 5 are the old 3 to 8 and the new 6 to 9 are the old 0 to 3. The old point 9 is
            // left out because it repeats point 0, and anchor h ends up at both ends.
            const tagDPOINT& p = i < n3 - h ? o->Points[h + i] : o->Points[i + h - n3];
            turned[i] = {double(Trunc(p.x)), double(Trunc(p.y))};
        }
        std::copy(turned.begin(), turned.end(), o->Points.begin());
        o->Closed = false;
        hit = 0;
        return;
    }
    const auto distance = [&](const tagDPOINT& p) { return std::abs(x - p.x) + std::abs(y - p.y); };
    if (shift) {
        for (auto& o : list) {
            if (!IsSelectedIn(o, window) || !IsPath(*o) || !InGrownBounds(*o, x, y)) continue;
            std::ptrdiff_t nearest = -1;
            double best = 2.0 * 2147483647.0;
            for (std::size_t j = 0; j < o->PathPointsHeld(); ++j)
                if (box.Contains(o->Points[j]) && distance(o->Points[j]) < best) best = distance(o->Points[j]), nearest = std::ptrdiff_t(j);
            // A Shift press near the path but on no point drops its handle marks and keeps its
            // anchors.
            if (nearest < 0) {
                ClearHandles(*o);
            } else if (nearest % 3 == 0) {
                ClearHandles(*o);
                SetPointBit(*o, std::size_t(nearest), true);
            } else {
                // A handle drawn in onto its anchor cannot be told from it on screen, so the press
                // marks the anchor instead.
                const std::ptrdiff_t anchor = HandleOnAnchor(*o, std::size_t(nearest));
                SetPointBit(*o, std::size_t(anchor >= 0 ? anchor : nearest), true);
            }
        }
        return;
    }
    TVecData* bestObject = nullptr;
    std::size_t bestPoint = 0;
    double best = 2.0 * 2147483647.0;
    for (auto& o : list) {
        if (!IsSelectedIn(o, window) || !IsPath(*o)) continue;
        if (!InGrownBounds(*o, x, y)) {
            ClearPointBits(*o);
            continue;
        }
        for (std::size_t j = 0; j < o->PathPointsHeld(); ++j) {
            // The strict comparison keeps the earlier of two equally near points, which may be an
            // in-handle lying on its anchor; HandleOnAnchor settles that case after the loop.
            if (!box.Contains(o->Points[j]) || !(distance(o->Points[j]) < best)) continue;
            if (bestObject) ClearPointBits(*bestObject);
            bestObject = o.get();
            bestPoint = j;
            best = distance(o->Points[j]);
        }
        if (bestObject != o.get()) ClearPointBits(*o);
    }
    if (!bestObject) return;
    TVecData& o = *bestObject;
    if (bestPoint % 3 == 0) {
        ClearHandles(o);
        // An anchor that is still marked here leaves the marks alone, so the following drag moves
        // the whole group; an unmarked one becomes the only mark.
        if (!PointBit(o, bestPoint)) ClearPointBits(o), SetPointBit(o, bestPoint, true);
        return;
    }
    const std::ptrdiff_t anchor = HandleOnAnchor(o, bestPoint);
    if (anchor >= 0) {
        if (!PointBit(o, std::size_t(anchor))) ClearPointBits(o), SetPointBit(o, std::size_t(anchor), true);
        return;
    }
    ClearPointBits(o);
    SetPointBit(o, bestPoint, true);
}

// lastX and lastY are moved on to the current position in each call, so every call applies only
// the step since the one before.
void TVecPointEdit::DirectSelectMouseMove(std::int32_t& lastX, std::int32_t& lastY, std::int32_t x, std::int32_t y,
                                     bool alt) {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    std::int32_t dx = x - lastX, dy = y - lastY;
    lastX = x;
    lastY = y;
    // Taken before the loop because closing a path sets dx and dy to zero, and the undo state
    // below must still see that the mouse moved.
    const bool moved = dx != 0 || dy != 0;
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecDataList& list = layer->ObjectList;
    TVecRect r = kNoRect;
    TVecDraw::TUndoStep step(engine_);
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        if (!IsSelectedIn(list[std::size_t(i)], window)) continue;
        TVecData& o = *list[std::size_t(i)];
        if (!IsPath(o) || o.PathPointsHeld() < 4) continue;
        o.Modified = true;
        // One drag is one undo step, over every object it changes.
        if (layer->UndoPending && moved) {
            step.Save(vuModify, i);
        }
        const std::size_t n3 = o.PathPointsHeld() - 1;
        bool any = false;
        for (std::size_t j = 0; j <= n3; ++j) {
            if (!PointBit(o, j)) continue;
            any = true;
            const auto shift = [&](std::size_t k) {
                o.Points[k].x += dx;
                o.Points[k].y += dy;
            };
            shift(j);
            if (j % 3 == 0) {
                if (j == 0) {
                    // A closed path stores its first anchor again at n3, so anchor 0 must carry
                    // the in-handle at n3 - 1 and the repeated point along with it.
                    if (o.Closed) shift(n3 - 1), o.Points[n3] = o.Points[0];
                    shift(1);
                } else if (j == n3) {
                    if (!o.Closed) shift(n3 - 1);
                } else {
                    // An inner anchor takes both its handles along. Each handle belongs to one
                    // anchor, so marked neighbours do not move one twice.
                    shift(j - 1), shift(j + 1);
                }
            } else if (j % 3 == 1) {
                if (j == 1) {
                    if (o.Closed) Reaim(o, 0, 1, n3 - 1);
                } else {
                    // Out-handle 4 turns in-handle 2 about anchor 3; the in-handle case below
                    // mirrors this, with 5 turning 7 about 6. At the ends of an open path there is
                    // no partner to turn.
                    Reaim(o, j - 1, j, j - 2);
                }
            } else if (j == n3 - 1) {
                if (o.Closed) Reaim(o, 0, j, 1);
            } else {
                Reaim(o, j + 1, j, j + 2);
            }
        }
        // Alt over the other end closes an open path there.
        if (alt && !o.Closed && o.Count >= 1) {
            const auto near = [&](const tagDPOINT& p) {
                // A fixed window in image pixels, whatever the zoom: for x = 100 it accepts the
                // whole values 97 to 102.
                return x - 3 <= Trunc(p.x) && Trunc(p.x) < x + 3 && y - 3 <= Trunc(p.y) && Trunc(p.y) < y + 3;
            };
            std::int32_t& hit = engine_.Selection.HitPoint;
            if ((hit == std::int32_t(n3) && near(o.Points[0])) || (hit == 0 && near(o.Points[n3]))) {
                o.Closed = true;
                // The last in-handle shifts by the gap between the two ends: with the last anchor
                // at (10, 10) and the first at (12, 9) it moves by (2, -1).
                o.Points[n3 - 1].x += o.Points[0].x - o.Points[n3].x;
                o.Points[n3 - 1].y += o.Points[0].y - o.Points[n3].y;
                hit = 0;
                dx = dy = 0;
            }
        }
        if (o.TextLink) engine_.LayOutTextBox(*o.TextLink);
        if (!any) continue;
        const std::int32_t m = EditMargin(o, 2.0, 10.0);
        // The old box must be joined before Bounds is recalculated, or the path's former place
        // would not be repainted.
        Join(r, Inflated(o.Bounds, m));
        o.Bounds = PointBounds(o, o.PathPointsHeld());
        Join(r, Inflated(o.Bounds, m));
    }
    layer->Dragged = true;
    layer->MoveMode1 = true;
    // A move without distance leaves the save pending, so the state before the first real step is
    // the one recorded.
    if (moved) layer->UndoPending = false;
    engine_.RepaintRect(r);
}

void TVecPointEdit::MoveSelectedPointsBy(std::int32_t dx, std::int32_t dy, bool withNeighbours) {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecRect r = kNoRect;
    TVecDraw::TUndoStep step(engine_);
    TVecDataList& list = layer->ObjectList;
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        auto& p = list[std::size_t(i)];
        if (!p || !p->BelongsTo(window) || p->TextLink || IsCurveText(*p)) continue;
        TVecData& o = *p;
        const std::int32_t m = EditMargin(o, 2.0, 0.0) + 5;
        // Joined before the selection test, so unselected objects of the window are repainted too.
        Join(r, Inflated(o.Bounds, m));
        if (!o.Selected || o.PointFlags.empty()) continue;
        // A kind 5 object moves only when its first flag byte is 9; the others need at least one
        // mark. The empty test above must come first, because byte 0 is read here.
        if (o.Kind == 5 ? o.PointFlags[0] != 9 : std::all_of(o.PointFlags.begin(), o.PointFlags.end(), [](auto b) { return b == 0; }))
            continue;
        // A key press that moves points is one undo step.
        step.Save(o.Kind == 5 ? vuTextModify : vuModify, i);
        if (o.Kind == 5) {
            // A kind 5 object moves as a whole, so its box, centre, points and bounds all take the
            // same shift before the text is laid out again; withNeighbours plays no part.
            o.BoxLeft += dx, o.BoxTop += dy, o.CentreX += dx, o.CentreY += dy;
            for (std::size_t k = 0; k < MovedPoints(o); ++k) o.Points[k].x += dx, o.Points[k].y += dy;
            o.Bounds = {o.Bounds.left + dx, o.Bounds.top + dy, o.Bounds.right + dx, o.Bounds.bottom + dy};
            engine_.LayOutTextBox(o);
            Join(r, Inflated(o.Bounds, 20));
            continue;
        }
        const std::size_t held = o.PathPointsHeld();
        std::vector<bool> chosen(held);
        for (std::size_t j = 0; j < held; ++j) chosen[j] = PointBit(o, j);
        for (std::size_t j = 0; j < held; ++j) {
            if (!chosen[j]) continue;
            const auto shift = [&](std::size_t k) { o.Points[k].x += dx, o.Points[k].y += dy; };
            // Neighbours are taken by index: mark 3 moves points 2, 3 and 4. Without them only
            // point 3 moves, and unlike in the mouse drag no opposite handle is re-aimed.
            if (withNeighbours) {
                if (j > 0) shift(j - 1);
                if (j + 1 < held) shift(j + 1);
            }
            shift(j);
        }
        o.Bounds = PointBounds(o, held);
        Join(r, Inflated(o.Bounds, m));
    }
    engine_.RepaintRect(r);
}
