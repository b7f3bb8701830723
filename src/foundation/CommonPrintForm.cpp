/*
 * Collects print settings in its widgets and transfers them to the caller's QPrinter only when
 * ApplyTo is called. Choose wraps the usual sequence: run the dialog, then apply and read the
 * values if it was accepted. The page setup works on the private printer_, from which ApplyTo
 * takes the page layout. The chosen method is read from the status file at construction and
 * written back in done().
 */
#include "foundation/CommonPrintForm.h"

#include "foundation/core/StatusSettings.h"
#include "platform/IniFile.h"

#include "foundation/core/CallTrace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Resolutions of the two choices of the "High Resolution" box.
constexpr int kHighDpi = 600;
constexpr int kNormalDpi = 300;
} // namespace

// This text also identifies the entry: PdfChosen compares the current text with it, so the list
// and the test must both use this function.
QString TCommonPrintForm::PdfEntryText() { return QStringLiteral("Print to File (PDF)"); }

TCommonPrintForm::TCommonPrintForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("CommonPrintForm"));
    setWindowTitle(QStringLiteral("Print"));
    auto* grid = new QGridLayout(this);

    cbPrinter = new QComboBox(this);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    cbPrinter->addItems(printers);
    cbPrinter->addItem(PdfEntryText());
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    // Without a default printer the PDF entry is preselected, being the last one: with 3 printers
    // the count is 4 and the index 3. A default name missing from the list gives -1 from indexOf,
    // which is raised to 0, the first entry.
    cbPrinter->setCurrentIndex(defaultPrinter.isEmpty() ? cbPrinter->count() - 1 : std::max<int>(0, int(printers.indexOf(defaultPrinter))));
    sbSetup = new QPushButton(QStringLiteral("Setup..."), this);
    sbSetup->setObjectName(QStringLiteral("sbSetup"));
    grid->addWidget(new QLabel(QStringLiteral("Printer"), this), 0, 0);
    grid->addWidget(cbPrinter, 0, 1);
    grid->addWidget(sbSetup, 0, 2);

    lbFile = new QLabel(QStringLiteral("File"), this);
    edFile = new QLineEdit(this);
    edFile->setObjectName(QStringLiteral("edFile"));
    edFile->setText(QDir(QDir::homePath()).filePath(QStringLiteral("print.pdf")));
    grid->addWidget(lbFile, 1, 0);
    grid->addWidget(edFile, 1, 1, 1, 2);

    PageEdit = new QSpinBox(this);
    PageEdit->setObjectName(QStringLiteral("PageEdit"));
    PageEdit->setRange(1, 999);
    PageEdit->setValue(1);
    grid->addWidget(new QLabel(QStringLiteral("Copies"), this), 2, 0);
    grid->addWidget(PageEdit, 2, 1);

    cbMethod = new QComboBox(this);
    cbMethod->setObjectName(QStringLiteral("cbMethod"));
    cbMethod->addItems({QStringLiteral("Method - 1"), QStringLiteral("Method - 2")});
    cbMethod->setCurrentIndex(0);
    grid->addWidget(new QLabel(QStringLiteral("Method"), this), 3, 0);
    grid->addWidget(cbMethod, 3, 1);

    cbHighResolution = new QCheckBox(QStringLiteral("High Resolution"), this);
    cbHighResolution->setObjectName(QStringLiteral("cbHighResolution"));
    cbHighResolution->setChecked(true);
    grid->addWidget(cbHighResolution, 4, 1);

    auto* buttons = new QHBoxLayout;
    sbOK = new QPushButton(QStringLiteral("OK"), this);
    sbOK->setObjectName(QStringLiteral("sbOK"));
    sbOK->setDefault(true);
    sbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    sbCancel->setObjectName(QStringLiteral("sbCancel"));
    buttons->addStretch();
    buttons->addWidget(sbOK);
    buttons->addWidget(sbCancel);
    grid->addLayout(buttons, 5, 0, 1, 3);

    connect(cbPrinter, &QComboBox::currentIndexChanged, this, &TCommonPrintForm::cbPrinterChange);
    connect(sbSetup, &QPushButton::clicked, this, &TCommonPrintForm::sbSetupClick);
    connect(sbOK, &QPushButton::clicked, this, &TCommonPrintForm::accept);
    connect(sbCancel, &QPushButton::clicked, this, &TCommonPrintForm::reject);
    // The signal was connected after the initial selection, so the file row's state has to be set
    // once by hand.
    cbPrinterChange();
    // The textile print dialog keeps its method index in the same key: any method but the first reads as the second.
    const bool second = platform::TIniFile(status::FileName()).ReadBool(QStringLiteral("Printer"), QStringLiteral("Method"), false);
    cbMethod->setCurrentIndex(second ? 1 : 0);
}

TCommonPrintForm::~TCommonPrintForm() = default;

// QDialog's accept() and reject() both end here, so one override covers each way out. An accept()
// refused for its file name returns earlier and writes nothing.
void TCommonPrintForm::done(int result) {
    platform::TIniFile(status::FileName()).WriteBool(QStringLiteral("Printer"), QStringLiteral("Method"), cbMethod->currentIndex() > 0);
    QDialog::done(result);
}

bool TCommonPrintForm::Choose(QWidget* owner, QPrinter& printer, int& copies, int& method) {
    TCommonPrintForm dialog(owner);
    // After Cancel the printer, copies and method of the caller keep their values.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.ApplyTo(printer);
    copies = dialog.Copies();
    method = dialog.Method();
    return true;
}

int TCommonPrintForm::Copies() const { return PageEdit->value(); }

// A combo box without a selection has index -1, which counts as the first method.
int TCommonPrintForm::Method() const { return std::max(0, cbMethod->currentIndex()); }

bool TCommonPrintForm::PdfChosen() const { return cbPrinter->currentText() == PdfEntryText(); }

void TCommonPrintForm::cbPrinterChange() {
    const bool pdf = PdfChosen();
    lbFile->setEnabled(pdf);
    edFile->setEnabled(pdf);
}

// The output format is set in both branches, so a printer used for PDF before goes back to native
// output. The page layout comes from printer_, whether or not the user opened the setup.
void TCommonPrintForm::ApplyTo(QPrinter& printer) const {
    if (PdfChosen()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(edFile->text().trimmed());
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(cbPrinter->currentText());
    }
    printer.setResolution(cbHighResolution->isChecked() ? kHighDpi : kNormalDpi);
    printer.setPageLayout(printer_.pageLayout());
    printer.setCopyCount(Copies());
}

void TCommonPrintForm::sbSetupClick() {
    LOG_SCOPE("");
    // Names the selected printer first, so that the page setup refers to it. For the PDF entry
    // there is no such printer, and printer_ keeps the one it had.
    if (!PdfChosen())
        printer_.setPrinterName(cbPrinter->currentText());
    QPageSetupDialog setup(&printer_, this);
    // The result is not needed: on OK the dialog writes the settings into printer_ itself, and on
    // Cancel it leaves them alone.
    setup.exec();
}

void TCommonPrintForm::accept() {
    LOG_SCOPE("");
    // A PDF file needs a name in a folder that exists.
    if (PdfChosen()) {
        const QFileInfo file(edFile->text().trimmed());
        // A relative name is resolved against the current directory, and only its folder is
        // checked, so an existing file is accepted without a question. On refusal the dialog stays
        // open with the name selected for correction.
        if (edFile->text().trimmed().isEmpty() || !file.absoluteDir().exists()) {
            edFile->setFocus();
            edFile->selectAll();
            return;
        }
    }
    QDialog::accept();
}
