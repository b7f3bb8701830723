// The workshop's filters: speckle, outline and texture clean-up within the
// selection or a lasso, and the pen clean-up.
#include "tools/grouping/NewGroupingForm.h"
#include "tools/grouping/WorkshopSizeEdit.h"

#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "platform/MessagePresenter.h"
#include "tools/grouping/core/OutlineRemoval.h"
#include "tools/grouping/core/RegionLabelling.h"
#include "tools/grouping/core/SmallRegionRemoval.h"

#include <QScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Qt applies auto-exclusivity among buttons with the same parent, so the parent passed here
// decides which buttons release one another. That is why the four kinds sit on a widget of their
// own, while the lasso and block buttons are children of the panel and toggle independently.
QToolButton* FilterChoice(QWidget* parent, const char* name, const QString& caption, bool exclusive)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoExclusive(exclusive);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

} // namespace

void TNewGroupingForm::BuildFilterPanel()
{
    filterPanel = new QWidget(this);
    filterPanel->setObjectName(QStringLiteral("filterPanel"));
    // The four kinds exclusive among themselves, in a group of their own.
    auto* choices = new QWidget(filterPanel);
    filterBigScaleBtn = FilterChoice(choices, "filterBigScaleBtn", T(48, "Speckles"), true);
    EraseOutLineBtn = FilterChoice(choices, "EraseOutLineBtn", T(49, "Outlines"), true);
    EraseOrganizationBtn = FilterChoice(choices, "EraseOrganizationBtn", T(50, "Texture"), true);
    UsingPenRemoveBtn = FilterChoice(choices, "UsingPenRemoveBtn", T(51, "Pen clean-up"), true);
    auto* kinds = new QGridLayout(choices);
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->setSpacing(2);
    kinds->addWidget(filterBigScaleBtn, 0, 0);
    kinds->addWidget(EraseOutLineBtn, 0, 1);
    kinds->addWidget(EraseOrganizationBtn, 1, 0);
    kinds->addWidget(UsingPenRemoveBtn, 1, 1);
    nooseBtn = FilterChoice(filterPanel, "nooseBtn", T(47, "Lasso"), false);
    nooseBtn1 = FilterChoice(filterPanel, "nooseBtn1", T(47, "Lasso"), false);
    nooseBtn1->hide();
    filterColorBlockBtn = FilterChoice(filterPanel, "filterColorBlockBtn", T(56, "Pick a block"), false);
    HintByState(filterColorBlockBtn, 56, 58);
    SizeLabel = new QLabel(T(46, "Size"), filterPanel);
    SizeLabel->setObjectName(QStringLiteral("SizeLabel"));
    RxSpinEdit1 = new TWorkshopSizeEdit(filterPanel, "RxSpinEdit1", {1, 100, 10, settings::TOutside::Clamp});
    RxSpinEdit2 = new TWorkshopSizeEdit(filterPanel, "RxSpinEdit2", {1, 50, 20, settings::TOutside::Clamp});
    RxSpinEdit2->hide();
    filterRunBtn = new QPushButton(T(34, "RUN"), filterPanel);
    filterRunBtn->setObjectName(QStringLiteral("filterRunBtn"));
    QHBoxLayout* pick = BuildPickList(filterPanel, "filterColor", Workshop.FilterColorList, FilterShapeList,
                                      Workshop.FilterBackupList, &filterColorAllBtn, &filterColorClearBtn,
                                      &filterColorLastBtn, nullptr, &filterColorInsertBtn);
    filterColorPanel = SwatchBox(filterPanel, "filterColorPanel", {QRect(5, 6, 15, 15), 5, 3, 3}, 3, true);
    // The two lasso buttons share a place, as do the two size fields: one of each is shown.
    auto* tools = new QGridLayout;
    tools->setSpacing(2);
    tools->addWidget(nooseBtn, 0, 0);
    tools->addWidget(nooseBtn1, 0, 0);
    tools->addWidget(filterColorBlockBtn, 0, 2);
    tools->addWidget(SizeLabel, 1, 0);
    tools->addWidget(RxSpinEdit1, 1, 1);
    tools->addWidget(RxSpinEdit2, 1, 1);
    tools->addWidget(filterRunBtn, 1, 2);
    tools->setColumnStretch(2, 1);
    auto* panel = new QVBoxLayout(filterPanel);
    panel->setContentsMargins(0, 2, 0, 2);
    panel->setSpacing(4);
    panel->addWidget(choices);
    panel->addLayout(tools);
    panel->addLayout(pick);
    panel->addWidget(SwatchScroll(filterColorPanel));
    // The connection is to clicked, which setChecked doesn't emit. Code that presses one of these
    // buttons itself must call filterBigScaleBtnClick to bring the lasso and size controls into
    // line.
    for (QToolButton* choice : {filterBigScaleBtn, EraseOutLineBtn, EraseOrganizationBtn, UsingPenRemoveBtn})
        connect(choice, &QToolButton::clicked, this, [this] { filterBigScaleBtnClick(); });
    connect(nooseBtn, &QToolButton::clicked, this, [this] { nooseBtnClick(); });
    connect(nooseBtn1, &QToolButton::clicked, this, [this] { nooseBtnClick(); });
    connect(filterRunBtn, &QPushButton::clicked, this, [this] { filterRunBtnClick(); });
}

