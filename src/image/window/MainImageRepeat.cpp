// The repeat display of a design window: after every edit the pixels the
// edit changed reach every copy of the repeat unit in the display area,
// inside the edit's own undo step, so one undo takes back the edit and its
// copies together.
#include "image/window/MainImageForm.h"

#include "image/window/AutoRepViewForm.h"
#include "controls/FullViewForm.h"
#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "shell/core/PenServices.h"
#include "tools/repeat/core/RepeatTwins.h"

#include <QApplication>

namespace {
constexpr std::uint32_t kMemoryError = 0x40000010;
} // namespace

TRepeatLayout TMainImageForm::RepeatLayout() const {
    TRepeatLayout layout;
    layout.Kind = RepeatKind;
    layout.Unit = RepeatTile;
    layout.HorzDivide = HorzDivide;
    layout.VertDivide = VertDivide;
    return layout;
}

TRepeatHome TMainImageForm::RepeatHome() const {
    TRepeatHome home;
    home.unit = RepeatTile;
    home.layer = RepeatLayerNumber - 1;
    const TSvLayer* layer = iMainImage ? iMainImage->Layer(home.layer) : nullptr;
    if ((!layer || !layer->SavedImage) && iMainImage) home.layer = iMainImage->LayerIndex;
    home.target = RepeatSelection.isEmpty() ? QPoint(RepeatTile.left, RepeatTile.top)
                                            : RepeatSelection.boundingRect().topLeft();
    return home;
}

void TMainImageForm::EndAutoRepeat() {
    if (!iMainImage) return;
    // A stroke still held (the view stopped by a key) ends with the view's
    // bitmaps it was drawing on, before they go.
    if (PenStrokeOpen) {
        if (TPenManagerServices* pens = PenManager()) pens->AbandonStroke();
        PenStroke = PenStrokeOpen = false;
    }
    iMainImage->EndAutoRepeat();
    RepeatLayerHasMask = false;
    RepeatSelection = QRegion();
    EnlargeCanvasInAutoRepeat();
}

TMainImageForm* ActiveDesignWindow() {
    TMainImageForm* w = MainImageForm;
    return w && w->Bitmap() && w->Bitmap()->IsCreated() && w->iMainImage && w->WorkArea && w->Palette ? w : nullptr;
}

void TMainImageForm::EditDone(bool mask) {
    if (MainImageForm != this) return;
    if (RefuseEditShortOfTiles()) return;
    if (RepeatShown())
        RedrawingRepeat(mask, true, true);
    // The other views of the design follow the edit: the navigator and the
    // layer panel's picture of the layer.
    if (FullViewForm) FullViewForm->ShowDesignChanges();
    if (iMainImage) iMainImage->NotifyLayerGridRect();
}

void TMainImageForm::RedrawingRepeat(bool mask, bool repaint, bool redraw) {
    LOG_SCOPE("");
    if (redraw && Undo && iMainImage) {
        const int latest = Undo->GetPosition();
        const THistoryData* record = latest >= 0 && latest < Undo->Count() ? Undo->Record(latest) : nullptr;
        // A step that recorded the image mask alone (an undo-pen stroke on the
        // mask among them) changed nothing in the layer.
        if (record && record->GetKind() == UNDO_DISPLAY_MASK)
            mask = true;
        TUnionBitmap* image = mask ? DisplayMask() : Bitmap();
        TUnionBitmap* carried = mask ? nullptr : CurrentMask();
        if (record && image && image->IsCreated()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const bool done = CarryEditToTwins(RepeatLayout(), *image, carried);
            QApplication::restoreOverrideCursor();
            if (!done) {
                WRITE_EXCEPTION_LOG(kMemoryError);
                ShowErrorMessage(kMemoryError);
            }
        }
    }
    if (repaint && MainImageForm == this)
        RefreshImage();
    else if (repaint && iMainImage)
        iMainImage->Repaint();
    if (AutoRepViewForm) AutoRepViewForm->ReDrawImage();
}
