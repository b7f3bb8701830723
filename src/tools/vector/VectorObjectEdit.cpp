// The object tools' mouse, keys and hot keys: a press picks (Shift adds, Alt
// removes, Shift+Alt copies in place), a drag moves the selection or its
// corner, the arrow keys move it, Delete removes it; the rotation tool turns
// the selection towards the mouse and a press applies the turn. The engine's
// editing commands reach the design window through TVectorEditLink.
#include "tools/vector/VectorForm.h"

#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"
#include "tools/vector/VectorEditLink.h"
#include "vector/core/VecEditMarks.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>

namespace {

// KeyDown receives Windows virtual-key codes, not Qt::Key values, so Qt's own key constants would
// not match here.
constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28, kVkDelete = 0x2E, kVkEscape = 0x1B;

} // namespace

// The form owns the link and the engine keeps only a raw pointer to it, so DetachEditLink has to
// run before either the link or the form goes. The two combo boxes must already be built, since
// one that is missing here is simply left unconnected.
void TVectorForm::AttachEditLink() {
    EditLink = std::make_unique<TVectorEditLink>(*this);
    if (TVecDraw* engine = Engine()) engine->EditHost = EditLink.get();
    EditMarksShown() = true;
    // The edit panel's width and line type apply to the selection.
    if (EditPenComboBox)
        connect(EditPenComboBox, &QComboBox::activated, this, [this] {
            // Text that is no number, or a negative one, changes nothing: "1.5" and "0" reach the
            // selection, "abc" and "-1" do not.
            bool ok = false;
            const double width = EditPenComboBox->currentText().toDouble(&ok);
            if (ok && width >= 0) RunOnSelection([width](TVecDraw& e) { e.ChangeObjectThick(true, width); });
        });
    // This box is found by its object name, so renaming the widget would leave it unconnected
    // without any error.
    if (auto* style = findChild<QComboBox*>(QStringLiteral("EditPenStyleBox")))
        connect(style, &QComboBox::activated, this, [this](int index) {
            // The position in the list is itself the pen style code, so the order of the entries
            // must match the engine's codes. The cap is passed along from the engine's current
            // pen.
            RunOnSelection([index](TVecDraw& e) { e.ChangeObjectPenStyle(index, e.Pen.Cap); });
        });
}

// The engine's pointer is cleared before the link is destroyed, or it would dangle. A host that is
// not this link is left in place.
void TVectorForm::DetachEditLink() {
    if (TVecDraw* engine = Engine(); engine && engine->EditHost == EditLink.get()) engine->EditHost = nullptr;
    EditLink.reset();
    EditMarksShown() = false;
}

// Takes the picked object's settings into the form. The blocker keeps setChecked from emitting
// signals, so showing the object's state does not look like a change made by the user.
void TVectorForm::PickedObject(const TVecData& object) {
    if (cbObjAntialiasing2) {
        const QSignalBlocker quiet(cbObjAntialiasing2);
        cbObjAntialiasing2->setChecked(object.Antialias);
    }
    PenWidth = object.PenWidth;
}

// The special modes come first and each ends the press: floating objects, then a pending resize,
// then a pending turn. Only a press outside all three reaches the picking below.
void TVectorForm::ObjectMouseDown(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    // Both points start at the press, but DragPoint moves along with a drag while BandStart stays
    // as the rubber band's fixed corner.
    DragPoint = BandStart = QPoint(x, y);
    Banding = false;
    if (layer->MergeActive) {
        // The click puts the floating objects down where they are shown.
        std::int32_t px = x, py = y;
        engine->SetMergePosition(px, py, engine->MovingRect, false, false);
        layer->UndoPending = true;
        RepaintDesign();
        return;
    }
    if (ToolCode == vtProportion && layer->ProportionMode) {
        engine->ObjectProportion(eXSize ? eXSize->text().toDouble() : 100, eYSize ? eYSize->text().toDouble() : 100);
        layer->UndoPending = true;
        return;
    }
    if (ToolCode == vtRotation && layer->RotationMode) {
        engine->ObjectRotation(false, true, 0);
        layer->UndoPending = true;
        return;
    }
    const bool withShift = shift & Qt::ShiftModifier, withAlt = shift & Qt::AltModifier;
    // When the copy is refused, the press goes on as an ordinary pick with both modifiers set.
    if (withShift && withAlt && engine->CopyVectorObjectFromHotKey()) return;
    // A DragMode other than 0 means the press begins a move or a corner drag, as ObjectMouseMove
    // reads it. Picking again without a modifier could then change the very selection that is
    // about to be dragged.
    if (engine->DragMode == 0 || withShift || withAlt) engine->ObjectSelect(withShift, withAlt, x, y, false);
    layer->UndoPending = true;
    RepaintDesign();
}

