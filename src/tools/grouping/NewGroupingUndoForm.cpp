// The workshop's own undo and redo: each press steps its history one change
// back or forward; while a colour preview is shown, a change made on the
// real image before the preview first asks to end the preview.
#include "tools/grouping/NewGroupingForm.h"

#include "controls/SvLayerImage.h"
#include "image/UnionBitmap.h"
#include "platform/MessagePresenter.h"

#include <QToolButton>
#include <QTabWidget>


// Called after a change has been recorded, so there is something to take back; the step's kind is
// ignored.
void TNewGroupingForm::StepRecorded(std::int32_t) { UndoBtn->setEnabled(true); }

void TNewGroupingForm::UndoBtnClick()
{
    TGroupingWorkshop& w = Workshop;
    if (!w.UndoStack) return;
    // ExitFunction runs before SetFunction, so the function in use is ended while it is still the
    // current one.
    ExitFunction();
    SetFunction(wfUndo);
    // The flag belongs to the step about to be undone, the one at Position(). A flag of 1 marks a
    // step that can be undone while the preview stays up; other values need the preview ended
    // first.
    const std::int32_t flag = w.UndoStack->GetFlag(w.UndoStack->Position());
    std::int32_t kind = -1;
    if (w.PreviewShown) {
        if (flag != 1) {
            if (platform::MessageDlg(T(62, "This change was made before the preview. End the preview first?"),
                                     platform::mtInformation, platform::mbYesNo) == platform::mrYes)
                returnPreviewBtnClick();
            // This press undoes nothing, whatever the answer: after a yes the preview is ended and
            // the user presses again.
            return;
        }
        kind = w.UndoStack->Undo(1);
        wantedColorSpeedBtnClick(false);
    } else {
        kind = w.UndoStack->Undo(flag == 1 ? 1 : 0);
        // Outside the preview, a step flagged 1 also has WorkBitmap take its tiles from
        // BackupBitmap, before the repaint shows the result.
        if (flag == 1 && w.WorkBitmap && w.BackupBitmap) w.WorkBitmap->CopyTiles(*w.BackupBitmap);
        RepaintImage();
    }
    // checkColorInImage is tested before CanUndo, so it runs for every grouping step undone
    // outside the preview, even when older steps remain.
    if (!w.PreviewShown && kind == wsGroupingStep && checkColorInImage() && !w.UndoStack->CanUndo()) {
        // Back where only blur and grouping are offered.
        for (QWidget* panel : {static_cast<QWidget*>(ColorChangeControl), pnHalftonePalette, pnGrouping, pnHalftone,
                               filterPanel, WorkAreaPanel, ColorInImagePanel})
            panel->hide();
        for (QToolButton* b : {fileteringButton, colorChangeBtn, workAreaBitBtn, sbInitHalftone}) b->setEnabled(false);
        blurButton->setEnabled(true);
        sbInitGrouping->setEnabled(true);
    }
    if (kind == wsSelectionStep) StatusItem();
    RedoBtn->setEnabled(true);
    // With the history empty the workshop is back at its start: SourcePrepared is cleared and no
    // function stays chosen.
    if (!w.UndoStack->CanUndo()) {
        UndoBtn->setEnabled(false);
        w.SourcePrepared = false;
        SetFunction(wfNone);
    }
    Image->setCursor(Qt::ArrowCursor);
}

void TNewGroupingForm::RedoBtnClick()
{
    TGroupingWorkshop& w = Workshop;
    if (!w.UndoStack) return;
    ExitFunction();
    SetFunction(wfRedo);
    // Redo looks one step ahead: at position 2, undo reads the flag of step 2 and redo the flag of
    // step 3.
    const std::int32_t flag = w.UndoStack->GetFlag(w.UndoStack->Position() + 1);
    std::int32_t kind = -1;
    if (w.PreviewShown) {
        if (flag != 1) {
            if (platform::MessageDlg(T(63, "This change was made before the preview. End the preview first?"),
                                     platform::mtInformation, platform::mbYesNo) == platform::mrYes)
                returnPreviewBtnClick();
            return;
        }
        kind = w.UndoStack->Redo(1);
        wantedColorSpeedBtnClick(false);
    } else {
        kind = w.UndoStack->Redo(flag == 1 ? 1 : 0);
        if (flag == 1 && w.WorkBitmap && w.BackupBitmap) w.WorkBitmap->CopyTiles(*w.BackupBitmap);
        RepaintImage();
    }
    // Called for its effect alone; the result is not needed, since redo does not go back to the
    // opening set of panels.
    if (!w.PreviewShown && kind == wsGroupingStep) checkColorInImage();
    if (kind == wsSelectionStep) StatusItem();
    UndoBtn->setEnabled(true);
    if (!w.UndoStack->CanRedo()) {
        RedoBtn->setEnabled(false);
        SetFunction(wfNone);
    }
    Image->setCursor(Qt::ArrowCursor);
}
