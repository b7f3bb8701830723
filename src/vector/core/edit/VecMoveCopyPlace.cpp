// The move-copy tool's placements: the selection prepared at the image's
// top-left (moved itself, or copied, optionally mirrored) to float until a
// click puts it down, and the prepared copies stamped at a click or as a
// series along a drag, with their preview over the canvas.
#include "vector/core/edit/VecMoveCopyPlace.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/edit/VecListEdit.h"
#include "vector/core/render/VecRender.h"

#include <QPainter>
#include <cmath>

using namespace vecedit;

namespace {

// p' of a prepared point: R's top-left goes to the origin, mirrored about
// the box's centre c left to right (bit 1) and top to bottom (bit 2).
tagDPOINT Prepared(const tagDPOINT& p, const TVecRect& r, QPoint c, std::int32_t mirror) {
    const double x = (mirror & 1) ? 2.0 * c.x() - p.x : p.x;
    const double y = (mirror & 2) ? 2.0 * c.y() - p.y : p.y;
    return {x - r.left, y - r.top};
}

// A text box keeps its words upright: only its frame and centre move.
void PrepareTextBox(TVecData& o, const TVecRect& r, QPoint c, std::int32_t mirror) {
    const TVecRect b = o.Bounds;
    o.CentreX = (b.left + b.right) / 2;
    o.CentreY = (b.top + b.bottom) / 2;
    const std::int32_t hw = std::abs(o.CentreX - b.left), hh = std::abs(o.CentreY - b.top);
    const std::size_t frame = MovedPoints(o);
    if (mirror == 0) {
        OffsetObject(o, -r.left, -r.top);
        o.Bounds = {o.CentreX - hw, o.CentreY - hh, o.CentreX + hw, o.CentreY + hh};
        return;
    }
    for (std::size_t k = 0; k < frame; ++k) o.Points[k] = Prepared(o.Points[k], r, c, mirror);
    const tagDPOINT centre = Prepared(tagDPOINT(o.CentreX, o.CentreY), r, c, mirror);
    o.CentreX = Trunc(centre.x), o.CentreY = Trunc(centre.y);
    // The first base line starts at the box's new left edge (x) and, when
    // the box turns upside down, at its transformed start (y).
    const tagDPOINT start = Prepared(tagDPOINT(o.BoxLeft, o.BoxTop), r, c, mirror);
    o.BoxTop = (mirror & 2) ? Trunc(start.y) : o.BoxTop - r.top;
    if (mirror & 2) {
        o.Bounds = PointBounds(o, frame);
    } else {
        o.Bounds = {o.CentreX - hw, o.CentreY - hh, o.CentreX + hw, o.CentreY + hh};
    }
    o.BoxLeft = o.Bounds.left;
}

// The point of the prepared objects' box that each placement centres.
QPoint PlacedCentre(const TVecRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

} // namespace

std::vector<QPointF> PlacementSeries(QPointF start, QPointF end, std::int32_t spacing, std::size_t limit,
                                     bool* reachedEnd) {
    std::vector<QPointF> sets;
    const double step = std::max(spacing, 1);
    const double dx = end.x() - start.x(), dy = end.y() - start.y();
    const double slope = dx == 0.0 || dy == 0.0 ? 0.0 : dy / dx;
    QPointF p = start;
    if (reachedEnd) *reachedEnd = false;
    while (sets.size() < limit) {
        sets.push_back(p);
        const double ex = p.x() - end.x(), ey = p.y() - end.y();
        const bool more = ex * ex + ey * ey > step * step;
        if (p == end) {
            if (reachedEnd) *reachedEnd = true;
            break;
        }
        if (p.x() == end.x()) p.ry() += end.y() > p.y() ? step : -step;
        else if (p.y() == end.y()) p.rx() += end.x() > p.x() ? step : -step;
        else {
            const double a = (end.x() > p.x() ? step : -step) / std::sqrt(slope * slope + 1.0);
            p += QPointF(a, a * slope);
        }
        if (!more) break;
    }
    return sets;
}

void TVecMoveCopyPlace::MoveCopyVectorObject(bool take, std::int32_t mirror) {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    const QSize image = engine_.EditHost ? engine_.EditHost->VecImageSize() : QSize(0, 0);
    engine_.MovingRect = {image.width(), image.height(), 0, 0};
    if (!layer->HasSelection) return;
    engine_.CopySourceRect = {0, 0, 0, 0};
    if (!take) engine_.ClearMovingList();
    engine_.MovingMargin = 0;
    MoveRecorded = false;
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecDataList& list = layer->ObjectList;
    TVecRect r = engine_.MovingRect;
    ForEachSelectedIn(list, window, [&](std::int32_t, TVecData& o) {
        Join(r, PointBounds(o, o.Kind == 5 ? MovedPoints(o) : o.PathPointsHeld()));
    });
    const QPoint half((r.right - r.left) / 2, (r.bottom - r.top) / 2);
    const QPoint c(r.right - half.x(), r.bottom - half.y());
    engine_.CopySourceRect = r;
    TVecDraw::TUndoStep step(engine_);
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        if (!IsSelectedIn(list[std::size_t(i)], window)) continue;
        TVecData& source = *list[std::size_t(i)];
        std::unique_ptr<TVecData> copy;
        if (!take) {
            copy = CopyOf(&source, window);
            if (!copy) break;
            source.Selected = false;
            copy->Selected = true;
        } else {
            // Restored in place, a path keeps its text, which follows it again.
            step.Save(vuModify, i);
            MoveRecorded = true;
        }
        TVecData& n = copy ? *copy : source;
        if (n.IsMotive && n.Children && source.Children)
            for (std::size_t k = 0; k < n.Children->size() && k < source.Children->size(); ++k) {
                if ((*source.Children)[k]) (*source.Children)[k]->Selected = false;
                if ((*n.Children)[k]) (*n.Children)[k]->Selected = true;
            }
        if (n.Kind == 5) {
            PrepareTextBox(n, r, c, mirror);
        } else {
            for (std::size_t k = 0; k < n.PathPointsHeld(); ++k) n.Points[k] = Prepared(n.Points[k], r, c, mirror);
            n.Bounds = PointBounds(n, n.PathPointsHeld());
        }
        if (mirror == 1 && n.IsMotive && n.Children && !n.Children->empty()) FlipPartsUpsideDown(*n.Children);
        if (copy) {
            if (copy->PatternFill) engine_.MakePatternBitmap(*copy);
            engine_.MovingList.push_back(std::move(copy));
        }
    }
    if (!take) {
        // The copies float as they are made, so their step is the placement's:
        // given up, the placement takes it back with the steps made since.
        layer->MergeActive = true;
        engine_.AppendMovingCopies();
    }
    ForEachSelectedIn(list, window, [&](std::int32_t, TVecData& o) {
        if (o.Kind == 5) {
            engine_.MovingMargin = 5;
            Join(engine_.MovingRect, r);
            return;
        }
        engine_.MovingMargin = Trunc(std::max(double(engine_.MovingMargin), o.PenWidth + 1.0));
        const TVecRect& b = o.Bounds;
        Join(engine_.MovingRect, {std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                                  std::max(b.top, b.bottom)});
    });
    layer->HasSelection = true;
    layer->MergeActive = true;
    layer->MergeOffsetX = layer->MergeOffsetY = 0;
    LastMoveCopy = take ? 1 : 2;
    engine_.MergeFromFile = false;
    if (take) engine_.RepaintRect(Inflated(r, engine_.MovingMargin + 5));
}

