#pragma once
// The colour separation tool (tool 16): the designer chooses palette
// colours; Run keeps them, widens each by the overlap (0 to 5 pixels) and
// turns every other pixel of the selection (or the design) into the
// background, index 1: one two-tone plate. Restore takes the run back so
// the next plate's colours can be chosen; Print prints the plate.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"

#include <QRect>
#include <QWidget>
#include <functional>

class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;
class QToolButton;
class TColorSelector;
class TMainImageForm;

class TSeparateForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TSeparateForm(QWidget* owner = nullptr);
    ~TSeparateForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void ChoiceColor(int index, std::uint32_t colour) override;

    void sbRunClick();
    void sbRestoreClick();
    void sbPrintClick();
    void sbNewClick();
    void sbAllClick();
    void sbBeforeClick();
    static QString SettingsFile();
    // Chooses the printer, copies and method in place of the common printer
    // dialog when set (tests); false: cancelled.
    static std::function<bool(QPrinter& printer, int& copies, int& method)>& PrinterChooser();

    TColorSelector* SepSelector = nullptr;
    QToolButton *sbNew = nullptr, *sbAll = nullptr, *sbBlock = nullptr, *sbDelete = nullptr, *sbBefore = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* spEditOverlap = nullptr;
    QPushButton* rzbitbtnRun = nullptr;
    QToolButton *sbRestore = nullptr, *sbPrint = nullptr;

    int RectState = 0;  // 0 no rectangle started, 1 first corner set
    QRect Rect;         // first corner (left, top) and second corner (right, bottom)
    bool RectShown = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter in the overlap box (whose keys the tool does not get) runs too.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    TMainImageForm* Active() const;
    void HideRectangle();
    void ShowRectangle();

    TStringTable strings_;
};

extern TSeparateForm* SeparateForm;
