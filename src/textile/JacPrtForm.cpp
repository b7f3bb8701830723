/*
 * Builds the print dialog and keeps its controls in step with the chosen printer and the chart
 * choice. The QPrinter is held by reference, so a choice made in the printer setup acts on the
 * caller's own object. ShowPrinter brings the printer line and the OK button up to date after
 * construction and after each setup. Of the entries only the method outlives the dialog: it is
 * read from the status settings at the start and written back in done.
 */
#include "textile/JacPrtForm.h"

#include "foundation/CommonPrintForm.h"
#include "foundation/FormText.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StatusSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // The range comes before the value because setValue clamps to the current range. A new spin
    // box ends at 99, so the zoom's 100 would otherwise become 99.
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

} // namespace

TJacPrtForm::TJacPrtForm(QPrinter& printer, QWidget* owner) : QDialog(owner), printer_(printer) {
    setObjectName(QStringLiteral("JacPrtForm"));
    LoadProgramTexts(strings_, QStringLiteral("JacPrt"));
    setWindowTitle(FormText(strings_, 0, QStringLiteral("Jacquard Print")));
    lbPrinter = new QLabel(this);
    lbPrinter->setObjectName(QStringLiteral("lbPrinter"));
    SetupButton = new QPushButton(FormText(strings_, 11, QStringLiteral("Printer Setup...")), this);
    SetupButton->setObjectName(QStringLiteral("SetupButton"));
    // As an auto-default button it would take over Enter while it has the focus and open the setup
    // instead of pressing OK.
    SetupButton->setAutoDefault(false);
    connect(SetupButton, &QPushButton::clicked, this, &TJacPrtForm::SetupButtonClick);
    PageEdit = Spin(this, "PageEdit", 1, 100, 1);
    EditZoom = Spin(this, "EditZoom", 1, 100000000, 100);
    EditZoom->setSuffix(QStringLiteral(" %"));
    RepeatXEdit = Spin(this, "RepeatXEdit", 1, 100, 1);
    RepeatYEdit = Spin(this, "RepeatYEdit", 1, 100, 1);
    MethodComboBox = new QComboBox(this);
    MethodComboBox->setObjectName(QStringLiteral("MethodComboBox"));
    // The order matters: MethodComboBoxChange takes index 0, No, as the choice that leaves zoom
    // and repeats in use.
    MethodComboBox->addItems({FormText(strings_, 2, QStringLiteral("No")), FormText(strings_, 3, QStringLiteral("Yes"))});
    cbMethod = new QComboBox(this);
    cbMethod->setObjectName(QStringLiteral("cbMethod"));
    // The entries read Method - 1 to Method - 3 in the default text, so an entry's index is one
    // less than the number it shows.
    for (int i = 1; i <= 3; ++i) cbMethod->addItem(FormText(strings_, 4, QStringLiteral("Method")) + QStringLiteral(" - ") + QString::number(i));
    cbMethod->setCurrentIndex(status::Read(status::PrinterMethod) != 0 ? 1 : 0);
    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton(FormText(strings_, 5, QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = buttons->addButton(FormText(strings_, 6, QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the entries are added, since filling an empty combo box already changes its
    // index and the slot touches Label2 and Label5, which are created below.
    connect(MethodComboBox, &QComboBox::currentIndexChanged, this, &TJacPrtForm::MethodComboBoxChange);
    Label2 = new QLabel(FormText(strings_, 7, QStringLiteral("Zoom")), this);
    Label5 = new QLabel(FormText(strings_, 8, QStringLiteral("Repeat")), this);

    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(lbPrinter, 1);
    printerRow->addWidget(SetupButton);
    auto* repeats = new QHBoxLayout;
    repeats->addWidget(RepeatXEdit);
    repeats->addWidget(new QLabel(QStringLiteral("X"), this));
    repeats->addWidget(RepeatYEdit);
    auto* form = new QFormLayout;
    form->addRow(FormText(strings_, 9, QStringLiteral("Page")), PageEdit);
    form->addRow(FormText(strings_, 1, QStringLiteral("Chart")), MethodComboBox);
    form->addRow(Label2, EditZoom);
    form->addRow(Label5, repeats);
    form->addRow(FormText(strings_, 4, QStringLiteral("Method")), cbMethod);
    // Only this layout gets the dialog as parent; the inner ones pass to it as they are added.
    auto* column = new QVBoxLayout(this);
    column->addLayout(printerRow);
    column->addLayout(form);
    column->addWidget(buttons);
    // Needs both lbPrinter and OKButton, so it comes after they are made.
    ShowPrinter();
}

void TJacPrtForm::MethodComboBoxChange(int index) {
    // With Yes chosen, zoom and repeats are greyed out together with their labels, but keep their
    // values for a return to No.
    for (QWidget* w : std::initializer_list<QWidget*>{EditZoom, RepeatXEdit, RepeatYEdit, Label2, Label5}) w->setEnabled(index == 0);
}

void TJacPrtForm::SetupButtonClick() {
    // The common printer dialog chooses the printer; the copies and the method set there come back here.
    int copies = PageEdit->value(), method = cbMethod->currentIndex();
    if (TCommonPrintForm::Choose(this, printer_, copies, method)) {
        // The spin box clamps what comes back to 1 to 100, so 250 copies would show as 100.
        PageEdit->setValue(copies);
        cbMethod->setCurrentIndex(method);
    }
    ShowPrinter();
}

void TJacPrtForm::ShowPrinter() {
    // For PDF output the name is that of the output file, so OK stays disabled until a file name
    // is set, just as it does without a printer name.
    const bool file = printer_.outputFormat() == QPrinter::PdfFormat;
    const QString name = file ? printer_.outputFileName() : printer_.printerName();
    lbPrinter->setText(FormText(strings_, 10, QStringLiteral("Printer")) + QStringLiteral(" : ") + name);
    // Without a printer there is nothing to print on until one is set up.
    OKButton->setEnabled(!name.isEmpty());
}

// Both accept and reject end here, so the method is stored after Cancel too.
void TJacPrtForm::done(int result) {
    status::Write(status::PrinterMethod, cbMethod->currentIndex() != 0 ? 1 : 0);
    QDialog::done(result);
}
