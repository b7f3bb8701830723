/*
 * Builds the print options dialog in code and turns its controls into plain values for the caller.
 * The constructor lays out the groups and wires the buttons. Setup runs a second dialog whose
 * accepted answer goes into the form's own printer_, and the label at the top then names the new
 * target. OK and Cancel only end the dialog: Copies, Centred and Language read the controls at the
 * moment they are called, so they also work after exec returns, as long as the form exists.
 */
#include "print/ordersheet/TexWorkPrintForm.h"

#include "foundation/CommonPrintForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Shared by the From, To and Many boxes: QSpinBox holds typed values to 1 to 100, so a reader
// never gets zero or a negative number.
QSpinBox* CountEdit(QWidget* parent, const char* name) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(1, 100);
    edit->setValue(1);
    return edit;
}
}

TTexWorkPrintForm::TTexWorkPrintForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TexWorkPrintForm"));
    setWindowTitle(QStringLiteral("TexWork Print"));
    resize(271, 281);
    auto* layout = new QVBoxLayout(this);
    lbPrinter = new QLabel(QStringLiteral("Printer"), this);
    QFont bold = lbPrinter->font();
    bold.setBold(true);
    lbPrinter->setFont(bold);
    layout->addWidget(lbPrinter);

    // Radio buttons exclude only siblings with the same parent, so giving each group box its own
    // buttons keeps the range, count and language choices independent.
    auto* range = new QGroupBox(QStringLiteral("Range"), this);
    auto* rangeLayout = new QGridLayout(range);
    rbWhole = new QRadioButton(QStringLiteral("Whole"), range);
    rbPart = new QRadioButton(QStringLiteral("Part"), range);
    rbWhole->setChecked(true);
    seFrom = CountEdit(range, "seFrom");
    seTo = CountEdit(range, "seTo");
    // The toggled connection is made further down and fires only on a change, so the state
    // matching "Whole" is set by hand here.
    seFrom->setEnabled(false);
    seTo->setEnabled(false);
    rangeLayout->addWidget(rbWhole, 0, 0);
    rangeLayout->addWidget(rbPart, 1, 0);
    rangeLayout->addWidget(new QLabel(QStringLiteral("From"), range), 1, 1);
    rangeLayout->addWidget(seFrom, 1, 2);
    rangeLayout->addWidget(new QLabel(QStringLiteral("To"), range), 1, 3);
    rangeLayout->addWidget(seTo, 1, 4);
    // Choosing rbWhole unchecks rbPart, which emits toggled(false), so this one connection covers
    // both directions.
    connect(rbPart, &QRadioButton::toggled, this, [this](bool on) {
        seFrom->setEnabled(on);
        seTo->setEnabled(on);
    });
    layout->addWidget(range);

    auto* count = new QGroupBox(QStringLiteral("Count"), this);
    auto* countLayout = new QGridLayout(count);
    rbOne = new QRadioButton(QStringLiteral("One time"), count);
    rbMany = new QRadioButton(QStringLiteral("Many Times"), count);
    rbOne->setChecked(true);
    seMany = CountEdit(count, "seMany");
    countLayout->addWidget(rbOne, 0, 0);
    countLayout->addWidget(rbMany, 1, 0);
    countLayout->addWidget(seMany, 1, 1);
    layout->addWidget(count);

    auto* method = new QGroupBox(QStringLiteral("Method"), this);
    auto* methodLayout = new QVBoxLayout(method);
    cbCenter = new QCheckBox(QStringLiteral("Center on the Page"), method);
    cbCenter->setChecked(true);
    methodLayout->addWidget(cbCenter);
    layout->addWidget(method);

    auto* language = new QGroupBox(QStringLiteral("Language"), this);
    auto* languageLayout = new QGridLayout(language);
    // The button ids are the language numbers that Language() returns, so the order of the names
    // matters. "Japanese" has i = 4, which gives id 4 and grid row 1, column 1.
    rgLanguage = new QButtonGroup(this);
    const char* names[] = {"Korean", "English", "Indonesia", "Chinese", "Japanese"};
    for (int i = 0; i < 5; ++i) {
        auto* item = new QRadioButton(QLatin1String(names[i]), language);
        rgLanguage->addButton(item, i);
        languageLayout->addWidget(item, i / 3, i % 3);
    }
    rgLanguage->button(0)->setChecked(true);
    layout->addWidget(language);

    auto* buttons = new QHBoxLayout;
    btSetup = new QPushButton(QStringLiteral("Setup"), this);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btSetup->setObjectName(QStringLiteral("btSetup"));
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel->setObjectName(QStringLiteral("btCancel"));
    for (QPushButton* b : {btSetup, btOk, btCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(btSetup, &QPushButton::clicked, this, &TTexWorkPrintForm::btSetupClick);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The name is empty when Qt finds no printer; the label then keeps its plain caption.
    lbPrinter->setText(printer_.printerName().isEmpty() ? QStringLiteral("Printer") : printer_.printerName());
}

TTexWorkPrintForm::~TTexWorkPrintForm() = default;

// seMany can be edited while rbOne is checked, but its value counts only with rbMany.
int TTexWorkPrintForm::Copies() const { return rbOne->isChecked() ? 1 : seMany->value(); }
bool TTexWorkPrintForm::Centred() const { return cbCenter->isChecked(); }
// checkedId() is -1 when no button is checked; the lower bound turns that into language 0.
int TTexWorkPrintForm::Language() const { return std::max(0, rgLanguage->checkedId()); }

void TTexWorkPrintForm::DisableEditors() {
    seFrom->setEnabled(rbPart->isChecked());
    seTo->setEnabled(rbPart->isChecked());
}

// A cancelled set-up leaves both printer_ and the label as they were.
void TTexWorkPrintForm::btSetupClick() {
    TCommonPrintForm setup(this);
    if (setup.exec() != QDialog::Accepted)
        return;
    setup.ApplyTo(printer_);
    // An output file name means printing to a file, so the label shows that path in place of a
    // printer name.
    lbPrinter->setText(printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName());
}
