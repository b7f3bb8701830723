#pragma once
// The one protocol every tool of the palette offers: its preparation and
// exit, the image input, the colour notifications and its hot-key commands.
// A tool registers a maker for its number; the palette calls nothing else.
#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QMenu;

// Mouse buttons as the image window passes them.
enum TToolMouseButton { mbLeftButton = 0, mbRightButton = 1, mbMiddleButton = 2 };

struct TToolMouse {
    int button = mbLeftButton;
    Qt::KeyboardModifiers shift;
    int x = 0, y = 0;  // image coordinates
};

class ITool {
public:
    virtual ~ITool() = default;

    // Prepares the tool for the active design and reads its settings; once per start.
    virtual void InitForm() {}
    // Leaves the tool and writes its settings; once per end. Only a tool that
    // may decline to end answers false.
    virtual bool ExitForm() { return true; }

    // Mouse handlers answer true when the tool did not take the event (the
    // image window then lets the colour pick and the free pen have it).
    virtual bool MouseDown(const TToolMouse&) { return false; }
    virtual bool MouseMove(const TToolMouse&) { return false; }
    virtual bool MouseUp(const TToolMouse&) { return false; }
    virtual void MouseLeave() {}
    virtual void MouseEnter() {}
    // The view scrolled or zoomed.
    virtual bool ViewChange() { return false; }
    // `key` is the virtual-key code; a tool sets it to 0 when it used the key.
    virtual void KeyDown(int& key, Qt::KeyboardModifiers) {}
    virtual void KeyUp(int& key, Qt::KeyboardModifiers) {}
    virtual void MouseWheel(Qt::KeyboardModifiers, int delta) {}

    // Colour notifications of the colour palette window and the unit and tick
    // of the main window.
    virtual void ChoiceColor(int index, std::uint32_t colour) {}
    virtual void ColorChange(int index) {}
    virtual void CursorIndexChange(int index) {}
    virtual void UnitChange() {}
    // Protect, mask area or the navigator's overlap mode changed: a tool
    // showing a floating image shows it as a placement would now write it.
    virtual void SuperChange() {}
    // A work-area hot key (whole, release, invert) is about to change the
    // selection: a step the tool holds open over the old one goes first, so
    // the selection's step comes after it.
    virtual void SelectionChanging() {}
    // The work-area hot key released the selection while this tool is current.
    virtual void SelectionReleased() {}
    virtual void Tick200ms() {}
    // The screen's size changed: a window the tool sized to it fits itself again.
    virtual void DisplayChange() {}

    // A save is about to write the design: a result the tool holds on it
    // unconfirmed (a text being typed, a line still being drawn, a preview
    // its end would take back) is kept as its O.K. keeps it, so the file
    // holds what the design shows and leaving the tool takes nothing out.
    virtual void KeepUnconfirmed() {}
    // The save that called KeepUnconfirmed is over, written or not: a
    // working state the tool held out of the file (one that its end takes
    // back and no O.K. keeps) stands on the design again.
    virtual void SaveEnded() {}

    // Esc on the design while this tool is current: true when the tool took
    // it, ending what it started as its own Exit does (work of the tool's
    // that lives on without its window); false lets the palette end the tool.
    virtual bool EscapeKey() { return false; }
    // A hot-key command of the tool's own category.
    virtual void ExecuteHotKey(const QString& command) {}
    virtual void MakeMenuHintByShortcut() {}
    // An entry of the palette pop-up's sub-menu of this tool, with its tag.
    virtual void PaletteMenuCommand(const QString& entry, int tag) {}
    // The menu a right click on the design opens while this tool is current;
    // null: the palette's own.
    virtual QMenu* PopupMenu() { return nullptr; }
    // The pointer shown over the design while this tool has the mouse, when it
    // follows the tool's own state (a number of platform/ScreenCursors.h);
    // empty: the palette's table of tools decides.
    virtual std::optional<int> ImageCursor() const { return std::nullopt; }
    // The main window's Edit > Cut, Copy or Paste while this tool is current:
    // true when the tool took the command (the design's own clipboard is then
    // left alone).
    enum TEditCommand { ecCut, ecCopy, ecPaste };
    virtual bool EditCommand(TEditCommand) { return false; }

    // Asks the palette to end this tool once the current event is done (the
    // private message a closing tool window posts). Set by the palette.
    void PostExitMessage() const {
        if (postExit_)
            postExit_();
    }
    void SetPostExit(std::function<void()> post) { postExit_ = std::move(post); }

private:
    std::function<void()> postExit_;
};

// Makes a new tool for one start; the palette owns what it returns.
using TToolMaker = std::function<std::unique_ptr<ITool>()>;
