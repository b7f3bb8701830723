#pragma once
// The tool palette: the small window of tool buttons inside the main window.
// It holds the current tool (the tool switch), places the tool windows
// beside itself and takes the hot-key commands.
#include "app/core/HotKeyDispatch.h"
#include "app/core/ToolSwitch.h"
#include "foundation/core/StringTable.h"

#include <QFrame>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QMenu;
class QAction;
class QToolButton;
struct TTexAction;

class TMainMenuForm : public QFrame, public IToolHost {
    Q_OBJECT
public:
    // `commands` carries out the main-window commands of the hot keys.
    TMainMenuForm(QWidget* mainWindow, IHotKeyTarget& commands);
    ~TMainMenuForm() override;

    TToolSwitch& Tools() { return tools_; }
    THotKeyDispatch& Dispatch() { return dispatch_; }
    int CurrentTool() const { return tools_.CurrentTool; }
    QToolButton* Button(const QString& name) const;

    void SetPaletteHeight();
    // Starts a tool as its button does; false when nothing started.
    bool StartTool(int number);
    bool ExitForm(bool flag = true) { return tools_.ExitForm(flag); }
    bool AllExit() { return tools_.AllExit(); }
    // The private message of a closing tool window.
    void TSvMExitFunction() { tools_.ExitForm(true); }
    void ExecuteHotKey(const TTexAction& action);
    void MakeMenuHintByShortcut();
    // Every button off but the file button and, when scanning works, the scanner.
    void CloseMainMenuItem(bool scanningEnabled);
    // Buttons on for an open design.
    void UpdateItem(int bitsPerPixel);
    void ExitFileManager() {}

    // Image input of the active design window.
    bool iMainImageMouseDown(const TToolMouse& mouse) { return tools_.MouseDown(mouse); }
    bool iMainImageMouseMove(const TToolMouse& mouse) { return tools_.MouseMove(mouse); }
    bool iMainImageMouseUp(const TToolMouse& mouse) { return tools_.MouseUp(mouse); }
    void iMainImageMouseLeave() { tools_.MouseLeave(); }
    void iMainImageMouseEnter() { tools_.MouseEnter(); }
    bool iMainImageChange() { return tools_.ViewChange(); }
    void iMainImageKeyDown(int& key, Qt::KeyboardModifiers shift) { tools_.KeyDown(key, shift); }
    void iMainImageKeyUp(int& key, Qt::KeyboardModifiers shift);
    void iMainImageMouseWheel(Qt::KeyboardModifiers shift, int delta) { tools_.MouseWheel(shift, delta); }
    // The main window's 200 ms tick.
    void Timer200ms() { tools_.Tick200ms(); }

    // The pop-up menu of the design when no tool has one of its own.
    QMenu* PopupMenu() const { return popup_; }
    // Removes the items the last pop-up inserted, then inserts and sets the
    // items that fit the active design.
    void PopupMenu1Popup();
    // The zoom steps of the pop-up menu, as zoom-in / zoom-out.
    static const std::vector<std::pair<int, int>>& ZoomSteps();
    // Zooms the active design about where the menu opened; set by the shell.
    std::function<void(int zoomIn, int zoomOut, const QPoint& at)> OnZoom;
    // Whether the active design has a selection; set by the shell.
    std::function<bool()> HasSelection;
    std::function<void()> OnInvertRegion;
    std::function<void(bool redo)> OnUndo;

    // Called when the palette closes (the main window's menu update).
    std::function<void()> OnMenuClose;
    // Bits per pixel of the active design, 0 without one.
    std::function<int()> ActiveDepth;
    // The seven main menus (off while the grouping workshop runs).
    std::function<void(bool)> SetMenusEnabled;
    // Clears the inside of the active design's selection.
    std::function<void()> OnClearWindowIn;
    // The focus sink of the main window.
    QWidget* FocusSink = nullptr;

    // IToolHost
    void ShowPalette() override;
    void RestorePaletteWidth() override;
    void SetButtonDown(const char* button, bool down) override;
    void PrepareWindow(ITool& tool, const TToolInfo& info) override;
    void PlaceWindow(ITool& tool, const TToolInfo& info, bool visible) override;
    void AfterExit() override;
    void NotAvailable(const TToolInfo& info) override;
    void PostExit() override;
    int ActiveBitsPerPixel() const override { return ActiveDepth ? ActiveDepth() : 0; }
    void SetMainMenusEnabled(bool enabled) override;
    void ClearWindowIn() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void BuildButtons();
    void BuildPopupMenu();
    void ButtonClicked(const QString& name);
    QString ButtonHint(const TPaletteButtonInfo& info) const;

    QWidget* mainWindow_;
    IHotKeyTarget& commands_;
    TToolSwitch tools_;
    THotKeyDispatch dispatch_;
    TStringTable texts_;
    QLabel* caption_ = nullptr;
    std::map<QString, QToolButton*> buttons_;
    int savedClientWidth_ = 204;
    QPoint dragFrom_;
    QMenu* popup_ = nullptr;
    QMenu* zoomMenu_ = nullptr;
    std::vector<QAction*> inserted_;
    QPoint popupPoint_;
};

// The one palette of the program (null before the main window makes it).
TMainMenuForm* MainMenuForm();
