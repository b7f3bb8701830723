#pragma once
// TComboPrintForm: "Combo Print", the style-combo window's print options:
// the printer (through the system's set-up dialog), real size or all images
// on one sheet, colour chips with the real-size print, and the copies. It
// prints nothing itself; the print button reads it after it closes.
#include "foundation/core/StringTable.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPrinter;
class QRadioButton;
class QSpinBox;

class TComboPrintForm : public QDialog {
    Q_OBJECT
public:
    TComboPrintForm(QWidget* owner, QPrinter& printer);
    void UpdatePrinterLabels();
    void SetupBtnClick();

    bool PrintAccepted = false;
    QRadioButton* RealSize = nullptr;
    QRadioButton* AllInPaper = nullptr;
    QCheckBox* WithChipCheckBox = nullptr;
    QSpinBox* SpinEditPage = nullptr;

private:
    TStringTable StringTable;
    QPrinter& printer_;
    QLabel* PrintNameLabel = nullptr;
    QLabel* PageNumLabel = nullptr;
};
