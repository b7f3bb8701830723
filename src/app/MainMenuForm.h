#pragma once
// The tool palette: the small window of tool buttons beside the designs, a
// tool window of the main window's.
// It holds the current tool (the tool switch), places the tool windows
// beside itself and takes the hot-key commands.
#include "shell/core/HotKeyDispatch.h"
#include "shell/core/PaletteItemStates.h"
#include "shell/core/ToolSwitch.h"
#include "shell/core/ToolTable.h"
#include "foundation/core/StringTable.h"

#include <QFrame>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QGridLayout;
class QMenu;
class QAction;
class QPainter;
class QToolButton;
class QAbstractButton;
struct TTexAction;
struct TPaletteMenuEntry;

namespace platform {
class TFile;
}
struct SelvanFileHeader;
class TUnionBitmap;
class TSelvanBitmap;

class TMainMenuForm : public QFrame, public IToolHost {
    Q_OBJECT
public:
    // `commands` carries out the main-window commands of the hot keys.
    TMainMenuForm(QWidget* mainWindow, IHotKeyTarget& commands);
    ~TMainMenuForm() override;

    TToolSwitch& Tools() { return tools_; }
    int CurrentTool() const { return tools_.CurrentTool; }
    QToolButton* Button(const QString& name) const;
    // A tool's key pressed while its button is off: says what the tool needs
    // (a selection), when the palette's rules turned it off for that.
    void SayWhyButtonOff(const char* button);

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
    // Button and pop-up item states for the active design (its depth given
    // here, the rest from ItemContext).
    void UpdateItem(int bitsPerPixel);
    void UpdateItem() override { UpdateItem(ActiveBitsPerPixel()); }
    // While the automatic repeat display is on, and when it ends.
    void AutoRepUpdateItem();
    void ARExitForm();
    // The tools the mirror reflection restricts.
    void EnableToolItems(bool enabled);
    void ReflectionUpdateItem();
    // The kasuri dialog of the pen manager opened (true) or closed: while it is
    // open the drawing, pattern repeat and text buttons stay off through every
    // update; when it closes they follow the design again.
    void SetKasuriOpen(bool open);
    // Saves and restores the buttons' and the top-level pop-up entries'
    // visible, enabled and down states (a TItemStateSet).
    void SetMainMenuItem(std::uint8_t states);
    void GetMainMenuItem(std::uint8_t states);
    // Save slot 7 and the tools the vector mirror mode leaves out (ToolPalette's VectorMirrorItems).
    void VectorMirrorItems(bool on);
    // The palette's share of the main window's menu update.
    void UpdateMenuItems();
    // Clears every tool family's started flag.
    void showfalse() { tools_.showfalse(); }
    // Sets one item of the palette by name; items of other windows go to SetOuterItem.
    void SetItemEnabled(const char* name, bool enabled);
    QAction* PopupItem(const QString& name) const;
    // The state of the active design the item rules read; set by the shell.
    std::function<TPaletteItemContext()> ItemContext;
    // Items of the main window and the pen manager ("FScanningItem", "WorkArea1").
    std::function<void(const char* name, bool enabled)> SetOuterItem;
    // Whether the capture list holds a capture of the Capture menu; set by the shell.
    std::function<bool()> HasMenuCaptures;
    std::function<void()> OnCaptureOverwrite;
    void ExitFileManager() {}

