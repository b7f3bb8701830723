// The workshop's grouping and halftone: their panels, the runs, the colour
// preview and its end, the image choice's effect on the functions, and the
// clock of the status bar.
#include "tools/grouping/NewGroupingForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "platform/MessagePresenter.h"
#include "tools/grouping/core/ColourGrouping.h"
#include "tools/grouping/core/SharpenFilter.h"

#include <QScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Holds the wait cursor for the length of a scope, so early returns restore it too. Qt keeps
// override cursors on a stack, and a copy would pop one entry too many; hence copying is disabled.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace

// Builds three sibling panels under the form. The halftone palette is a panel of its own beside
// pnHalftone, so code that shows or hides the halftone function has to handle both.
void TNewGroupingForm::BuildGroupingPanels()
{
    pnGrouping = new QWidget(this);
    pnGrouping->setObjectName(QStringLiteral("pnGrouping"));
    sbGrouping = new QPushButton(T(7, "RUN"), pnGrouping);
    sbGrouping->setObjectName(QStringLiteral("sbGrouping"));
    gbColorLabel = new QLabel(pnGrouping);
    gbColorLabel->setObjectName(QStringLiteral("gbColorLabel"));
    gbColorLabel->hide();
    gbClearlBtn = new QToolButton(pnGrouping);
    gbClearlBtn->setObjectName(QStringLiteral("gbClearlBtn"));
    gbClearlBtn->setText(T(71, "Clear"));
    gbClearlBtn->setToolTip(T(53, "Clear"));
    groupingLastBtn = new QToolButton(pnGrouping);
    groupingLastBtn->setObjectName(QStringLiteral("groupingLastBtn"));
    groupingLastBtn->setText(T(72, "Last"));
    groupingLastBtn->setToolTip(T(55, "Last"));
    // The swatches with their numbers above them, eight a row.
    groupingColorBox = SwatchBox(pnGrouping, "groupingColorBox", {QRect(9, 15, 20, 20), 8, 3, 11, true}, 3, true);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(gbClearlBtn);
    buttons->addWidget(groupingLastBtn);
    buttons->addStretch(1);
    buttons->addWidget(sbGrouping);
    HeadOverList(pnGrouping, buttons, groupingColorBox);
    connect(sbGrouping, &QPushButton::clicked, this, [this] { sbGroupingClick(); });
    // The clear handler is told which button was pressed, so the button itself is passed along.
    connect(gbClearlBtn, &QToolButton::clicked, this, [this] { penClearBtnClick(gbClearlBtn); });
    connect(groupingLastBtn, &QToolButton::clicked, this, [this] { groupingLastBtnClick(); });

    pnHalftone = new QWidget(this);
    pnHalftone->setObjectName(QStringLiteral("pnHalftone"));
    sbHalftone = new QPushButton(T(37, "RUN"), pnHalftone);
    sbHalftone->setObjectName(QStringLiteral("sbHalftone"));
    connect(sbHalftone, &QPushButton::clicked, this, [this] { sbHalftoneClick(); });
    lbSpread = new QLabel(T(36, "More Spread"), pnHalftone);
    lbSpread->setObjectName(QStringLiteral("lbSpread"));
    tbDiffusionLoss = new QSlider(Qt::Horizontal, pnHalftone);
    tbDiffusionLoss->setObjectName(QStringLiteral("tbDiffusionLoss"));
    tbDiffusionLoss->setRange(0, 10);
    tbDiffusionLoss->setPageStep(1);
    // A higher position loses less of the error, so the dither spreads further.
    tbDiffusionLoss->setValue(int(std::trunc(10.0f - 10.0f * DiffusionLoss + 0.5f)));
    auto* halftone = new QGridLayout(pnHalftone);
    halftone->setContentsMargins(0, 2, 0, 2);
    halftone->addWidget(sbHalftone, 0, 1, Qt::AlignRight);
    halftone->addWidget(lbSpread, 1, 0);
    halftone->addWidget(tbDiffusionLoss, 1, 1);
    halftone->setColumnStretch(1, 1);

    pnHalftonePalette = new QWidget(this);
    pnHalftonePalette->setObjectName(QStringLiteral("pnHalftonePalette"));
    HalftoneSwatchBox = SwatchBox(pnHalftonePalette, "HalftoneSwatchBox", {QRect(12, 13, 20, 20), 8, 3, 3}, 4, false);
    auto* palette = new QVBoxLayout(pnHalftonePalette);
    palette->setContentsMargins(0, 0, 0, 0);
    palette->addWidget(SwatchScroll(HalftoneSwatchBox));
}

