// The pen of the N3D manager and the grid commands: what the image's pointer
// does on an N3D document, and the undoable edits of the current grid.
#include "mapping3d/N3DMappingForm.h"

#include "foundation/core/ErrorLog.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/n3d/core/N3D.h"
#include "mapping3d/n3d/core/UndoData.h"

#include <QButtonGroup>

namespace {

// Edit modes by pen item: standard and colour fill leave the pointer to the tools.
constexpr std::uint8_t kPenModes[] = {0, 0, 1, 3, 4};

} // namespace

void TN3DMappingForm::SetGridPen() {
    TN3D* doc = ActiveN3D();
    if (!doc) return;
    const int item = std::clamp(rgGrid->checkedId(), 0, 4);
    // Colour fill: the tools paint the colour-mask layer in the current
    // grid's mapping colour.
    if (item == 1)
        if (T3CP* set = SelectedN3DSet())
            if (TData3D2* grid = set->EditedGrid()) grid->MappingColor = MainImageForm->ForegroundColorRef();
    doc->SetGridMode(kPenModes[item], 0);
    Repaint();
}

void TN3DMappingForm::GridCommand(const std::function<void(T3CP&)>& edit) {
    T3CP* set = SelectedN3DSet();
    if (!set) return;
    if (!Undo->do_(*set)) ShowErrorMessage(ERR_FILE_WRITE, platform::mbOKOnly);
    edit(*set);
    UpdateGB();
    Repaint();
}

void TN3DMappingForm::UndoClick(bool redo) {
    T3CP* set = SelectedN3DSet();
    if (!set) return;
    const bool can = redo ? Undo->CanRedo(set) : Undo->CanUndo(set);
    if (can && !(redo ? Undo->redo(*set) : Undo->undo(*set))) ShowErrorMessage(ERR_FILE_READ, platform::mbOKOnly);
    UpdateGB();
    Repaint();
}

bool TN3DMappingForm::iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y) {
    T3CP* set = SelectedN3DSet();
    if (!set || set->EditMode == 0) return true;
    if (!Undo->do_(*set)) ShowErrorMessage(ERR_FILE_WRITE, platform::mbOKOnly);
    ActiveN3D()->MouseDown(std::uint8_t(button), shift, x, y);
    // The fourth corner of a new grid switches the pen to moving points.
    if (set->EditMode == 3) rgGrid->button(3)->setChecked(true);
    UpdateGB();
    Repaint();
    return false;
}

bool TN3DMappingForm::iMainImageMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    T3CP* set = SelectedN3DSet();
    if (!set || set->EditMode == 0) return true;
    if (ActiveN3D()->MouseMove(shift, x, y)) Repaint();
    return false;
}

bool TN3DMappingForm::iMainImageMouseUp(int button, Qt::KeyboardModifiers shift, int x, int y) {
    T3CP* set = SelectedN3DSet();
    if (!set || set->EditMode == 0) return true;
    if (ActiveN3D()->MouseUp(std::uint8_t(button), shift, x, y)) Repaint();
    return false;
}
