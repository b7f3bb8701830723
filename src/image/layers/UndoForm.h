#pragma once
// The undo panel (tool 23): undo and redo whole steps and set how many steps
// the history keeps (WHOLE), or pick an earlier step and take its pixels back
// with the pen (PEN; each RUN moves one step further back).
#include "shell/core/ToolProtocol.h"
#include "foundation/core/StringTable.h"
#include "image/layers/ToolPenStroke.h"
#include "image/layers/core/PenReview.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TMainImageForm;
class THistoryData;

class TUndoForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TUndoForm(QWidget* owner = nullptr);
    ~TUndoForm() override;

    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    // The pen pointer while strokes take the pen, the cross otherwise.
    std::optional<int> ImageCursor() const override;
    bool MouseMove(const TToolMouse& mouse) override;
    bool MouseUp(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers) override;
    // The Undo and Redo hot keys and menu items reach the panel here.
    void ExecuteHotKey(const QString& command) override;

    void Review();
    void StatusPen();
    void UndoBtnClick();
    void RedoBtnClick();
    void UndoAllClick();
    void UndoPenClick();
    void BitBtn2Click();
    void EUndoMaxChange();

    QSpinBox* EUndoMax = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* UndoBtn = nullptr;
    QPushButton* RedoBtn = nullptr;
    QRadioButton* UndoAll = nullptr;
    QRadioButton* UndoPen = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QWidget* RunRow = nullptr;
    bool ReviewActive = false;
    bool PaletteRemapPending = false;
    TPenIndexMap IndexMap;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    void Step(bool redo);
    // The design window's span routine while the tool is current: one span
    // of a pen stroke taken back from the reviewed step.
    void SetHLine(int x, int y, int length);
    // The layer pixels (through the palette map) and the layer mask of one span.
    void RestoreLayerSpan(TMainImageForm& w, THistoryData& record, int x, int y, int length);
    // One stroke segment (or the press), with the before-image rows open.
    void Restore(TMainImageForm* w, int x, int y, bool press);
    TStringTable strings_;
    TToolPenStroke stroke_{[this](int x, int y, int length) { SetHLine(x, y, length); }};
};

extern TUndoForm* UndoForm;
