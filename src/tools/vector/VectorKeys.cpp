// The vector tool window's keys: held keys that change what a press does
// (Shift, Alt, Z, Q), digits that choose a tool of the current group, X
// ending a line, and the hot-key commands of the "Vector" category.
#include "tools/vector/VectorForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/StatusSettings.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "shell/core/KeyWords.h"
#include "vector/VectorServices.h"
#include "vector/core/edit/VectorUndo.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>

using namespace keywords;

namespace {
constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
// The main window's status panel of hints.
constexpr int kHintPanel = 4;

// The tools the digits 1 to 7 choose, by group.
constexpr int kDigitTools[3][7] = {
    {vtLine, vtCurve, vtFreeDraw, vtRectangle, vtEllipse, vtText, vtPathColor},
    {vtObjectEdit, vtMoveCopy, vtColor, vtProportion, vtFill, vtRotation, vtArrange},
    {vtDirectSelect, vtConvertDirection, vtPointAdd, vtPointDelete, vtKnife, vtLasso, vtUndoRedo},
};
} // namespace

void TVectorForm::DigitKey(int digit) {
    if (ToolGroup < 1 || ToolGroup > 3 || digit < 1 || digit > 7) return;
    const int code = kDigitTools[ToolGroup - 1][digit - 1];
    QToolButton* b = ToolButtons.count(code) ? ToolButtons[code] : nullptr;
    // The colour change is chosen again whatever the tool; the others only when another is current.
    if (!b || !b->isEnabled() || (code == ToolCode && code != vtColor)) return;
    if (code == vtPathColor) return;  // the path colour asks for its colour by its button only
    ChooseTool(code);
}

bool TVectorForm::LatestStepMadeEmptyPath(const TNVector& layer, const TSvVectorUndo& undo) {
    if (layer.ObjectList.empty() || !layer.ObjectList.back()) return false;
    const TVecData& last = *layer.ObjectList.back();
    if (last.Count != 0 || undo.Position() < 0 || undo.Position() >= undo.StepCount()) return false;
    const auto& records = undo.Step(undo.Position())->UndoList;
    return records.size() == 1 && records.front()->Data.Kind == vuCreate &&
           records.front()->Data.Index == std::int32_t(layer.ObjectList.size()) - 1;
}

void TVectorForm::EndLineOrCurve() {
    TNVector* layer = NVector();
    if (!layer || (ToolCode != vtLine && ToolCode != vtCurve)) return;
    layer->Begin2 = true;
    layer->ExtendMode = false;
    CreateStep = 0;
    layer->DrawIndex = 0;
    if (TVecDraw* engine = Engine()) engine->ClearShapePreview();
    // A path started without a segment leaves no trace. Only the line's own
    // goes, with the step that made it alone: an empty text on a path (its
    // step holds the path it replaced too) or an object of an older step stays.
    if (TMainImageForm* w = Window(); w && w->VectorUndo && LatestStepMadeEmptyPath(*layer, *w->VectorUndo)) {
        w->VectorUndo->RemoveLast();
        layer->ObjectList.pop_back();
    }
    if (TMainImageForm* w = Window()) w->ClearFeedback(true);
    ShowOpenDrawingHint();
    RepaintDesign();
}

bool TVectorForm::DrawingOpen() const { return (ToolCode == vtLine || ToolCode == vtCurve) && CreateStep != 0; }

void TVectorForm::ShowOpenDrawingHint() {
    TImageWindowHost* host = ImageWindowHost();
    const TNVector* layer = NVector();
    // Open once a segment is drawn: until then there is nothing to keep.
    const bool open = DrawingOpen() && layer && !layer->Begin2;
    // Said again while it is open: the hints of the controls under the mouse take the same panel.
    if (!host || (!open && !OpenDrawingHintShown)) return;
    OpenDrawingHintShown = open;
    host->SetStatusText(kHintPanel, open ? T(272, "The line is still open: click for its next point; Esc or X ends it.")
                                         : QString());
}

// The wheel changes the spacing of objects that follow the mouse once their
// start is fixed (away from the user one more, towards one less).
void TVectorForm::MouseWheel(Qt::KeyboardModifiers, int delta) {
    if (TVecDraw* engine = Engine()) engine->StepMovingDistance(delta > 0);
    RepaintDesign();
}

void TVectorForm::KeyDown(int& key, Qt::KeyboardModifiers shift) {
    LOG_SCOPE("");
    // Plus and minus, on the main keyboard (0xBB, 0xBD) or the keypad (0x6B, 0x6D).
    const bool plus = key == 0xBB || key == 0x6B, minus = key == 0xBD || key == 0x6D;
    if ((plus || minus) && Engine() && Engine()->StepMovingDistance(plus)) {
        key = 0;
        RepaintDesign();
        return;
    }
    const bool shiftHeld = shift & Qt::ShiftModifier, ctrl = shift & Qt::ControlModifier,
               alt = shift & Qt::AltModifier;
    if (key == vkShift || shiftHeld) {
        if (ToolCode == vtRectangle || ToolCode == vtEllipse) {
            ShapeShiftSwitched = true;
            ChooseTool(ToolCode == vtRectangle ? vtSquare : vtCircle);
        }
        ShiftDown = true;
    }
    if (key == vkMenu || alt) AltDown = true;
    if (ToolGroup == 1) {
        if (key == vkShift && ctrl) return;
        if (key == vkMenu && ctrl) {
            cbFill->setChecked(!cbFill->isChecked());
            return;
        }
    }
    if (key == 'Q' && !QKeyDown) {
        QKeyDown = true;
        ChooseTool(vtDirectSelect);
    } else if (key >= '1' && key <= '7' && !ctrl && !alt) {
        DigitKey(key - '0');
        key = 0;
        return;
    } else if (key == 'J') {
        MirrorSnapKey(true);
    } else if (key == vkZ && !shiftHeld && !ctrl && !alt) {
        ZKeyDown = true;
        // A placement keeps to the axis nearer the mouse while Z is held.
        if (TVecDraw* engine = Engine()) engine->AxisLockKey = true;
    } else if (key == vkEscape) {
        // Escape cancels a running placement.
        TNVector* layer = NVector();
        if (TVecDraw* engine = Engine(); engine && layer && layer->MergeActive) {
            engine->ExitMerge();
            key = 0;
            RepaintDesign();
            return;
        }
    }
    if (key >= kVkLeft && key <= kVkDown) {
        if (ToolGroup == 3) PointKeyDown(key, shift);
        else ArrowKey(key, shiftHeld);
        key = 0;
        return;
    }
    if (ToolGroup == 1 && key == 'X') {
        EndLineOrCurve();
        key = 0;
    } else if (ToolGroup == 1 && key == vkBack) {
        btDeletePointClick();
        key = 0;
    } else if (key == vkDelete && (ToolGroup == 3 || (ToolGroup == 2 && ToolCode != vtProportion && ToolCode != vtRotation))) {
        ObjectDelete();
        key = 0;
    }
}