// The floating objects, the turn and the resize follow the mouse with no button held, so they are
// handled before the ButtonDown test. The values shown in the size boxes are the ones
// ObjectMouseDown reads when a press applies the resize.
void TVectorForm::ObjectMouseMove(Qt::KeyboardModifiers, int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    if (layer->MergeActive) {
        std::int32_t px = x, py = y;
        engine->SetMergePosition(px, py, engine->MovingRect, true, false);
        RepaintDesign();
        return;
    }
    if (ToolCode == vtRotation && layer->RotationMode) {
        RotationDegrees = engine->TrackRotationDrag(x, y);
        if (eAngle) eAngle->setText(QString::number(RotationDegrees));
        return;
    }
    if (ToolCode == vtProportion && layer->ProportionMode) {
        double sx = x, sy = y;
        engine->ShiftDown = false;
        engine->TrackProportionDrag(sx, sy);
        if (eXSize) eXSize->setText(QString::number(sx));
        if (eYSize) eYSize->setText(QString::number(sy));
        return;
    }
    if (!ButtonDown) {
        if (layer->HasSelection) engine->SetSelectCursor(x, y);
        return;
    }
    if (engine->DragMode == 0) {
        // The rubber band, in the design window's feedback overlay.
        Banding = true;
        // Banding is set only by a move with the button down, so a plain click never reaches the
        // band branch of ObjectMouseUp.
        if (TMainImageForm* w = Window()) w->SetFeedbackRect(BandStart.x(), BandStart.y(), x, y, 1);
        return;
    }
    // DragPoint takes dragX and dragY back after the call, so the next move continues from the
    // point the engine left in them. DragMode 5 moves the selection; the other nonzero modes
    // resize it by a handle.
    std::int32_t dragX = DragPoint.x(), dragY = DragPoint.y();
    if (engine->DragMode == 5) engine->MoveSelectionByMouse(dragX, dragY, x, y);
    else if (engine->DragMode != 0) engine->ResizeSelectionByHandle(dragX, dragY, x, y);
    DragPoint = QPoint(dragX, dragY);
}

void TVectorForm::ObjectMouseUp(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    if (Banding && engine) {
        Banding = false;
        const bool withShift = shift & Qt::ShiftModifier, withAlt = shift & Qt::AltModifier;
        // The band may be drawn in any direction, so its corners are put in order: from (80, 50)
        // to (20, 90) gives left 20, top 50, right 80, bottom 90.
        const TVecRect band{std::min(BandStart.x(), x), std::min(BandStart.y(), y), std::max(BandStart.x(), x),
                            std::max(BandStart.y(), y)};
        // When the band selection reports false, the release counts as a pick at the mouse
        // position.
        if (!engine->SelectObjectsInRubberBand(withShift, withAlt, false, band))
            engine->ObjectSelect(withShift, withAlt, x, y, false);
        if (TMainImageForm* w = Window()) w->ClearFeedback(true);
        UpdateControls();
    }
    if (TNVector* layer = NVector()) {
        layer->UndoPending = true;
        if (layer->Dragged) RepaintDesign();  // drawn smoothed again
        layer->Dragged = false;
    }
}

