// The drawing tools' presses and their feedback: a line takes a segment per
// press, a curve a segment per two presses (its end, then its handle), the
// shapes their box from two presses; the pointer shows what the next press
// makes.
#include "tools/vector/VectorForm.h"

#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "tools/vector/core/VectorShapeBox.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"

#include <cstdlib>
#include <optional>

namespace {

// A press that closes the path being drawn ends on its first point.
QPoint ClosingPoint(TVecDraw& engine, QPoint press) {
    const TVecData* path = engine.DrawnPath();
    if (!path || path->Points.empty()) return press;
    const tagDPOINT& first = path->Points[0];
    return {int(first.x), int(first.y)};
}

// Z held: the segment keeps to the horizontal or the vertical of `from`.
QPoint Orthogonal(QPoint from, QPoint to) {
    if (std::abs(to.x() - from.x()) > std::abs(to.y() - from.y())) return {to.x(), from.y()};
    return {from.x(), to.y()};
}

} // namespace

bool TVectorForm::SizedShapeFeedback(TVecDraw& engine, QPoint at) {
    TNVector* layer = NVector();
    const std::optional<QRect> box = layer && DataFixed && IsVectorShapeTool(ToolCode)
                                         ? FixedShapeRect(ToolCode, AnchorPoint, at, Data1Value, Data2Value, Data1Fixed, Data2Fixed)
                                         : std::nullopt;
    if (layer) layer->MoveFlags[0] = box.has_value();
    if (!box) return false;
    ShapeFeedbackRect = *box;
    // Drawn with the pen the press will draw it with.
    PreparePen();
    engine.SetShapePreview(ToolCode == vtCircle || ToolCode == vtEllipse ? 3 : 2,
                           QRect(box->topLeft(), box->topLeft() + QPoint(box->width(), box->height())));
    return true;
}

void TVectorForm::DropSizedShapeFeedback() {
    if (ShapeFeedbackRect.isNull()) return;
    ShapeFeedbackRect = {};
    if (TNVector* layer = NVector()) layer->MoveFlags[0] = false;
    if (TVecDraw* engine = Engine()) engine->ClearShapePreview();
}

void TVectorForm::DrawingMouseDown(Qt::KeyboardModifiers shift) {
    LOG_SCOPE("");
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    PreparePen();
    const TDrawnPathMark before = MarkDrawnPath();
    // Shift on the first press over an open path's end continues that path.
    const auto startAt = [&] {
        engine->ContinuePath = shift.testFlag(Qt::ShiftModifier) && engine->HitPathEndPoint(PressPoint.x(), PressPoint.y());
    };
    const auto endObject = [&] {
        engine->ContinuePath = false;
        layer->Begin2 = true;
        layer->ExtendMode = false;
        CreateStep = 0;
    };
    switch (ToolCode) {
    case vtLine:
        if (CreateStep == 0) {
            if (LineMode == 2) layer->Begin2 = true;
            CreateStep = 1;
            AnchorPoint = PressPoint;
            startAt();
            break;
        }
        if (DataFixed) PressPoint = Live(PressPoint).press;
        if (ZKeyDown) PressPoint = Orthogonal(AnchorPoint, PressPoint);
        if (layer->Drawing) PressPoint = ClosingPoint(*engine, PressPoint);
        {
            const bool closing = layer->Drawing;
            if (engine->ContinuePath) engine->ExtendObject(false, {}, PressPoint, AnchorPoint);
            else engine->AddLinePoint(AnchorPoint, PressPoint);
            if (LineMode == 2 || CapLine || closing || MarkMirrorAxisEnds(PressPoint)) endObject();
            else AnchorPoint = PressPoint;
        }
        break;
    case vtCurve:
        if (CreateStep == 0) {
            CreateStep = 1;
            AnchorPoint = PressPoint;
            startAt();
        } else if (CreateStep == 1) {
            CreateStep = 2;
            if (DataFixed) PressPoint = Live(PressPoint).press;
            if (ZKeyDown) PressPoint = Orthogonal(AnchorPoint, PressPoint);
            if (layer->Drawing) PressPoint = ClosingPoint(*engine, PressPoint);
            SegmentEndPoint = PressPoint;
        } else {
            const bool closing = layer->Drawing;
            if (engine->ContinuePath) engine->ExtendObject(true, PressPoint, SegmentEndPoint, AnchorPoint);
            else engine->AddCurvePoint(AnchorPoint, SegmentEndPoint, PressPoint);
            if (LineMode == 2 || closing || MarkMirrorAxisEnds(SegmentEndPoint)) {
                CreateStep = 0;
            } else {
                AnchorPoint = SegmentEndPoint;
                CreateStep = 1;
            }
        }
        break;
    case vtSquare: case vtRectangle: case vtCircle: case vtEllipse:
        // A typed size makes the shape at once, about the press.
        if (DataFixed) {
            if (const auto box = FixedShapeRect(ToolCode, AnchorPoint, PressPoint, Data1Value, Data2Value, Data1Fixed,
                                                Data2Fixed)) {
                const std::int8_t kind = ToolCode == vtCircle || ToolCode == vtEllipse ? 3 : 2;
                engine->MakeShapeObject(kind, box->topLeft(), box->topLeft() + QPoint(box->width(), box->height()));
                break;
            }
        }
        if (CreateStep == 0) {
            CreateStep = 1;
            AnchorPoint = PressPoint;
            break;
        }
        {
            const QRect box = VectorShapeBox(ToolCode, AnchorPoint, PressPoint);
            const std::int8_t kind = ToolCode == vtCircle || ToolCode == vtEllipse ? 3 : 2;
            engine->MakeShapeObject(kind, box.topLeft(), box.bottomRight());
        }
        CreateStep = 0;
        break;
    default:
        break;
    }
    layer->DrawIndex = CreateStep;
    MakeMotifOfDrawnPath(before);
    engine->ClearShapePreview();
    RepaintDesign();
}

