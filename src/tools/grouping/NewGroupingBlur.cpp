// The workshop's blur and outline function: the dialog's after-image becomes
// the working image and the source of grouping and halftone.
#include "tools/grouping/NewGroupingForm.h"

#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "tools/grouping/BlurControlForm.h"
#include "tools/grouping/core/SharpenFilter.h"

#include <QApplication>
#include <QToolButton>

// Shows the dialog; tests answer it without a window.
std::function<void(TblurControlForm&)>& TNewGroupingForm::BlurDialogRunner()
{
    static std::function<void(TblurControlForm&)> runner;
    return runner;
}

void TNewGroupingForm::blurButtonClick()
{
    TGroupingWorkshop& w = Workshop;
    ExitFunction();
    SetFunction(wfBlur);
    if (!w.HasBitmaps()) return;
    bool accepted = false;
    {
        TblurControlForm dialog(this);
        if (dialog.SetPreviewImage(*w.WorkBitmap)) {
            if (BlurDialogRunner()) BlurDialogRunner()(dialog);
            else dialog.exec();
            accepted = dialog.BlurAccepted;
        }
        if (accepted) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            w.RecordStep(wsBlurStep);
            TUnionBitmap& after = *dialog.AfterBitmap();
            if (CopyImageRows(*w.GroupingSourceBitmap, after) && CopyImageRows(*w.WorkBitmap, after)) {
                StepRecorded(wsBlurStep);
                w.SourcePrepared = true;
                // A blur after grouping starts the grouping over.
                if (ColorInImagePanel->isVisible()) BackToStartState();
            } else {
                w.UndoStack->DropLast(0);
                WRITE_EXCEPTION_LOG(ERR_MEMORY);
                ShowErrorMessage(ERR_MEMORY);
            }
            RepaintImage();
            QApplication::restoreOverrideCursor();
        }
    }
    if (!accepted && !w.SourcePrepared) PrepareSource();
    SetFunction(wfNone);
}