void TNewGroupingForm::fileteringButtonClick()
{
    // Only a different function is left first. Pressing the button again while filtering skips the
    // exit but still resets the filter colours and sets up the panel anew.
    if (Workshop.Functions.Current() != wfFilter) ExitFunction();
    SetFunction(wfFilter);
    ResetShape(Workshop.FilterColorList, FilterShapeList);
    sbExit->show();
    initfileteringButton();
}

// Shows the controls that fit the kind whose button is down. Speckles get nooseBtn and RxSpinEdit1
// under "Size"; outlines get nooseBtn and no size; texture gets nooseBtn1 alone; the pen gets
// RxSpinEdit2 under "Pen Size" and no lasso. Since the paired controls share a grid cell, the
// conditions must never show both of a pair.
void TNewGroupingForm::filterBigScaleBtnClick()
{
    const bool pen = UsingPenRemoveBtn->isChecked(), outline = EraseOutLineBtn->isChecked();
    const bool texture = EraseOrganizationBtn->isChecked();
    // Both lassos are released whatever the new kind is, so that a button about to be hidden can't
    // stay down. setChecked emits no clicked signal, so nooseBtnClick doesn't run here.
    nooseBtn->setChecked(false);
    nooseBtn1->setChecked(false);
    // Texture removal needs no colours or size; the lasso of its own.
    nooseBtn->setVisible(!pen && !texture);
    nooseBtn1->setVisible(texture);
    RxSpinEdit1->setVisible(!pen && !outline && !texture);
    RxSpinEdit2->setVisible(pen);
    SizeLabel->setVisible(!outline && !texture);
    SizeLabel->setText(pen ? T(60, "Pen Size") : T(46, "Size"));
    // A first corner given under the old kind must not be completed by a press under the new one.
    DropPendingBlock();
}

