// The two pages of the workshop's colour change: the pen page and the region
// page, each with a single-to-single and a multi-to-single layout; the page
// and layout decide the height of the page control.
#include "tools/grouping/NewGroupingForm.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

QToolButton* ModeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    return b;
}

QRadioButton* Radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QWidget* Panel(QWidget* parent, const char* name, const QRect& at)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(at);
    return p;
}

// The template a page's swatches are laid after (hidden; its place counts).
QFrame* SwatchTemplate(QWidget* parent, const char* name, const QPoint& at)
{
    auto* t = new QFrame(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(QRect(at, QSize(15, 15)));
    t->hide();
    return t;
}

} // namespace

void TNewGroupingForm::BuildColorChangePanel()
{
    ColorChangeControl = new QTabWidget(this);
    ColorChangeControl->setObjectName(QStringLiteral("ColorChangeControl"));
    ColorChangeControl->setFixedWidth(236);
    ColorChangeControl->resize(236, 190);
    PenTabSheet = new QWidget;
    PenTabSheet->setObjectName(QStringLiteral("PenTabSheet"));
    IrregularTabSheet = new QWidget;
    IrregularTabSheet->setObjectName(QStringLiteral("IrregularTabSheet"));
    ColorChangeControl->addTab(PenTabSheet, T(25, "Pen"));
    ColorChangeControl->addTab(IrregularTabSheet, T(26, "Region"));

    // Pen page.
    pen_sTOsBtn = ModeButton(PenTabSheet, "pen_sTOsBtn", T(27, "Single To Single"));
    pen_mTOsBtn = ModeButton(PenTabSheet, "pen_mTOsBtn", T(28, "Multi To Single"));
    pen_sTOsBtn->setGeometry(2, 2, 112, 22);
    pen_mTOsBtn->setGeometry(116, 2, 112, 22);
    pen_sTOsBtn->setChecked(true);
    singleColorPanel = Panel(PenTabSheet, "singleColorPanel", QRect(0, 26, 232, 108));
    sSourceBtn = Radio(singleColorPanel, "sSourceBtn", T(29, "Source"));
    sTargetBtn = Radio(singleColorPanel, "sTargetBtn", T(30, "Target"));
    sSourceBtn->setGeometry(4, 2, 110, 20);
    sTargetBtn->setGeometry(118, 2, 110, 20);
    multiColorPanel = Panel(PenTabSheet, "multiColorPanel", QRect(0, 26, 232, 162));
    mSourceBtn = Radio(multiColorPanel, "mSourceBtn", T(29, "Source"));
    mTargetBtn = Radio(multiColorPanel, "mTargetBtn", T(30, "Target"));
    mSourceBtn->setGeometry(4, 2, 110, 20);
    mTargetBtn->setGeometry(118, 2, 110, 20);
    pen_test = SwatchTemplate(multiColorPanel, "pen_test", QPoint(6, 26));
    Label1 = new QLabel(T(31, "Pen size"), PenTabSheet);
    Label1->setObjectName(QStringLiteral("Label1"));
    PenSize = new QSpinBox(PenTabSheet);
    PenSize->setObjectName(QStringLiteral("PenSize"));
    PenSize->setRange(1, 100);
    PenSize->setValue(5);
    connect(pen_sTOsBtn, &QToolButton::clicked, this, [this] { PenFormResize(); });
    connect(pen_mTOsBtn, &QToolButton::clicked, this, [this] { PenFormResize(); });

    // Region page.
    irregular_sTOsBtn = ModeButton(IrregularTabSheet, "irregular_sTOsBtn", T(27, "Single To Single"));
    irregular_mTOsBtn = ModeButton(IrregularTabSheet, "irregular_mTOsBtn", T(28, "Multi To Single"));
    irregular_sTOsBtn->setGeometry(2, 2, 112, 22);
    irregular_mTOsBtn->setGeometry(116, 2, 112, 22);
    irregular_sTOsBtn->setChecked(true);
    sSIrregularPanel = Panel(IrregularTabSheet, "sSIrregularPanel", QRect(0, 26, 232, 108));
    sSIrregularRadio = Radio(sSIrregularPanel, "sSIrregularRadio", T(29, "Source"));
    sTIrregularRadio = Radio(sSIrregularPanel, "sTIrregularRadio", T(30, "Target"));
    sSIrregularRadio->setGeometry(4, 2, 110, 20);
    sTIrregularRadio->setGeometry(118, 2, 110, 20);
    mSIrregularPanel = Panel(IrregularTabSheet, "mSIrregularPanel", QRect(0, 26, 232, 156));
    mSIrregularRadio = Radio(mSIrregularPanel, "mSIrregularRadio", T(29, "Source"));
    mTIrregularRadio = Radio(mSIrregularPanel, "mTIrregularRadio", T(30, "Target"));
    mSIrregularRadio->setGeometry(4, 2, 110, 20);
    mTIrregularRadio->setGeometry(118, 2, 110, 20);
    color_test = SwatchTemplate(mSIrregularPanel, "color_test", QPoint(6, 26));
    connect(irregular_sTOsBtn, &QToolButton::clicked, this, [this] { WindowFormResize(); });
    connect(irregular_mTOsBtn, &QToolButton::clicked, this, [this] { WindowFormResize(); });

    connect(ColorChangeControl, &QTabWidget::currentChanged, this, [this] { ColorChangeControlChange(); });
}

bool TNewGroupingForm::PenPageActive() const { return ColorChangeControl->currentWidget() == PenTabSheet; }

void TNewGroupingForm::initColorChangePen()
{
    // Pen strokes change colours rather than clean up.
    UsingPenRemoveBtn->setChecked(false);
    PenFormResize();
}

void TNewGroupingForm::PenFormResize()
{
    const bool single = pen_sTOsBtn->isChecked();
    (single ? sSourceBtn : mSourceBtn)->setChecked(true);
    ColorChangeControl->setFixedHeight(single ? 190 : 245);
    const int top = single ? 140 : 194;
    Label1->setGeometry(6, top - 26, 80, 20);
    PenSize->setGeometry(90, top - 26, 60, 22);
    singleColorPanel->setVisible(single);
    multiColorPanel->setVisible(!single);
}

void TNewGroupingForm::initColorChangeWindow() { WindowFormResize(); }

void TNewGroupingForm::WindowFormResize()
{
    const bool single = irregular_sTOsBtn->isChecked();
    ColorChangeControl->setFixedHeight(single ? 165 : 212);
    sSIrregularPanel->setVisible(single);
    mSIrregularPanel->setVisible(!single);
    (single ? sSIrregularRadio : mSIrregularRadio)->setChecked(true);
}

void TNewGroupingForm::ColorChangeControlChange()
{
    DropPendingBlock();
    if (PenPageActive()) initColorChangePen();
    else initColorChangeWindow();
}
