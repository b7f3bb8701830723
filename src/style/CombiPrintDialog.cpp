/*
 * Builds a dialog of print options around a printer that belongs to the caller, with captions
 * taken from a string table and English text to fall back on. The printer is held by reference, so
 * the set-up button works on the caller's own object and the labels are read from it again
 * afterwards. Only the print button sets the accepted flag; the caller then takes the choices
 * straight from the public widgets, so it must read them while the dialog still exists.
 */
#include "style/CombiPrintDialog.h"

#include "foundation/CommonPrintForm.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// An entry that comes back empty gives the fallback, so a caption is not left blank by a gap in
// the language data. The fallback is read as Latin-1.
QString TextOr(const TStringTable& table, int n, const char* fallback) {
    const QString text = table.GetString(n);
    return text.isEmpty() ? QLatin1String(fallback) : text;
}
} // namespace

TComboPrintForm::TComboPrintForm(QWidget* owner, QPrinter& printer) : QDialog(owner), printer_(printer) {
    setObjectName(QStringLiteral("ComboPrintForm"));
    // The table has to be loaded before the first TextOr call, because each caption is looked up
    // once, as its widget is made.
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, QStringLiteral("ComboPrint"));
    setWindowTitle(TextOr(StringTable, 0, "Combo Print"));
    PrintNameLabel = new QLabel(this);
    PrintNameLabel->setObjectName(QStringLiteral("PrintNameLabel"));
    auto* group = new QGroupBox(TextOr(StringTable, 12, "Print Form"), this);
    RealSize = new QRadioButton(TextOr(StringTable, 2, "Real Size Style"), group);
    RealSize->setObjectName(QStringLiteral("RealSize"));
    RealSize->setChecked(true);
    AllInPaper = new QRadioButton(TextOr(StringTable, 3, "All Image in only  one Paper"), group);
    AllInPaper->setObjectName(QStringLiteral("AllInPaper"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(RealSize);
    groupLayout->addWidget(AllInPaper);
    WithChipCheckBox = new QCheckBox(TextOr(StringTable, 9, "With Color Chip"), this);
    WithChipCheckBox->setObjectName(QStringLiteral("WithChipCheckBox"));
    PageNumLabel = new QLabel(this);
    // The spin box holds its value within 1 to 100 as it is typed.
    SpinEditPage = new QSpinBox(this);
    SpinEditPage->setObjectName(QStringLiteral("SpinEditPage"));
    SpinEditPage->setRange(1, 100);
    SpinEditPage->setValue(1);
    auto* setup = new QPushButton(TextOr(StringTable, 5, "SETUP"), this);
    setup->setObjectName(QStringLiteral("SetupBtn"));
    auto* ok = new QPushButton(TextOr(StringTable, 6, "O K"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setToolTip(TextOr(StringTable, 13, "Print the styles as set here"));
    setup->setToolTip(TextOr(StringTable, 14, "Choose the printer and its paper"));
    auto* cancel = new QPushButton(TextOr(StringTable, 7, "CANCEL"), this);
    cancel->setObjectName(QStringLiteral("CancleBtn"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(PrintNameLabel, 0, 0, 1, 3);
    grid->addWidget(group, 1, 0, 1, 3);
    grid->addWidget(WithChipCheckBox, 2, 0, 1, 3);
    grid->addWidget(PageNumLabel, 3, 0);
    grid->addWidget(SpinEditPage, 3, 1);
    grid->addWidget(setup, 4, 0);
    grid->addWidget(ok, 4, 1);
    grid->addWidget(cancel, 4, 2);
    // Colour chips go with real size only. RealSize was checked before this connection, which
    // matches the check box's enabled start. Disabling the box does not clear its tick, so whoever
    // reads it must look at RealSize too.
    connect(RealSize, &QRadioButton::toggled, WithChipCheckBox, &QCheckBox::setEnabled);
    connect(setup, &QPushButton::clicked, this, [this] { SetupBtnClick(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // Set before the dialog closes; Cancel and Escape go through reject and leave it false.
        PrintAccepted = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes to both labels, which must exist by then.
    UpdatePrinterLabels();
}

void TComboPrintForm::UpdatePrinterLabels() {
    // With PDF output the destination is a file, so its path is shown in place of a printer name.
    const QString name = printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : printer_.printerName();
    PrintNameLabel->setText(TextOr(StringTable, 8, "Printer") + QStringLiteral(" : ") + name);
    PageNumLabel->setText(TextOr(StringTable, 4, "Page :") + QStringLiteral(" : "));
}

void TComboPrintForm::SetupBtnClick() {
    // The program's own printer choice; the copies stay this dialog's.
    int copies = 1, method = 0;
    TCommonPrintForm::Choose(this, printer_, copies, method);
    UpdatePrinterLabels();
}
