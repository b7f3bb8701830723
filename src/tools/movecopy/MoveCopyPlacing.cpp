// The floating image of the move and copy tool: lifting the selection into
// it, showing it where a placement would write it, and the placement itself.
#include "tools/movecopy/MoveCopyForm.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "tools/movecopy/core/FloatingMakers.h"
#include "tools/movecopy/core/FloatingPlacement.h"
#include "tools/workarea/core/WorkArea.h"

#include <algorithm>

namespace {

// Copies every row of `from` into `to` (same size and depth).
bool CopyRows(TUnionBitmap& from, TUnionBitmap& to) {
    // The checks run before either bitmap is opened, and each later exit closes what it opened, so
    // a false return leaves no scan line access open.
    if (from.Width != to.Width || from.Height != to.Height || from.BitsPerPixel != to.BitsPerPixel) return false;
    if (!from.BeginScanLine()) return false;
    if (!to.BeginScanLine()) {
        from.EndScanLine();
        return false;
    }
    // Bits are rounded up to whole bytes: a 1-bit mask 10 pixels wide gives (10 + 7) / 8 = 2
    // bytes, a 24-bit row of the same width (240 + 7) / 8 = 30.
    const std::size_t bytes = (std::size_t(from.Width) * from.BitsPerPixel + 7) / 8;
    for (int y = 0; y < from.Height; ++y) {
        const std::uint8_t* s = from.GetScanLine(y);
        std::copy_n(s, bytes, to.GetScanLine(y));
        to.SetScanLine(y);
    }
    to.EndScanLine();
    from.EndScanLine();
    return true;
}

// Makes `b` w x h of the design's depth (masks: 8 bits, or 1 bit for
// full colour) with `back` where nothing is written.
bool MakeFloatingBitmap(TUnionBitmap& b, int w, int h, bool eight, bool mask, const platform::RGBQUAD* table,
                        COLORREF back) {
    const int bits = eight ? 8 : mask ? 1 : 24;
    if (!b.Create(w, h, bits, eight ? table : nullptr)) return false;
    b.SetBackColor(back);
    return true;
}

} // namespace

// Callers pass their own name and line because both would otherwise name this helper. The log and
// the user get ERR_MEMORY whatever step failed.
void TMoveCopyForm::ShowError(const char* function, int line) {
    ::WriteExceptionLog(ERR_MEMORY, __FILE__, function, line);
    ShowErrorMessage(ERR_MEMORY);
}

// The mask drops the top byte, so 0x01FF8000 comes back as 0xFF8000. Without a window or palette
// the answer is white.
std::uint32_t TMoveCopyForm::Background24() const {
    TMainImageForm* w = Window();
    return w && w->Palette ? w->Palette->GetColor(1) & 0xFFFFFF : 0xFFFFFF;
}

// Reads the design through the current layer's mask and the selection, within `window`. The
// iterator is given the window's address, so pass one that outlives it, as the member srcWindow
// does. Neither the form's window nor its bitmap is checked here.
std::unique_ptr<WAItr> TMoveCopyForm::MakeSourceIterator(const MCWindow& window) {
    TMainImageForm* w = Window();
    TUnionBitmap* bitmap = w->Bitmap();
    TUnionBitmap* layerMask = w->iMainImage->CurrentMask;
    if (bitmap->BitsPerPixel == 8) return std::make_unique<WAItr_8>(bitmap, layerMask, w->WorkArea.get(), &window);
    auto itr = std::make_unique<WAItr_24>(bitmap, layerMask, w->WorkArea.get(), &window);
    itr->setBGColor(Background24());
    return itr;
}

// The depth comes from the window's image, so CreateBitmaps must have set it first; a window
// without an image gets the 24-bit iterator.
std::unique_ptr<WindowItr> TMoveCopyForm::MakeWindowIterator(const MCWindow& window) {
    if (window.image && window.image->BitsPerPixel == 8) return std::make_unique<WindowItr_8>(&window);
    return std::make_unique<WindowItr_24>(&window);
}

