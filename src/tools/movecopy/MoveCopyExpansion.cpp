// Expansion of the floating image and the rotation backup of the move and
// copy tool. While the Expansion box is checked the pointer stretches the
// floating image from the selection's far corner; the click fixes the
// rectangle. The plain and mirror types scale the floating image to it and
// place it as usual; the rotation types stamp the stretched copy into the
// layer and select it, so the rotation or bend turns the enlarged selection,
// and the layer and the selection come back from the backup once the turned
// floating image is made.
#include "tools/movecopy/MoveCopyForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/Paths.h"
#include "platform/UserFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

void TMoveCopyForm::EnableAngleControls(bool enable) {
    for (QWidget* c : {static_cast<QWidget*>(sbBeforeDeg), static_cast<QWidget*>(rzcbRotate),
                       static_cast<QWidget*>(btnRotateRun)})
        c->setEnabled(enable);
}

void TMoveCopyForm::rzcbExpClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (w) w->ClearFeedback(true);
    frameShown = false;
    const bool checked = rzcbExp->isChecked();
    if (rotationApplied) {
        status.cancelMCStep(kStepShape);
        BackToBeforeRotate();
        status.setExpansion(checked);
    }
    const bool rotation = status.isRotateType();
    if (checked) {
        status.setExpansion(true);
        EnableAngleControls(false);
        if (status.getImgState() != 1 && started_) {
            RebuildPlainImage();
            if (rotation) status.setMCStep(kStepShape);
        }
        status.setMCStep(kStepExpansion);
    } else {
        status.setExpansion(false);
        status.cancelMCStep(kStepExpansion);
        if (status.getMCStep() == kStepShape && w && w->iMainImage) w->iMainImage->SetSubVisible(false);
        EnableAngleControls(true);
        srcWindow.SetRect(workAreaRect.left(), workAreaRect.top(), workAreaRect.right() + 1, workAreaRect.bottom() + 1);
        if (status.getType() == mctBend && status.getImgState() != 1) ResetBend();
        if (status.getImgState() != 1 && started_) {
            RebuildPlainImage();
            if (rotation) status.setMCStep(kStepShape);
        }
        if (w && w->iMainImage) w->iMainImage->setSubPaintType(sptNormal);
    }
    // The keyboard: the next Enter fixes the expansion.
    crossShown = false;
    if (checked) {
        keyStepCount = keyMode ? 1 : 0;
        expansionArmed = true;
        keyMode = false;
    } else {
        expansionArmed = false;
        keyStepCount = keyMode ? 0 : 1;
    }
}

void TMoveCopyForm::MakeExpNMImage(int x, int y) {
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !w->iMainImage || !w->iMainImage->SubBitmap) return;
    TSvLayerImage* view = w->iMainImage;
    const TUnionBitmap* b = w->Bitmap();
    const platform::TRegionRect source{srcWindow.left, srcWindow.top, srcWindow.right, srcWindow.bottom};
    expandPreviewRect = ExpansionPreviewRect(x, y, source, b->Width, b->Height, squareExpansion);
    const platform::TRegionRect& r = expandPreviewRect;
    view->SubRect = TRect{r.left, r.top, r.right, r.bottom};
    const int cw = r.right - r.left, ch = r.bottom - r.top;
    if (cw <= 0 || ch <= 0 || srcWindow.width < 1 || srcWindow.height < 1) return;
    view->setSubPaintType(sptStretch);
    view->setSubPaintRatio(double(cw) / srcWindow.width, double(ch) / srcWindow.height);
    view->SetSubVisible(true);
    // The previous stretched rectangle is repainted with the new one.
    const QRect now(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    const QRect both = dirtyRect.isValid() ? dirtyRect.united(now) : now;
    view->RectPaint(TRect{both.left(), both.top(), both.right() + 1, both.bottom() + 1}, false);
    dirtyRect = now;
}

