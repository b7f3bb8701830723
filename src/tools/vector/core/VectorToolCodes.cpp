/*
 * Maps tool codes to groups and panels, and works out which controls a tool and selection allow.
 * VectorControlState first applies the rules that depend on the selection alone, then those of the
 * tool's group, and last the curve text rule. All of them write through Set, where a later call
 * replaces an earlier one, so the order of the steps decides the result. Nothing here touches a
 * widget; the caller applies the returned state.
 */
#include "tools/vector/core/VectorToolCodes.h"

#include <algorithm>

int VectorToolGroup(int code) {
    // vtPathColor (91) and, below, vtUndoRedo (71) lie outside their groups' number ranges and
    // need their own test. A new code must fall in a range or be named here, or it gets group 0.
    if ((code >= vtLine && code <= vtFreeDraw) || code == vtPathColor) return 1;
    if (code >= vtObjectEdit && code <= vtVectorRepeat) return 2;
    if ((code >= vtDirectSelect && code <= vtLasso) || code == vtUndoRedo) return 3;
    return 0;
}

bool IsVectorShapeTool(int code) { return code >= vtSquare && code <= vtEllipse; }

TVectorPanel VectorToolPanel(int code) {
    using P = TVectorPanel;
    switch (code) {
    case vtLine: case vtCurve: case vtSquare: case vtRectangle: case vtCircle: case vtEllipse: case vtFreeDraw:
        return P::Draw;
    case vtText: return P::NewText;
    case vtObjectEdit: return P::Edit;
    case vtMoveCopy: return P::MoveCopy;
    case vtColor: return P::ColorChange;
    case vtProportion: return P::Proportion;
    case vtFill: return P::Pattern;
    case vtRotation: return P::Rotation;
    case vtArrange: return P::Arrange;
    case vtSprayOutline: return P::Spray;
    case vtCutting: return P::Cutting;
    case vtUndoRedo: return P::UndoRedo;
    default:
        // The point tools hide the panels. Other codes without a case, such as vtSprayImage,
        // vtMotifSpray and vtVectorRepeat, leave the present panel alone.
        return code >= vtDirectSelect && code <= vtLasso ? P::None : P::Keep;
    }
}

const char* VectorPanelName(TVectorPanel panel) {
    switch (panel) {
    case TVectorPanel::Draw: return "DrawPanel";
    case TVectorPanel::Edit: return "EditPanel";
    case TVectorPanel::NewText: return "NewTextPanel";
    case TVectorPanel::MoveCopy: return "MoveCopyPanel";
    case TVectorPanel::ColorChange: return "ColorChangePanel";
    case TVectorPanel::Proportion: return "ProportionPanel";
    case TVectorPanel::Rotation: return "RotationPanel";
    case TVectorPanel::Arrange: return "ArrangePanel";
    case TVectorPanel::Pattern: return "PatternPanel";
    case TVectorPanel::UndoRedo: return "UndoRedoPanel";
    case TVectorPanel::Spray: return "SprayPanel";
    case TVectorPanel::Cutting: return "CuttingPanel";
    // Keep and None stand for no widget and give an empty name.
    default: return "";
    }
}

bool TVectorControlState::Listed(const std::string& name) const {
    // Tells a control that is switched off from one that is not mentioned; Enabled answers false
    // for both.
    return std::any_of(enabled.begin(), enabled.end(), [&](const auto& e) { return e.first == name; });
}

bool TVectorControlState::Enabled(const std::string& name) const {
    for (const auto& [n, on] : enabled)
        if (n == name) return on;
    return false;
}

namespace {

// The tools and edit-panel controls that need a selection to act on.
const char* const kSelectionControls[] = {
    "sbColor", "sbArrange", "sbRotation", "sbProportion", "sbMoveCopy", "sbFill", "sbConvertDirection",
    "sbPointAdd", "sbPointDelete", "sbKnife", "sbCutting", "rzbtnVectorRepeat", "cbObjAntialiasing2",
    "lblPenThick", "EditPenStyleBox", "lbPenType", "EditPenComboBox", "PopupGroup",
};

// Changes an existing entry in place, so a name occurs once in the list and the last call for it
// wins. Enabled can therefore stop at the first match.
void Set(TVectorControlState& s, const std::string& name, bool on) {
    for (auto& e : s.enabled)
        if (e.first == name) {
            e.second = on;
            return;
        }
    s.enabled.emplace_back(name, on);
}

// The second numeric box takes a second value (angle, height) only for the
// line, the rectangle and the ellipse.
bool SecondBoxEnabled(int code) { return code == vtLine || code == vtRectangle || code == vtEllipse; }

} // namespace

TVectorControlState VectorControlState(int code, const TVectorSelection& sel) {
    TVectorControlState s;
    s.toolCode = code;
    const bool selected = sel.selectedCount > 0;
    for (const char* name : kSelectionControls) Set(s, name, selected);
    // Needs a selected object and a work area at the same time, and is blocked by the mirror mode
    // even when both are there.
    Set(s, "sbPatternFill", selected && sel.workAreaMask && !sel.mirrorActive);
    const bool textBlocked = sel.mirrorActive;
    for (const char* name : {"sbNewTextEdit", "sbCurveTextDraw", "sbCurveTextEdit"}) Set(s, name, !textBlocked);
    // Group numbers wait for the mirror mode's end.
    for (const char* name : {"PopupMakeGroup", "PopupSelectGroup"}) Set(s, name, !sel.mirrorActive);
    // Stays enabled without a selection as long as the design has locked objects.
    Set(s, "PopupLock", selected || sel.lockedObjects);
    Set(s, "btUndo", sel.canUndo);
    Set(s, "btRedo", sel.canRedo);

    switch (VectorToolGroup(code)) {
    case 1:
        // vtPathColor belongs to this group too, so it gets the Draw panel here although
        // VectorToolPanel answers Keep for it.
        s.panel = code == vtText ? TVectorPanel::NewText : TVectorPanel::Draw;
        Set(s, "eData2", SecondBoxEnabled(code));
        Set(s, "lbData2", SecondBoxEnabled(code));
        break;
    case 2:
        // The spray panel's tools stay with their panel, whatever is selected.
        if (code == vtVectorRepeat) {
            s.panel = TVectorPanel::Keep;  // the repeat's own panel stays
            break;
        }
        if (code == vtSprayOutline || code == vtSprayImage || code == vtMotifSpray) {
            s.panel = TVectorPanel::Spray;
            break;
        }
        // With no object or several, the object tools come back to object edit.
        if (sel.selectedCount != 1) s.toolCode = vtObjectEdit;
        // The move-copy tool keeps its own buttons while it stays chosen.
        s.panel = s.toolCode == vtMoveCopy ? TVectorPanel::MoveCopy : TVectorPanel::Edit;
        // Has to come after the selection loop, which has just enabled sbFill and the pen boxes.
        // With two objects of which one is a text, sbFill ends up disabled.
        if (sel.selectedCount > 1 && (sel.textSelected || sel.curveTextSelected))
            for (const char* name : {"EditPenStyleBox", "EditPenComboBox", "sbFill", "btReverseCopy", "sbRatio"})
                Set(s, name, false);
        break;
    case 3:
        s.panel = code == vtUndoRedo ? TVectorPanel::UndoRedo : TVectorPanel::None;
        break;
    default:
        break;
    }
    // Applies to every tool. The three names are listed only in this case; otherwise the window
    // leaves these controls as they are.
    if (sel.curveTextSelected)
        for (const char* name : {"PopupCopy", "PopupCut", "ReverseCopy"}) Set(s, name, false);
    return s;
}