// The rotation tool turns the selection about its box's centre.
void TVectorForm::ObjectToolChosen(int code) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    // Floating objects are let go whichever tool is chosen, before the test that limits the rest
    // to rotation and proportion with a selection.
    engine->ExitMerge();
    if ((code != vtRotation && code != vtProportion) || !layer->HasSelection) return;
    // The turn and the scales return to neutral, 0 degrees and 1.0 (shown as 100), so nothing
    // carries over from an earlier use. UpdateControls clears both mode flags, so a mode set here
    // lasts only until its next call.
    RotationDegrees = 0;
    engine->ScaleX = engine->ScaleY = 1.0;
    engine->InitProportion();
    if (code == vtRotation) {
        if (eAngle) eAngle->setText(QStringLiteral("0"));
        layer->RotationMode = true;
    } else {
        if (eXSize) eXSize->setText(QStringLiteral("100"));
        if (eYSize) eYSize->setText(QStringLiteral("100"));
        layer->ProportionMode = true;
    }
}

// A key that is dealt with comes back as 0; any other keeps its value for the caller. Z sets the
// lock but is not consumed.
void TVectorForm::KeyDown(int& key, Qt::KeyboardModifiers shift) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    // Z alone locks a placement to the axis nearer the mouse, and lines to the orthogonal.
    if (key == 'Z' && !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        engine->AxisLockKey = ZKeyDown = true;
    if (ToolGroup == 3 && PointKeyDown(key, shift)) {
        key = 0;
        return;
    }
    if (ToolGroup != 2) return;
    // Shift makes the step five times as long: Shift+Left moves the selection by (-5, 0), Left
    // alone by (-1, 0).
    const int step = shift & Qt::ShiftModifier ? 5 : 1;
    const auto move = [&](int dx, int dy) {
        layer->MoveMode1 = true;
        engine->MoveSelectedObjectsBy(dx, dy);
        key = 0;
    };
    switch (key) {
    case kVkLeft: return move(-step, 0);
    case kVkRight: return move(step, 0);
    case kVkUp: return move(0, -step);
    case kVkDown: return move(0, step);
    case kVkEscape:
        // With nothing floating, Escape keeps its value and stays available to the caller.
        if (!layer->MergeActive) return;
        engine->ExitMerge();
        key = 0;
        RepaintDesign();
        return;
    case kVkDelete:
        // Floating objects are let go before the selection is deleted. The key is consumed even
        // when nothing is selected.
        engine->ExitMerge();
        if (layer->HasSelection) engine->DeleteVectorObject(true);
        key = 0;
        UpdateControls();
        return;
    default: return;
    }
}

// Modifiers are not looked at, so the lock ends even if Ctrl or Shift went down while Z was held.
void TVectorForm::KeyUp(int& key, Qt::KeyboardModifiers) {
    if (key != 'Z') return;
    ZKeyDown = false;
    if (TVecDraw* engine = Engine()) engine->AxisLockKey = false;
}

// Returns false for a command it does not know, or when there is no engine or layer, so the caller
// can tell that nothing was done.
bool TVectorForm::ObjectHotKey(const QString& command) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return false;
    if (command == QLatin1String("SelectAll")) {
        // During a resize, a turn or a floating placement the selection is left alone, yet the
        // tool still changes and the command counts as handled.
        if (!layer->ProportionMode && !layer->RotationMode && !layer->MergeActive) engine->SelectAllObjects();
        if (ToolCode != vtObjectEdit) ChooseTool(vtObjectEdit);
    } else if (command == QLatin1String("BringToFront")) {
        engine->ChangeObjectOrder(true, true);
    } else if (command == QLatin1String("SendToBack")) {
        engine->ChangeObjectOrder(false, true);
    } else {
        return false;
    }
    RepaintDesign();
    UpdateControls();
    return true;
}