// Makes two pairs of one size and depth: the lifted pair owned by this form and the shown pair
// held by the main image. CopyRows refuses pairs that differ, so they have to be made together. On
// failure both pairs are dropped and the tool is told to end.
bool TMoveCopyForm::CreateBitmaps(int width, int height) {
    LOG_SCOPE("");
    TWaitCursor wait;
    TMainImageForm* w = Window();
    TSvLayerImage* view = w->iMainImage;
    const bool eight = w->BitsPerPixel() == 8;
    if (eight && w->Palette) w->Palette->GetRGBQuads(paletteQuads_.data(), 256);
    if (!view->SubBitmap) view->SubBitmap = std::make_unique<TUnionBitmap>();
    if (!view->SubMask) view->SubMask = std::make_unique<TUnionBitmap>();
    // For 8-bit designs the high byte 1 marks a COLORREF as a palette index, so the image starts
    // as entry 0 and the mask as entry 255; full colour uses plain black and white.
    const COLORREF imageBack = eight ? 0x1000000 : 0x000000;
    const COLORREF maskBack = eight ? 0x10000FF : 0xFFFFFF;
    const platform::RGBQUAD* table = paletteQuads_.data();
    // The chain stops at the first failure and may leave some bitmaps made and others not, which
    // is why the failure branch drops them all.
    if (!MakeFloatingBitmap(*view->SubBitmap, width, height, eight, false, table, imageBack) ||
        !MakeFloatingBitmap(*view->SubMask, width, height, eight, true, table, maskBack) ||
        !MakeFloatingBitmap(*floatImage_, width, height, eight, false, table, imageBack) ||
        !MakeFloatingBitmap(*floatMask_, width, height, eight, true, table, maskBack)) {
        ShowError("TMoveCopyForm::CreateBitmaps", __LINE__);
        DeleteBitmaps();
        PostExitMessage();
        return false;
    }
    // MakeWindowIterator and SuperChange reach the lifted pair through srcWindow, so these
    // pointers must follow each new creation.
    srcWindow.image = floatImage_.get();
    srcWindow.mask = floatMask_.get();
    return true;
}

// The form's own bitmaps are replaced by empty ones, not by null, because CreateBitmaps
// dereferences them. A non-null floatImage_ therefore does not prove that something was lifted;
// srcWindow.image does.
void TMoveCopyForm::DeleteBitmaps() {
    floatImage_ = std::make_unique<TUnionBitmap>();
    floatMask_ = std::make_unique<TUnionBitmap>();
    srcWindow.image = srcWindow.mask = nullptr;
    if (TMainImageForm* w = Window(); w && w->iMainImage) {
        w->iMainImage->SubBitmap.reset();
        w->iMainImage->SubMask.reset();
    }
}

// Bends and turns go to their own makers, and with makeTransformed false they only have their
// frame brought up to date. The other types are lifted here: bitmaps are made, the selected pixels
// are read from the design into the lifted pair, and that pair is copied to the shown one.
bool TMoveCopyForm::SetMoveCopyImage(bool makeTransformed) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    // A selection that gives no region gives no floating image.
    if (!w || !w->Bitmap() || !w->iMainImage || !w->WorkArea || !w->WorkArea->HasSelection() || srcWindow.width < 1 ||
        srcWindow.height < 1)
        return false;
    TWaitCursor wait;
    w->iMainImage->SetSubVisible(false);
    if (status.getType() == mctBend) {
        if (frameShown) bend_locate();
        if (makeTransformed) MakeBendImage();
        return true;
    }
    if (status.getType() == mctRotate || status.getType() == mctRotatingMirror) {
        if (frameShown && status.getType() == mctRotate) Rotate_Rect();
        return makeTransformed ? MakeRotateImage() : true;
    }
    const MCWindow kept = placeWindow;
    // Taken before TSourceMirror exists, since that object moves srcWindow to the counterpart
    // while the piece must start at its place on the canvas.
    placeWindow.SetRect(srcWindow.left, srcWindow.top, srcWindow.right, srcWindow.bottom);
    // The selection the piece takes along, read before a reflection moves
    // the rectangle to its counterpart, where the pixels come from.
    liftedShape_ = LiftedShape(RegionOf(w->WorkArea->RegionBitmap()), srcWindow.left, srcWindow.top, srcWindow.width,
                               srcWindow.height, status.getType());
    // Under a reflection srcWindow and the selection's bounds name the counterpart until this
    // object goes out of scope. Its destructor puts back only the four edges, so the bitmap
    // pointers CreateBitmaps stores meanwhile survive. Declared before the iterators, it is
    // destroyed after them.
    const TSourceMirror mirror(*this);
    if (!CreateBitmaps(srcWindow.width, srcWindow.height)) {
        ShowError("TMoveCopyForm::SetMoveCopyImage", __LINE__);
        placeWindow = kept;
        return false;
    }
    std::unique_ptr<WAItr> source = MakeSourceIterator(srcWindow);
    std::unique_ptr<WindowItr> target = MakeWindowIterator(srcWindow);
    if (!target->startScanLine()) {
        ShowError("TMoveCopyForm::SetMoveCopyImage", __LINE__);
        return false;
    }
    if (!source->startScanLine()) {
        target->stopScanLine();
        ShowError("TMoveCopyForm::SetMoveCopyImage", __LINE__);
        return false;
    }
    MakeMirroredImage(*source, *target, status.getType(), FloatingDisplayMode());
    status.setPlainImage(status.getType() == mctNormal);
    target->stopScanLine();
    source->stopScanLine();
    // State 1 marks a piece lifted without turning; TakeSelectionAlong relies on it to use
    // liftedShape_. MakeRotateImage sets 3.
    status.setImgState(1);
    // What is shown starts as what was lifted; MakeSubBitmap adjusts it to a place.
    if (!CopyFloatingToShown()) {
        ShowError("TMoveCopyForm::SetMoveCopyImage", __LINE__);
        return false;
    }
    return true;
}

