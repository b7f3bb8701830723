/*
 * Carries selected pixels through three stages: lifted out of the design into a floating picture
 * and mask, laid into a frame, then written back through the line iterators. Each stage uses what
 * the one before left behind, so the order is LoadWorkAreaRect, SetMoveCopyImage, MakeRotateImage,
 * SymmetryMouseDown. Area holds the source rectangle, Target the destination box, and the view's
 * sub bitmaps the pixels that CopyToImage writes. Placing replaces the floating pair, so laying
 * the original pixels into another frame takes a fresh lift.
 */
#include "tools/transform/TransformWriter.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "tools/movecopy/core/FloatingMakers.h"
#include "tools/movecopy/core/FloatingPlacement.h"

#include <algorithm>


void ShowTransformError(const char* function, int line) {
    ::WriteExceptionLog(ERR_MEMORY, __FILE__, function, line);
    ShowErrorMessage(ERR_MEMORY);
}

TTransformWriter::TTransformWriter(TMainImageForm* window)
    : floatImage_(std::make_unique<TUnionBitmap>()), floatMask_(std::make_unique<TUnionBitmap>()) {
    design_.SetWindow(window);
}

std::uint32_t TTransformWriter::Background24() const {
    TMainImageForm* w = Window();
    // Palette entry 1 serves as the background, and the mask keeps its 24 colour bits. Without a
    // window or a palette the background is white.
    return w && w->Palette ? w->Palette->GetColor(1) & 0xFFFFFF : 0xFFFFFF;
}

bool TTransformWriter::LoadWorkAreaRect() {
    TMainImageForm* w = Window();
    // The later stages use the window, its bitmap, the main image and the work area without
    // testing them, so they may run only after this has returned true.
    if (!w || !w->Bitmap() || !w->iMainImage || !w->WorkArea || !w->WorkArea->HasSelection()) return false;
    const platform::TRegionRect r = w->WorkArea->Bounds;
    Area.SetRect(r.left, r.top, r.right, r.bottom);
    return Area.width > 0 && Area.height > 0;
}

bool TTransformWriter::MakeFloatingBitmaps(int width, int height) {
    TMainImageForm* w = Window();
    // An 8-bit design gets an 8-bit picture and an 8-bit mask with its colour table; another depth
    // gets a 24-bit picture and a 1-bit mask without one.
    const bool eight = w->BitsPerPixel() == 8;
    if (eight && w->Palette) w->Palette->GetRGBQuads(paletteQuads_.data(), 256);
    const platform::RGBQUAD* table = eight ? paletteQuads_.data() : nullptr;
    if (!floatImage_->Create(width, height, eight ? 8 : 24, table) ||
        !floatMask_->Create(width, height, eight ? 8 : 1, table))
        return false;
    floatImage_->SetBackColor(eight ? 0x1000000 : 0x000000);
    floatMask_->SetBackColor(eight ? 0x10000FF : 0xFFFFFF);
    // Area only borrows the bitmaps; the writer owns them. SetMoveCopyImage builds its target
    // iterator on Area, so the pointers must be in place before that.
    Area.image = floatImage_.get();
    Area.mask = floatMask_.get();
    return true;
}

bool TTransformWriter::SetMoveCopyImage(int displayMode) {
    LOG_SCOPE("");
    TWaitCursor wait;
    TMainImageForm* w = Window();
    TUnionBitmap* bitmap = w->Bitmap();
    TUnionBitmap* layerMask = w->iMainImage->CurrentMask;
    if (!MakeFloatingBitmaps(Area.width, Area.height)) {
        ShowTransformError("TTransformWriter::SetMoveCopyImage", __LINE__);
        return false;
    }
    std::unique_ptr<WAItr> source;
    std::unique_ptr<WindowItr> target;
    if (bitmap->BitsPerPixel == 8) {
        source = std::make_unique<WAItr_8>(bitmap, layerMask, w->WorkArea.get(), &Area);
        target = std::make_unique<WindowItr_8>(&Area);
    } else {
        auto s = std::make_unique<WAItr_24>(bitmap, layerMask, w->WorkArea.get(), &Area);
        s->setBGColor(Background24());
        source = std::move(s);
        target = std::make_unique<WindowItr_24>(&Area);
    }
    if (!target->startScanLine()) {
        ShowTransformError("TTransformWriter::SetMoveCopyImage", __LINE__);
        return false;
    }
    // The target scan is already running here, so a source that fails to start has to stop it
    // before leaving.
    if (!source->startScanLine()) {
        target->stopScanLine();
        ShowTransformError("TTransformWriter::SetMoveCopyImage", __LINE__);
        return false;
    }
    // The result is held until both scans are stopped, so a failed copy ends them too.
    const bool made = MakeMirroredImage(*source, *target, mctNormal, displayMode);
    target->stopScanLine();
    source->stopScanLine();
    return made;
}

