// How the outline of the selected objects is stroked: width, dash kind or
// arrowed line, and the arrow caps' settings. One undo step per command; the
// repaint covers the wider of the old and the new stroke.
#include "vector/core/render/DashPattern.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecListEdit.h"

using namespace vecedit;

namespace {

// The quarter steps below a width of one pixel, then whole pixels.
double Thinner(double w) {
    if (w == 1.0) return 0.75;
    if (w == 0.75) return 0.5;
    if (w == 0.5 || w == 0.25) return 0.25;
    return w - 1.0;
}
double Thicker(double w) {
    if (w == 0.75) return 1.0;
    if (w == 0.5) return 0.75;
    if (w == 0.25) return 0.5;
    return w + 1.0;
}

} // namespace

void TVecDraw::MakeDashPattern(const TVecData& object) {
    DashLengths.fill(0.0);
    const QList<qreal> dashes = PenDashPattern(object);
    for (qsizetype i = 0; i < dashes.size() && i < qsizetype(DashLengths.size()); ++i)
        DashLengths[std::size_t(i)] = dashes[i] * object.PenWidth;
}

void TVecDraw::ChangeObjectThick(bool selected, double width) {
    if (!current_) return;
    TVecDataList& list = current_->ObjectList;
    if (!selected) {
        TVecData* o = At(list, CurrentObject);
        if (!o) return;
        UndoSave(vuModify, CurrentObject, true, 0);
        const double old = o->PenWidth;
        o->PenWidth = width;
        if (o->DashStyle != 0) MakeDashPattern(*o);
        RepaintRect(Widened(o->Bounds, std::max(old, width)));
        return;
    }
    TVecRect r{50000, 50000, 0, 0};
    TUndoStep step(*this);
    ForEachSelectedIn(list, ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        const double old = o.PenWidth;
        const double now = width == -1.0 ? Thinner(old) : width == -2.0 ? Thicker(old) : width;
        if (now == old) return;  // no step for an object the width leaves as it is
        step.Save(vuModify, i);
        o.PenWidth = now;
        Join(r, Widened(o.Bounds, std::max(old, o.PenWidth)));
    });
    RepaintRect(r);
}

void TVecDraw::ChangeObjectPenStyle(std::int32_t style, const TArrowCap& arrow) {
    if (!current_) return;
    TVecDataList& list = current_->ObjectList;
    TVecRect r{50000, 50000, 0, 0};
    TUndoStep step(*this);
    ForEachSelectedIn(list, ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        step.Save(vuModify, i);
        if (style == 5 || style == 7) {
            o.SetArrowType(0, style == 5 ? 1 : 2);
            o.SetArrowType(1, style == 5 ? 0 : 2);
            o.DashStyle = 0;
            if (o.StartCap) {
                *o.StartCap = arrow;
                if (style == 5 && arrow.Both) o.SetArrowType(1, 1);
            }
        } else {
            o.DashStyle = std::int8_t(style);
            if (style != 0) MakeDashPattern(o);
            o.SetArrowType(0, 0);
            o.SetArrowType(1, 0);
        }
        Join(r, Widened(o.Bounds, o.PenWidth));
    });
    RepaintRect(r);
}

void TVecDraw::ChangeObjectPenCapStyle(const TArrowCap& cap) {
    if (!current_) return;
    TVecDataList& list = current_->ObjectList;
    TVecRect r{50000, 50000, 0, 0};
    TUndoStep step(*this);
    ForEachSelectedIn(list, ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        const std::int32_t start = o.ArrowType[0];
        if (start != 1 && start != 2) return;
        step.Save(vuModify, i);
        if (!o.StartCap) {
            Join(r, Widened(o.Bounds, double(Trunc(o.PenWidth))));
            return;
        }
        // The larger of the old and the new head is repainted.
        const double s = std::max(cap.WidthScale, o.StartCap->WidthScale);
        const double w = std::max(cap.Width, o.StartCap->Width);
        const double m = Trunc(o.PenWidth * s * ((start == 1 ? w : 2 * w) + 1) * 0.5);
        *o.StartCap = cap;
        if (start == 1) o.SetArrowType(1, cap.Both ? 1 : 0);
        Join(r, Widened(o.Bounds, m));
    });
    RepaintRect(r);
}
