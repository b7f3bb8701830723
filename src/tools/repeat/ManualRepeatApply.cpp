// The manual repeat's preview over the design, the target area the mouse
// stretches, the click that lays the repeat into it, and the match steps of
// the position cells.
#include "tools/repeat/ManualRepeatForm.h"

#include "colour/core/Palette.h"
#include "foundation/FormText.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "tools/movecopy/core/FloatingPlacement.h"
#include "tools/pens/DesignLineOwner.h"
#include "tools/repeat/core/QuarterMatch.h"
#include "tools/repeat/core/RepeatPreview.h"
#include "tools/repeat/core/RepeatTarget.h"

#include <QLabel>
#include <QRegion>
#include <QSpinBox>

#include <algorithm>
#include <memory>

namespace mrapply {

// Puts up to two records in the log for one failure: the first names the function, the second
// carries the reason in the function's place. An empty reason leaves the second out, and the
// message is shown last.
void LogAndShow(std::uint32_t code, const char* function, int line, const QString& why) {
    WriteExceptionLog(code, __FILE__, function, line);
    if (!why.isEmpty()) WriteExceptionLog(code, __FILE__, qPrintable(why), line);
    ShowErrorMessage(code);
}

platform::COLORREF Background24(TMainImageForm& w) {
    const platform::RGBQUAD bg = DesignBackground(&w);
    return platform::RGB(bg.rgbRed, bg.rgbGreen, bg.rgbBlue);
}

} // namespace mrapply

// ---- the preview -----------------------------------------------------------------------

bool TManualRepeatForm::ReadyToMakeRepeatImage() {
    TMainImageForm* w = Window();
    if (!w) return false;
    TSvLayerImage* view = w->iMainImage;
    // The sub image is enabled before SubBitmap and SubMask are dereferenced in the next line;
    // keep that order.
    view->SetSubEnabled(true);
    return PrepareRepeatSubImage(*w->Bitmap(), PaletteQuads.data(), *view->SubBitmap, *view->SubMask);
}

void TManualRepeatForm::SetRepeatImage() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || UnitWidth <= 0 || UnitHeight <= 0) return;
    TWaitCursor wait;
    TSvLayerImage* view = w->iMainImage;
    view->SetSubEnabled(true);
    // An upper layer without the composite of the layers under it shows nothing.
    const int background = view->IsBackGround();
    // At the click 0 leads to DrawRepeat and 1, an upper layer with its own CurrentMask, to
    // DrawRepeat_BG. Another value builds no preview here and commits nothing there.
    if (background != 0 && background != 1) return;
    const bool eight = w->Bitmap()->BitsPerPixel == 8;
    // Mode 2 turns on the gauze rule below; mode 3 is the Overlap display, which CommitRepeat
    // blends instead of copying.
    const int mode = FloatingDisplayMode();

    TRepeatLayout layout;
    layout.Kind = CurrentFunction;
    layout.Unit = UnitRect;
    // The layout takes the drops from the spin boxes, not from HorDrop and VerDrop, so a caller
    // that changes a drop must set its box before calling here.
    layout.HorzDivide = spEditW->value();
    layout.VertDivide = spEditH->value();

    TRepeatUnitSource unit;
    unit.Design = w->Bitmap();
    // If the selection has changed since InitForm took the unit, its bounds differ from UnitRect,
    // no outline is passed on and the whole rectangle serves as the unit.
    const platform::TRegionRect b = w->WorkArea->Bounds;
    // The selection's outline limits the unit while it is still the unit's.
    if (w->WorkArea->HasSelection() && TTileRect{b.left, b.top, b.right, b.bottom} == UnitRect)
        unit.Selection = w->WorkArea->Mask.get();
    unit.LayerMask = background == 1 ? view->CurrentMask : nullptr;
    unit.Unit = UnitRect;
    unit.OverlapMode = mode;
    unit.Background = mrapply::Background24(*w);

    TRepeatPixelRules rules;
    rules.Mask = w->MaskMode && view->Mask;
    rules.Protect = eight && w->Protect && w->Palette;
    rules.Gauze = mode == 2;
    TRepeatDesignPixels design;
    // A full-colour upper layer is tested against what shows under it.
    design.Source = !eight && background == 1 && view->BackBitmap ? view->BackBitmap.get() : w->Bitmap();
    design.Mask = rules.Mask ? view->Mask.get() : nullptr;
    if (rules.Protect)
        for (int i = 0; i < 256; ++i) design.Protected[std::size_t(i)] = w->Palette->GetColorData(i).GetProtect() != 0;
    design.Background = unit.Background;

    TStatusSink progress;
    QString error;
    // A built preview needs no more work, its pixels being in SubBitmap and SubMask. A missing sub
    // image ends the tool, while a failure is logged and shown and leaves the tool open.
    switch (BuildRepeatPreview(layout, unit, rules, design, PaletteQuads.data(), *view->SubBitmap, *view->SubMask,
                               &error, &progress)) {
    case TRepeatPreview::Built:
        break;
    case TRepeatPreview::NoSubImage:
        platform::MessageDlg(FormText(MessageTable(), 6, QStringLiteral("The operation could not be completed.")),
                             platform::mtError, platform::mbOKOnly);
        PostExitMessage();
        break;
    case TRepeatPreview::Failed:
        mrapply::LogAndShow(ERR_MEMORY, "TManualRepeatForm::SetRepeatImage", __LINE__, error);
        break;
    }
}