bool TMoveCopyForm::CopyFloatingToShown() {
    TSvLayerImage* view = Window()->iMainImage;
    return view->SubBitmap && view->SubMask && CopyRows(*floatImage_, *view->SubBitmap) &&
           CopyRows(*floatMask_, *view->SubMask);
}

// Puts the floating image's top left corner at x, y and leaves in dirtyRect the area covering both
// the old and the new place. A 50 x 40 image going from (10, 10) to (30, 5) on a 200 x 100 design
// gives left 10, top 5, right 80, bottom 50. Only the right and bottom are cut to the design.
void TMoveCopyForm::SetSymmetryRect(int x, int y) {
    TMainImageForm* w = Window();
    TSvLayerImage* view = w->iMainImage;
    const TUnionBitmap* b = w->Bitmap();
    const int sw = view->SubBitmap ? view->SubBitmap->Width : placeWindow.width;
    const int sh = view->SubBitmap ? view->SubBitmap->Height : placeWindow.height;
    // The old corner has to be read before SubRect is overwritten below, or the place just left
    // would not be repainted.
    const int px = view->SubRect.left, py = view->SubRect.top;
    const int left = std::min(px, x), top = std::min(py, y);
    const int right = std::min(sw + std::max(px, x), b->Width);
    const int bottom = std::min(sh + std::max(py, y), b->Height);
    // QRect counts its last pixel as inside, hence the - 1; SymmetryMouseMove adds it again for
    // TRect.
    dirtyRect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    view->SubRect = TRect{x, y, x + sw, y + sh};
    placeWindow.left = x, placeWindow.right = x + placeWindow.width;
    placeWindow.top = y, placeWindow.bottom = y + placeWindow.height;
    view->SetSubVisible(true);
}

// Builds the shown pair from the lifted pair for the place in placeWindow, so SetSymmetryRect has
// to run first. True without any work means that the shown pair already fits.
bool TMoveCopyForm::MakeSubBitmap(bool force) {
    TMainImageForm* w = Window();
    TSvLayerImage* view = w->iMainImage;
    const bool eight = w->BitsPerPixel() == 8;
    const int mode = FloatingDisplayMode();
    // Nothing can be locked or gauzed: the lifted image is shown as it is.
    if (!force && !w->MaskMode && mode != fdGauze && (!eight || !w->Protect)) return true;
    if (!view->SubBitmap || !view->SubMask || !floatImage_ || !floatMask_) return false;
    const int background = view->IsBackGround();
    if (background != 0 && background != 1) return false;
    std::unique_ptr<LineItr> itr = MakeLineItr(&design_, w->MaskMode);
    // CopyToImage takes its span from the same function, so preview and placement are cut alike,
    // also at a reflection's counterpart.
    const TFloatingSpan span = PlaceSpan();
    return MakeShownImage(*itr, *floatImage_, *floatMask_, *view->SubBitmap, *view->SubMask, span, mode == fdGauze,
                          eight && w->Protect, Background24());
}