// The filter whose button is down, on the real image (the one behind a
// preview), within the selection when there is one. The number of pixels
// changed, or -1 when it was refused with a message or did not run.
std::int64_t TNewGroupingForm::RunFilter()
{
    TGroupingWorkshop& w = Workshop;
    TUnionBitmap& target = w.PreviewShown ? *w.BackupBitmap : *w.WorkBitmap;
    const TSelectionMask selection = w.SelectionMask();
    // A null pointer tells the filters there is no selection to keep within. The pointer refers to
    // the local mask, which therefore has to live until the filter returns.
    const TSelectionMask* inside = selection.Empty() ? nullptr : &selection;
    std::int64_t changed = 0;
    TFilterStatus status = TFilterStatus::Done;
    if (filterBigScaleBtn->isChecked()) {
        status = LabelingFilter(target, w.FilterColorList, w.ColorInImageList, RxSpinEdit1->value(), ProgressSink(), inside,
                                &changed);
    } else if (EraseOrganizationBtn->isChecked()) {
        status = EraseOrganization(target, w.GroupingColorList, inside, ProgressSink(), &changed);
    } else if (EraseOutLineBtn->isChecked()) {
        // front() needs a list that isn't empty. filterRunBtnClick makes sure of it through
        // FilterColoursReady, which demands exactly one colour for outlines; RunLassoFilter makes
        // no such check and relies on its caller.
        status = EraseOutLine(target, w.GroupingColorList, w.FilterColorList.front(), inside, ProgressSink(), &changed);
    } else {
        // Reached with the pen clean-up chosen or no kind chosen at all: neither is a filter that
        // runs over the image in one go.
        return -1;
    }
    if (status == TFilterStatus::TooManyColours)
        platform::MessageDlg(T(67, "At most 100 colours can be listed for a filter."), platform::mtInformation,
                             platform::mbOKOnly);
    else if (status == TFilterStatus::Memory)
        ShowErrorMessage(ERR_MEMORY);
    // Any status but Done gives 0, whatever the filter had counted. Both callers take a result of
    // 0 or less as the sign to drop the recorded step.
    return status == TFilterStatus::Done ? changed : 0;
}

// Whether the filter whose button is down has the colours it needs; tells
// the user when not.
bool TNewGroupingForm::FilterColoursReady()
{
    // Speckles need one colour or more, so 0 is refused and 3 pass. Outlines need exactly one, so
    // both 0 and 2 are refused. Texture passes with any number, as RunFilter doesn't hand it the
    // filter colours.
    const std::size_t colours = Workshop.FilterColorList.size();
    // Returns false after the message so that a failed check can report and leave in one
    // statement.
    const auto tell = [this](int index, const char* text) {
        platform::MessageDlg(T(index, text), platform::mtInformation, platform::mbOKOnly);
        return false;
    };
    if (filterBigScaleBtn->isChecked() && colours == 0) return tell(61, "Please choose at least one filter colour.");
    if (EraseOutLineBtn->isChecked() && colours != 1) return tell(45, "Please choose exactly one filter colour.");
    return true;
}

void TNewGroupingForm::filterRunBtnClick()
{
    TGroupingWorkshop& w = Workshop;
    if (!w.HasBitmaps()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The backup takes the colours of this press even if no filter then runs. An empty list is not
    // copied, so it can't wipe out the colours kept from an earlier press.
    if (!w.FilterColorList.empty()) w.FilterBackupList = w.FilterColorList;
    const bool runs = filterBigScaleBtn->isChecked() || EraseOrganizationBtn->isChecked() || EraseOutLineBtn->isChecked();
    if (runs && FilterColoursReady()) {
        // The step is recorded before the filter writes to the image, while the former pixels are
        // still there. How many pixels will change is known only afterwards: a result of 250 keeps
        // the step and announces it, while 0 drops it, so undo gains no step that does nothing.
        w.RecordStep(wsFilterStep);
        if (RunFilter() > 0) StepRecorded(wsFilterStep);
        else w.UndoStack->DropLast(w.StepFlag(wsFilterStep));
    }
    // During a preview the filter worked on the backup bitmap, not on the one displayed, so a
    // repaint alone would show the old preview again. This runs even when no filter did.
    if (w.PreviewShown) wantedColorSpeedBtnClick(true);
    else RepaintImage();
    QApplication::restoreOverrideCursor();
}

void TNewGroupingForm::RunLassoFilter()
{
    // The caller recorded the step; a run that changed nothing takes it back.
    TGroupingWorkshop& w = Workshop;
    // Covers both 0, for no change or a refusal, and -1, for no filter run. The last step on the
    // stack must be the one recorded for this lasso, since that is the one dropped.
    if (RunFilter() <= 0) {
        w.UndoStack->DropLast(w.StepFlag(wsFilterStep));
        // Asked after the drop, because the dropped step may have been the only one left to undo.
        UndoBtn->setEnabled(w.UndoStack->CanUndo());
    }
}