void TVecMoveCopyPlace::PutMovingObjects() {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    const QPointF start(PlaceStart), end(PlaceMouse);
    bool reachedEnd = false;
    const std::vector<QPointF> sets = PlacementSeries(start, end, PlaceSpacing, SIZE_MAX, &reachedEnd);
    std::int32_t& counter = engine_.GroupCounter();
    counter += 10000;
    const std::int32_t group = counter;
    const QPoint c = PlacedCentre(engine_.MovingRect);
    TVecDraw::TUndoStep step(engine_);
    for (const QPointF& p : sets) {
        const double ox = p.x() - c.x(), oy = p.y() - c.y();
        for (const auto& m : engine_.MovingList) {
            if (!m || m->Kind == 4) continue;  // single-line texts are never placed
            std::unique_ptr<TVecData> n = CopyOf(m.get(), engine_.ActiveWindowNumber());
            if (!n) return;
            n->Bounds = {Trunc(n->Bounds.left + ox), Trunc(n->Bounds.top + oy), Trunc(n->Bounds.right + ox),
                         Trunc(n->Bounds.bottom + oy)};
            if (IsPath(*n))
                for (std::size_t k = 0; k < n->PathPointsHeld(); ++k) n->Points[k] = {n->Points[k].x + ox, n->Points[k].y + oy};
            n->GroupNumber = group;
            n->Selected = false;
            layer->ObjectList.push_back(std::move(n));
            step.Save(vuCreate, std::int32_t(layer->ObjectList.size()) - 1);
        }
    }
    // A click keeps the prepared objects for the next one; a drag uses them up.
    if (!reachedEnd) engine_.ClearMovingList();
    layer->Host().VecLayerModified();
}

void TVecMoveCopyPlace::DrawMovingObjects(QPainter& painter, const TVecView& view) const {
    if (PlacePhase == 0 || engine_.MovingList.empty()) return;
    const QPoint c = PlacedCentre(engine_.MovingRect);
    const std::vector<QPointF> sets =
        PlacePhase == 1 ? std::vector<QPointF>{QPointF(PlaceMouse)}
                        : PlacementSeries(QPointF(PlaceStart), QPointF(PlaceMouse), PlaceSpacing, 100, nullptr);
    struct TBorrowed {
        TVecDataList list;  // borrows the moving objects: released, never freed
        ~TBorrowed() {
            for (auto& o : list) (void)o.release();
        }
    } drawn;
    for (const auto& m : engine_.MovingList)
        if (m && m->Kind != 4) drawn.list.emplace_back(m.get());
    TVecRenderSwitches switches;
    switches.windowNumber = engine_.ActiveWindowNumber();
    for (const QPointF& p : sets) {
        TVecView shifted = view;
        shifted.offsetX -= p.x() - c.x();
        shifted.offsetY -= p.y() - c.y();
        TVecRenderer renderer(painter, shifted, switches);
        renderer.DrawList(drawn.list);
    }
}
