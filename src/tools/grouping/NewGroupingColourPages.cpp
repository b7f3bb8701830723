// The two pages of the workshop's colour change: the pen page and the region
// page, each with a single-to-single and a multi-to-single layout; the page
// and mode decide the height of the page control.
#include "tools/grouping/NewGroupingForm.h"
#include "tools/grouping/WorkshopSizeEdit.h"
#include "tools/grouping/WorkshopControls.h"

#include <QScrollArea>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// The controls one page of the colour change holds: its two mode buttons,
// the panel of each mode with its Source and Target choices.
struct TChangePage {
    QToolButton *single, *multi;
    QWidget *singlePanel, *multiPanel;
    QRadioButton *singleSource, *singleTarget, *multiSource, *multiTarget;
};

struct TChangePageNames {
    const char *single, *multi, *singlePanel, *multiPanel, *singleSource, *singleTarget, *multiSource,
        *multiTarget;
};

// A widget's column of rows, without margins: the callers add their rows to it.
QVBoxLayout* Rows(QWidget* widget)
{
    auto* rows = new QVBoxLayout(widget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    return rows;
}

TChangePage BuildChangePage(QWidget* page, const TChangePageNames& n, const TNewGroupingForm& form)
{
    TChangePage p;
    p.single = ToggleButton(page, n.single, form.T(27, "Single To Single"), true);
    p.multi = ToggleButton(page, n.multi, form.T(28, "Multi To Single"), true);
    p.single->setChecked(true);
    p.singlePanel = Named(new QWidget(page), n.singlePanel);
    p.multiPanel = Named(new QWidget(page), n.multiPanel);
    const auto choices = [&](QWidget* panel, const char* source, const char* target, QRadioButton*& s,
                             QRadioButton*& t) {
        s = Named(new QRadioButton(form.T(29, "Source"), panel), source);
        t = Named(new QRadioButton(form.T(30, "Target"), panel), target);
        auto* row = new QHBoxLayout;
        row->addWidget(s);
        row->addWidget(t);
        Rows(panel)->addLayout(row);
    };
    choices(p.singlePanel, n.singleSource, n.singleTarget, p.singleSource, p.singleTarget);
    choices(p.multiPanel, n.multiSource, n.multiTarget, p.multiSource, p.multiTarget);
    // The mode buttons over the panel of the mode; the page's owner adds its own rows under them.
    auto* modes = new QHBoxLayout;
    modes->setSpacing(2);
    modes->addWidget(p.single);
    modes->addWidget(p.multi);
    QVBoxLayout* rows = Rows(page);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->addLayout(modes);
    rows->addWidget(p.singlePanel);
    rows->addWidget(p.multiPanel);
    return p;
}

} // namespace

void TNewGroupingForm::BuildColorChangePanel()
{
    ColorChangeControl = new QTabWidget(this);
    ColorChangeControl->setObjectName(QStringLiteral("ColorChangeControl"));
    PenTabSheet = new QWidget;
    PenTabSheet->setObjectName(QStringLiteral("PenTabSheet"));
    IrregularTabSheet = new QWidget;
    IrregularTabSheet->setObjectName(QStringLiteral("IrregularTabSheet"));
    ColorChangeControl->addTab(PenTabSheet, T(25, "Pen"));
    ColorChangeControl->addTab(IrregularTabSheet, T(26, "Region"));

    const TChangePage pen = BuildChangePage(PenTabSheet,
                                            {"pen_sTOsBtn", "pen_mTOsBtn", "singleColorPanel", "multiColorPanel",
                                             "sSourceBtn", "sTargetBtn", "mSourceBtn", "mTargetBtn"},
                                            *this);
    pen_sTOsBtn = pen.single, pen_mTOsBtn = pen.multi;
    singleColorPanel = pen.singlePanel, multiColorPanel = pen.multiPanel;
    sSourceBtn = pen.singleSource, sTargetBtn = pen.singleTarget, mSourceBtn = pen.multiSource, mTargetBtn = pen.multiTarget;
    Label1 = new QLabel(T(31, "Pen size"), PenTabSheet);
    Label1->setObjectName(QStringLiteral("Label1"));
    PenSize = new TWorkshopSizeEdit(PenTabSheet, "PenSize", {1, 50, 12, settings::TOutside::Clamp});
    auto* size = new QHBoxLayout;
    size->addWidget(Label1);
    size->addWidget(PenSize);
    size->addStretch(1);
    auto* penRows = static_cast<QVBoxLayout*>(PenTabSheet->layout());
    penRows->addLayout(size);
    penRows->addStretch(1);

    const TChangePage region =
        BuildChangePage(IrregularTabSheet,
                        {"irregular_sTOsBtn", "irregular_mTOsBtn", "sSIrregularPanel", "mSIrregularPanel",
                         "sSIrregularRadio", "sTIrregularRadio", "mSIrregularRadio", "mTIrregularRadio"},
                        *this);
    irregular_sTOsBtn = region.single, irregular_mTOsBtn = region.multi;
    sSIrregularPanel = region.singlePanel, mSIrregularPanel = region.multiPanel;
    sSIrregularRadio = region.singleSource, sTIrregularRadio = region.singleTarget;
    mSIrregularRadio = region.multiSource, mTIrregularRadio = region.multiTarget;
    static_cast<QVBoxLayout*>(IrregularTabSheet->layout())->addStretch(1);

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
    singleColorPanel->setVisible(single);
    multiColorPanel->setVisible(!single);
    FitColourChangeHeight();
}

void TNewGroupingForm::initColorChangeWindow() { WindowFormResize(); }

void TNewGroupingForm::WindowFormResize()
{
    const bool single = irregular_sTOsBtn->isChecked();
    sSIrregularPanel->setVisible(single);
    mSIrregularPanel->setVisible(!single);
    (single ? sSIrregularRadio : mSIrregularRadio)->setChecked(true);
    FitColourChangeHeight();
}

void TNewGroupingForm::FitColourChangeHeight()
{
    // A tab control is as high as its highest page; this one is as high as
    // the page shown in its mode, so the column below it moves up.
    int highest = 0;
    for (int i = 0; i < ColorChangeControl->count(); ++i)
        highest = std::max(highest, ColorChangeControl->widget(i)->sizeHint().height());
    const int frame = ColorChangeControl->sizeHint().height() - highest;
    ColorChangeControl->setFixedHeight(frame + ColorChangeControl->currentWidget()->sizeHint().height());
}

void TNewGroupingForm::ColorChangeControlChange()
{
    DropPendingBlock();
    if (PenPageActive()) initColorChangePen();
    else initColorChangeWindow();
}
