#pragma once
// The automatic repeat tool (tool 7): the selection of the active design
// becomes the repeat unit and the design window shows it with a copy on every
// side, in the normal repeat or a vertical or horizontal half-drop with a
// chosen drop. The user paints on with any tool; the window's repeat display
// keeps the copies in step. STOP writes the unit, as painted, back where the
// selection was and ends the view; the whole view is one undo step. The view
// belongs to the design window and stays when another tool is chosen: a new
// tool window attaches to a running view. Esc and the window's close are STOP.
//
// Files: AutoRepeatForm.cpp (window, choices, keys), AutoRepeatView.cpp
// (starting, spreading and ending the view).
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class TMainImageForm;
struct TToolDescriptor;

class TAutoRepeatForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TAutoRepeatForm(QWidget* owner = nullptr);
    ~TAutoRepeatForm() override;

    // --- ITool ---
    // Takes the unit from the selection and starts the view (or attaches to
    // the running one). Without a selection nothing starts and the tool ends.
    void InitForm() override;
    bool ExitForm() override;
    // The free pen and the other tools' gestures go on while this tool is current.
    bool MouseDown(const TToolMouse&) override { return true; }
    bool MouseMove(const TToolMouse&) override { return true; }
    bool MouseUp(const TToolMouse&) override { return true; }
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    // Esc is STOP: the view does not outlive the window that ends it.
    bool EscapeKey() override;
    void ExecuteHotKey(const QString& command) override;
    void MakeMenuHintByShortcut() override;
    QMenu* PopupMenu() override { return rptPopupMenu; }
    // The palette pop-up's Auto Repeat entries: the kind of their tag.
    void PaletteMenuCommand(const QString& entry, int tag) override;

    void InitForm(bool wholeSelected);
    void InitAutoRepeatMode();
    // The kind buttons by Tag: 1 normal, 2 vertical half-drop, 3 horizontal.
    void rzbtAMethodClick(int tag);
    void ComboBoxWH1_Change();
    void rzbtStopClick();

    // --- the view (AutoRepeatView.cpp) ---
    void AutoRepeatView();
    bool InitCanvas();
    bool SpreadArea();

    QPushButton* rzbtANormal = nullptr;
    QPushButton* rzbtAHor = nullptr;
    QPushButton* rzbtAVer = nullptr;
    QLabel* LabelMax1 = nullptr;
    QComboBox* ComboBoxWH1 = nullptr;
    QPushButton* rzbtStop = nullptr;
    QMenu* rptPopupMenu = nullptr;
    QAction* Nomal2 = nullptr;
    QAction* HalfdropVer2 = nullptr;
    QAction* HalfdropHor3 = nullptr;
    QAction* Exit1 = nullptr;

    // The selection's bounds the unit was taken from.
    QRect WorkRect;
    // The drops the next spread uses.
    int HorzDrop = 0;
    int VertDrop = 0;
    int DropMax = 0;

protected:
    // Closed by its title-bar button or Esc while the view is on, the window
    // stops the view as STOP does; refused (the mirror drawing on), it stays.
    void closeEvent(QCloseEvent* event) override;

private:
    void InitAuto_RepForm(bool starting);
    // Presses the kind's button and shows its drop and Max label.
    void ShowKind(int kind, bool dropEnabled);
    // The typed text of the drop box applied to the current half-drop; false
    // when the text is one of the list's items.
    bool ApplyTypedDrop();
    bool IsTypedValue() const;
    // The repeat is spread on its own layer's view: with another layer
    // current it says so and is left as it is.
    bool RepeatLayerCurrent() const;
    void RepaintDesign();
    TMainImageForm* Window() const;
    QString Common(int index, const char* fallback) const;

    TStringTable strings_;
    TStringTable common_;
    bool updating_ = false;
};

extern TAutoRepeatForm* AutoRepeatForm;

// Ends the automatic repeat view of `w` (AutoRepeatView.cpp): the unit, as
// painted, goes back where the selection was, the selection comes back and
// the Repeat View closes. False, with a message from `texts` (section
// "Repeat"), while a mirror reflection is on.
bool EndAutoRepeatView(TMainImageForm& w, const TStringTable& texts);

TToolDescriptor AutoRepeatTool();
