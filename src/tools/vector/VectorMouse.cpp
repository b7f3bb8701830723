// The design window's mouse in vector mode, dispatched by the tool group:
// drawing tools (VectorMouseDraw.cpp), object tools and point tools. A new
// tool's presses go into a file of their own, called from here.
#include "tools/vector/VectorForm.h"

#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

#include <utility>

// Passes left-button presses, moves and releases to the tool in use, chosen by ToolCode and
// ToolGroup. A press records its point and sets ButtonDown after the tool has run; moves and
// releases read that flag to tell a drag from a hover. Placing floated objects or a mirror axis
// comes before the tools and ends the event early. Other buttons return true unhandled.
bool TVectorForm::MouseDown(const TToolMouse& m) {
    if (m.button != mbLeftButton) return true;
    iMainImageMouseDown(m.button, m.shift, m.x, m.y);
    return false;
}

bool TVectorForm::MouseMove(const TToolMouse& m) {
    iMainImageMouseMove(m.shift, m.x, m.y);
    return false;
}

bool TVectorForm::MouseUp(const TToolMouse& m) {
    if (m.button != mbLeftButton) return true;
    iMainImageMouseUp(m.button, m.shift, m.x, m.y);
    return false;
}

void TVectorForm::MouseLeave() {
    MouseInside = false;
    // The stamp preview at the pointer goes with the pointer.
    if (TVecDraw* engine = Engine(); engine && engine->MoveCopyPlace.PlacePhase == 1) {
        // Phase 1 is only the hover preview. Phase 2, a stamp drag under way, is left alone so
        // that StampMouseUp still puts the copies down.
        engine->MoveCopyPlace.PlacePhase = 0;
        RepaintDesign();
    }
}
void TVectorForm::MouseEnter() { MouseInside = true; }

void TVectorForm::iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y) {
    LOG_SCOPE("");
    if (button != mbLeftButton || !NVector()) return;
    MouseInside = true;
    PressPoint = DownPoint = QPoint(x, y);
    if (MovingObjectsTake(true, x, y)) return;
    if (MirrorAxisPlacing()) return;
    // Only PressPoint snaps. DownPoint keeps the raw position, from which ShapeMouseUp measures
    // how far a line was dragged.
    SnapToMirrorAxis(PressPoint);
    PrepareMotiveSpray();
    switch (ToolGroup) {
    case 1:
        if (ToolCode == vtText) TextMouseDown(x, y);
        else if (ToolCode == vtFreeDraw) FreeHandMouseDown(x, y);
        else DrawingMouseDown(shift);
        break;
    case 2:
        if (ToolCode == vtSprayImage) SprayMouseDown(x, y);
        else if (ToolCode == vtVectorRepeat) VectorRepeatMouseDown();
        else if (ToolCode == vtMoveCopy && StampMouseDown(shift, x, y)) break;
        else ObjectMouseDown(shift, x, y);
        break;
    case 3: PointMouseDown(shift, x, y); break;
    default: break;
    }
    if (ToolCode != vtText)
        if (TVecDraw* engine = Engine()) engine->TextEditor.TextEditing = false;
    // A typed size serves one press. It is cleared after the switch because DrawingMouseDown still
    // reads it there.
    if (DataFixed) {
        DataFixed = Data1Fixed = Data2Fixed = false;
        eData1->setText(QStringLiteral("0"));
        eData2->setText(QStringLiteral("0"));
    }
    ButtonDown = true;
    JustPressed = true;
    UpdateControls();
}

void TVectorForm::iMainImageMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    const QPoint previous = MousePoint;
    MousePoint = QPoint(x, y);
    // MousePoint is already updated here, so a repeated event at the same position does no work.
    if (previous == MousePoint || MovingObjectsTake(false, x, y) || MirrorAxisPlacing()) return;
    // Single tools are tested before their group. A stamp move that returns false, as with Alt up
    // and no stamp drag running, falls through to ObjectMouseMove.
    if (ToolCode == vtText) TextMouseMove(x, y);
    else if (ToolCode == vtFreeDraw) FreeHandMouseMove(shift, x, y);
    else if (ToolGroup == 1) DrawingMouseMove(x, y, shift & Qt::AltModifier);
    else if (ToolCode == vtSprayImage) Engine() ? Engine()->Spray.SprayMouseMove(x, y) : void();
    else if (ToolCode == vtVectorRepeat) VectorRepeatMouseMove(x, y);
    else if (ToolCode == vtMoveCopy && StampMouseMove(shift, x, y)) return;
    else if (ToolGroup == 2) ObjectMouseMove(x, y);
    else if (ToolGroup == 3) PointMouseMove(shift, x, y);
}

void TVectorForm::iMainImageMouseUp(int, Qt::KeyboardModifiers shift, int x, int y) {
    // The release of a click that moved objects along: nothing more to do.
    if (std::exchange(PressMovedObjects, false)) return;
    if (MirrorAxisPlacing()) return;
    // Text, free drawing and shapes need a press that reached the tool. ShapeMouseUp ignores short
    // drags: pressed at (10,10), a line let go at (12,12) waits for another press, while (13,10)
    // makes the segment.
    if (ToolCode == vtText && ButtonDown) TextMouseUp(x, y);
    else if (ToolCode == vtFreeDraw && ButtonDown) FreeHandMouseUp(shift);
    else if (ToolCode == vtSprayImage) Engine() ? Engine()->Spray.SprayMouseUp(x, y) : void();
    else if (ToolCode == vtMoveCopy && StampMouseUp(x, y)) {}
    else if (ToolGroup == 2) ObjectMouseUp(shift, x, y);
    else if (ToolGroup == 3) PointMouseUp(shift, x, y);
    else if (ButtonDown) ShapeMouseUp(shift, x, y);
    // Cleared only after the branches above have tested it.
    ButtonDown = false;
    JustPressed = false;
    // Pattern fills follow the outlines the gesture changed.
    if (TVecDraw* engine = Engine()) engine->UpdateModifiedObject();
    if (ToolCode != vtMoveCopy) UpdateControls();
}
