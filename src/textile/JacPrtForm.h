#pragma once
// The jacquard print set-up: copies, the chart choice (the design repeated
// at a zoom, or the design with its colour and weave chart), the repeats and
// the print method. The printer itself is chosen in the common printer dialog
// that follows.
#include "foundation/core/StringTable.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TJacPrtForm : public QDialog {
    Q_OBJECT
public:
    explicit TJacPrtForm(QWidget* owner = nullptr);
    void MethodComboBoxChange(int index);
    void done(int result) override;

    QSpinBox* PageEdit = nullptr;
    QSpinBox* EditZoom = nullptr;  // percent; a zoom of 0 cannot be entered
    QComboBox* MethodComboBox = nullptr;
    QSpinBox* RepeatXEdit = nullptr;
    QSpinBox* RepeatYEdit = nullptr;
    QComboBox* cbMethod = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;

private:
    TStringTable strings_;
};
