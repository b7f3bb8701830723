#pragma once
// The one rule for the main menu's state: which items are enabled or checked,
// which timers run and which tool windows take input, worked out from what is
// open and shown. The main window gathers the inputs and applies the result;
// items left unset keep what they had.
#include <QString>
#include <map>
#include <optional>
#include <vector>

struct TMenuStateInput {
    int startupState = 0;        // 0 while the main window is being made
    bool vectorTextEditing = false;
    int currentTool = 0;         // the tool palette's current tool
    int openWindows = 0;         // design windows open
    // The active design window, when there is one.
    bool hasActive = false;
    int activeDepth = 0;         // bits of its current layer, 0 without a layer control
    bool activeHasSelection = false;
    bool activeRepeat = false;   // a repeat is shown on it
    int activeLayerNo = 1;
    int activeRepeatLayerNo = 1;
    bool activeIsN3D = false;
    bool activeMirror = false;   // mirror drawing in effect
    // One entry per capture record: true for the fill tool's own record.
    bool captureListExists = true;
    std::vector<bool> captureFromFillTool;
    // Visibility of the long-lived windows.
    bool penVisible = false, fullViewVisible = false, paletteVisible = false, toolPaletteVisible = false;
    bool layerVisible = false;
    // Windows made on first use: unset while they do not exist.
    std::optional<bool> n3dVisible, motiveLibVisible, windowLibVisible;
    bool statusBarVisible = true;
    int scannerState = 0;        // -1 deferred, 0 none, 1 open
};

struct TItemState {
    std::optional<bool> enabled;
    std::optional<bool> checked;
    // Off: the number of the text in the main window's language section that says why.
    std::optional<int> offText;
};

// The texts that say why an item is off.
enum TMenuOffText : int { kOffFullColourOnly = 186, kOffNeedsWorkArea = 187, kOffNothingCaptured = 188 };

struct TMenuState {
    // True when the call changed nothing (text editing, the grouping workshop, start-up).
    bool frozen = false;
    enum TPaletteRefresh { NoRefresh, AutoRepeatItems, NormalItems, EmptyPalette };
    TPaletteRefresh paletteRefresh = NoRefresh;
    std::map<QString, TItemState> items;   // by the items' names
    bool timersOn = false;
    bool toolWindowsEnabled = false;       // pen manager, full view, palette window
    bool hideLayerPanel = false;
    std::optional<bool> layerPanelEnabled;
    bool fillToolRefresh = false;
    bool closePaletteItems = false;        // no design left: the palette ends its edit
};

TMenuState ComputeMenuState(const TMenuStateInput& in);
