// The point tools: the lasso (a drag on an empty spot, VectorLasso.cpp),
// and the direct selection: the hover finds a point or an outline of the
// selected paths, a press on nothing picks a path (and may start a band
// that selects anchors), a press on a point chooses it, a drag moves the
// chosen points, the arrow keys nudge them. The add and delete tools hover
// alike; a press on the outline of a selected path adds a point there, on a
// hovered anchor deletes it (or, with the knife, cuts the path there); the
// knife dragged across paths cuts them along its line; the Convert tool
// makes a hovered anchor a corner or pulls handles from it. The other point
// tools pick a path with a click.
#include "tools/vector/VectorForm.h"

#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

namespace {

constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
// A knife press that moves less than this is a click, not a cut along a line.
constexpr int kKnifeDragMin = 3;

} // namespace

void TVectorForm::PointMouseDown(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    const bool withShift = shift & Qt::ShiftModifier, withAlt = shift & Qt::AltModifier;
    if (ToolCode == vtLasso) {
        if (engine->DragMode == 0) RegionSelectMouseDown(QPoint(x, y));
        return;
    }
    DragX = x, DragY = y;
    BandStart = QPoint(x, y);
    Banding = false;
    // Off an anchor the knife waits for the release: a drag cuts along its
    // line, keeping the selection it cuts; a click picks a path as the other tools do.
    KnifeDragging = ToolCode == vtKnife && engine->DragMode != 10;
    if (KnifeDragging) return;
    if (engine->DragMode == 0) engine->Selection.ObjectSelect(withShift, withAlt, x, y, true);
    else if (ToolCode == vtPointAdd && engine->DragMode != 10) engine->PointEdit.AddPoint(x, y);
    else if (ToolCode == vtPointDelete && engine->DragMode == 10) engine->PointEdit.DeletePoint(x, y);
    else if (ToolCode == vtKnife && engine->DragMode == 10) engine->PointEdit.Knife(x, y);
    else if (ToolCode == vtConvertDirection && engine->DragMode == 10) engine->OnMouseConvertDown(DragX, DragY, x, y);
    if (ToolCode == vtDirectSelect && (engine->DragMode == 5 || engine->DragMode == 10))
        engine->PointEdit.DirectSelectMouseDown(withShift, withAlt, x, y);
    // A corner made by the Convert press is the gesture's undo step; without one the first move takes it.
    if (ToolCode != vtConvertDirection) layer->UndoPending = true;
    RepaintDesign();
}

void TVectorForm::PointMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    if (ToolCode == vtLasso) {
        if (ButtonDown) RegionSelectMouseMove(QPoint(x, y));
        return;
    }
    const bool hovers = ToolCode == vtDirectSelect || ToolCode == vtConvertDirection || ToolCode == vtPointAdd ||
                        ToolCode == vtPointDelete || ToolCode == vtKnife;
    if (!hovers) return;
    if (!ButtonDown) {
        if (layer->HasSelection) engine->PointEdit.SetPointCursor(x, y);
        return;
    }
    if (KnifeDragging) {
        if (TMainImageForm* w = Window()) w->SetFeedbackLines(BandStart, QPoint(x, y), 1);
        return;
    }
    if (ToolCode == vtConvertDirection) {
        if (engine->DragMode == 10) engine->OnMouseConvert(DragX, DragY, x, y);
        return;
    }
    if (ToolCode != vtDirectSelect) return;
    if (engine->DragMode == 0) return RubberBandMove(x, y);
    engine->PointEdit.DirectSelectMouseMove(DragX, DragY, x, y, shift & Qt::AltModifier);
}

void TVectorForm::PointMouseUp(Qt::KeyboardModifiers shift, int x, int y) {
    TNVector* layer = NVector();
    if (!layer) return;
    if (ToolCode == vtLasso) {
        if (RegionSelecting) RegionSelectMouseUp(shift, true);
        return;
    }
    if (KnifeDragging) {
        KnifeDragging = false;
        if (TMainImageForm* w = Window()) w->ClearFeedback(true);
        const QPoint end(x, y);
        if (TVecDraw* engine = Engine()) {
            if ((end - BandStart).manhattanLength() >= kKnifeDragMin) engine->PointEdit.KnifeLine(BandStart, end);
            else if (engine->DragMode == 0)
                engine->Selection.ObjectSelect(shift & Qt::ShiftModifier, shift & Qt::AltModifier, BandStart.x(),
                                               BandStart.y(), true);
        }
        layer->UndoPending = true;
        RepaintDesign();
        return;
    }
    RubberBandUp(shift, x, y, true);
    layer->UndoPending = true;
    if (layer->Dragged || ToolCode == vtConvertDirection) RepaintDesign();
    layer->Dragged = false;
}

bool TVectorForm::PointKeyDown(int key, Qt::KeyboardModifiers shift) {
    TVecDraw* engine = Engine();
    if (!engine || ToolCode != vtDirectSelect) return false;
    const int step = shift & Qt::ShiftModifier ? 5 : 1;
    switch (key) {
    case kVkLeft: engine->PointEdit.MoveSelectedPointsBy(-step, 0, true); return true;
    case kVkRight: engine->PointEdit.MoveSelectedPointsBy(step, 0, true); return true;
    case kVkUp: engine->PointEdit.MoveSelectedPointsBy(0, -step, true); return true;
    case kVkDown: engine->PointEdit.MoveSelectedPointsBy(0, step, true); return true;
    default: return false;
    }
}