void TMoveCopyForm::ExpansionClick(int x, int y) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !w->iMainImage || !w->WorkArea) return;
    TUnionBitmap* b = w->Bitmap();
    const platform::TRegionRect source{srcWindow.left, srcWindow.top, srcWindow.right, srcWindow.bottom};
    const int cw = expandPreviewRect.right - expandPreviewRect.left;
    const int ch = expandPreviewRect.bottom - expandPreviewRect.top;
    const platform::TRegionRect e = ExpansionClickRect(x, y, source, cw, ch, squareExpansion, b->Width, b->Height);
    // A rectangle without pixels (the pointer never left the fixed edge, or
    // the place lies past the design) stretches nothing: the click waits.
    if (e.right - e.left < 1 || e.bottom - e.top < 1 || e.left >= b->Width || e.top >= b->Height) return;
    expandRect = e;
    expansionSourceRect = source;
    expansionSourcePending = true;
    TSvLayerImage* view = w->iMainImage;
    if (status.isRotateType()) {
        rotateBackupRect = expandRect;
        if (!BackUpBeforeRotate()) {
            ShowErrorMessage(ERR_MEMORY);
            return;
        }
        view->SetSubVisible(false);
        const bool made = view->CurrentMask ? ExpansionMakeBitmapRotateLayer() : ExpansionMakeBitmapRotate();
        if (!made) {
            BackToBeforeRotate();
            ShowError("TMoveCopyForm::ExpansionClick", __LINE__);
            return;
        }
        srcWindow.SetRect(e.left, e.top, e.right, e.bottom);
        // The stamped copy is the selection the rotation reads.
        w->WorkArea->MakeMoveMask(*floatMask_, e);
        w->NotifyWorkAreaChanged();
        TMainImageForm::RefreshImage();
        if (status.getType() == mctBend) {
            ResetBend();
            status.setMCStep(kStepShape);
        }
    } else {
        const int ew = e.right - e.left, eh = e.bottom - e.top;
        if (!floatMask_->ScaleImage(ew, eh, false) || !floatImage_->ScaleImage(ew, eh, false) ||
            !view->SubMask->ScaleImage(ew, eh, false) || !view->SubBitmap->ScaleImage(ew, eh, false)) {
            ShowError("TMoveCopyForm::ExpansionClick", __LINE__);
            return;
        }
        srcWindow.SetRect(e.left, e.top, e.right, e.bottom);
        placeWindow.SetRect(e.left, e.top, e.right, e.bottom);
        status.setExpansion(false);
        status.setImgState(2);
        status.doneMCStep(kStepExpansion);
    }
    view->setSubPaintType(sptNormal);
}

bool TMoveCopyForm::ExpansionMakeBitmapRotate() {
    const int ew = expandRect.right - expandRect.left, eh = expandRect.bottom - expandRect.top;
    if (!floatMask_->ScaleImage(ew, eh, false) || !floatImage_->ScaleImage(ew, eh, false)) return false;
    status.setExpansion(false);
    status.setImgState(2);
    status.doneMCStep(kStepExpansion);
    return MakeImage();
}

bool TMoveCopyForm::MakeImage() {
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !w->iMainImage) return false;
    const QPoint at = BackupOrigin();
    return StampFloatingImage(*w->Bitmap(), w->iMainImage->CurrentMask, *floatImage_, *floatMask_, at.x(), at.y());
}

QPoint TMoveCopyForm::BackupOrigin() const {
    const platform::TRegionRect& r = rotateBackupRect;
    TMainImageForm* w = Window();
    if (w && w->Reflection && w->iMainImage && w->iMainImage->Reflection) {
        const QPoint a = w->Reflection->MirrorPoint(r.left, r.top), b = w->Reflection->MirrorPoint(r.right, r.bottom);
        return QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    }
    return QPoint(r.left, r.top);
}

bool TMoveCopyForm::BackUpBeforeRotate() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !w->iMainImage || !w->WorkArea) return false;
    if (!rotateBackup_) {
        const QString folder = platform::ProcessTempDir();
        rotateBackup_ = std::make_unique<TRotationBackup>(
            folder.isEmpty() ? QString() : platform::JoinPath(folder, QStringLiteral("MoveCopy")));
    }
    const QPoint at = BackupOrigin();
    const platform::TRegionRect& r = rotateBackupRect;
    if (!rotateBackup_->Take(*w->Bitmap(), w->iMainImage->CurrentMask, at.x(), at.y(), r.right - r.left,
                             r.bottom - r.top, *w->WorkArea, paletteQuads_.data()))
        return false;
    rotationApplied = true;
    return true;
}

// The stretched copy a rotation type stamps is a working state: the tool's
// end takes it back and no placement keeps it, so a save writes the layer
// without it (the file then holds what leaving the tool leaves) and it
// stands again once the save is over. The selection stays the stamp's, so
// the save writes the part the window shows selected.
void TMoveCopyForm::KeepUnconfirmed() {
    if (!stampHeldOut_) stampHeldOut_ = SwapStampedPixels();
}

void TMoveCopyForm::SaveEnded() {
    if (!stampHeldOut_) return;
    stampHeldOut_ = !SwapStampedPixels();
    TMainImageForm::RefreshImage();
}

bool TMoveCopyForm::SwapStampedPixels() {
    TMainImageForm* w = Window();
    if (!rotationApplied || !rotateBackup_ || !w || !w->Bitmap() || !w->iMainImage) return false;
    if (rotateBackup_->SwapPixels(*w->Bitmap(), w->iMainImage->CurrentMask, paletteQuads_.data())) return true;
    ShowError("TMoveCopyForm::SwapStampedPixels", __LINE__);
    return false;
}

void TMoveCopyForm::BackToBeforeRotate() {
    // A save's hold-out ends first (Save As ends the tool before it writes):
    // the backup holds the layer as it was again.
    SaveEnded();
    TMainImageForm* w = Window();
    if (rotationApplied && rotateBackup_ && w && w->Bitmap() && w->iMainImage && w->WorkArea) {
        if (!rotateBackup_->Restore(*w->Bitmap(), w->iMainImage->CurrentMask, *w->WorkArea))
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
        rotationApplied = false;
        w->NotifyWorkAreaChanged();
        w->iMainImage->InitBackGround(BACK_MOVECOPY);
    }
    if (w) TMainImageForm::RefreshImage();
}
