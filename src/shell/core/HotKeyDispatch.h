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
    virtual bool OrderSheetShown() const { return false; }
    virtual bool HasImageWindow() const = 0;
    virtual int ActiveBitsPerPixel() const { return 0; }
    virtual bool IsButtonEnabled(const char* button) const { return true; }
    virtual void SetButtonDown(const char* button, bool down) {}

    virtual void NewCanvas256() {}
    virtual void NewCanvasFull() {}
    virtual void Save() {}
    virtual void OpenFileManager() {}
    virtual void EnterEnlargeCanvas() {}
    virtual void Print() {}
    virtual void Scan() {}
    virtual void Cut() {}
    virtual void Copy() {}
    virtual void Paste() {}
    // The active design's zoom key: 'A' zooms in, 'S' out.
    virtual void ZoomByKey(int letter) {}
    // Undo or redo on the active design when no undo panel takes it.
    virtual void UndoStep(bool redo) {}
    virtual void FitWindowToImage() {}
    virtual bool HasPenManager() const { return false; }
    virtual int PenSize() const { return 0; }
    virtual void SetPenSize(int size) {}
    virtual void ActivateNextImage() {}
    virtual void CloseActiveImage() {}
    virtual void CloseMainWindow() {}
    virtual void InitCTRLTfunc() {}
    virtual void SelectWhole() {}
    virtual void ReleaseSelection() {}
    virtual void InvertSelection() {}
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

    TToolSwitch& tools_;
    IHotKeyTarget& target_;
    bool undoLatch_ = false;
    bool redoLatch_ = false;
};
