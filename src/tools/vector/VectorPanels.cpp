// Which panel the vector tool window shows and how its controls follow the
// tool and the selection (tools/vector/core/VectorToolCodes.h holds the table).
#include "tools/vector/VectorForm.h"

#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "tools/vector/VectorPanelStack.h"
#include "tools/vector/VectorTextInput.h"
#include "tools/vector/core/VectorRepeat.h"
#include "vector/VectorServices.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

QWidget* TVectorForm::BuildPanel(TVectorPanel panel) {
    switch (panel) {
    case TVectorPanel::Draw: return BuildDrawPanel();
    case TVectorPanel::Edit: return BuildEditPanel();
    case TVectorPanel::UndoRedo: return BuildUndoRedoPanel();
    case TVectorPanel::Proportion: return BuildProportionPanel();
    case TVectorPanel::Rotation: return BuildRotationPanel();
    case TVectorPanel::ColorChange: return BuildColorChangePanel();
    case TVectorPanel::Arrange: return BuildArrangePanel();
    case TVectorPanel::MoveCopy: return BuildMoveCopyPanel();
    case TVectorPanel::Pattern: return BuildFillPanel();
    case TVectorPanel::Cutting: return BuildCuttingPanel();
    case TVectorPanel::Spray: return BuildSprayPanel();
    case TVectorPanel::NewText: return BuildTextPanel();
    default: return new QWidget(this);  // a panel whose controls its own file adds
    }
}

void TVectorForm::PlacePanel(QWidget* panel) {
    // The keyboard leaves a panel that goes, rather than passing through its
    // boxes (an edited width box would take its text as a change on the way).
    const QWidget* shown = PanelStack->currentWidget();
    if (shown && shown != panel && shown->isAncestorOf(QApplication::focusWidget())) btTemp->setFocus();
    PanelStack->Show(panel);
}

void TVectorForm::ShowToolPanel() {
    LOG_SCOPE("");
    // Only the move-copy tool previews its stamps.
    if (TVecDraw* engine = Engine(); engine && ToolCode != vtMoveCopy) engine->MoveCopyPlace.PlacePhase = 0;
    const TVectorPanel panel = VectorToolPanel(ToolCode);
    if (panel != TVectorPanel::Spray) SaveSpraySettings();
    if (ToolCode != vtVectorRepeat) ExitVectorRepeat();
    // A typed size's outline belongs to the shape tools; any other tool chosen lets it go.
    if (!IsVectorShapeTool(ToolCode)) DropSizedShapeFeedback();
    if (panel == TVectorPanel::Keep) return;
    PlacePanel(panel == TVectorPanel::None ? nullptr : Panels[panel]);
    if (panel == TVectorPanel::Pattern) {
        sbColorFill->setChecked(true);
        pnGradientFill->hide();
        pnColorFill->show();
    }
    const bool second = VectorControlState(ToolCode, {}).Enabled("eData2");
    lbData2->setEnabled(second);
    eData2->setEnabled(second);
    if (ToolCode == vtCircle) {
        lbData1->setText(T(127, "Diameter"));
        lbData2->setText(T(127, "Diameter"));
    } else if (ToolCode == vtEllipse) {
        lbData1->setText(T(125, "Width"));
        lbData2->setText(T(126, "Height"));
    }
    if (!second) btTemp->setFocus();
}

TVectorSelection TVectorForm::Selection() const {
    TVectorSelection s;
    const TNVector* layer = NVector();
    TVecDraw* engine = Engine();
    if (!layer || !engine) return s;
    const TMainImageForm* w = Window();
    for (const auto& o : layer->ObjectList) {
        if (o && o->Selected) ++s.selectedCount;
        else if (o && o->Locked) s.lockedObjects = true;
    }
    // Of the selection's properties the panels follow text, text along a path and pattern fills.
    const TVecPropertyCodes codes = engine->Selection.GetVecDataTypeSet(layer->ObjectList, true);
    s.textSelected = codes.Contains(TVecPropertyCodes::Text);
    s.curveTextSelected = codes.Contains(TVecPropertyCodes::PathText);
    s.patternSelected = codes.Contains(TVecPropertyCodes::PatternFill);
    s.mirrorActive = layer->LayerShown;
    TMainImageForm* design = Window();
    s.workAreaMask = design && design->HasSelection();
    if (w && w->VectorUndo) {
        s.canUndo = w->VectorUndo->CanUndo();
        s.canRedo = w->VectorUndo->CanRedo();
    }
    return s;
}

void TVectorForm::ApplyControlState(const TVectorControlState& state) {
    for (const auto& [name, on] : state.enabled) {
        const QString n = QString::fromStdString(name);
        if (auto* menu = findChild<QMenu*>(n)) menu->menuAction()->setEnabled(on);
        else if (QWidget* w = findChild<QWidget*>(n)) w->setEnabled(on);
        else if (QAction* a = findChild<QAction*>(n)) a->setEnabled(on);
    }
}

void TVectorForm::UpdateControls() {
    LOG_SCOPE("");
    TNVector* layer = NVector();
    if (!layer) return;
    const TVectorSelection selection = Selection();
    layer->HasSelection = selection.selectedCount > 0;
    layer->ProportionMode = layer->RotationMode = false;
    TVectorControlState state = VectorControlState(ToolCode, selection);
    // A motif path is drawn with the drawing tools under the motif sub-panel.
    if (MotiveSprayOn()) state.panel = TVectorPanel::Spray;
    ApplyControlState(state);
    if (state.toolCode != ToolCode) {
        ToolCode = state.toolCode;
        ToolButtons[ToolCode]->setChecked(true);
        layer->Begin2 = true;
        CreateStep = 0;
    }
    if (VectorToolGroup(ToolCode) == 1) DropSizedShapeFeedback();
    if (state.panel != TVectorPanel::Keep) PlacePanel(state.panel == TVectorPanel::None ? nullptr : Panels[state.panel]);
    UpdatePopupCaptions();
    LoadArrowEdits();
    if (ToolCode != vtText)
        if (TVecDraw* engine = Engine()) engine->TextEditor.TextEditing = false;
    if (TextInput) TextInput->CaretMoved();
    ShowOpenDrawingHint();
}