// x and y are the corner of the floating image, not the pointer. An axis lock is applied before
// the rectangle is set, so that preview and repaint use the locked corner.
bool TMoveCopyForm::SymmetryMouseMove(int x, int y) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !floatImage_) return false;
    if (axisLock) LockToAxis(x, y, srcWindow.left, srcWindow.top);
    SetSymmetryRect(x, y);
    if (!MakeSubBitmap(false)) {
        ShowError("TMoveCopyForm::SymmetryMouseMove", __LINE__);
        return false;
    }
    TRect shown{dirtyRect.left(), dirtyRect.top(), dirtyRect.right() + 1, dirtyRect.bottom() + 1};
    // Under a reflection only the working side shows the design as it is.
    if (ReflectionOn() && !w->Reflection->ClipToWorkingSide(shown, TRect(shown))) return true;
    w->iMainImage->RectPaint(shown, false);
    return true;
}

// Clears the selected pixels within srcWindow, which the caller may have pointed at another
// rectangle for this call. Under a reflection the counterpart is cleared instead, and the bounds
// are restored on both returns.
bool TMoveCopyForm::EraseWorkAreaIn() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    const TSourceMirror mirror(*this);
    std::unique_ptr<WAItr> source = MakeSourceIterator(srcWindow);
    if (!source->startScanLine()) {
        ShowError("TMoveCopyForm::EraseWorkAreaIn", __LINE__);
        return false;
    }
    EraseSelectedPixels(*source);
    source->stopScanLine();
    w->iMainImage->InitBackGround(BACK_MOVECOPY);
    return true;
}

// Writes the shown pair, not the lifted one, into the design. Returns 0 when done, and also when
// there is no selection; otherwise a code that SymmetryMouseDown shows after undoing the step.
std::uint32_t TMoveCopyForm::CopyToImage() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TSvLayerImage* view = w->iMainImage;
    if (!w->WorkArea || !w->WorkArea->HasSelection()) return 0;
    const int background = view->IsBackGround();
    if ((background != 0 && background != 1) || !view->SubBitmap || !view->SubMask) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    }
    const bool eight = w->BitsPerPixel() == 8;
    std::unique_ptr<LineItr> itr = MakeLineItr(&design_, w->MaskMode);
    const TFloatingSpan span = PlaceSpan();
    TPlaceRule rule;
    rule.background24 = Background24();
    const bool overlap = FloatingDisplayMode() == fdOverlap;
    if (overlap) {
        // Only the overlap mode needs the buffer and the blend. The buffer is freed before the
        // result is examined, so no outcome keeps it.
        if (!w->AllocWorkBuffer()) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            return ERR_MEMORY;
        }
        rule.blend = [w](std::uint32_t under, std::uint32_t floating) { return w->BlendColor(under, floating); };
    }
    const TPlaceResult result =
        PlaceFloatingImage(*itr, *view->SubBitmap, *view->SubMask, span, rule, eight && w->Protect);
    if (overlap) w->FreeWorkBuffer();
    switch (result) {
    case TPlaceResult::Done: return 0;
    case TPlaceResult::PaletteFull: return kPaletteFullCode;
    case TPlaceResult::NoAccess: break;
    }
    WRITE_EXCEPTION_LOG(ERR_MEMORY);
    return ERR_MEMORY;
}

