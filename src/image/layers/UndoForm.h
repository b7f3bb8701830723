#pragma once
// The undo panel (tool 23): undo and redo whole steps and set how many steps
// the history keeps (WHOLE), or pick an earlier step and take its pixels back
// with the pen (PEN; each RUN moves one step further back).
#include "app/core/ToolProtocol.h"
#include "foundation/core/StringTable.h"
#include "image/layers/core/PenReview.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TMainImageForm;

class TUndoForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TUndoForm(QWidget* owner = nullptr);
    ~TUndoForm() override;

    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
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
    int PenSize = 9;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    void Step(bool redo);
    void Restore(TMainImageForm* w, int x, int y);
    TStringTable strings_;
    bool stroke_ = false;
    QPoint last_;
};

extern TUndoForm* UndoForm;
