#pragma once
// The jacquard print set-up: copies, the chart choice (the design repeated
// at a zoom, or the design with its colour and weave chart), the repeats, the
// print method and the printer, which its set-up button chooses in the common
// printer dialog and its label names.
#include "foundation/core/StringTable.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;

class TJacPrtForm : public QDialog {
    Q_OBJECT
public:
    // `printer` is the one printed on: the set-up button changes it.
    TJacPrtForm(QPrinter& printer, QWidget* owner = nullptr);
    void MethodComboBoxChange(int index);
    void SetupButtonClick();
    void done(int result) override;

    QSpinBox* PageEdit = nullptr;
    QSpinBox* EditZoom = nullptr;  // percent; a zoom of 0 cannot be entered
    QComboBox* MethodComboBox = nullptr;
    QSpinBox* RepeatXEdit = nullptr;
    QSpinBox* RepeatYEdit = nullptr;
    QComboBox* cbMethod = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* SetupButton = nullptr;
    QLabel* lbPrinter = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;

private:
    void ShowPrinter();

    QPrinter& printer_;
    TStringTable strings_;
};