// ---- the target area -------------------------------------------------------------------

bool TManualRepeatForm::MouseMove(const TToolMouse& mouse) {
    RepeatMouseMove(mouse.x, mouse.y);
    return false;
}

bool TManualRepeatForm::MouseDown(const TToolMouse& mouse) {
    if (mouse.button != mbLeftButton) return true;
    RepeatMouseDown(mouse.x, mouse.y);
    return false;
}

// Moves the target area, then repaints the smallest rectangle that holds both the old and the new
// one. If the right edge goes from 100 back to 50, painting as far as 100 is what clears the strip
// between them.
void TManualRepeatForm::RepeatMouseMove(int x, int y) {
    TMainImageForm* w = Window();
    if (!w || w->RepeatShown()) return;
    SubMouseMove(x, y);
    const TTileRect& now = w->iMainImage->SubRect;
    const TTileRect both{std::min(now.left, PrevSubRect.left), std::min(now.top, PrevSubRect.top),
                         std::max(now.right, PrevSubRect.right), std::max(now.bottom, PrevSubRect.bottom)};
    w->iMainImage->RectPaint(both, false);
}

// The test on CurrentFunction relies on the order of the function values: the plain repeat and the
// two half-drops come first, up to mrHalfDropHor, and the matches after them. A match has no
// target area to stretch, so nothing changes.
void TManualRepeatForm::SubMouseMove(int x, int y) {
    TMainImageForm* w = Window();
    if (!w || CurrentFunction > mrHalfDropHor) return;
    TRepeatTargetRule rule;
    rule.SizeMode = SizeMode;
    rule.CountX = spEditX->value();
    rule.CountY = spEditY->value();
    TargetRect = RepeatTargetAt(UnitRect, x, y, w->Bitmap()->Width, w->Bitmap()->Height, rule);
    TargetWidth = TargetRect.Width();
    TargetHeight = TargetRect.Height();
    // The old area is kept before it is overwritten, since RepeatMouseMove repaints both.
    PrevSubRect = w->iMainImage->SubRect;
    w->iMainImage->SubRect = TargetRect;
}

void TManualRepeatForm::RepeatMouseDown(int x, int y) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || w->RepeatShown() || CurrentFunction > mrHalfDropHor) return;
    TWaitCursor wait;
    SubMouseDown(x, y);
    // The tool is asked to end whether or not the repeat was laid: the result of SubMouseDown is
    // not looked at.
    PostExitMessage();
}

// Lays the repeat into TargetRect as the last mouse move left it, or over the unit itself if the
// mouse has not moved since InitForm. The click's x and y are handed on, but both draw methods
// ignore them. The selection and the pixels are saved for undo before the first change, so a
// failed commit can be rolled back.
bool TManualRepeatForm::SubMouseDown(int x, int y) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return false;
    w->WorkArea->SaveUndo();
    if (!w->UndoSave(UNDO_ALL, TargetRect)) return false;
    const int background = w->iMainImage->IsBackGround();
    const bool drawn = background == 0 ? DrawRepeat(x, y) : background == 1 ? DrawRepeat_BG(x, y) : false;
    // CommitRepeat can fail after pixels were placed, for instance at the layer mask, so the saved
    // state is brought back before the image is refreshed.
    if (!drawn) {
        w->Undo->Undo(true);
        TMainImageForm::RefreshImage();
        return false;
    }
    w->SetSelectionRegion(QRegion(TargetRect.left, TargetRect.top, TargetWidth, TargetHeight));
    w->NotifyWorkAreaChanged();
    w->EditDone(false);
    if (FloatingDisplayMode() == 3 && w->BitsPerPixel() == 8 && w->Palette) {
        // The blend may have added colours to the palette.
        w->Palette->GetRGBQuads(PaletteQuads.data(), 256);
        w->iMainImage->ChangeRGBColors(PaletteQuads.data());
    }
    TMainImageForm::RefreshImage();
    return true;
}

