// The direct selection tool: the hover finds a point or an outline of the
// selected paths, a press on nothing picks a path (and may start a band that
// selects anchors), a press on a point chooses it, a drag moves the chosen
// points, the arrow keys nudge them.
#include "tools/vector/VectorForm.h"

#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

namespace {

constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;

} // namespace

void TVectorForm::PointMouseDown(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer || ToolCode != vtDirectSelect) return;
    const bool withShift = shift & Qt::ShiftModifier, withAlt = shift & Qt::AltModifier;
    DragPoint = BandStart = QPoint(x, y);
    Banding = false;
    if (engine->DragMode == 0) engine->ObjectSelect(withShift, withAlt, x, y, true);
    if (engine->DragMode == 5 || engine->DragMode == 10) engine->DirectSelectMouseDown(withShift, withAlt, x, y);
    layer->UndoPending = true;
    RepaintDesign();
}

void TVectorForm::PointMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer || ToolCode != vtDirectSelect) return;
    if (!ButtonDown) {
        if (layer->HasSelection) engine->SetPointCursor(x, y);
        return;
    }
    if (engine->DragMode == 0) {
        Banding = true;
        if (TMainImageForm* w = Window()) w->SetFeedbackRect(BandStart.x(), BandStart.y(), x, y, 1);
        return;
    }
    std::int32_t lastX = DragPoint.x(), lastY = DragPoint.y();
    engine->DirectSelectMouseMove(lastX, lastY, x, y, shift & Qt::AltModifier);
    DragPoint = QPoint(lastX, lastY);
}

void TVectorForm::PointMouseUp(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    if (Banding) {
        Banding = false;
        const bool withShift = shift & Qt::ShiftModifier, withAlt = shift & Qt::AltModifier;
        const TVecRect band{std::min(BandStart.x(), x), std::min(BandStart.y(), y), std::max(BandStart.x(), x),
                            std::max(BandStart.y(), y)};
        if (!engine->SelectObjectsInRubberBand(withShift, withAlt, true, band))
            engine->ObjectSelect(withShift, withAlt, x, y, true);
        if (TMainImageForm* w = Window()) w->ClearFeedback(true);
        UpdateControls();
    }
    layer->UndoPending = true;
    if (layer->Dragged) RepaintDesign();
    layer->Dragged = false;
}

bool TVectorForm::PointKeyDown(int key, Qt::KeyboardModifiers shift) {
    TVecDraw* engine = Engine();
    if (!engine || ToolCode != vtDirectSelect) return false;
    const int step = shift & Qt::ShiftModifier ? 5 : 1;
    switch (key) {
    case kVkLeft: engine->MoveSelectedPointsBy(-step, 0, true); return true;
    case kVkRight: engine->MoveSelectedPointsBy(step, 0, true); return true;
    case kVkUp: engine->MoveSelectedPointsBy(0, -step, true); return true;
    case kVkDown: engine->MoveSelectedPointsBy(0, step, true); return true;
    default: return false;
    }
}