    // A .t3d file's 3D part through the 3D mapping tool, started (or prepared
    // again) first. A read that cannot reach the tool reports 0x40000104.
    std::uint32_t LoadFrom3DFile(platform::TFile& file, const SelvanFileHeader& header, TUnionBitmap& picture);
    std::uint32_t SaveTo3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                               std::uint8_t mark);

    // The main window's keys and wheel for the current tool (the design
    // window's mouse reaches the tools through its palette hooks, LayerWindows.cpp).
    void iMainImageKeyDown(int& key, Qt::KeyboardModifiers shift) { tools_.KeyDown(key, shift); }
    void iMainImageKeyUp(int& key, Qt::KeyboardModifiers shift);
    // A key came up: the next undo or redo key acts again.
    void ClearKeyLatches() { dispatch_.ClearKeyLatches(); }
    void iMainImageMouseWheel(Qt::KeyboardModifiers shift, int delta) { tools_.MouseWheel(shift, delta); }
    // The main window's 200 ms tick.
    void Timer200ms() { tools_.Tick200ms(); }
    // The screen's size changed.
    void DisplayChange() { tools_.DisplayChange(); }
    // The active design's measuring unit changed: the current tool, then the
    // motif and work-area library windows where they show.
    void UnitChange();

    // The pop-up menu of the design when no tool has one of its own.
    QMenu* PopupMenu() const { return popup_; }
    // The menu a right click on the active design opens: the current tool's
    // own from its start to its end, else the palette's.
    QMenu* AttachedPopup() const { return attached_ ? attached_.data() : popup_; }
    // Removes the items the last pop-up inserted, then inserts and sets the
    // items that fit the active design.
    void PopupMenu1Popup();
    // Removes the items the last pop-up inserted.
    void UpdatePopup();
    void InvertRegion();
    // Ends the current tool and makes the region transform current.
    void TransformRegion();
    // Ctrl+T: the free transform of the selection (tool 32), its pop-up menu,
    // its frame over the active design and whether its mouse button is held.
    void InitCTRLTfunc();
    QMenu* CtrlTPopupMenu();
    void CtrlTPaint(QPainter& painter, bool activeWindow);
    bool CtrlTMouseState() const;
    void FreeClick(QAction* item);
    // The active design's panel takes a tool's pop-up menu; its image repaints. Set by the shell.
    std::function<void(QMenu*)> OnAttachPopup;
    std::function<void()> OnRepaintImage;
    // An entry of the pop-up's tool sub-menus.
    void PaletteMenuClick(const TPaletteMenuEntry& entry);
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
    // The active design's undo position, -1 without one.
    std::function<int()> ActiveUndoPosition;
    // Whether the active design is an N3D mapping document; set by the shell.
    std::function<bool()> ActiveN3D;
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
    void ToolRegistered(const TToolDescriptor& tool) override;
    void PrepareWindow(ITool& tool, const TToolDescriptor& info) override;
    void PlaceWindow(ITool& tool, const TToolDescriptor& info, bool visible) override;
    void AttachPopup(const TToolDescriptor& info) override;
    void DetachPopup() override { AttachPopupMenu(nullptr); }
    void BeforeExit() override;
    void AfterExit() override;
    void PenChange() override;
    void NotAvailable(int number) override;
    // The same for a command button of the palette (its hint names it).
    void SayNotAvailable(const TPaletteButtonInfo* info);
    void PostExit() override;
    int ActiveBitsPerPixel() const override { return ActiveDepth ? ActiveDepth() : 0; }
    int UndoPosition() const override { return ActiveUndoPosition ? ActiveUndoPosition() : -1; }
    void SetMainMenusEnabled(bool enabled) override;
    void ClearWindowIn() override;
    bool ActiveIsN3D() const override { return ActiveN3D && ActiveN3D(); }
    bool N3DManagerMouse(TMousePhase phase, const TToolMouse& mouse) override;
    void N3DManagerPenKey() override;
    void PickColour(const TToolMouse& mouse) override;
    // The active design leaves its own modes before a tool ends; set by the shell.
    std::function<void()> OnBeforeExit;
    // The colour under the pointer to the colour palette window; set by the shell.
    std::function<void(const TToolMouse&)> OnPickColour;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A right click on the palette or one of its buttons opens the palette's menu.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildButtons();
    void BuildPopupMenu();
    // The tool's key beside its entry of the palette's menu.
    void ShowToolKeyInPopup(const TToolDescriptor& tool);
    void ApplyItemStates(const TItemChanges& changes);
    // A button the design's colour count turns off says why in its hint.
    void SayWhyOff(const TPaletteItemContext& context);
    // Whether the rules turn the item on in `context`, and why they turn it off (empty: no single change would help).
    bool ItemOnIn(const QString& name, const TPaletteItemContext& context) const;
    QString WhyOff(const QString& name, const TPaletteItemContext& context) const;
    class IFreeTransform* FreeTransform() const;
    TPaletteItemContext Context(int bitsPerPixel) const;
    // The update the active design calls for: the repeat display's own, or the plain one.
    void UpdateActiveItems();
    // Buttons in component order and the pop-up's top-level entries.
    std::vector<QAbstractButton*> ButtonsInOrder() const;
    void ButtonClicked(const QString& name);
    QString ButtonHint(const TPaletteButtonInfo& info) const;
    // The hint of the button that starts tool `number`, or its name.
    QString ToolCaption(int number) const;
    QToolButton* AddButton(const QString& name, int left, int top, bool grouped, const QString& icon,
                           const QString& hint);
    // The picture `icon` on the button, or its hint's initials where there is none.
    void SetFace(QToolButton& button, const QString& icon, const QString& hint);
    void AddPopupEntry(const TPaletteMenuEntry& entry);
    void InsertStyleItem();

    QWidget* mainWindow_;
    IHotKeyTarget& commands_;
    TToolSwitch tools_;
    THotKeyDispatch dispatch_;
    TStringTable texts_;
    QGridLayout* grid_ = nullptr;
    std::map<QString, QToolButton*> buttons_;
    QMenu* popup_ = nullptr;
    QPointer<QMenu> attached_;
    void AttachPopupMenu(QMenu* menu);
    QMenu* zoomMenu_ = nullptr;
    QMenu* ctrlTPopup_ = nullptr;
    std::map<QString, QAction*> popupItems_;
    std::map<QString, QMenu*> popupMenus_;
    TStringTable popupCaptions_;
    bool regionItemsInserted_ = false;
    bool styleItemAbsent_ = true;
    bool kasuriOpen_ = false;
    // Where each tool window's frame stood when it last went (by the window's
    // object name): it opens there again while that place is free.
    std::map<QString, QPoint> lastPlaces_;
    QPoint popupPoint_;
    std::array<std::uint8_t, kSavedItemCapacity> savedButtons_{};
    std::array<std::uint8_t, kSavedItemCapacity> savedEntries_{};
};

// The one palette of the program (null before the main window makes it).
TMainMenuForm* MainMenuForm();

// The size its frame adds to a window; one not shown yet has none to
// measure, and the shown window `like` stands in for it.
QSize FrameMargins(const QWidget& window, const QWidget& like);
