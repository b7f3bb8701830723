#pragma once
// The work-area tool window: mode buttons with their kind menus, the
// Set / Addition / Subtraction buttons, the size label and the panels of
// the lasso, the colour outline and the undo. It mirrors its controller's
// options and forwards the tool protocol of the tool palette.
#include "shell/core/ToolProtocol.h"
#include "foundation/core/StringTable.h"
#include "tools/workarea/core/WorkAreaMenu.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QToolButton;
class QWidget;

class TWindowForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TWindowForm(QWidget* owner = nullptr);
    ~TWindowForm() override;

    // The tool protocol of the palette.
    void InitForm() override;
    bool ExitForm() override;
    QMenu* PopupMenu() override { return WindowPopupMenu; }
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void iMainImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void iMainImageMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void iMainImageKeyDown(int key, Qt::KeyboardModifiers shift);
    void iMainImageKeyUp(int key);
    void iMainImageChange() {}
    void WindowOff();
    void InitItem(int mode);
    void ExitItem();
    void ExecuteHotKey(const QString& command) override;
    void SetShapeType(int kind);
    // The work-area entries of the palette's pop-up menu.
    void PaletteMenuCommand(const QString& entry, int tag) override;
    void UnitChange() override;
    void MakeMenuHintByShortcut() override;

    TWorkAreaMenu* WorkAreaMenu() const { return menu_.get(); }
    // The palette ends the tool when the window asks to close.
    std::function<void()> OnCloseRequest;

    // Controls that other windows press or read.
    QToolButton* rzmtbtShape = nullptr;
    QToolButton* rzmtbtIrregular = nullptr;
    QToolButton* rzmtbtOutline = nullptr;
    QToolButton* rzmtbtUndo = nullptr;
    QToolButton* rzmtbtFull = nullptr;
    QToolButton* rzmtbtOff = nullptr;
    QRadioButton* rbSet = nullptr;
    QRadioButton* rbAddition = nullptr;
    QRadioButton* rbSubtraction = nullptr;
    QLabel* lbShape = nullptr;
    QMenu* WindowPopupMenu = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ReadControls();  // controls -> options
    void ShowOptions();   // options -> controls
    void ShowChosenColours();
    void FitHeight();
    // The last full-colour pick: its colour and where it was taken.
    void ShowMagicPick();
    QString W(int index) const;
    QString C(int index) const;

    TStringTable texts_;
    std::unique_ptr<TWorkAreaMenu> menu_;
    bool syncing_ = false;
    // The status bar says how to set a rectangle's second corner while it is open.
    void ShowOpenRectangleHint();
    bool openRectangleHintShown_ = false;
    QMenu* popupShape_ = nullptr;
    QMenu* popupOutline_ = nullptr;
    QWidget* pnIrregular_ = nullptr;
    QWidget* pnOutline_ = nullptr;
    QWidget* pnSurfaceMulti_ = nullptr;
    QWidget* pnMagic_ = nullptr;
    QWidget* pnUndo_ = nullptr;
    QPushButton* sbIrreDelete_ = nullptr;
    QPushButton* sbIrreClose_ = nullptr;
    QCheckBox* cbIrreCurve_ = nullptr;
    QCheckBox* similar_ = nullptr;
    QCheckBox* cbSurfaceMulti_ = nullptr;
    QToolButton* sbSurfaceMultiOne_ = nullptr;
    QToolButton* sbSurfaceMultiDelete_ = nullptr;
    class TColourSwatches* chosenColours_ = nullptr;
    QLabel* spMagic_ = nullptr;
    QLabel* lbMagicPosition_ = nullptr;
    QPushButton* bnRun_ = nullptr;
    QComboBox* cbMagic_ = nullptr;
    QSlider* tbMagic_ = nullptr;
    QSpinBox* seMagic_ = nullptr;
    QRadioButton* rbSwap_ = nullptr;
    QRadioButton* rbStack_ = nullptr;
    QAction* shapeActions_[4] = {};
    QAction* outlineActions_[3] = {};
};

// The one work-area tool window while the tool runs, or null.
extern TWindowForm* WindowForm;

struct TToolDescriptor;
// The work-area tool (tool 1) as the palette starts it.
TToolDescriptor WorkAreaTool();
// The palette's Whole, Release and Invert commands, with or without the window.
void WorkAreaSelectWhole();
void WorkAreaRelease();
void WorkAreaInvert();
