#pragma once
// The current tool of the palette: starting a tool ends the one before it,
// makes the new tool, prepares and places it; ending runs its exit and frees
// it; image input and notifications go to whichever tool is current. What a
// start or an end does to windows is the host's (the palette window's).
#include "shell/core/ToolDescriptor.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class IToolHost {
public:
    virtual ~IToolHost() = default;
    virtual void ShowPalette() = 0;
    virtual void RestorePaletteWidth() = 0;
    virtual void SetButtonDown(const char* button, bool down) = 0;
    // A tool was registered: its button and pop-up entries join the palette.
    virtual void ToolRegistered(const TToolDescriptor& tool) = 0;
    // Caption and parent of a new tool window.
    virtual void PrepareWindow(ITool& tool, const TToolDescriptor& info) = 0;
    // Below the palette (or to its left) and shown; hidden when `visible` is false.
    virtual void PlaceWindow(ITool& tool, const TToolDescriptor& info, bool visible) = 0;
    virtual void AttachPopup(const TToolDescriptor& info) = 0;
    // The design's panel takes the palette's own pop-up menu back.
    virtual void DetachPopup() = 0;
    // Leaves the image window's own modes (guide drag, canvas enlargement).
    virtual void BeforeExit() = 0;
    // Pen, full view, layer grid, pop-up, item states and the focus sink.
    virtual void AfterExit() = 0;
    virtual void PenChange() = 0;
    // Tool `number` has no registered descriptor yet.
    virtual void NotAvailable(int number) = 0;
    // Ends the current tool once the running event has returned.
    virtual void PostExit() = 0;
    // Bits per pixel of the active design, 0 without one.
    virtual int ActiveBitsPerPixel() const = 0;
    // The position in the active design's undo history, -1 without one.
    virtual int UndoPosition() const = 0;
    // The seven main menus, off while the grouping workshop runs.
    virtual void SetMainMenusEnabled(bool enabled) = 0;
    // The colour under the pointer to the colour palette window.
    virtual void PickColour(const TToolMouse& mouse) = 0;
    // Item states after a selection change.
    virtual void UpdateItem() = 0;
    // Clears the inside of the active design's selection.
    virtual void ClearWindowIn() = 0;
    // Whether the active design is an N3D mapping document.
    virtual bool ActiveIsN3D() const = 0;
    // The N3D mapping manager's look at an image event of such a document:
    // false when it took the event. True while no manager exists.
    enum TMousePhase { mpDown, mpMove, mpUp };
    virtual bool N3DManagerMouse(TMousePhase phase, const TToolMouse& mouse) = 0;
    // The key that switches the N3D manager's pen between moving and shading grid points.
    virtual void N3DManagerPenKey() = 0;
};

class TToolSwitch {
public:
    explicit TToolSwitch(IToolHost& host);
    ~TToolSwitch();
    TToolSwitch(const TToolSwitch&) = delete;
    TToolSwitch& operator=(const TToolSwitch&) = delete;

    // Every tool registers its descriptor once, at start (app/ToolList.cpp);
    // a number without one reports that it is not available yet.
    void Register(TToolDescriptor descriptor);
    // A tool freed by someone else (a tool window its parent window took
    // down first): dropped without being freed again.
    void Forget(const ITool* tool);
    bool IsRegistered(int number) const { return Descriptor(number) != nullptr; }
    const TToolDescriptor* Descriptor(int number) const;
    const std::vector<TToolDescriptor>& Descriptors() const { return descriptors_; }
    const TToolDescriptor* DescriptorOfButton(const QString& button) const;
    const TToolDescriptor* DescriptorOfHotKeyName(const QString& name) const;
    const TToolDescriptor* DescriptorOfHotKeyCategory(const QString& category) const;

    int CurrentTool = toolNone;
    std::array<bool, kShownFlagCount> ShownFlags{};
    ITool* ToolWindow = nullptr;
    bool ToolWindowPlaced = false;

    // The live tool of a number (its global), null when it does not exist.
    ITool* Tool(int number) const;
    ITool* Current() const { return Tool(CurrentTool); }
    // The pointer over the design for the current tool: its own while it
    // follows the tool's state, else its descriptor's.
    std::optional<int> ImageCursor() const;

    // Starts tool `number`; the tool that is current is ended first, and a
    // request for the current tool only ends it. False when nothing started.
    bool StartTool(int number);
    // Ends the current tool. False only when it declined to end.
    bool ExitForm(bool flag = true);
    // After an undo or redo, which ends the current tool: `tool`, the one
    // current before it, starts again on the restored pixels, so the user's
    // next gesture is the tool's and not the pen's. A tool whose start
    // recorded a step (a repeat view, the jacquard's weave) does not start
    // again once the undo took that step back: it would record it anew,
    // losing the redo, and Ctrl+Z would seem to do nothing.
    void ResumeAfterUndo(int tool);
    // Clears inside the selection of the active design (the palette's Window In).
    void ClearWindowIn() { host_.ClearWindowIn(); }
    // While non-zero, placing a floating image leaves the selection as it is;
    // reading a file to place and pasting clear it.
    std::int32_t KeepWorkAreaOnPlacing = 0;
    // The lighter end before the pop-up's undo and redo: the current tool
    // ends and its window is freed, the palette keeps its pop-up and focus.
    bool AllExit();
    // Clears every shown flag.
    void showfalse() { ShownFlags.fill(false); }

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

    // Before a save of the design the current tool works on: what it holds
    // unconfirmed is kept (ITool::KeepUnconfirmed).
    void KeepUnconfirmed();
    // After that save (ITool::SaveEnded).
    void SaveEnded();

    // Notifications.
    void ChoiceColor(int index, std::uint32_t colour);
    void ColorChange(int index);
    void CursorIndexChange(int index);
    void UnitChange();
    // The floating image's display changed: the current tool shows it anew.
    void SuperChange();
    void Tick200ms();
    void DisplayChange();

private:
    std::unique_ptr<ITool> Make(const TToolDescriptor& descriptor);
    void Free(int number);
    // Step 3 of an end: the tool's exit, its window freed, its button raised.
    // False when the tool declined to end.
    bool EndCurrent();

    IToolHost& host_;
    // The tool whose start recorded a step, and the undo position after it.
    int startStepTool_ = toolNone, startStepPosition_ = -1;
    std::vector<TToolDescriptor> descriptors_;
    std::map<int, std::unique_ptr<ITool>> live_;
    bool closing_ = false;
};
