#pragma once
// What the design windows need of the main window and of the tool palette,
// which sit above them: the shell installs one of each, and implements every
// call. Without them the windows still work on their own (tests, or before
// the shell has started).
#include "controls/ControlEvents.h"

#include <QString>
#include <cstdint>

class QMdiArea;
class QMenu;
class TMainImageForm;
class TSelvanBitmap;
class TUnionBitmap;
struct SelvanFileHeader;
namespace platform { class TFile; }

class TImageWindowHost {
public:
    virtual ~TImageWindowHost() = default;
    virtual QMdiArea* MdiArea() = 0;
    virtual void AddCanvasTab(TMainImageForm* window) = 0;
    virtual void RemoveCanvasTab(TMainImageForm* window) = 0;
    virtual void SelectCanvasTab(TMainImageForm* window) = 0;
    virtual void RenameCanvasTab(TMainImageForm* window, const QString& name, bool modified) = 0;
    virtual void UpdateMenuItems(int state) = 0;
    // Panel 0 the canvas size, 1 its resolution.
    virtual void SetStatusText(int panel, const QString& text) = 0;
    virtual void SetViewDPI(int dpi) = 0;
    // The save-option byte the container's header keeps.
    virtual std::uint8_t SaveOption() const = 0;
    virtual bool RepeatPreview() const = 0;
    // Switches of the main window that the saves and opens read.
    virtual bool AutoSaveJPG() const = 0;
    virtual bool SavingMotif() const = 0;
    virtual bool SavingWorkAreaItem() const = 0;
    // The motif library is shown (the check mark of View > Motive > Load):
    // a motif placed on a design without layers then selects its own shape.
    virtual bool MotiveLoadChecked() const = 0;
    virtual bool OpenForN3D() const = 0;
    virtual bool VectorAntiAlias() const = 0;
    // After a design window is gone (queued, so it runs once it has been freed).
    virtual void ImageWindowDestroyed() = 0;
    // The client size of the main window and the height of its bottom panel.
    virtual QSize ClientSize() const = 0;
    virtual int BottomPanelHeight() const = 0;
    // The layer panel is locked while a reflection is on.
    virtual void SetLayerPanelEnabled(bool enabled) = 0;
    // The palette's tools that do not work with a reflection.
    virtual void SetReflectionToolsEnabled(bool enabled) = 0;
};

// The tool palette: the current tool and the mouse handlers of the tools.
// The mouse calls return true when no tool took the event.
class TToolPaletteHooks {
public:
    virtual ~TToolPaletteHooks() = default;
    virtual int CurrentTool() const = 0;
    // Starts a tool the design window itself begins (the guide drag).
    virtual void StartTool(int tool) = 0;
    // Ends the current tool; false when it refuses to end.
    virtual bool ExitForm(int mode) = 0;
    // A save of the active design begins: the current tool keeps what it
    // holds on it unconfirmed, so the file and the design agree.
    virtual void KeepUnconfirmed() {}
    // That save is over, written or not.
    virtual void SaveEnded() {}
    virtual bool iMainImageMouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual bool iMainImageMouseMove(TShiftState shift, int x, int y) = 0;
    virtual bool iMainImageMouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void iMainImageMouseEnter() = 0;
    virtual void iMainImageMouseLeave() = 0;
    // The view scrolled, zoomed or changed its grid or ruler.
    virtual void iMainImageChange() = 0;
    // The active design's measuring unit changed: tools and windows that show sizes follow.
    virtual void UnitChange() = 0;
    // How a floating image is shown changed (protect, mask area, the
    // navigator's overlap mode): the tool showing one makes it again.
    virtual void SuperChange() = 0;
    // After the last design window closed.
    virtual void CloseMainMenuItem() = 0;
    virtual QMenu* PopupMenu() = 0;
    // An item of the palette's pop-up menu (by its name) on or off.
    virtual void SetItemEnabled(const char* name, bool enabled) = 0;
    // The vector mirror mode begins (true: the palette keeps its items'
    // states and offers only the file and vector tools) or ends (false: the
    // kept states come back).
    virtual void VectorMirrorItems(bool on) = 0;
    // The automatic repeat view begins (false: the palette offers what works in
    // it) or ends (true: the palette gives back what the view took).
    virtual void UpdateAutoRepeatMenu(bool leave) = 0;
    // The free transform's mouse button is held (a drag of its frame under way).
    virtual bool CtrlTMouseState() const = 0;
    // The 3D part of a .t3d file (mask and mapping data) through the 3D tool,
    // after (reading) the container part or with it (writing): 0 or an error code.
    virtual std::uint32_t LoadFrom3DFile(platform::TFile& file, const SelvanFileHeader& header,
                                         TUnionBitmap& picture) = 0;
    virtual std::uint32_t SaveTo3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                                       std::uint8_t mark) = 0;
};

TImageWindowHost*& ImageWindowHost();
TToolPaletteHooks*& ToolPalette();

// Design windows become active with their MDI sub-window and close through it.
void HostImageWindows(QMdiArea* area);