namespace mrapply {

// Lays the floating repeat over `target` of the current layer: the covered
// pixels are copied, or blended in the Overlap display, through the line
// iterators (display mask, layer mask); an upper layer becomes opaque
// wherever the repeat has content.
bool CommitRepeat(TMainImageForm& w, const TTileRect& target, bool onLayer) {
    TSvLayerImage* view = w.iMainImage;
    // An empty target counts as done: nothing is placed, and the caller goes on as after a commit.
    if (target.Width() <= 0 || target.Height() <= 0) return true;
    if (!view->SubBitmap || !view->SubMask || !view->SubBitmap->IsCreated()) {
        mrapply::LogAndShow(ERR_MEMORY, "TManualRepeatForm::DrawRepeat", __LINE__, QString());
        return false;
    }
    TDesignLineOwner design;
    design.SetWindow(&w);
    std::unique_ptr<LineItr> itr = MakeLineItr(&design, w.MaskMode);
    // The target's corner is passed twice because the preview covers the whole design: a target at
    // 40, 30 takes its pixels from 40, 30 of the sub image.
    const TFloatingSpan span{target.left, target.top, target.Width(), target.Height(), target.left, target.top,
                             w.Bitmap()->Width, w.Bitmap()->Height};
    const bool eight = w.BitsPerPixel() == 8;
    const bool overlap = FloatingDisplayMode() == 3;
    TPlaceRule rule;
    rule.background24 = mrapply::Background24(w);
    // The work buffer lives from here to FreeWorkBuffer below, which runs for every result before
    // the later returns. A return added between the two would leave the buffer allocated.
    if (overlap) {
        if (!w.AllocWorkBuffer()) {
            mrapply::LogAndShow(ERR_MEMORY, "TManualRepeatForm::DrawRepeat", __LINE__, QString());
            return false;
        }
        rule.blend = [&w](std::uint32_t under, std::uint32_t floating) { return w.BlendColor(under, floating); };
    }
    // Protected colours stay in the Overlap display; the other displays' preview left them out already.
    TPlaceResult result = TPlaceResult::Done;
    {
        // The block ends the progress sink's life before the result is judged and a message can
        // appear.
        TStatusSink progress;
        progress.Start(1);
        result = PlaceFloatingImage(*itr, *view->SubBitmap, *view->SubMask, span, rule, eight && w.Protect && overlap);
        progress.Finish();
    }
    if (overlap) w.FreeWorkBuffer();
    // A full palette gets its own message instead of the memory error, and the false return makes
    // SubMouseDown undo what was placed.
    if (result == TPlaceResult::PaletteFull) {
        w.DropOverlapBitmaps();
        ShowErrorMessage(kPaletteFullCode);
        return false;
    }
    if (result != TPlaceResult::Done) {
        mrapply::LogAndShow(ERR_MEMORY, "TManualRepeatForm::DrawRepeat", __LINE__, QString());
        return false;
    }
    // The AND can only clear mask bits, and a cleared bit is opaque: 1 with a preview bit of 0
    // gives 0, so the pixel now covers; 1 with 1 stays transparent; 0 stays opaque whatever the
    // preview holds.
    if (onLayer && view->CurrentMask &&
        !view->CurrentMask->CopyRect(target.left, target.top, target.Width(), target.Height(), *view->SubMask,
                                     target.left, target.top, platform::SRCAND)) {
        mrapply::LogAndShow(ERR_MEMORY, "TManualRepeatForm::DrawRepeat_BG", __LINE__, QString());
        return false;
    }
    return true;
}

} // namespace mrapply

bool TManualRepeatForm::DrawRepeat(int, int) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    return w && mrapply::CommitRepeat(*w, TargetRect, false);
}

// Differs from DrawRepeat only in the flag, which also works the preview's mask into the layer's
// own mask.
bool TManualRepeatForm::DrawRepeat_BG(int, int) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    return w && mrapply::CommitRepeat(*w, TargetRect, true);
}

// ---- the match steps -------------------------------------------------------------------

void TManualRepeatForm::RepeatABCDDown() { MatchStep(true); }
void TManualRepeatForm::RecoverABCDDown() { MatchStep(false); }

void TManualRepeatForm::MatchStep(bool forward) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    // The count may go below zero: a back step from 0 gives -1.
    MatchCount += forward ? 1 : -1;
    // Only a match function rearranges the unit: no step is kept for nothing.
    if (CurrentFunction < mrMatchNormal || CurrentFunction > mrMatchHor) return;
    TWaitCursor wait;
    if (!w->UndoSave(UNDO_LAYER, UnitRect)) return;
    // The drops are read from the boxes at each step, so WriteIniFile later stores the values last
    // used.
    HorDrop = spEditW->value();
    VerDrop = spEditH->value();
    TQuarterMatch match;
    match.Kind = CurrentFunction;
    match.HorzDrop = HorDrop;
    match.VertDrop = VerDrop;
    QString error;
    // Rearranges the design's pixels and the layer's mask themselves, not the preview. A back step
    // passes the same kind and drops as a forward one, and only the flag reverses it, so changing
    // a drop between the two keeps them from cancelling out.
    if (!MatchRepeatQuarters(match, forward, UnitRect, *w->Bitmap(), w->iMainImage->CurrentMask, &error)) {
        w->Undo->DropLast();
        mrapply::LogAndShow(ERR_MEMORY, forward ? "TManualRepeatForm::RepeatABCDDown" : "TManualRepeatForm::RecoverABCDDown",
                   __LINE__, error);
        return;
    }
    ShowCounter();
    w->EditDone(false);
    TMainImageForm::RefreshImage();
}
