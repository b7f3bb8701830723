// The line, curve and shape tools show the object the next press makes
// while the mouse moves: a path or shape with the current pen, drawn by the
// one renderer over the layer (with the reflection mode's mirror copy), so
// the preview looks as the object will. Only the preview's old and new
// areas are drawn again.
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/render/VecEditMarks.h"
#include "vector/core/render/VecLayerPaint.h"
#include "vector/core/render/VecRender.h"

#include <QPainter>
#include <QPen>

using namespace vecedit;

namespace {

// What the preview covers, with room for the pen, its caps and arrow heads
// and the curve's handle.
TVecRect PreviewArea(const TVecData* o, const std::optional<QLine>& handle) {
    TVecRect r = kNoRect;
    if (o) {
        if (o->Kind == 1) Join(r, PointBounds(*o, o->PathPointsHeld()));
        else Join(r, o->Bounds);
        double reach = std::max(o->PenWidth, 1.0) * 2 + 4;
        if (o->StartCap) reach += std::max(o->PenWidth, 1.0) * o->StartCap->WidthScale *
                                  std::max(o->StartCap->Width, o->StartCap->Height);
        r = Widened(r, reach);
    }
    if (handle) {
        const QRect h = QRect(handle->p1(), handle->p2()).normalized().adjusted(-4, -4, 4, 4);
        Join(r, {h.left(), h.top(), h.right() + 1, h.bottom() + 1});
    }
    return r;
}

} // namespace

void TVecDraw::ClearShapePreview() {
    const TVecRect old = PreviewArea(ShapePreview.get(), ShapePreviewHandle);
    ShapePreview.reset();
    ShapePreviewHandle.reset();
    if (old.left <= old.right) RepaintRect(old);
}

void TVecDraw::SetLinePreview(QPoint start, QPoint end) {
    std::unique_ptr<TVecData> o = NewPenPath();
    if (!o) return ClearShapePreview();
    o->Count = 1;
    o->Points = {tagDPOINT(start), tagDPOINT(start), tagDPOINT(end), tagDPOINT(end)};
    o->PointFlags.assign(1, 0);
    ClearShapePreview();
    ShapePreview = std::move(o);
    RepaintRect(PreviewArea(ShapePreview.get(), ShapePreviewHandle));
}

void TVecDraw::SetCurvePreview(QPoint start, QPoint end, QPoint handle) {
    std::unique_ptr<TVecData> o = NewPenPath();
    if (!o) return ClearShapePreview();
    // The first handle as the press makes it: the start itself, or, for a
    // smooth join onto the path being drawn, the mirror of its last handle.
    QPoint out = start;
    if (current_ && !current_->Begin2 && Pen.LineType == 3 && !current_->ObjectList.empty()) {
        const TVecData* last = current_->ObjectList.back().get();
        if (last && last->Kind == 1 && last->Count > 0 && last->BelongsTo(ActiveWindowNumber())) {
            const std::size_t n = std::size_t(3 * last->Count);
            const QPoint in(int(last->Points[n - 1].x), int(last->Points[n - 1].y));
            const QPoint a(int(last->Points[n].x), int(last->Points[n].y));
            if (a == start) out = 2 * a - in;
        }
    }
    const QPoint mirrored = 2 * end - handle;
    o->Count = 1;
    o->Points = {tagDPOINT(start), tagDPOINT(out), tagDPOINT(mirrored), tagDPOINT(end)};
    o->PointFlags.assign(1, 0);
    ClearShapePreview();
    ShapePreview = std::move(o);
    ShapePreviewHandle = QLine(mirrored, handle);
    RepaintRect(PreviewArea(ShapePreview.get(), ShapePreviewHandle));
}

void TVecDraw::SetShapePreview(std::int8_t kind, QRect box) {
    std::unique_ptr<TVecData> o = NewPenPath();
    if (!o || (kind != 2 && kind != 3)) return ClearShapePreview();
    o->Kind = kind;
    o->Bounds = {box.left(), box.top(), box.right(), box.bottom()};
    o->Fill = Pen.FillChecked;
    o->FillColor = Pen.PenColor;
    ClearShapePreview();
    ShapePreview = std::move(o);
    RepaintRect(PreviewArea(ShapePreview.get(), ShapePreviewHandle));
}

void TVecDraw::DrawShapePreview(QPainter& painter, const TVecView& view) {
    // A shape being drawn, or one of a typed size that follows the pointer.
    if (!current_ || !ShapePreview || !EditMarksShown() || (current_->DrawIndex <= 0 && !current_->MoveFlags[0])) return;
    TVecRenderer(painter, view, LayerSwitches(*current_, ActiveWindowNumber())).Draw(*ShapePreview);
    if (!ShapePreviewHandle) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(FromColorRef(FrameColor), 0));
    painter.setBrush(Qt::NoBrush);
    const QTransform toDevice = view.ImageToDevice();
    const QPointF a = toDevice.map(QPointF(ShapePreviewHandle->p1())), b = toDevice.map(QPointF(ShapePreviewHandle->p2()));
    painter.drawLine(a, b);
    for (const QPointF& c : {a, b}) painter.drawRect(QRectF(std::floor(c.x()) - 2, std::floor(c.y()) - 2, 5, 5));
    painter.restore();
}

bool TVecDraw::TestCloseAt(QPoint at, bool alt, bool lineTool) {
    if (!current_) return false;
    bool closes = false;
    const TVecData* last = DrawnPath();
    // Only a path still being drawn (not a new object) closes, and a line
    // only onto a path it may go on.
    if (alt && last && !current_->Begin2 && IsPath(*last) && last->Count > 0 && !last->Closed &&
        (!lineTool || !CanContinueLastObject())) {
        // The 6-pixel box round the pointer, right and bottom edges outside.
        const QPoint first(Trunc(last->Points[0].x), Trunc(last->Points[0].y));
        closes = first.x() >= at.x() - 3 && first.x() < at.x() + 3 && first.y() >= at.y() - 3 && first.y() < at.y() + 3;
    }
    current_->Drawing = closes;
    return closes;
}
