// The workshop's filters: speckle, outline and texture clean-up within the
// selection or a lasso, and the pen clean-up.
#include "tools/grouping/NewGroupingForm.h"

#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

QToolButton* FilterChoice(QWidget* parent, const char* name, const QString& caption, const QRect& at, bool exclusive)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoExclusive(exclusive);
    b->setGeometry(at);
    return b;
}

} // namespace

void TNewGroupingForm::BuildFilterPanel()
{
    filterPanel = new QWidget(this);
    filterPanel->setObjectName(QStringLiteral("filterPanel"));
    filterPanel->setFixedSize(236, 150);
    auto* choices = new QWidget(filterPanel);
    choices->setGeometry(0, 0, 236, 52);
    filterBigScaleBtn = FilterChoice(choices, "filterBigScaleBtn", T(48, "Speckles"), QRect(2, 2, 114, 22), true);
    EraseOutLineBtn = FilterChoice(choices, "EraseOutLineBtn", T(49, "Outlines"), QRect(118, 2, 114, 22), true);
    EraseOrganizationBtn = FilterChoice(choices, "EraseOrganizationBtn", T(50, "Texture"), QRect(2, 26, 114, 22), true);
    UsingPenRemoveBtn = FilterChoice(choices, "UsingPenRemoveBtn", T(51, "Pen clean-up"), QRect(118, 26, 114, 22), true);
    nooseBtn = FilterChoice(filterPanel, "nooseBtn", T(47, "Lasso"), QRect(2, 56, 56, 22), false);
    nooseBtn1 = FilterChoice(filterPanel, "nooseBtn1", T(47, "Lasso"), QRect(60, 56, 56, 22), false);
    nooseBtn1->hide();
    filterColorBlockBtn = FilterChoice(filterPanel, "filterColorBlockBtn", T(56, "Pick a block"), QRect(118, 56, 114, 22), false);
    RxSpinEdit1 = new QSpinBox(filterPanel);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    RxSpinEdit1->setGeometry(2, 82, 60, 22);
    RxSpinEdit1->setRange(1, 9999);
    RxSpinEdit2 = new QSpinBox(filterPanel);
    RxSpinEdit2->setObjectName(QStringLiteral("RxSpinEdit2"));
    RxSpinEdit2->setGeometry(2, 82, 60, 22);
    RxSpinEdit2->setRange(1, 100);
    RxSpinEdit2->hide();
    filterRunBtn = new QPushButton(T(34, "RUN"), filterPanel);
    filterRunBtn->setObjectName(QStringLiteral("filterRunBtn"));
    filterRunBtn->setGeometry(150, 82, 80, 24);
    filter_Shape = new QFrame(filterPanel);
    filter_Shape->setObjectName(QStringLiteral("filter_Shape"));
    filter_Shape->setGeometry(6, 110, 15, 15);
    filter_Shape->hide();
    connect(nooseBtn, &QToolButton::clicked, this, [this] { nooseBtnClick(); });
    connect(nooseBtn1, &QToolButton::clicked, this, [this] { nooseBtnClick(); });
    connect(filterRunBtn, &QPushButton::clicked, this, [this] { filterRunBtnClick(); });
}

void TNewGroupingForm::fileteringButtonClick()
{
    if (Workshop.Functions.Current() != wfFilter) ExitFunction();
    SetFunction(wfFilter);
    sbExit->show();
    initfileteringButton();
}

void TNewGroupingForm::filterRunBtnClick() {}

void TNewGroupingForm::filterBigScaleBtnClick() {}

void TNewGroupingForm::RunLassoFilter() {}