// Handles both entering and leaving: on a second press the panel is still visible, so
// initGroupingMenu exits the function. The picked colours are cleared in either case.
void TNewGroupingForm::sbInitGroupingClick()
{
    if (Workshop.Functions.Current() != wfGrouping) ExitFunction();
    SetFunction(wfGrouping);
    // The user picks anew; the colours of the last run stay in the backup list.
    ResetShape(Workshop.GroupingColorList, GroupingShapeList);
    ResetGroupingColorLabel();
    // Shown before initGroupingMenu, since that call hides the bar again when it leaves the
    // function.
    sbExit->show();
    initGroupingMenu();
}

// Returns false without touching SourcePrepared if the bitmaps are absent or the preparation
// fails, so the next grouping run tries again. The bitmaps are dereferenced only after HasBitmaps
// has passed.
bool TNewGroupingForm::PrepareSource()
{
    TGroupingWorkshop& w = Workshop;
    if (!w.HasBitmaps() || !PrepareGroupingSource(*w.OriginalBitmap, *w.GroupingSourceBitmap)) return false;
    w.SourcePrepared = true;
    return true;
}

// Runs the grouping on WorkBitmap as one undoable step, then refreshes the list of colours in the
// image if the run finished.
void TNewGroupingForm::sbGroupingClick()
{
    TGroupingWorkshop& w = Workshop;
    if (!w.HasBitmaps()) return;
    TBusyCursor busy;
    // The backup is taken before the size check, so even a list refused as too long is kept. An
    // empty list never overwrites the previous backup.
    if (!w.GroupingColorList.empty()) w.GroupingBackupList = w.GroupingColorList;
    if (w.GroupingColorList.size() > std::size_t(kMaxListColours)) {
        platform::MessageDlg(T(67, "At most 100 colours can be grouped at once."), platform::mtInformation, platform::mbOKOnly);
        return;
    }
    // An empty list groups nothing and leaves no step; the user learns how to fill it.
    if (w.GroupingColorList.empty()) {
        platform::MessageDlg(T(78, "Pick the grouping colours first: hold Shift and drag over an area of the image."),
                             platform::mtInformation, platform::mbOKOnly);
        return;
    }
    // The step is recorded before grouping alters WorkBitmap, and taken back below if nothing
    // changed.
    w.RecordStep(wsGroupingStep);
    std::int64_t changed = 0;
    // A long grouping of a large picture offers Cancel beside its progress.
    TStatusSink sink(TStatusSink::kCancellable, &Progress);
    const TGroupingResult result = grouping(*w.WorkBitmap, w.GroupingColorList, &sink, &changed);
    w.GroupingDone = result == TGroupingResult::Grouped;
    // Whether the step stays depends on the change count and not on the result, so a run that
    // stopped early after altering the picture can still be undone.
    if (changed > 0) StepRecorded(wsGroupingStep);
    else w.UndoStack->DropLast(0);
    if (result == TGroupingResult::Memory) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
    }
    if (!w.SourcePrepared) PrepareSource();
    RepaintImage();
    if (w.GroupingDone) {
        ColorInImagePanel->show();
        ResetColorsInImage();
        groupingGetColor();
        // Sized only after the colour list has been rebuilt above, so that there is one zeroed
        // entry for each colour in the image.
        w.GroupingColors.assign(w.ColorInImageList.size(), 0);
        // The flag is true only while the calls above run; it does not record that a grouping once
        // took place.
        w.GroupingDone = false;
        for (QToolButton* b : {fileteringButton, colorChangeBtn, workAreaBitBtn, sbInitHalftone}) b->setEnabled(true);
    }
}

