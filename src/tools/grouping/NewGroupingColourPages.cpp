// The two pages of the workshop's colour change: the pen page and the region
// page, each with a single-to-single and a multi-to-single layout; the page
// and layout decide the height of the page control.
#include "tools/grouping/NewGroupingForm.h"
#include "tools/grouping/WorkshopSizeEdit.h"
#include "tools/grouping/WorkshopControls.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The controls one page of the colour change holds: its two mode buttons,
// the panel of each mode with its Source and Target choices, and the
// template the multi-colour swatches are laid after.
struct TChangePage {
    QToolButton *single, *multi;
    QWidget *singlePanel, *multiPanel;
    QRadioButton *singleSource, *singleTarget, *multiSource, *multiTarget;
    QFrame* swatchTemplate;
};

struct TChangePageNames {
    const char *single, *multi, *singlePanel, *multiPanel, *singleSource, *singleTarget, *multiSource,
        *multiTarget, *swatchTemplate;
    int multiHeight;
};

TChangePage BuildChangePage(QWidget* page, const TChangePageNames& n, const TNewGroupingForm& form)
{
    TChangePage p;
    p.single = ToggleButton(page, n.single, form.T(27, "Single To Single"), QRect(2, 2, 112, 22), true);
    p.multi = ToggleButton(page, n.multi, form.T(28, "Multi To Single"), QRect(116, 2, 112, 22), true);
    p.single->setChecked(true);
    p.singlePanel = Placed(new QWidget(page), n.singlePanel, QRect(0, 26, 232, 108));
    p.multiPanel = Placed(new QWidget(page), n.multiPanel, QRect(0, 26, 232, n.multiHeight));
    const auto choices = [&](QWidget* panel, const char* source, const char* target, QRadioButton*& s,
                             QRadioButton*& t) {
        s = Placed(new QRadioButton(form.T(29, "Source"), panel), source, QRect(4, 2, 110, 20));
        t = Placed(new QRadioButton(form.T(30, "Target"), panel), target, QRect(118, 2, 110, 20));
    };
    choices(p.singlePanel, n.singleSource, n.singleTarget, p.singleSource, p.singleTarget);
    choices(p.multiPanel, n.multiSource, n.multiTarget, p.multiSource, p.multiTarget);
    // The template's place counts; it is never shown.
    p.swatchTemplate = Placed(new QFrame(p.multiPanel), n.swatchTemplate, QRect(6, 26, 15, 15));
    p.swatchTemplate->hide();
    return p;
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

    const TChangePage pen = BuildChangePage(PenTabSheet,
                                            {"pen_sTOsBtn", "pen_mTOsBtn", "singleColorPanel", "multiColorPanel",
                                             "sSourceBtn", "sTargetBtn", "mSourceBtn", "mTargetBtn", "pen_test", 162},
                                            *this);
    pen_sTOsBtn = pen.single, pen_mTOsBtn = pen.multi;
    singleColorPanel = pen.singlePanel, multiColorPanel = pen.multiPanel;
    sSourceBtn = pen.singleSource, sTargetBtn = pen.singleTarget, mSourceBtn = pen.multiSource, mTargetBtn = pen.multiTarget;
    pen_test = pen.swatchTemplate;
    Label1 = new QLabel(T(31, "Pen size"), PenTabSheet);
    Label1->setObjectName(QStringLiteral("Label1"));
    PenSize = new TWorkshopSizeEdit(PenTabSheet, "PenSize", {1, 50, 12, settings::TOutside::Clamp});

    const TChangePage region =
        BuildChangePage(IrregularTabSheet,
                        {"irregular_sTOsBtn", "irregular_mTOsBtn", "sSIrregularPanel", "mSIrregularPanel",
                         "sSIrregularRadio", "sTIrregularRadio", "mSIrregularRadio", "mTIrregularRadio", "color_test", 156},
                        *this);
    irregular_sTOsBtn = region.single, irregular_mTOsBtn = region.multi;
    sSIrregularPanel = region.singlePanel, mSIrregularPanel = region.multiPanel;
    sSIrregularRadio = region.singleSource, sTIrregularRadio = region.singleTarget;
    mSIrregularRadio = region.multiSource, mTIrregularRadio = region.multiTarget;
    color_test = region.swatchTemplate;

    // A new mode forgets the first corner of a block given in the old one, so
    // that the next picking press starts afresh.
    for (QToolButton* b : {pen_sTOsBtn, pen_mTOsBtn})
        connect(b, &QToolButton::clicked, this, [this] {
            PenFormResize();
            DropPendingBlock();
        });
    for (QToolButton* b : {irregular_sTOsBtn, irregular_mTOsBtn})
        connect(b, &QToolButton::clicked, this, [this] {
            WindowFormResize();
            DropPendingBlock();
        });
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
