#pragma once
// A four-function calculator that opens under an edit field and types
// straight into it: every key changes the field's text, "=" puts the result
// there and closes the window. Evaluation runs strictly left to right.
#include "foundation/core/StringTable.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>

class QLineEdit;
class QPushButton;

class TCalcForm : public QDialog {
    Q_OBJECT
public:
    explicit TCalcForm(QWidget* owner = nullptr);
    ~TCalcForm() override;

    // Binds the window to `edit` (none: the window closes), places it under the
    // field and shows the field's number.
    void Execute(QLineEdit* edit);
    // The calculator of its own (the Tools menu's): a display over the keys,
    // which keeps showing the result of "=".
    void ShowOwnDisplay();
    void UpdateDisplay();

    QPushButton* btn7 = nullptr;
    QPushButton* btn8 = nullptr;
    QPushButton* btn9 = nullptr;
    QPushButton* btnDiv = nullptr;
    QPushButton* btn4 = nullptr;
    QPushButton* btn5 = nullptr;
    QPushButton* btn6 = nullptr;
    QPushButton* btnMul = nullptr;
    QPushButton* btn1 = nullptr;
    QPushButton* btn2 = nullptr;
    QPushButton* btn3 = nullptr;
    QPushButton* btnSub = nullptr;
    QPushButton* btn0 = nullptr;
    QPushButton* btnDot = nullptr;
    QPushButton* btnPosNeg = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnBackSpace = nullptr;
    QPushButton* btnResult = nullptr;

public Q_SLOTS:
    void btnNumClick();
    void btnOperatorClick();
    void btnDotClick();
    void btnPosNegClick();
    void btnClearClick();
    void btnBackSpaceClick();
    void btnResultClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* MakeButton(const char* name, const QString& caption, int row, int column, int columns = 1);
    void Reset();
    void PlaceUnderTarget();
    // Applies the pending operator to a and e; false on an arithmetic error.
    bool Apply(double& a, double e) const;
    bool HandleKey(QKeyEvent* event);

    TStringTable Strings;
    QString FAccText = QStringLiteral("0");
    QString FEntryText = QStringLiteral("0");
    bool FStart = true;
    bool FNewEntry = true;
    std::uint8_t FOperator = 0;
    QPointer<QLineEdit> FTarget;
    class QGridLayout* keys_ = nullptr;
    QLineEdit* display_ = nullptr;
    bool keepOpen_ = false;
};

// Shows the calculator modally under `target` and frees it afterwards: the
// button handler of every field that offers a calculator.
void RunCalculator(QLineEdit* target, QWidget* owner);

// Adds the Tools menu entry that opens the calculator window.
class QAction;
class QMenu;
QAction* AddCalculatorMenuEntry(QMenu* menu, QWidget* owner);

// The calculator of its own, with a display, from the main window's Tools menu.
void OpenCalculatorWindow(QWidget* owner);
