#pragma once
// What the design windows need of the main window and of the tool palette,
// which sit above them: the shell installs one of each. Without them the
// windows still work on their own (tests, or before the shell has started).
#include "controls/ControlEvents.h"

#include <QString>
#include <cstdint>

class QMdiArea;
class QMenu;
class TMainImageForm;

class TImageWindowHost {
public:
    virtual ~TImageWindowHost() = default;
    virtual QMdiArea* MdiArea() = 0;
    virtual void AddCanvasTab(TMainImageForm* /*window*/) {}
    virtual void RemoveCanvasTab(TMainImageForm* /*window*/) {}
    virtual void SelectCanvasTab(TMainImageForm* /*window*/) {}
    virtual void RenameCanvasTab(TMainImageForm* /*window*/, const QString& /*name*/, bool /*modified*/) {}
    virtual void UpdateMenuItems(int /*state*/) {}
    // Panel 0 the canvas size, 1 its resolution.
    virtual void SetStatusText(int /*panel*/, const QString& /*text*/) {}
    virtual void SetViewDPI(int /*dpi*/) {}
    // The save-option byte the container's header keeps.
    virtual std::uint8_t SaveOption() const { return 0; }
    virtual bool RepeatPreview() const { return false; }
    // Switches of the main window that the saves and opens read.
    virtual bool AutoSaveJPG() const { return false; }
    virtual bool SavingMotif() const { return false; }
    virtual bool SavingWorkAreaItem() const { return false; }
    virtual bool OpenForN3D() const { return false; }
    virtual bool VectorAntiAlias() const { return false; }
    // After a design window is gone (queued, so it runs once it has been freed).
    virtual void ImageWindowDestroyed() {}
    // The client size of the main window and the height of its bottom panel.
    virtual QSize ClientSize() const { return {}; }
    virtual int BottomPanelHeight() const { return 0; }
    // The layer panel is locked while a reflection is on.
    virtual void SetLayerPanelEnabled(bool /*enabled*/) {}
    // The palette's tools that do not work with a reflection.
    virtual void SetReflectionToolsEnabled(bool /*enabled*/) {}
};

// The tool palette: the current tool and the mouse handlers of the tools.
// The mouse calls return true when no tool took the event.
class TToolPaletteHooks {
public:
    virtual ~TToolPaletteHooks() = default;
    virtual int CurrentTool() const { return 0; }
    // Starts a tool the design window itself begins (the guide drag).
    virtual void StartTool(int /*tool*/) {}
    // Ends the current tool; false when it refuses to end.
    virtual bool ExitForm(int /*mode*/) { return true; }
    virtual bool iMainImageMouseDown(TMouseButton /*button*/, TShiftState /*shift*/, int /*x*/, int /*y*/) { return true; }
    virtual bool iMainImageMouseMove(TShiftState /*shift*/, int /*x*/, int /*y*/) { return true; }
    virtual bool iMainImageMouseUp(TMouseButton /*button*/, TShiftState /*shift*/, int /*x*/, int /*y*/) { return true; }
    virtual void iMainImageMouseEnter() {}
    virtual void iMainImageMouseLeave() {}
    // The active design's measuring unit changed: tools and windows that show sizes follow.
    virtual void UnitChange() = 0;
    // After the last design window closed.
    virtual void CloseMainMenuItem() {}
    virtual QMenu* PopupMenu() { return nullptr; }
};

TImageWindowHost*& ImageWindowHost();
TToolPaletteHooks*& ToolPalette();

// Design windows become active with their MDI sub-window and close through it.
void HostImageWindows(QMdiArea* area);