namespace {

// `to` becomes a copy of `from`: its size, depth, colours, background and pixels.
bool CopyBitmap(TUnionBitmap& from, TUnionBitmap& to) {
    platform::RGBQUAD table[256] = {};
    if (from.BitsPerPixel == 8) from.GetColors(0, 256, table);
    if (!to.Create(from.Width, from.Height, from.BitsPerPixel, from.BitsPerPixel == 8 ? table : nullptr)) return false;
    to.SetBackColor(from.GetBackColor());
    return to.Assign(from, platform::SRCCOPY);
}

} // namespace

bool TTransformWriter::MakeRotateImage(const TFrameCorners& corners) {
    LOG_SCOPE("");
    TWaitCursor wait;
    TSvLayerImage* view = Window()->iMainImage;
    view->SetSubVisible(false);
    view->SetSubEnabled(true);
    Target = FrameBox(corners);
    // The mapping reads the floating pair, so its result goes into two new bitmaps. The members
    // are replaced only after every step has succeeded: a failure keeps the lifted pixels, though
    // Target already holds the new box.
    auto placedImage = std::make_unique<TUnionBitmap>();
    auto placedMask = std::make_unique<TUnionBitmap>();
    if (!MapThroughFrame(*floatImage_, *floatMask_, corners, Target, *placedImage, *placedMask) ||
        !view->SubBitmap || !view->SubMask || !CopyBitmap(*placedImage, *view->SubBitmap) ||
        !CopyBitmap(*placedMask, *view->SubMask)) {
        ShowTransformError("TTransformWriter::MakeRotateImage", __LINE__);
        return false;
    }
    floatImage_ = std::move(placedImage);
    floatMask_ = std::move(placedMask);
    // Right and bottom lie one past the last pixel: a box at left 10 with width 30 gives right 40.
    view->SubRect = TRect{Target.left, Target.top, Target.left + Target.width, Target.top + Target.height};
    return true;
}

bool TTransformWriter::MakeSubBitmap(bool force) {
    TMainImageForm* w = Window();
    TSvLayerImage* view = w->iMainImage;
    const bool eight = w->BitsPerPixel() == 8;
    const int mode = FloatingDisplayMode();
    // Nothing can be locked or gauzed: the placed image is written as it is.
    if (!force && !w->MaskMode && mode != fdGauze && (!eight || !w->Protect)) return true;
    // The answer is not a plain yes or no: 0 and 1 let the work go on, and another value ends it
    // as a failure.
    const int background = view->IsBackGround();
    if (background != 0 && background != 1) return false;
    std::unique_ptr<LineItr> itr = MakeLineItr(&design_, w->MaskMode);
    const TFloatingSpan span{Target.left, Target.top, Target.width, Target.height, 0, 0,
                             w->Bitmap()->Width, w->Bitmap()->Height};
    // CopyToImage later takes its pixels from the sub pair, so what is settled here about locked
    // or gauzed pixels is what reaches the design.
    return MakeShownImage(*itr, *floatImage_, *floatMask_, *view->SubBitmap, *view->SubMask, span, mode == fdGauze,
                          eight && w->Protect, Background24());
}

bool TTransformWriter::EraseWorkAreaIn() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TUnionBitmap* bitmap = w->Bitmap();
    TUnionBitmap* layerMask = w->iMainImage->CurrentMask;
    const MCWindow source = Area;
    std::unique_ptr<WAItr> itr;
    if (bitmap->BitsPerPixel == 8) {
        itr = std::make_unique<WAItr_8>(bitmap, layerMask, w->WorkArea.get(), &source);
    } else {
        auto i24 = std::make_unique<WAItr_24>(bitmap, layerMask, w->WorkArea.get(), &source);
        i24->setBGColor(Background24());
        itr = std::move(i24);
    }
    if (!itr->startScanLine()) {
        ShowTransformError("TTransformWriter::EraseWorkAreaIn", __LINE__);
        return false;
    }
    EraseSelectedPixels(*itr);
    itr->stopScanLine();
    w->iMainImage->InitBackGround(BACK_MOVECOPY);
    return true;
}