// Follows the same pattern as the grouping button, but leaves the picked halftone colours alone;
// sbHalftoneClick clears them after a run.
void TNewGroupingForm::sbInitHalftoneClick()
{
    if (Workshop.Functions.Current() != wfHalftone) ExitFunction();
    SetFunction(wfHalftone);
    sbExit->show();
    initHalftoneMenu();
}

void TNewGroupingForm::sbHalftoneClick()
{
    TGroupingWorkshop& w = Workshop;
    if (!w.HasBitmaps()) return;
    TBusyCursor busy;
    // Inverse of the slider set-up: position 0 gives a loss of 1, position 10 a loss of 0,
    // position 4 a loss of 0.6.
    DiffusionLoss = 1.0f - 0.1f * float(tbDiffusionLoss->value());
    // While the colour preview is shown, WorkBitmap holds the preview and BackupBitmap the real
    // picture. The halftone must go into the backup, or returnPreviewBtnClick would overwrite it
    // when it copies the backup back.
    TUnionBitmap& target = w.PreviewShown ? *w.BackupBitmap : *w.WorkBitmap;
    if (!w.HalftoneColorList.empty()) {
        w.RecordStep(wsHalftoneStep);
        std::int64_t changed = 0;
        const TSelectionMask selection = w.SelectionMask();
        // An empty selection is passed as null rather than as an empty mask.
        const bool done = gradation(target, *w.GroupingSourceBitmap, selection.Empty() ? nullptr : &selection,
                                    w.HalftoneColorList, &changed);
        if (changed > 0) StepRecorded(wsHalftoneStep);
        else w.UndoStack->DropLast(w.StepFlag(wsHalftoneStep));
        if (!done) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            ShowErrorMessage(ERR_MEMORY);
        }
    }
    // The colours are cleared whether or not the run succeeded, so they have to be picked again
    // for another run.
    ResetShape(w.HalftoneColorList, HalftoneShapeList);
    // With the preview on, the preview handler is called in place of a plain repaint, because the
    // halftone went into the backup and not into the bitmap on show.
    if (w.PreviewShown) wantedColorSpeedBtnClick(false);
    else RepaintImage();
}

void TNewGroupingForm::initImageChange()
{
    // While the source is shown no function runs; the history's buttons come back after.
    const bool original = RadioOriginal->isChecked();
    if (original) {
        // The states are read before gbFunction is disabled below, since isEnabled reports false
        // for any widget inside a disabled parent.
        Workshop.UndoWasEnabled = UndoBtn->isEnabled();
        Workshop.RedoWasEnabled = RedoBtn->isEnabled();
        ExitFunction();
    } else {
        UndoBtn->setEnabled(Workshop.UndoWasEnabled);
        RedoBtn->setEnabled(Workshop.RedoWasEnabled);
    }
    gbFunction->setEnabled(!original);
}

// Ends the colour preview by copying the kept picture back into WorkBitmap and clearing the marks
// of the chosen colours. Without a preview it only drops a pending block.
void TNewGroupingForm::returnPreviewBtnClick()
{
    TGroupingWorkshop& w = Workshop;
    if (w.PreviewShown) {
        w.WorkBitmap->CopyTiles(*w.BackupBitmap);
        // Cleared before the repaint, so that the painting already sees the preview as ended.
        w.PreviewShown = false;
        RepaintImage();
        std::fill(w.GroupingColors.begin(), w.GroupingColors.end(), 0);
        for (TSwatch* marker : ColorInImageBgShapeList) {
            marker->SetBrush(0xFFFFFF);
            marker->SetPen(0);
        }
        for (QToolButton* b : {blurButton, sbInitGrouping, colorChangeBtn}) b->setEnabled(true);
    }
    DropPendingBlock();
}

void TNewGroupingForm::Timer1000Timer()
{
    // The panel may be absent, in which case the tick does nothing. The AP in the format switches
    // hh to the 12-hour clock, so 15:04:05 shows its hour as 03.
    if (QLabel* clock = StatusPanel(gbStatusBar, 5))
        clock->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd AP hh-mm-ss")));
}
