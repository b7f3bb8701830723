#pragma once
// The manual repeat tool (tool 8): the selection's bounds when the tool starts
// are the repeat unit. NORMAL and the two half-drops show the unit repeated
// over the design as the floating image; the mouse stretches the target area
// from the unit (freely, or by whole units with Size) and a click lays the
// repeat into it with one undo step and ends the tool. The three MATCH
// functions rearrange the unit's quarters A to D in the design, one undo
// step a click on a position cell, so its outer edges meet in its middle.
//
// Files: ManualRepeatForm.cpp (window, functions, drops, keys, Repeat.ini),
// ManualRepeatApply.cpp (preview, target area, commit, match cells).
#include "foundation/core/StringTable.h"
#include "image/TileLayout.h"
#include "platform/PixelTypes.h"
#include "shell/core/ToolProtocol.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class TMainImageForm;
class TRepeatCell;
struct TToolDescriptor;

enum TManualRepeatFunction : std::int8_t {
    mrNormal = 0,
    mrHalfDropVer = 1,
    mrHalfDropHor = 2,
    mrMatchNormal = 3,
    mrMatchVer = 4,
    mrMatchHor = 5,
};

class TManualRepeatForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TManualRepeatForm(QWidget* owner = nullptr);
    ~TManualRepeatForm() override;

    // --- ITool ---
    void InitForm() override { InitForm(false); }
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override { iMainImageKeyDown(key, shift); }
    // The image window's mask or protect changed: the preview follows.
    void SuperChange() override;
    void ExecuteHotKey(const QString& command) override;
    void MakeMenuHintByShortcut() override;
    QMenu* PopupMenu() override { return rptPopupMenu; }
    // The palette's Close of its repeat menu: the automatic repeat view ends.
    void PaletteMenuCommand(const QString& entry, int tag) override;

    // --- the window (ManualRepeatForm.cpp) ---
    void InitForm(bool reinit);
    void InitMan_RepForm();
    void FunctionClick(QPushButton* sender);
    void FunctionMatchClick(QPushButton* sender);
    void ComboBoxWH_Change();
    void ComboBoxWH_DblClick();
    void spEditChange(QSpinBox* sender);
    void RzCbIsSizeClick();
    void SelectFocus(TRepeatCell* cell);
    void Nomal1Click(int tag);
    void iMainImageKeyDown(int& key, Qt::KeyboardModifiers shift);
    bool IsCustomDropText() const;
    void DrawUnitPreview();
    void ReadIniFile(int& storedWidth, int& storedHeight);
    void WriteIniFile();
    // Ends the design window's automatic repeat view and the tool.
    void sbARExitClick();

    // --- preview, target area, commit, matching (ManualRepeatApply.cpp) ---
    void SetRepeatImage();
    bool ReadyToMakeRepeatImage();
    void RepeatMouseMove(int x, int y);
    void SubMouseMove(int x, int y);
    void RepeatMouseDown(int x, int y);
    bool SubMouseDown(int x, int y);
    bool DrawRepeat(int x, int y);
    bool DrawRepeat_BG(int x, int y);
    void RepeatABCDDown();
    void RecoverABCDDown();

    // Controls.
    QPushButton* rzbtNormal = nullptr;
    QPushButton* rzbtHDVer = nullptr;
    QPushButton* rzbtHDHor = nullptr;
    QPushButton* rzbtMatchNormal = nullptr;
    QPushButton* rzbtMatchVer = nullptr;
    QPushButton* rzbtMatchHor = nullptr;
    QWidget* ManualPanel = nullptr;
    QWidget* PreViewPanel = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* LabelSize = nullptr;
    QCheckBox* RzCbIsSize = nullptr;
    QSpinBox* spEditX = nullptr;
    QSpinBox* spEditY = nullptr;
    QLabel* LabelCross = nullptr;
    QLabel* LabelMax = nullptr;
    QComboBox* ComboBoxWH = nullptr;
    QWidget* NormalPanel = nullptr;
    QWidget* VerPanel = nullptr;
    QWidget* HorPanel = nullptr;
    TRepeatCell* RepeatCell1 = nullptr;
    TRepeatCell* RepeatCell2 = nullptr;
    TRepeatCell* RepeatCell3 = nullptr;
    TRepeatCell* RepeatCell4 = nullptr;
    TRepeatCell* RepeatCell5 = nullptr;
    TRepeatCell* RepeatCell6 = nullptr;
    TRepeatCell* RepeatCell7 = nullptr;
    TRepeatCell* RepeatCell8 = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel3 = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* StdArrowL = nullptr;
    QLabel* StdArrowR = nullptr;
    QLabel* HozArrowL = nullptr;
    QLabel* HozArrowR = nullptr;
    QLabel* VerArrowL = nullptr;
    QLabel* VerArrowR = nullptr;
    QLabel* stNormal = nullptr;
    QLabel* stVertical = nullptr;
    QLabel* stHorizontal = nullptr;
    QLabel* LabelH = nullptr;
    QLabel* LabelW = nullptr;
    QSpinBox* spEditH = nullptr;
    QSpinBox* spEditW = nullptr;
    QMenu* rptPopupMenu = nullptr;

    // State.
    int MatchCount = 0;
    int MatchType = 0;
    bool ResetMatchCount = false;
    TTileRect UnitRect;
    int UnitWidth = 0, UnitHeight = 0;
    TTileRect TargetRect;
    int TargetWidth = 0, TargetHeight = 0;
    std::int8_t CurrentFunction = mrNormal;
    std::array<platform::RGBQUAD, 256> PaletteQuads{};
    int HorDropBelowHalf = 0, VerDropBelowHalf = 0;
    int HorDrop = 0, VerDrop = 0;
    bool SizeMode = false;
    TTileRect PrevSubRect;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TMainImageForm* Window() const;
    QPushButton* FunctionButton(int function) const;
    // What a function does, in words, for the hint of a button whose caption
    // is short ("MATCH VER"); empty where the caption says it.
    QString FunctionWords(int function) const;
    // Runs a function's click handler with its button as sender.
    void ClickFunction(QPushButton* button);
    // A typed drop applied to the half-drop that is down, limited to its spin
    // edit's range; false when the text is no whole number.
    bool ApplyTypedDrop();
    void SetDropText(int drop);
    void ShowCounter();
    // The panel of the chosen function in front, the other three hidden.
    void ShowPanel(QWidget* panel);
    // One match step: forward or back.
    void MatchStep(bool forward);
    QString Text(int index, const char* fallback) const;
    QString Common(int index, const char* fallback) const;
    QString Menu(int index, const char* fallback) const;

    TStringTable texts_;
    TStringTable common_;
    TStringTable menu_;
    bool started_ = false;
    bool updating_ = false;
};

extern TManualRepeatForm* ManualRepeatForm;

TToolDescriptor ManualRepeatTool();
