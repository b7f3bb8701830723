/*
 * Works out the whole menu state from a snapshot of the program, touching no window or menu
 * itself. Items are written by name into one map, general rules first and exceptions after, so a
 * later write for the same name replaces an earlier one and the order of the blocks matters.
 */
#include "app/core/MenuState.h"

#include <algorithm>

namespace {
constexpr int kGroupingWorkshop = 6;
constexpr int kFillTool = 11;
} // namespace

TMenuState ComputeMenuState(const TMenuStateInput& in) {
    TMenuState s;
    // A frozen state returns at once with no item entries, so it says nothing about single items.
    if (in.vectorTextEditing || in.currentTool == kGroupingWorkshop || in.startupState == 0) {
        s.frozen = true;
        return s;
    }
    const bool open = in.openWindows > 0;
    auto enable = [&](const char* name, bool value) { s.items[QLatin1String(name)].enabled = value; };
    auto check = [&](const char* name, bool value) { s.items[QLatin1String(name)].checked = value; };
    // An item off on the active design says why.
    auto offSaying = [&](const char* name, int why) { s.items[QLatin1String(name)].offText = why; };

    // The repeat's variant applies only while the active layer is the one the repeat belongs to;
    // on another layer the normal items are used.
    if (in.hasActive)
        s.paletteRefresh = in.activeRepeat && in.activeLayerNo == in.activeRepeatLayerNo ? TMenuState::AutoRepeatItems
                                                                                          : TMenuState::NormalItems;
    else
        s.paletteRefresh = TMenuState::EmptyPalette;

    // Saving and exporting need a design, as the canvas commands do.
    for (const char* name : {"FResizeCanvasItem", "FEnlargeCanvasItem", "FCloseItem", "FPrintingItem", "FRasterizeItem",
                             "ImageVectorizer", "EditItem", "FSaveItem", "FSaveAsItem", "FExportItem"})
        enable(name, open);
    // Off by default; the active design's depth and selection turn them on again below.
    for (const char* name : {"CaptureItem", "ImageItem", "COverwriteItem", "CInsertItem"})
        enable(name, false);
    // The work-area library saves the active design's work area.
    enable("Save", in.hasActive && in.activeHasSelection);
    if (in.hasActive) {
        if (in.activeDepth == 24) {
            enable("CaptureItem", true);
            enable("ImageItem", true);
        } else {
            offSaying("CaptureItem", kOffFullColourOnly);
            offSaying("ImageItem", kOffFullColourOnly);
        }
        if (in.activeHasSelection) {
            enable("COverwriteItem", true);
            enable("CInsertItem", true);
        } else {
            for (const char* name : {"COverwriteItem", "CInsertItem", "Save"}) offSaying(name, kOffNeedsWorkArea);
        }
        // The repeat's tile and the mirror's axis stand on the canvas as it is.
        if (in.activeRepeat || in.activeMirror) {
            // Has to follow the loop that enabled these two for any open window, or that loop
            // would switch them back on.
            enable("FResizeCanvasItem", false);
            enable("FEnlargeCanvasItem", false);
        }
    }
    if (in.captureListExists) {
        const auto& list = in.captureFromFillTool;
        // A false entry is a capture that did not come from the fill tool. {true, false} enables
        // both items; {true, true} and an empty list leave them off with the reason.
        const bool userRecord = std::find(list.begin(), list.end(), false) != list.end();
        enable("CEditItem", userRecord);
        enable("CDeleteAllItem", userRecord);
        if (!userRecord)
            for (const char* name : {"CEditItem", "CDeleteAllItem"}) offSaying(name, kOffNothingCaptured);
    }
    enable("ViewItem", open);
    check("VPenItem", in.penVisible);
    check("VFullViewItem", in.fullViewVisible);
    check("VPaletteItem", in.paletteVisible);
    check("VMainMenuItem", in.toolPaletteVisible);
    if (in.hasActive && in.activeIsN3D) {
        s.hideLayerPanel = true;
        check("VLayerItem", false);
        enable("VLayerItem", false);
    } else {
        check("VLayerItem", in.layerVisible);
        enable("VLayerItem", open);
    }
    // The value may be absent: then no check mark is written for the item, and the same holds for
    // the two library windows below.
    if (in.n3dVisible)
        check("VN3DItem", *in.n3dVisible);
    if (in.motiveLibVisible)
        check("MotiveLoad", *in.motiveLibVisible);
    enable("MotiveLoad", open);
    if (in.windowLibVisible)
        check("ReOpen1", *in.windowLibVisible);
    enable("ReOpen1", open);
    s.fillToolRefresh = in.currentTool == kFillTool;
    check("VStatusBarItem", in.statusBarVisible);
    for (const char* name : {"VToolsRearrangeItem", "WCascadeItem", "WTileItem", "WArrangeItem", "WMinimizeItem"})
        enable(name, open);
    enable("FNewCanvasFullItem", true);
    // With a scanner state of 0 the two scanner items get no entry here at all.
    if (in.scannerState != 0) {
        enable("FScannerSetupItem", true);
        enable("FScanningItem", true);
    }
    s.timersOn = open;
    s.toolWindowsEnabled = open;
    s.closePaletteItems = !open;
    // A mirror on the active design switches the layer panel off even though windows are open;
    // otherwise it follows `open`.
    s.layerPanelEnabled = in.hasActive && in.activeMirror ? false : open;
    return s;
}