// The order matters: fit the preview, save for undo, clear the source of a move, shift the
// selection, then write. False does not always mean an error: a move that ends wholly outside the
// design also returns it.
bool TMoveCopyForm::SymmetryMouseDown(int x, int y) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !w->WorkArea || !w->WorkArea->HasSelection() || !floatImage_) return false;
    if (axisLock) LockToAxis(x, y, srcWindow.left, srcWindow.top);
    // The lock holds for one placement only.
    axisLock = false;
    SetSymmetryRect(x, y);
    // What is written is what the preview shows at this very place.
    if (!MakeSubBitmap(false)) {
        ShowError("TMoveCopyForm::SymmetryMouseDown", __LINE__);
        return false;
    }
    const bool move = status.isMove();
    const TBox placed{placeWindow.left, placeWindow.top, placeWindow.right, placeWindow.bottom};
    // Up to here only the floating image has changed, so a failed save needs no undoing.
    if (!w->UndoSave(move ? UNDO_ALL : UNDO_LAYER, placed)) {
        ShowError("TMoveCopyForm::SymmetryMouseDown", __LINE__);
        return false;
    }
    // Puts the design back as it was before this step and drops the step.
    auto fail = [w](std::uint32_t code) {
        w->Undo->Undo(true);
        TMainImageForm::RefreshImage();
        ShowErrorMessage(code);
        return false;
    };
    if (move) {
        const platform::TRegionRect source = w->WorkArea->Bounds;
        // The saved step covers only the destination so far. Moving a 20 x 20 piece from x = 0 to
        // x = 100 saves columns 100 to 119, so the source must be added before it is cleared or
        // undo could not bring it back.
        w->Undo->SaveArea(TTileRect{source.left, source.top, source.right, source.bottom});
        // Right after an expansion the source is the selection before it was stretched.
        const MCWindow kept = srcWindow;
        if (expansionSourcePending) {
            const platform::TRegionRect& e = expansionSourceRect;
            srcWindow.SetRect(e.left, e.top, e.right, e.bottom);
        }
        const bool erased = EraseWorkAreaIn();
        // Only the clearing uses the rectangle from before the expansion. The flag is dropped even
        // on failure, so a later move clears srcWindow itself.
        srcWindow = kept;
        expansionSourcePending = false;
        // A move whose source cannot be cleared is no move: nothing is placed.
        if (!erased) {
            w->Undo->Undo(true);
            TMainImageForm::RefreshImage();
            return false;
        }
        // Has to follow the clearing, which finds its pixels through the selection: shifted
        // earlier, the selection would have the wrong pixels cleared.
        TakeSelectionAlong(x, y);
        w->NotifyWorkAreaChanged();
        if (!w->WorkArea->HasSelection()) {
            // The floating image lies wholly outside the design: the source
            // stays cleared (one undo step) and the tool ends.
            TMainImageForm::RefreshImage();
            PostExitMessage();
            return false;
        }
    }
    if (const std::uint32_t code = CopyToImage()) return fail(code);
    if (FloatingDisplayMode() == fdOverlap && w->BitsPerPixel() == 8) {
        // The blend may have added colours to the palette.
        w->Palette->GetRGBQuads(paletteQuads_.data(), 256);
        w->iMainImage->ChangeRGBColors(paletteQuads_.data());
        floatImage_->SetColors(0, 256, paletteQuads_.data());
        floatMask_->SetColors(0, 256, paletteQuads_.data());
    }
    // Hidden until the next SetSymmetryRect shows it again, so the refresh shows the design with
    // the piece written in.
    w->iMainImage->SetSubVisible(false);
    w->EditDone(false);
    TMainImageForm::RefreshImage();
    return true;
}

void TMoveCopyForm::TakeSelectionAlong(int x, int y) {
    TMainImageForm* w = Window();
    // A piece lifted as it is (or mirrored) takes the selection it was
    // lifted with, whatever of it the layer leaves empty or the preview
    // hides (the display mask, protected colours, the gauze): those pixels
    // are written nowhere but are the piece all the same. A turned, bent or
    // stretched piece has no selection but its image's shown shape.
    if (status.getImgState() == 1 && !status.isRotateType()) {
        // The shape is shifted by the whole corner, not by the distance moved: a piece lifted at
        // (10, 10) and placed at (30, 5) is translated by (30, 5).
        w->WorkArea->SetRegion(liftedShape_.Translated(x, y));
        return;
    }
    // Reads the mask MakeSubBitmap fitted to this place, so the preview step must come first.
    TUnionBitmap& shown = *w->iMainImage->SubMask;
    w->WorkArea->MakeMoveMask(shown, {x, y, x + shown.Width, y + shown.Height});
}

// Brings the floating image in line with changed protection, mask or display settings, recording
// them in shownSettings_. Normal and off rework how the lifted pair treats background pixels; the
// other modes leave that pair as it is.
void TMoveCopyForm::SuperChange() {
    TMainImageForm* w = Window();
    if (!w || !floatImage_ || !srcWindow.image) return;
    const int mode = FloatingDisplayMode();
    shownSettings_ = {w->Protect, w->MaskMode, mode};
    if (mode == fdNormal || mode == fdOff) {
        std::unique_ptr<WindowItr> itr = MakeWindowIterator(srcWindow);
        itr->setBGColor(Background24());
        if (!itr->startScanLine()) {
            ShowError(mode == fdOff ? "TMoveCopyForm::AddBgInArea" : "TMoveCopyForm::SubtractBgInArea", __LINE__);
        } else {
            CoverBackgroundPixels(*itr, srcWindow.width, srcWindow.height, mode == fdOff);
            itr->stopScanLine();
        }
    }
    // Forced, because the shortcut for unlocked designs would leave the shown pair without the
    // change just made to the lifted one.
    MakeSubBitmap(true);
}