// Arrows move the selection a pixel, five with Shift; drawing tools leave it.
void TVectorForm::ArrowKey(int key, bool shiftHeld) {
    TVecDraw* engine = Engine();
    const TNVector* layer = NVector();
    if (!engine || !layer || !layer->HasSelection || ToolGroup != 2) return;
    const int step = shiftHeld ? 5 : 1;
    const int dx = key == kVkLeft ? -step : key == kVkRight ? step : 0;
    const int dy = key == kVkUp ? -step : key == kVkDown ? step : 0;
    if (TNVector* moving = NVector()) moving->MoveMode1 = true;
    engine->Selection.MoveSelectedObjectsBy(dx, dy);
    RepaintDesign();
}

void TVectorForm::ObjectDelete() {
    if (TVecDraw* engine = Engine()) {
        engine->ExitMerge();
        engine->DeleteVectorObject(true);
    }
    UpdateControls();
    RepaintDesign();
}

void TVectorForm::KeyUp(int& key, Qt::KeyboardModifiers shift) {
    if (key == vkShift) {
        if (ShapeShiftSwitched && (ToolCode == vtSquare || ToolCode == vtCircle))
            ChooseTool(ToolCode == vtSquare ? vtRectangle : vtEllipse);
        ShapeShiftSwitched = false;
        ShiftDown = false;
    }
    if (!(shift & Qt::AltModifier)) AltDown = false;
    if (key == 'Q' && QKeyDown) {
        QKeyDown = false;
        ChooseTool(vtObjectEdit);
    }
    if (key == 'J') MirrorSnapKey(false);
    if (key == vkZ && !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        ZKeyDown = false;
        if (TVecDraw* engine = Engine()) engine->AxisLockKey = false;
    }
}

void TVectorForm::ExecuteHotKey(const QString& command) {
    LOG_SCOPE("");
    static const std::pair<const char*, int> kTools[] = {
        {"Line", vtLine},         {"Curve", vtCurve},           {"Square", vtSquare},
        {"Rectangle", vtRectangle}, {"Circle", vtCircle},       {"Ellipse", vtEllipse},
        {"Text", vtText},         {"EditObject", vtObjectEdit}, {"SelectDirect", vtDirectSelect},
        {"Convert", vtConvertDirection}, {"AddPoint", vtPointAdd}, {"DeletePoint", vtPointDelete},
        {"Knife", vtKnife},       {"Cutting", vtCutting},
    };
    for (const auto& [name, code] : kTools)
        if (command == QLatin1String(name)) {
            // A hot key of the current tool leaves the object being drawn alone.
            if (code != ToolCode) ChooseTool(code);
            return;
        }
    TVecDraw* engine = Engine();
    if (ExecutePointHotKey(command)) return;
    if (command == QLatin1String("SelectAll") && engine) {
        const TNVector* layer = NVector();
        if (layer && !layer->ProportionMode && !layer->RotationMode && !layer->MergeActive) engine->Selection.SelectAllObjects();
        if (ToolCode != vtObjectEdit) ChooseTool(vtObjectEdit);
        UpdateControls();
        return RepaintDesign();
    }
    if ((command == QLatin1String("BringToFront") || command == QLatin1String("SendToBack")) && engine) {
        engine->ChangeObjectOrder(command == QLatin1String("BringToFront"), true);
        return RepaintDesign();
    }
    if (command == QLatin1String("Group") || command == QLatin1String("Ungroup")) return PopupGroup->trigger();
    if (command == QLatin1String("Lock") || command == QLatin1String("Unlock")) return PopupLock->trigger();
    if (command == QLatin1String("QualitySpeed")) {
        // Quality and speed change places; a value of neither kind stays.
        const int mode = status::Read(status::VectorMode);
        if (mode == 0 || mode == 1) status::Write(status::VectorMode, 1 - mode);
        return RepaintDesign();
    }
    if (command == QLatin1String("ImageSpray") && ToolCode != vtSprayOutline) return ToolButtons[vtSprayOutline]->click();
    if (command == QLatin1String("Undo") || command == QLatin1String("Redo")) {
        // The buttons follow the history as it stands now: a command that
        // took a step without telling the panel left them as they were.
        UpdateControls();
        QPushButton* step = command == QLatin1String("Undo") ? btUndo : btRedo;
        if (step && step->isEnabled()) step->click();
    }
}
