// The object tools' mouse: a click selects (Shift adds, Alt takes away),
// Shift and Alt together copy the selection in place to drag the copy, a
// drag on a selected object moves the selection and one on a corner handle
// resizes it; the pointer over the selection shows what a drag would do.
#include "tools/vector/VectorForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/NumberText.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

#include <QLineEdit>

#include <algorithm>

void TVectorForm::ObjectMouseDown(Qt::KeyboardModifiers shift, int x, int y) {
    LOG_SCOPE("");
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    PressTransformed = false;
    const bool shiftHeld = shift & Qt::ShiftModifier, alt = shift & Qt::AltModifier;
    DragX = x, DragY = y;
    BandStart = QPoint(x, y);
    Banding = false;
    if (layer->MergeActive) {
        // The click puts the floating objects down where they are shown, in
        // the step that floated them: a drag that follows moves them on in
        // it, so its undo never leaves them where the press put them down.
        std::int32_t px = x, py = y;
        MergePosition(px, py, false, false);
        layer->UndoPending = false;
        return;
    }
    if (ToolCode == vtFill && layer->PatternState != 0) {
        PatternStepEvent(TPatternEvent::Press);
        return;
    }
    switch (ToolCode) {
    case vtProportion:
        if (layer->ProportionMode) {
            engine->Transform.ObjectProportion(TypedNumber(eXSize->text()).value_or(0.0),
                                                   TypedNumber(eYSize->text()).value_or(0.0));
            layer->UndoPending = true;
            PressTransformed = true;
        }
        return;
    case vtRotation:
        if (layer->RotationMode) {
            engine->Transform.ObjectRotation(false, true, 0.0);
            PressTransformed = true;
        }
        return;
    default:
        break;
    }
    if (shiftHeld && alt && engine->Selection.CopyVectorObjectFromHotKey()) {
        // The copies' step takes the drag that carries them off too: one
        // Ctrl+Z takes the whole copy back, never leaving it on its source.
        engine->DragMode = 5;
        layer->UndoPending = false;
        return;
    }
    if (engine->DragMode == 0 || shiftHeld || alt) {
        engine->Selection.ObjectSelect(shiftHeld, alt, x, y, false);
        return;
    }
    // On the selection or a handle: the drag that follows moves or resizes it.
    layer->UndoPending = true;
}

void TVectorForm::ObjectMouseMove(int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    if (layer->MergeActive) {
        // Floating objects follow the mouse until a click puts them down.
        std::int32_t px = x, py = y;
        MergePosition(px, py, true, false);
        return;
    }
    if (ToolCode == vtFill && layer->PatternState != 0) {
        PatternFillFeedback(x, y);
        return;
    }
    if (ToolCode == vtRotation && layer->RotationMode) {
        eAngle->setText(QString::number(engine->Transform.TrackRotationDrag(x, y)));
        return;
    }
    if (ToolCode == vtProportion && layer->ProportionMode) {
        // The frame follows the mouse; the boxes show the scale it gives.
        double sx = x, sy = y;
        engine->Transform.ShiftDown = false;
        engine->Transform.TrackProportionDrag(sx, sy);
        eXSize->setText(QString::number(sx));
        eYSize->setText(QString::number(sy));
        return;
    }
    if (ButtonDown && PressTransformed) return;
    if (!ButtonDown) {
        // Without a selection a press can only select: no move is armed.
        if (layer->HasSelection) engine->Selection.SetSelectCursor(x, y);
        else engine->DragMode = 0;
        return;
    }
    if (engine->DragMode == 0)
        RubberBandMove(x, y);
    else if (engine->DragMode == 5)
        engine->Selection.MoveSelectionByMouse(DragX, DragY, x, y);
    else if (engine->DragMode >= 1 && engine->DragMode <= 4)
        engine->Selection.ResizeSelectionByHandle(DragX, DragY, x, y);
}

void TVectorForm::RubberBandMove(int x, int y) {
    Banding = true;
    if (TMainImageForm* w = Window()) w->SetFeedbackRect(BandStart.x(), BandStart.y(), x, y, 1);
}

// The band selects the objects it holds (anchors with `points`); a band
// that holds nothing selects at the release as a click would.
void TVectorForm::RubberBandUp(Qt::KeyboardModifiers shift, int x, int y, bool points) {
    TVecDraw* engine = Engine();
    if (!Banding || !engine) return;
    Banding = false;
    const bool shiftHeld = shift & Qt::ShiftModifier, alt = shift & Qt::AltModifier;
    const TVecRect band{std::min(BandStart.x(), x), std::min(BandStart.y(), y), std::max(BandStart.x(), x),
                        std::max(BandStart.y(), y)};
    TVecSelection& selection = engine->Selection;
    if (!selection.SelectObjectsInRubberBand(shiftHeld, alt, points, band))
        selection.ObjectSelect(shiftHeld, alt, x, y, points);
    if (TMainImageForm* w = Window()) w->ClearFeedback(true);
}

void TVectorForm::ObjectMouseUp(Qt::KeyboardModifiers shift, int x, int y) {
    RubberBandUp(shift, x, y, false);
    PressTransformed = false;
    if (TNVector* layer = NVector()) {
        // The next drag is a step of its own; a dragged selection is drawn smoothed again.
        layer->UndoPending = true;
        layer->Dragged = false;
    }
    RepaintDesign();
}
