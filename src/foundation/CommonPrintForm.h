#pragma once
// The common printer dialog the print commands show before they print: the
// printer (or a PDF file) with its page setup, the number of copies, the
// print method and the resolution. The caller makes it, shows it modally and,
// after OK, prints on a printer the dialog set up, with the copies and method
// read from it.
#include <QDialog>
#include <QPrinter>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TCommonPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TCommonPrintForm(QWidget* owner = nullptr);
    ~TCommonPrintForm() override;

    // Shows the dialog over `owner` and, after OK, sets `printer` up and gives
    // the copies and the method; false when the user cancelled.
    static bool Choose(QWidget* owner, QPrinter& printer, int& copies, int& method);

    // The text of the printer list's entry that prints into a PDF file.
    static QString PdfEntryText();

    // Puts the printer chosen, its page setup, resolution and copies into
    // `printer` (after OK).
    void ApplyTo(QPrinter& printer) const;
    int Copies() const;
    // 0 "Method - 1", 1 "Method - 2".
    int Method() const;

    QComboBox* cbPrinter = nullptr;
    QPushButton* sbSetup = nullptr;
    QLabel* lbFile = nullptr;
    QLineEdit* edFile = nullptr;
    QSpinBox* PageEdit = nullptr;
    QComboBox* cbMethod = nullptr;
    QCheckBox* cbHighResolution = nullptr;
    QPushButton* sbOK = nullptr;
    QPushButton* sbCancel = nullptr;

public Q_SLOTS:
    void cbPrinterChange();
    void sbSetupClick();
    void accept() override;
    // Every close, by OK or Cancel, keeps the method shown in status.ini.
    void done(int result) override;

private:
    bool PdfChosen() const;
    // The printer the page setup works on.
    QPrinter printer_{QPrinter::HighResolution};
};
