#pragma once
// The grouping tool (tool 5) for 256-colour designs: four panels chosen by
// the buttons at the top: Type groups the colours of the selection (or the
// design) into a number of colours, User Choose maps every colour to the
// nearest picked one, Filter smooths with a majority filter that spares the
// picked colours, Rearrange orders the palette by use. Colours are picked on
// the design with the middle button or Shift and the left button, one at a
// time or all of a rectangle.
//
// Files: GroupingForm.cpp (window, panels, picks, keys), GroupingRunsForm.cpp (the runs).
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"

#include <QRect>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TColorSelector;
class TMainImageForm;

class TGroupingForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TGroupingForm(QWidget* owner = nullptr);
    ~TGroupingForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void ExecuteHotKey(const QString& command) override;
    void MakeMenuHintByShortcut() override;
    void PaletteMenuCommand(const QString& entry, int tag) override;
    QMenu* PopupMenu() override { return GroupingPopupMenu; }

    // --- window ---
    void ShowPanel(int panel);
    void View();
    void CancelAreaPick();
    void Rearrange();
    void Type1Click(int tag);
    void TypeEdit_Change();
    void rzrgFilterSizeClick(int size);
    void EnterKey();
    void SelectorAll(TColorSelector* selector);
    void SelectorBefore(TColorSelector* selector, const QString& section);
    static QString SettingsFile();

    // --- runs (GroupingRunsForm.cpp) ---
    void ButtonTypeRunClick();
    void ButtonUserRunClick();
    void ButtonFilterRunClick();
    bool RunType();
    bool RunUser();
    bool RunFilter();

    int Panel = 0;                 // 0 Type, 1 User, 2 Filter
    int PickState = 0;             // 0 idle, 11 after the first corner
    QRect PickRect;                // corners in bitmap pixels
    bool PickShown = false;
    int FilterSize = 0;            // 0, 1, 2: "3", "5", "9"
    int UsedColours = 255;         // indexes 1 to 251 used in the area

    QPushButton *rzbtType = nullptr, *rzbtFilter = nullptr, *rzbtUser = nullptr, *rzbtRearrange = nullptr;
    QWidget *pl1 = nullptr, *pl2 = nullptr, *pl3 = nullptr;
    QLabel *atLabel1 = nullptr, *atLabel2 = nullptr, *lbSize = nullptr, *Image = nullptr;
    QSpinBox *TypeEdit = nullptr, *UpDown = nullptr;
    QPushButton *ButtonTypeRun = nullptr, *ButtonUserRun = nullptr, *ButtonFilterRun = nullptr;
    QRadioButton* rzrgFilterSize[3] = {};
    TColorSelector *ColorSelectorUser = nullptr, *ColorSelectorFilter = nullptr;
    QToolButton *rzmtUserNew = nullptr, *rzmtUserAll = nullptr, *rzmtUserOne = nullptr, *rzmtUserDelete = nullptr,
                *rzmtUserBefore = nullptr;
    QToolButton *rzmtFilterNew = nullptr, *rzmtFilterAll = nullptr, *rzmtFilterOne = nullptr,
                *rzmtFilterDelete = nullptr, *rzmtFilterBefore = nullptr;
    QMenu* GroupingPopupMenu = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    TMainImageForm* Active() const;
    void BuildPanels();
    QWidget* SelectorPanel(const char* name, TColorSelector*& selector, QToolButton* buttons[5], const QString& section,
                           QPushButton*& run);
    TColorSelector* CurrentSelector() const;
    QToolButton* CurrentOne() const;
    QToolButton* CurrentDelete() const;
    void DrawPreview();
    void CountUsedColours();
    void ShowFeedback(bool show);
    // Reports a failed run: the message, and the run's step taken back.
    void RunFailed(TMainImageForm* w, const char* function, bool stepRecorded);

    TStringTable strings_;
};

extern TGroupingForm* GroupingForm;
