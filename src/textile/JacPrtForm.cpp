#include "textile/JacPrtForm.h"

#include "foundation/FormText.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StatusSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

} // namespace

TJacPrtForm::TJacPrtForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("JacPrtForm"));
    LoadProgramTexts(strings_, QStringLiteral("JacPrt"));
    setWindowTitle(FormText(strings_, 0, QStringLiteral("Jacquard Print")));
    PageEdit = Spin(this, "PageEdit", 1, 100, 1);
    EditZoom = Spin(this, "EditZoom", 1, 100000000, 100);
    RepeatXEdit = Spin(this, "RepeatXEdit", 1, 100, 1);
    RepeatYEdit = Spin(this, "RepeatYEdit", 1, 100, 1);
    MethodComboBox = new QComboBox(this);
    MethodComboBox->setObjectName(QStringLiteral("MethodComboBox"));
    MethodComboBox->addItems({FormText(strings_, 2, QStringLiteral("No")), FormText(strings_, 3, QStringLiteral("Yes"))});
    cbMethod = new QComboBox(this);
    cbMethod->setObjectName(QStringLiteral("cbMethod"));
    for (int i = 1; i <= 3; ++i) cbMethod->addItem(FormText(strings_, 4, QStringLiteral("Method")) + QStringLiteral(" - ") + QString::number(i));
    cbMethod->setCurrentIndex(status::Read(status::PrinterMethod) != 0 ? 1 : 0);
    OKButton = new QPushButton(FormText(strings_, 5, QStringLiteral("OK")), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(FormText(strings_, 6, QStringLiteral("Cancel")), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(MethodComboBox, &QComboBox::currentIndexChanged, this, &TJacPrtForm::MethodComboBoxChange);
    Label2 = new QLabel(FormText(strings_, 7, QStringLiteral("Zoom")), this);
    Label5 = new QLabel(FormText(strings_, 8, QStringLiteral("Repeat")), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(FormText(strings_, 9, QStringLiteral("Page")), this), 0, 0);
    grid->addWidget(PageEdit, 0, 1);
    grid->addWidget(new QLabel(FormText(strings_, 1, QStringLiteral("Chart")), this), 1, 0);
    grid->addWidget(MethodComboBox, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(EditZoom, 2, 1);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(RepeatXEdit, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("X"), this), 3, 2);
    grid->addWidget(RepeatYEdit, 3, 3);
    grid->addWidget(cbMethod, 4, 0, 1, 2);
    grid->addWidget(OKButton, 5, 2);
    grid->addWidget(CancelButton, 5, 3);
}

void TJacPrtForm::MethodComboBoxChange(int index) {
    for (QWidget* w : std::initializer_list<QWidget*>{EditZoom, RepeatXEdit, RepeatYEdit, Label2, Label5}) w->setEnabled(index == 0);
}

void TJacPrtForm::done(int result) {
    status::Write(status::PrinterMethod, cbMethod->currentIndex() != 0 ? 1 : 0);
    QDialog::done(result);
}
