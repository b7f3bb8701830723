#pragma once
// The current tool of the palette: starting a tool ends the one before it,
// makes the new tool, prepares and places it; ending runs its exit and frees
// it; image input and notifications go to whichever tool is current. What a
// start or an end does to windows is the host's (the palette window's).
#include "shell/core/ToolProtocol.h"
#include "shell/core/ToolTable.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class IToolHost {
public:
    virtual ~IToolHost() = default;
    virtual void ShowPalette() {}
    virtual void RestorePaletteWidth() {}
    virtual void SetButtonDown(const char* button, bool down) {}
    // Caption and parent of a new tool window.
    virtual void PrepareWindow(ITool& tool, const TToolInfo& info) {}
    // Below the palette (or to its left) and shown; hidden when `visible` is false.
    virtual void PlaceWindow(ITool& tool, const TToolInfo& info, bool visible) {}
    virtual void AttachPopup(const TToolInfo& info) {}
    // The design's panel takes the palette's own pop-up menu back.
    virtual void DetachPopup() {}
    // Leaves the image window's own modes (guide drag, canvas enlargement).
    virtual void BeforeExit() {}
    // Pen, full view, layer grid, pop-up, item states and the focus sink.
    virtual void AfterExit() {}
    virtual void PenChange() {}
    virtual void NotAvailable(const TToolInfo& info) {}
    // Ends the current tool once the running event has returned.
    virtual void PostExit() {}
    // Bits per pixel of the active design, 0 without one.
    virtual int ActiveBitsPerPixel() const { return 0; }
    // The seven main menus, off while the grouping workshop runs.
    virtual void SetMainMenusEnabled(bool enabled) {}
    // The colour under the pointer to the colour palette window.
    virtual void PickColour(const TToolMouse& mouse) {}
    // Item states after a selection change.
    virtual void UpdateItem() {}
    // Clears the inside of the active design's selection.
    virtual void ClearWindowIn() {}
    // Whether the active design is an N3D mapping document.
    virtual bool ActiveIsN3D() const { return false; }
    // The N3D mapping manager's look at an image event of such a document:
    // false when it took the event. True while no manager exists.
    enum TMousePhase { mpDown, mpMove, mpUp };
    virtual bool N3DManagerMouse(TMousePhase phase, const TToolMouse& mouse) { return true; }
};

class TToolSwitch {
public:
    explicit TToolSwitch(IToolHost& host);
    ~TToolSwitch();
    TToolSwitch(const TToolSwitch&) = delete;
    TToolSwitch& operator=(const TToolSwitch&) = delete;

    // Tools of later work register here; a number without a maker reports
    // that it is not available yet.
    void Register(int number, TToolMaker maker);
    // A tool freed by someone else (a tool window its parent window took
    // down first): dropped without being freed again.
    void Forget(const ITool* tool);
    bool IsRegistered(int number) const { return makers_.count(number) != 0; }

    int CurrentTool = 0;
    std::array<bool, kShownFlagCount> ShownFlags{};
    ITool* ToolWindow = nullptr;
    bool ToolWindowPlaced = false;

    // The live tool of a number (its global), null when it does not exist.
    ITool* Tool(int number) const;
    ITool* Current() const { return Tool(CurrentTool); }

    // Starts tool `number`; the tool that is current is ended first, and a
    // request for the current tool only ends it. False when nothing started.
    bool StartTool(int number);
    // Ends the current tool. False only when it declined to end.
    bool ExitForm(bool flag = true);
    // Runs the current tool's exit without freeing its window.
    bool AllExit();
    // Clears every shown flag.
    void showfalse() { ShownFlags.fill(false); }
    // Sets the current tool for the tools other parts start (merge, region
    // transform, guide drag); `tool`, when given, becomes its live tool.
    void SetCurrent(int number, std::unique_ptr<ITool> tool = nullptr);

    // Image input.
    bool MouseDown(const TToolMouse& mouse);
    // On an N3D document the N3D manager sees the event first; the 3D tool gets none.
    bool N3DLetsThrough(IToolHost::TMousePhase phase, const TToolMouse& mouse);
    bool MouseMove(const TToolMouse& mouse);
    bool MouseUp(const TToolMouse& mouse);
    void MouseLeave();
    void MouseEnter();
    bool ViewChange();
    void KeyDown(int& key, Qt::KeyboardModifiers shift);
    void KeyUp(int& key, Qt::KeyboardModifiers shift);
    void MouseWheel(Qt::KeyboardModifiers shift, int delta);

    // Notifications.
    void ChoiceColor(int index, std::uint32_t colour);
    void ColorChange(int index);
    void CursorIndexChange(int index);
    void UnitChange();
    void Tick200ms();

private:
    std::unique_ptr<ITool> Make(int number);
    void Free(int number);

    IToolHost& host_;
    std::map<int, TToolMaker> makers_;
    std::map<int, std::unique_ptr<ITool>> live_;
    // Windows left open by AllExit, freed with the palette.
    std::vector<std::unique_ptr<ITool>> retired_;
    bool closing_ = false;
};
