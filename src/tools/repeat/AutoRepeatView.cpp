// Starting, spreading and ending the automatic repeat view of a design
// window. At the start the repeat layer's bitmaps (every layer's and the
// image mask, when the canvas must grow to two units) step aside for view
// bitmaps that hold the unit where its display area fits; the unit is spread
// around it. At the end the layers' own bitmaps come back and only the unit,
// as painted, is copied back where the selection was.
#include "tools/repeat/AutoRepeatForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/layers/LayerServices.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/PixelTypes.h"
#include "tools/repeat/core/RepeatSpread.h"

#include <QRegion>
#include <QToolButton>

namespace {

constexpr std::uint32_t kMemoryError = 0x40000010;

bool Failed() {
    WRITE_EXCEPTION_LOG(kMemoryError);
    ShowErrorMessage(kMemoryError);
    return false;
}

} // namespace

void TAutoRepeatForm::AutoRepeatView() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->WorkArea || !w->WorkArea->HasSelection()) return;
    // The repeat follows the layer the view starts on, with or without a mask.
    w->RepeatLayerHasMask = w->CurrentMask() != nullptr;
    w->RepeatLayerNumber = w->LayerNumber;
    w->RepeatSelection = w->SelectionRegion();
}

bool TAutoRepeatForm::InitCanvas() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap()) return false;
    const TTileRect unit = w->RepeatTile;
    std::int32_t cw = w->Bitmap()->Width, ch = w->Bitmap()->Height;
    const int index = w->LayerNumber - 1;
    w->iMainImage->InitAutoRepeat(index, unit, w->BackgroundOf(w->BitsPerPixel()));
    const TSvLayer* layer = w->iMainImage->Layer(index);
    if (!layer || !layer->SavedImage) return Failed();
    if (2 * unit.Width() > cw || 2 * unit.Height() > ch) {
        cw = 2 * unit.Width();
        ch = 2 * unit.Height();
        w->EnlargeCanvasInAutoRepeat();
    }
    w->RepeatTile = PlaceRepeatUnit(unit, cw, ch);
    return true;
}

bool TAutoRepeatForm::SpreadArea() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap() || !RepeatLayerCurrent()) return false;
    if (w->WorkArea && w->WorkArea->HasSelection()) {
        // Dropped within a step of its own, so Ctrl+Z gives the selection back.
        w->UndoSave(UNDO_SELECTION, TTileRect{});
        w->SetSelectionRegion(QRegion());
        w->NotifyWorkAreaChanged();
    }
    // A drop the unit cannot show never reaches the layout.
    w->HorzDivide = ClampRepeatDrop(HorzDrop, w->RepeatWidth);
    w->VertDivide = ClampRepeatDrop(VertDrop, w->RepeatHeight);
    ShowKind(w->RepeatKind, rzbtAVer->isChecked() || rzbtAHor->isChecked() ? LabelMax1->isEnabled() : false);
    const TRepeatLayout layout = w->RepeatLayout();
    for (TUnionBitmap* bitmap : {w->Bitmap(), w->DisplayMask(), w->CurrentMask()})
        if (bitmap && bitmap->IsCreated() && !SpreadRepeatUnit(layout, *bitmap)) return Failed();
    return true;
}

namespace {

void ReturnWorkArea(TMainImageForm* w) {
    LOG_SCOPE("");
    const TTileRect& u = w->RepeatTile;
    w->SetSelectionRegion(QRegion(u.left, u.top, u.Width(), u.Height()));
    w->NotifyWorkAreaChanged();
}

void AutoRepeatViewEnd(TMainImageForm* w) {
    LOG_SCOPE("");
    if (!w->iMainImage) return;
    TSvLayerImage& image = *w->iMainImage;
    // An image mask used in place (the canvas kept its size) is replaced by a blank one below.
    const bool maskInPlace = image.Mask && !image.SavedDisplayMask;
    w->Undo->DropAutoRepeatRecords(true);
    const TRepeatHome home = w->RepeatHome();
    image.ReplaceAutoBitmap(home.layer);
    w->LayerNumber = home.layer + 1;
    // After the swap the view's bitmaps wait aside; only the unit comes back from them.
    if (TSvLayer* layer = image.Layer(home.layer))
        CopyRepeatUnitHome(home, layer->Image.get(), layer->LayerMask.get(), layer->SavedImage.get(),
                           layer->SavedMask.get());
    if (image.Mask) {
        if (maskInPlace)
            w->Undo->Push(UNDO_DISPLAY_MASK, TTileRect{0, 0, image.Mask->Width, image.Mask->Height});
        CopyRepeatUnitHome(home, image.Mask.get(), nullptr, image.SavedDisplayMask.get(), nullptr);
    }
    w->SetSelectionRegion(w->RepeatSelection);
    w->EndAutoRepeat();
    w->iMainImage->SetPosition(0, 0);
    TMainImageForm::RefreshImage();
    // The layer window shows the repeat layer current again.
    if (OnLayersChanged()) OnLayersChanged()();
}

} // namespace

bool EndAutoRepeatView(TMainImageForm& w, const TStringTable& texts) {
    LOG_SCOPE("");
    if (w.Reflection) {
        platform::MessageDlg(SectionText(texts, 12, "End the reflection before the repeat view is stopped."),
                             platform::mtInformation, platform::mbOKOnly);
        return false;
    }
    TWaitCursor wait;
    ReturnWorkArea(&w);
    w.AutoRepeatMode = false;
    if (w.sbAutoRepView) w.sbAutoRepView->setEnabled(false);
    w.CloseAutoRepView();
    AutoRepeatViewEnd(&w);
    w.UpdateAutoRepeatMenu(true);
    if (TImageWindowHost* host = ImageWindowHost()) host->UpdateMenuItems(0);
    return true;
}
