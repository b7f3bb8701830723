#pragma once
// The tools of the vector tool window, their groups, the panel each shows
// and which of the window's controls are enabled for a tool and the
// selection: one table the window applies (widget-free, tested as a table).
#include <cstdint>
#include <string>
#include <vector>

enum TVectorToolCode : int {
    vtLine = 1, vtCurve = 2, vtSquare = 3, vtRectangle = 4, vtCircle = 5, vtEllipse = 6, vtText = 7, vtFreeDraw = 8,
    vtObjectEdit = 31, vtMoveCopy = 32, vtColor = 33, vtProportion = 34, vtFill = 35, vtRotation = 36,
    vtArrange = 37, vtSprayImage = 38, vtSprayOutline = 39, vtCutting = 40, vtMotifSpray = 41, vtVectorRepeat = 42,
    vtDirectSelect = 51, vtConvertDirection = 52, vtPointAdd = 53, vtPointDelete = 54, vtKnife = 55, vtLasso = 56,
    vtUndoRedo = 71, vtPathColor = 91,
};

// The tool panels below the tool bar, at most one shown.
enum class TVectorPanel {
    Keep,  // the window keeps what it shows (codes without a panel of their own)
    None,  // no panel: the window is the tool bar alone
    Draw, Edit, NewText, MoveCopy, ColorChange, Proportion, Rotation, Arrange, Pattern, UndoRedo, Spray, Cutting,
};
constexpr int kVectorPanelCount = 12;  // Draw .. Cutting

// 1 drawing tools, 2 object tools, 3 point tools and undo/redo; 0 unknown.
int VectorToolGroup(int code);
// Whether `code` is one of the shapes drawn by two presses.
bool IsVectorShapeTool(int code);
// The panel a tool shows when it is chosen.
TVectorPanel VectorToolPanel(int code);
// The object name of a panel's widget ("DrawPanel").
const char* VectorPanelName(TVectorPanel panel);

// What the control state follows of the active design's vector layer.
struct TVectorSelection {
    int selectedCount = 0;
    bool textSelected = false;      // a text object is selected
    bool curveTextSelected = false; // a selected path carries a text along it
    bool patternSelected = false;   // a selected object is pattern-filled
    bool lockedObjects = false;
    bool mirrorActive = false;
    bool workAreaMask = false;      // a part of the design is selected
    bool canUndo = false, canRedo = false;
};

struct TVectorControlState {
    TVectorPanel panel = TVectorPanel::Keep;
    // The tool after the update: the object tools fall back to object edit
    // when the selection is empty or holds several objects.
    int toolCode = vtLine;
    // Controls by object name, enabled or not; controls not listed keep their state.
    std::vector<std::pair<std::string, bool>> enabled;
    bool Enabled(const std::string& name) const;  // false when not listed
    bool Listed(const std::string& name) const;
};

// The control state of the window for tool `code` and `selection`.
TVectorControlState VectorControlState(int code, const TVectorSelection& selection);