void TVectorForm::ShapeMouseUp(Qt::KeyboardModifiers shift, int x, int y) {
    // A shape dragged out, its press one corner, is made where the button
    // comes up, and a line dragged out gets its segment there (the line stays
    // open for its next point); a press let go in place waits for the next press.
    constexpr int kDragged = 3;
    if (!(IsVectorShapeTool(ToolCode) || ToolCode == vtLine) || CreateStep != 1 || DataFixed) return;
    // A line's press may have snapped or kept to a straight angle: the drag is the mouse's own.
    const QPoint from = ToolCode == vtLine ? DownPoint : AnchorPoint;
    if (std::abs(x - from.x()) < kDragged && std::abs(y - from.y()) < kDragged) return;
    PressPoint = QPoint(x, y);
    SnapToMirrorAxis(PressPoint);
    DrawingMouseDown(shift);
}

void TVectorForm::DrawingMouseMove(int x, int y, bool alt) {
    TVecDraw* engine = Engine();
    if (!engine) return;
    // A typed size: the shape the next press makes follows the pointer.
    if (SizedShapeFeedback(*engine, QPoint(x, y))) return;
    if (CreateStep == 0) return;
    QPoint at(x, y);
    ShowLiveValues(at);
    ShowOpenDrawingHint();
    if (DataFixed && (ToolCode == vtLine || ToolCode == vtCurve)) at = Live(at).press;
    // Alt over the first point of the path being drawn: the next press closes it.
    if (ToolCode == vtLine || (ToolCode == vtCurve && CreateStep == 1)) {
        const bool closes = engine->TestCloseAt(at, alt, ToolCode == vtLine);
        if (TMainImageForm* w = Window(); w && w->iMainImage) {
            if (closes) w->iMainImage->setCursor(Qt::PointingHandCursor);
            else if (w->iMainImage->cursor().shape() == Qt::PointingHandCursor) VecSetCursor(0);
        }
    }
    // The object the next press makes, drawn as it will look.
    switch (ToolCode) {
    case vtLine:
        engine->SetLinePreview(AnchorPoint, ZKeyDown ? Orthogonal(AnchorPoint, at) : at);
        break;
    case vtCurve:
        if (CreateStep == 1) engine->SetLinePreview(AnchorPoint, ZKeyDown ? Orthogonal(AnchorPoint, at) : at);
        else engine->SetCurvePreview(AnchorPoint, SegmentEndPoint, at);
        break;
    case vtSquare: case vtRectangle: case vtCircle: case vtEllipse: {
        const QRect box = VectorShapeBox(ToolCode, AnchorPoint, at);
        engine->SetShapePreview(ToolCode == vtCircle || ToolCode == vtEllipse ? 3 : 2, box);
        break;
    }
    default:
        break;
    }
}
