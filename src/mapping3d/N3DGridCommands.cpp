// The pen of the N3D manager and the grid commands: what the image's pointer
// does on an N3D document, and the undoable edits of the current grid.
#include "mapping3d/N3DMappingForm.h"

#include "foundation/core/ErrorLog.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/n3d/core/N3D.h"
#include "mapping3d/n3d/core/UndoData.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Edit modes by pen item: standard and colour fill leave the pointer to the tools.
constexpr std::uint8_t kPenModes[] = {0, 0, 1, 3, 4};
constexpr int kStandardPen = 0;
constexpr int kFillPen = 1;
constexpr int kMovePen = 3;
constexpr int kShadePen = 4;
constexpr int kRightButton = 1;

} // namespace

void TN3DMappingForm::EndToolButMapping() {
    if (OnCurrentTool && OnEndTool && OnCurrentTool() != tool3D) OnEndTool();
}

void TN3DMappingForm::ReleaseModeButtons(QPushButton* down) {
    for (QPushButton* b : {sbGridSelect, sbGridDeselect, sbGridMove, sbRotate})
        if (b != down) b->setChecked(false);
}

void TN3DMappingForm::SetPenMode(TN3D& doc, int item) {
    if (item == kFillPen) {
        doc.SetGridMode(0, 0);
        // The tools paint the colour-mask layer in the grid's mapping colour.
        if (OnCurrentTool && OnStartTool && OnCurrentTool() != toolFill) {
            if (OnEndTool) OnEndTool();
            OnStartTool(toolFill);
        }
        spMappingColorMouseDown();
        // Colour fill returns here because EndToolButMapping below would end the fill tool that
        // has just been started.
        return;
    }
    // Pen items 2, 3 and 4 give modes 1, 3 and 4. Items 0 and 1, and the -1 that checkedId()
    // returns with nothing checked, give mode 0.
    doc.SetGridMode(item >= 0 && item < 5 ? kPenModes[item] : 0, 0);
    EndToolButMapping();
    if (item > kFillPen) cbViewGrid->setChecked(true);
}

// The first match decides: the fix button, then the grid page, then the pen of a selected set.
// With anything else selected, mode 0 is set and the grid hook is taken off.
void TN3DMappingForm::SetGridPen() {
    if (!MainImageForm) return;
    TN3D* doc = ActiveN3D();
    if (!doc) {
        Repaint();
        return;
    }
    std::uint8_t kind = n3dNone;
    T3CP* set = nullptr;
    doc->SeekType(doc->GetSelected(), kind, &set);
    const std::pair<QPushButton*, std::pair<std::uint8_t, int>> modeButtons[] = {
        {sbGridSelect, {7, 0}}, {sbGridDeselect, {7, 1}}, {sbGridMove, {8, 1}}, {sbRotate, {9, 1}}};
    if (sbFix->isChecked()) {
        doc->SetGridMode(6, 0);
        cbViewGrid->setChecked(true);
    } else if (PageControl->currentWidget() == TabSheetGrid) {
        // On the grid page a mode button down decides; none down keeps the mode.
        for (const auto& [button, mode] : modeButtons)
            if (button->isChecked()) {
                doc->SetGridMode(mode.first, mode.second);
                break;
            }
    } else if (kind == n3dSet) {
        if (set && set->Active) SetPenMode(*doc, rgGrid->checkedId());
    } else {
        doc->SetGridMode(0, 0);
        SetGridHook(false);
    }
    Repaint();
}

// Tells whether the pointer belongs to the drawing tools; the mouse handlers below pass the answer
// on as their result. The standard and fill pens give true, while the point pens, the fix button
// and the marking, moving and rotating modes 7 to 9 give false. Without a selected set it is true.
bool TN3DMappingForm::isDrawState() const {
    const T3CP* set = SelectedN3DSet();
    if (!set) return true;
    const bool modeButton = set->EditMode == 7 || set->EditMode == 8 || set->EditMode == 9;
    return !(rgGrid->checkedId() > kFillPen || sbFix->isChecked() || modeButton);
}

bool TN3DMappingForm::iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y) {
    if (!MainImageForm) return false;
    TN3D* doc = ActiveN3D();
    if (!doc || !TreeView->currentItem()) return true;
    if (button == kRightButton) {
        // The right button gives the image back to the tools.
        doc->SetGridMode(0, 0);
        // setChecked() does not emit idClicked, so SetGridPen does not run and the mode has to be
        // set by hand above.
        rgGrid->button(kStandardPen)->setChecked(true);
    } else {
        MainImageForm->SetModified(true);
        // The record is written before doc->MouseDown alters the set, so undo returns to the state
        // before the press. A failed write is reported and the edit goes on.
        if (!isDrawState()) {
            if (T3CP* set = SelectedN3DSet(); set && !Undo->do_(*set)) ShowErrorMessage(ERR_FILE_WRITE, platform::mbOKOnly);
            UpdateGB();
        }
        // Shift takes the record but leaves the grid as it is.
        if (!(shift & Qt::ShiftModifier)) doc->MouseDown(std::uint8_t(button), shift, x, y);
    }
    // The fourth corner of a new grid switches the pen to moving points.
    if (const T3CP* set = SelectedN3DSet(); set && set->EditMode == 3) rgGrid->button(kMovePen)->setChecked(true);
    Repaint();
    return isDrawState();
}

