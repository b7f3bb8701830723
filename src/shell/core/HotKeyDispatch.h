#pragma once
// Turns a fired hot-key command into work: a main-window command, a palette
// command, a tool start or the current tool's own command.
#include "shell/core/ToolSwitch.h"

#include <QString>

// What the dispatch asks of the main window and the active design.
class IHotKeyTarget {
public:
    virtual ~IHotKeyTarget() = default;
    // The order-sheet window is shown and not minimized: hot keys rest.
    virtual bool OrderSheetShown() const = 0;
    virtual bool HasImageWindow() const = 0;
    virtual int ActiveBitsPerPixel() const = 0;
    virtual bool IsButtonEnabled(const char* button) const = 0;
    // A tool's key pressed while its button is off: the user is told what it needs.
    virtual void SayWhyButtonOff(const char* button) = 0;
    virtual void SetButtonDown(const char* button, bool down) = 0;

    virtual void NewCanvas256() = 0;
    virtual void NewCanvasFull() = 0;
    virtual void Save() = 0;
    virtual void OpenFileManager() = 0;
    virtual void EnterEnlargeCanvas() = 0;
    virtual void Print() = 0;
    virtual void Scan() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    // The active design's zoom key: 'A' zooms in, 'S' out.
    virtual void ZoomByKey(int letter) = 0;
    // Undo or redo on the active design when no undo panel takes it.
    virtual void UndoStep(bool redo) = 0;
    // Where the active design's undo history stands (-1 before its first step).
    virtual int UndoPosition() const = 0;
    virtual void FitWindowToImage() = 0;
    virtual bool HasPenManager() const = 0;
    virtual int PenSize() const = 0;
    virtual void SetPenSize(int size) = 0;
    virtual void ActivateNextImage() = 0;
    virtual void CloseActiveImage() = 0;
    virtual void CloseMainWindow() = 0;
    virtual void InitCTRLTfunc() = 0;
    virtual void SelectWhole() = 0;
    virtual void ReleaseSelection() = 0;
    virtual void InvertSelection() = 0;
    // The View menu's "Motive" sub-menu: whether it is enabled, its Load and Save.
    virtual bool MotifMenuEnabled() const = 0;
    virtual void MotifLoad() = 0;
    virtual void MotifSave() = 0;
};

class THotKeyDispatch {
public:
    THotKeyDispatch(TToolSwitch& tools, IHotKeyTarget& target) : tools_(tools), target_(target) {}

    void ExecuteHotKey(const QString& category, const QString& command);
    // Starts a tool by its hot-key name as its palette button would.
    void OpenMenuByHotKey(const QString& name);
    // Key release: the next undo or redo key acts again.
    void ClearKeyLatches() { undoLatch_ = redoLatch_ = false; }
    bool UndoLatched() const { return undoLatch_ || redoLatch_; }

private:
    void ToolCommand(int tool, const QString& category, const QString& command);
    void Zoom(const QString& name);
    void UndoRedo(const QString& command);
    void WorkArea(const QString& command);
    void Grouping(const QString& command);
    void PassTo(int tool, const QString& command);
    // The "Exit" key (Esc): the current tool's own end when it takes the key, else the palette's.
    void Escape();

    TToolSwitch& tools_;
    IHotKeyTarget& target_;
    bool undoLatch_ = false;
    bool redoLatch_ = false;
};
