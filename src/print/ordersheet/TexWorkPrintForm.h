#pragma once
// The order sheet's print options: the printer (through the program's printer
// dialog), the range, the copies, centring on the paper and the language.
// It only keeps its controls consistent; the print command reads the choices.
#include <QDialog>
#include <QPrinter>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TTexWorkPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TTexWorkPrintForm(QWidget* owner);
    ~TTexWorkPrintForm() override;

    int Copies() const;
    bool Centred() const;
    int Language() const;
    // The printer the set-up chose; a PDF file or the system's default printer.
    QPrinter& Printer() { return printer_; }
    void DisableEditors();

    QLabel* lbPrinter = nullptr;
    QRadioButton* rbWhole = nullptr;
    QRadioButton* rbPart = nullptr;
    QSpinBox* seFrom = nullptr;
    QSpinBox* seTo = nullptr;
    QRadioButton* rbOne = nullptr;
    QRadioButton* rbMany = nullptr;
    QSpinBox* seMany = nullptr;
    QCheckBox* cbCenter = nullptr;
    QButtonGroup* rgLanguage = nullptr;
    QPushButton* btSetup = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

public Q_SLOTS:
    void btSetupClick();

private:
    QPrinter printer_{QPrinter::HighResolution};
};