bool TN3DMappingForm::iMainImageMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    if (!MainImageForm) return false;
    TN3D* doc = ActiveN3D();
    if (!doc) return true;
    doc->MouseMove(shift, x, y);
    if (isDrawState()) return true;
    Repaint();
    return false;
}

bool TN3DMappingForm::iMainImageMouseUp(int button, Qt::KeyboardModifiers shift, int x, int y) {
    if (!MainImageForm) return false;
    TN3D* doc = ActiveN3D();
    if (!doc) return true;
    if (doc->MouseUp(std::uint8_t(button), shift, x, y)) Repaint();
    return isDrawState();
}

// Toggles between the move and shade pens; from any other pen it goes to move. The mode is written
// straight to the document, so the fix button and the grid page, which SetGridPen would put first,
// are not consulted.
void TN3DMappingForm::SwitchGridPen() {
    TN3D* doc = ActiveN3D();
    if (!doc) return;
    const int item = rgGrid->checkedId() == kMovePen ? kShadePen : kMovePen;
    rgGrid->button(item)->setChecked(true);
    doc->SetGridMode(kPenModes[item], 0);
    EndToolButMapping();
    Repaint();
}

// Common path of the grid buttons: record the set, run the edit, refresh. The record comes first
// because the edit changes the set in place; a failed write shows an error and the edit still
// runs. An edit that returns early leaves its record behind too.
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

void TN3DMappingForm::udViewChangingEx(bool up) {
    T3CP* set = SelectedN3DSet();
    if (!set) return;
    const int last = std::max(0, int(set->Grids.size()) - 1);
    // Stops at the ends instead of wrapping: with three grids, up from 2 stays at 2 and down from
    // 0 stays at 0. A set without grids gives last = 0.
    set->SetCurrentGrid(std::clamp(set->CurrentGrid + (up ? 1 : -1), 0, last));
    UpdateGB();
    if (N3DPatternForm) N3DPatternForm->UpdateAll();
    Repaint();
}

void TN3DMappingForm::ConnectGridCommands() {
    connect(rgGrid, &QButtonGroup::idClicked, this, [this] { SetGridPen(); });
    connect(udViewDown, &QToolButton::clicked, this, [this] { udViewChangingEx(false); });
    connect(udViewUp, &QToolButton::clicked, this, [this] { udViewChangingEx(true); });
    connect(sbAddGrid, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            set.Grids.push_back(std::make_unique<TData3D2>());
            set.SetCurrentGrid(std::int32_t(set.Grids.size()) - 1);
        });
        // Item 2 is the pen that places corners (mode 1), so a new grid starts with it. Checking
        // it by code emits no idClicked, hence the direct call.
        rgGrid->button(2)->setChecked(true);
        SetGridPen();
        UpdateGB();
    });
    connect(sbDeleteGrid, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            if (set.Grids.size() < 2) return;
            const int k = std::clamp(set.CurrentGrid, 0, int(set.Grids.size()) - 1);
            // Index 0 becomes current before the erase, because k may be the last index: with
            // three grids and k = 2, index 2 no longer exists afterwards.
            set.SetCurrentGrid(0);
            set.Grids.erase(set.Grids.begin() + k);
        });
    });
    connect(sbHeightReset, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            if (TData3D2* g = set.EditedGrid()) g->ResetZ();
        });
    });
    connect(sbGridNormal, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            if (TData3D2* g = set.EditedGrid()) g->Normal();
        });
    });
    connect(sbGridInvert, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            if (TData3D2* g = set.EditedGrid()) g->Invert(1);
        });
    });
    connect(sbGridCopy, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            const TData3D2* current = set.EditedGrid();
            if (!current) return;
            auto copy = std::make_unique<TData3D2>();
            // A failed copy returns before the set is touched, and the unique_ptr frees the new
            // grid.
            if (!copy->Copy(*current)) return;
            set.Grids.push_back(std::move(copy));
            set.SetCurrentGrid(std::int32_t(set.Grids.size()) - 1);
        });
    });
    // The marking, moving and rotating pens: at most one of them down.
    for (QPushButton* button : {sbGridSelect, sbGridDeselect, sbGridMove, sbRotate})
        connect(button, &QPushButton::clicked, this, [this, button] {
            // Releasing the others comes first: SetGridPen takes the first button it finds down in
            // its own order, so an older one could win over the one just clicked.
            ReleaseModeButtons(button);
            SetGridPen();
        });
    connect(sbIUndo, &QPushButton::clicked, this, [this] { UndoClick(false); });
    connect(sbRedo, &QPushButton::clicked, this, [this] { UndoClick(true); });
}