// Returns 0 when the pixels are in the design, otherwise a code for the caller to show. Memory
// failures are also logged here; a full palette is only reported back.
std::uint32_t TTransformWriter::CopyToImage() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TSvLayerImage* view = w->iMainImage;
    const int background = view->IsBackGround();
    if (background != 0 && background != 1) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    }
    std::unique_ptr<LineItr> itr = MakeLineItr(&design_, w->MaskMode);
    const TFloatingSpan span{Target.left, Target.top, Target.width, Target.height, 0, 0,
                             w->Bitmap()->Width, w->Bitmap()->Height};
    TPlaceRule rule;
    rule.background24 = Background24();
    const bool overlap = FloatingDisplayMode() == fdOverlap;
    if (overlap) {
        // Only the overlap mode blends and takes the work buffer. It is freed right after placing,
        // ahead of the result checks, so every outcome of the placing releases it.
        if (!w->AllocWorkBuffer()) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            return ERR_MEMORY;
        }
        rule.blend = [w](std::uint32_t under, std::uint32_t floating) { return w->BlendColor(under, floating); };
    }
    const TPlaceResult result =
        PlaceFloatingImage(*itr, *view->SubBitmap, *view->SubMask, span, rule, w->BitsPerPixel() == 8 && w->Protect);
    if (overlap) w->FreeWorkBuffer();
    if (result == TPlaceResult::Done) return 0;
    if (result == TPlaceResult::PaletteFull) return kPaletteFullCode;
    WRITE_EXCEPTION_LOG(ERR_MEMORY);
    return ERR_MEMORY;
}

bool TTransformWriter::SymmetryMouseDown(bool move, bool takeSelection) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TSvLayerImage* view = w->iMainImage;
    const TUnionBitmap* design = w->Bitmap();
    // Runs before the undo step is opened, so a failure here has nothing to put back.
    if (!MakeSubBitmap(false)) {
        ShowTransformError("TTransformWriter::SymmetryMouseDown", __LINE__);
        return false;
    }
    // The undo rectangle: the result's box on the design (a move also keeps its source).
    const TBox placed{std::max(Target.left, 0), std::max(Target.top, 0),
                      std::min(Target.left + Target.width, design->Width),
                      std::min(Target.top + Target.height, design->Height)};
    // The box has been cut to the design: a result at left -5 with width 20 is saved from 0 to 15.
    if (!w->UndoSave(move ? UNDO_ALL : UNDO_LAYER, placed)) {
        ShowTransformError("TTransformWriter::SymmetryMouseDown", __LINE__);
        return false;
    }
    // Puts the design back as it was before this step and drops the step.
    auto fail = [w](std::uint32_t code) {
        w->Undo->Undo(true);
        TMainImageForm::RefreshImage();
        // A code of 0 stands for an error already shown, as EraseWorkAreaIn does, so the user does
        // not get a second message.
        if (code) ShowErrorMessage(code);
        return false;
    };
    if (move) {
        // The source may lie outside the result's box, so its pixels are saved separately, and
        // before the erase changes them.
        w->Undo->SaveArea(TTileRect{Area.left, Area.top, Area.right, Area.bottom});
        if (!EraseWorkAreaIn()) return fail(0);
    }
    // Placed while the selection is the user's: the writers test nothing of it.
    if (const std::uint32_t code = CopyToImage()) return fail(code);
    if (move && takeSelection) {
        // The selection becomes the result's shape at its new place.
        w->WorkArea->MakeMoveMask(*view->SubMask, {Target.left, Target.top, Target.left + view->SubMask->Width,
                                                   Target.top + view->SubMask->Height});
        w->NotifyWorkAreaChanged();
    }
    if (FloatingDisplayMode() == fdOverlap && w->BitsPerPixel() == 8) {
        // The blend may have added colours to the palette.
        w->Palette->GetRGBQuads(paletteQuads_.data(), 256);
        view->ChangeRGBColors(paletteQuads_.data());
    }
    // The design itself now holds the pixels, so the floating picture is no longer needed on top
    // of it.
    view->SetSubVisible(false);
    // The design window's one entry after an edit: the repeat's copies follow.
    w->EditDone(false);
    TMainImageForm::RefreshImage();
    return true;
}
