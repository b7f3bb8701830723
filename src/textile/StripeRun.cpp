// Laying the stripes into the design: over the whole current layer as one
// undo step, or as one repeat floating under the mouse until a press places it.
#include "textile/StripeForm.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/NumberText.h"
#include "image/SelvanBitmap.h"
#include "image/UndoHistory.h"
#include "image/layers/DesignSelection.h"
#include "image/window/MainImageForm.h"
#include "platform/ScreenCursors.h"
#include "textile/core/StripeApply.h"
#include "tools/workarea/core/WorkArea.h"

#include <QComboBox>
#include <QPushButton>
#include <cmath>

namespace {

// Both ways of laying the stripes save their undo step under this code.
constexpr int kUndoStripe = 255;

// Takes whole degrees only: text such as "45.5" or an empty box gives 0, and the box is rewritten
// to 0 so that it shows the angle used.
int AngleOf(QComboBox* box) {
    bool ok = false;
    const int angle = box->currentText().trimmed().toInt(&ok);
    if (!ok) box->setCurrentText(QStringLiteral("0"));
    return ok ? angle : 0;
}

// The pattern in a bitmap of the container's kind, turned by `angle` degrees
// (clockwise on the screen), and which of its pixels the turn left uncovered.
bool TurnedPattern(const TStripePattern& p, int angle, const platform::RGBQUAD* quads, TSelvanBitmap& turned,
                   TSelvanBitmap& covered) {
    const int bits = p.Bytes == 1 ? 8 : 24;
    if (!turned.Create(p.Width, p.Height, bits, bits == 8 ? quads : nullptr) || !covered.Create(p.Width, p.Height, 8, quads))
        return false;
    for (int y = 0; y < p.Height; ++y) {
        std::memcpy(turned.PixelRow(y), p.Row(y), std::size_t(p.Width) * p.Bytes);
        // The cover starts as all ones and goes through the same turn as the pattern, so a 0 in it
        // afterwards marks a pixel the pattern does not reach.
        std::memset(covered.PixelRow(y), 1, std::size_t(p.Width));
    }
    // Full turns such as 0, 360 or -360 need no rotation, and the cover stays all ones.
    if (angle % 360 == 0) return true;
    // Rotate counts in hundredths of a degree, so 45 is passed as 4500. Both calls need the same
    // arguments, or cover and pattern would no longer match pixel for pixel.
    return turned.Rotate(angle * 100, 1, 0) && covered.Rotate(angle * 100, 1, 0);
}

} // namespace

// Tests whether the box around the turned pattern fits into the design. A pattern of 100 by 50 at
// 45 degrees gives 70 + 35 = 105 each way, so the design must be at least 105 by 105. The absolute
// values are needed because sine and cosine turn negative for other angles.
bool TStripeForm::CheckRange() {
    // In this state there is no pattern whose size could be measured, so the answer is settled
    // here.
    if (patternTooLarge_) return false;
    const std::optional<double> angle = TypedNumber(rzcbobxAngle->currentText());
    if (!angle) rzcbobxAngle->setCurrentText(QStringLiteral("0"));
    const float a = float(angle.value_or(0.0) * 0.017453292519943295);
    const int pw = pattern_.Width, ph = pattern_.Height;
    const int w = std::abs(int(std::cos(a) * pw)) + std::abs(int(std::sin(a) * ph));
    const int h = std::abs(int(std::sin(a) * pw)) + std::abs(int(std::cos(a) * ph));
    return window_ && window_->Bitmap() && window_->Bitmap()->Width >= w && window_->Bitmap()->Height >= h;
}

void TStripeForm::rzbbtnRunClick() {
    LOG_SCOPE("");
    TMainImageForm* w = window_;
    // PlaceholderRefused stands last because it shows a message, which should appear only when
    // there is a current design to write to.
    if (!w || w != MainImageForm || !w->Bitmap() || PlaceholderRefused()) return;
    if (!CheckRange()) {
        StripeTell(FormText(strings_, 14, QStringLiteral("The stripe pattern is larger than the design.")));
        return;
    }
    // The window is hidden and not closed: in one repeat mode this object still has to receive the
    // mouse moves and the press that places the repeat.
    hide();
    RunStarted = true;
    // Both modes write the layer whatever was selected, so the selection
    // goes first (its own undo list stays): left standing, it would show a
    // limit the placed repeat does not keep.
    w->ClearWorkArea(false);
    if (rzbbtnOneRepeat->isChecked()) {
        w->iMainImage->SetSubEnabled(true);
        SubImagePending = RunOneRepeatImage();
        // The grab point is the middle of the turned repeat, (60, 40) for one of 120 by 80. It can
        // be read only after RunOneRepeatImage has succeeded and filled SubBitmap.
        if (SubImagePending) w->SubGrab = QPoint(w->iMainImage->SubBitmap->Width / 2, w->iMainImage->SubBitmap->Height / 2);
        return;
    }
    const TTileRect whole{0, 0, w->Bitmap()->Width, w->Bitmap()->Height};
    // The step must be saved before the layer is touched, since RunWholeImage undoes it when the
    // fill fails.
    if (!w->UndoSave(kUndoStripe, whole)) {
        WriteExceptionLog(ERR_MEMORY, "Stripe_F", "TStripeForm::rzbbtnRunClick", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        PostExitMessage();
        return;
    }
    w->iMainImage->SetSubEnabled(false);
    if (RunWholeImage()) {
        // The used count is only ever raised: with MixTopIndex 20 and 35 colours in use it stays
        // 35.
        if (BitsPerPixel == 8 && w->Palette) w->Palette->SetUseColor(std::uint16_t(std::max<int>(MixTopIndex, w->Palette->GetUseColor())));
        w->EditDone(false);
        w->NotifyImageChanged();
        TMainImageForm::RefreshAll();
    }
    // Reached after a failed fill too; RunWholeImage has then already taken the step back and
    // shown the error.
    PostExitMessage();
}

// Expects the caller to have saved the undo step just before, because a failure undoes the latest
// one. An empty pattern counts as success and changes nothing.
bool TStripeForm::RunWholeImage() {
    LOG_SCOPE("");
    TMainImageForm* w = window_;
    if (pattern_.Empty()) return true;
    std::array<bool, 256> protectedColour{};
    if (BitsPerPixel == 8 && w->Protect && w->Palette)
        for (int i = 0; i < 256; ++i) protectedColour[std::size_t(i)] = w->Palette->GetColorData(i).GetProtect();
    TStripeApplying how;
    how.AngleDegrees = AngleOf(rzcbobxAngle);
    // The table is indexed by palette index, so it is handed over only for 8-bit designs with the
    // protect switch on. It is a local, and the pointer is good only during this call.
    how.Protected = BitsPerPixel == 8 && w->Protect ? &protectedColour : nullptr;
    how.Mask = w->CurrentMask();
    if (ApplyStripesWhole(*w->Bitmap(), pattern_, how)) return true;
    // Nothing half-written stays: the step is taken back.
    WriteExceptionLog(ERR_MEMORY, "Stripe_F", "TStripeForm::RunWholeImage", __LINE__);
    if (w->Undo) w->Undo->Undo(true);
    ShowErrorMessage(ERR_MEMORY);
    return false;
}

// Builds the turned repeat and its mask and hands them to the view; the design itself is not
// written until LoadToMainImage. True means that a repeat is now waiting to be placed.
bool TStripeForm::RunOneRepeatImage() {
    LOG_SCOPE("");
    TMainImageForm* w = window_;
    if (pattern_.Empty()) return false;
    platform::RGBQUAD quads[256] = {};
    w->Palette->GetRGBQuads(quads, 256);
    TSelvanBitmap turned, covered;
    // Both bitmaps are built apart and moved into the view only when complete, so a failure
    // halfway leaves the view's own pair as it was.
    auto sub = std::make_unique<TUnionBitmap>();
    auto mask = std::make_unique<TUnionBitmap>();
    const bool eight = BitsPerPixel == 8;
    bool made = TurnedPattern(pattern_, AngleOf(rzcbobxAngle), quads, turned, covered);
    const int width = made ? turned.Width : 0, height = made ? turned.Height : 0;
    made = made && sub->Create(width, height, eight ? 8 : 24, eight ? quads : nullptr) && mask->Create(width, height, 8, quads);
    const int bytes = eight ? 1 : 3;
    // In the mask 0xFF lets the design show and 0 means the repeat's pixel is drawn; SetSubBitmap
    // and LoadToMainImage rely on this.
    std::vector<std::uint8_t> maskRow(std::size_t(std::max(width, 0)));
    for (int y = 0; made && y < height; ++y) {
        const std::uint8_t* pixels = turned.PixelRow(y);
        const std::uint8_t* cover = covered.PixelRow(y);
        // The corners the turn uncovered, and index 0 of an 8-bit pattern, let the design show.
        for (int x = 0; x < width; ++x) maskRow[std::size_t(x)] = (!cover[x] || (eight && pixels[x] == 0)) ? 0xFF : 0;
        const TTileRect line{0, y, width, y + 1};
        made = sub->WriteRowSegment(pixels, width * bytes, line) && mask->WriteRowSegment(maskRow.data(), width, line);
    }
    if (!made) {
        WriteExceptionLog(ERR_MEMORY, "Stripe_F", "TStripeForm::RunOneRepeatImage", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        PostExitMessage();
        return false;
    }
    TSvLayerImage& view = *w->iMainImage;
    // The turned pattern is kept whole: the floating picture is composed from
    // it and the design under it at every move.
    floatingPattern_ = std::make_unique<TUnionBitmap>();
    // Losing this copy is no reason to stop. SetSubBitmap then does nothing, so the floating
    // picture ignores protected colours, while LoadToMainImage still checks them itself when it
    // writes.
    if (!floatingPattern_->Create(width, height, eight ? 8 : 24, eight ? quads : nullptr) ||
        !floatingPattern_->Assign(*sub, platform::SRCCOPY))
        floatingPattern_.reset();
    view.SubBitmap = std::move(sub);
    view.SubMask = std::move(mask);
    // The repeat starts at the design's top left corner, and its rectangle keeps the size of the
    // turned pattern, not of the pattern before the turn.
    view.SubRect = TRect{0, 0, width, height};
    return true;
}

// What the floating repeat shows is what a click writes: over pixels of
// protected colours (8 bits, the protect switch on) the design's own pixel.
void TStripeForm::SetSubBitmap() {
    TMainImageForm* w = window_;
    TSvLayerImage& view = *w->iMainImage;
    if (!floatingPattern_ || !view.SubBitmap || !view.SubMask || BitsPerPixel != 8 || !w->Palette) return;
    TUnionBitmap& layer = *w->Bitmap();
    const TRect r = view.SubRect;
    const int width = r.right - r.left;
    std::vector<std::uint8_t> pattern(std::size_t(std::max(width, 0))), design(pattern.size()), mask(pattern.size());
    for (int y = 0; y < r.bottom - r.top; ++y) {
        const TTileRect subLine{0, y, width, y + 1};
        // Each row starts again from the kept pattern. SubBitmap still holds design pixels mixed
        // in at the previous place, and they would be dragged along with the mouse.
        if (!floatingPattern_->ReadRowSegment(pattern.data(), width, subLine) ||
            !view.SubMask->ReadRowSegment(mask.data(), width, subLine))
            return;
        const int row = r.top + y;
        // The buffers count from the repeat's left edge, the layer from its own. A repeat from -10
        // to 90 over a layer 60 wide reads columns 0 to 59 into entries 10 to 69.
        const int left = std::max(r.left, 0), right = std::min(r.right, layer.Width);
        if (w->Protect && row >= 0 && row < layer.Height && left < right &&
            layer.ReadRowSegment(design.data() + (left - r.left), right - left, TTileRect{left, row, right, row + 1}))
            for (int x = left - r.left; x < right - r.left; ++x)
                if (mask[std::size_t(x)] == 0 && w->Palette->GetColorData(design[std::size_t(x)]).GetProtect())
                    pattern[std::size_t(x)] = design[std::size_t(x)];
        // Rows lying outside the design are written as well, which clears what an earlier place
        // had mixed into them.
        if (!view.SubBitmap->WriteRowSegment(pattern.data(), width, subLine)) return;
    }
}

bool TStripeForm::MouseMove(const TToolMouse& m) {
    TMainImageForm* w = window_;
    if (!w || w != MainImageForm || !SubImagePending) return false;
    // Composed for its new place first, then moved there with the old and
    // the new place repainted.
    const TRect before = w->iMainImage->SubRect;
    w->SubBitmapPosition(m.x, m.y, false);
    // SetSubBitmap finds the design's pixels through SubRect, so the rectangle has to be at the
    // new place before it runs.
    SetSubBitmap();
    w->iMainImage->SubRect = before;
    w->SubBitmapPosition(m.x, m.y, true);
    return false;
}

// One press ends the tool, whether or not LoadToMainImage could write anything.
bool TStripeForm::MouseDown(const TToolMouse& m) {
    TMainImageForm* w = window_;
    if (!w || w != MainImageForm || !SubImagePending) return false;
    // The place comes from the press itself and not from the last move seen.
    w->SubBitmapPosition(m.x, m.y, false);
    LoadToMainImage();
    if (BitsPerPixel == 8 && w->Palette && w->Palette->GetUseColor() < MixTopIndex) w->Palette->SetUseColor(std::uint16_t(MixTopIndex));
    PostExitMessage();
    return false;
}

// The floating repeat written where it lies: its opaque pixels, except those
// over protected colours, as one undo step; the selection becomes its rectangle.
bool TStripeForm::LoadToMainImage() {
    LOG_SCOPE("");
    TMainImageForm* w = window_;
    TSvLayerImage& view = *w->iMainImage;
    TUnionBitmap& layer = *w->Bitmap();
    const TRect r = view.SubRect;
    const TTileRect place{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, layer.Width), std::min(r.bottom, layer.Height)};
    // A repeat wholly outside the design leaves here, before an undo step exists that would have
    // to be taken back.
    if (place.Width() <= 0 || place.Height() <= 0 || !view.SubBitmap || !view.SubMask) return false;
    if (!w->UndoSave(kUndoStripe, w->AutoRepeatMode ? w->UnionPenRect(place) : place)) {
        WriteExceptionLog(ERR_MEMORY, "Stripe_F", "TStripeForm::LoadToMainImage", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    // Design and repeat rows share this pixel size, so the floating bitmap must have the same
    // depth as the layer.
    const int bytes = layer.BitsPerPixel == 8 ? 1 : 3;
    // The same area counted from the repeat's corner: a repeat from -20 to 80 is placed at 0 to 80
    // and read from its columns 20 to 100.
    const TTileRect inSub{place.left - r.left, place.top - r.top, place.right - r.left, place.bottom - r.top};
    const int width = place.Width();
    std::vector<std::uint8_t> design(std::size_t(width) * bytes);
    // Without a current mask layerMask is only scratch space, so the pixel loop needs no separate
    // case.
    std::vector<std::uint8_t> sub(design.size()), mask(std::size_t(width), 0), layerMask(std::size_t(width), 0);
    TUnionBitmap* current = w->CurrentMask();
    bool ok = true;
    for (int y = 0; ok && y < place.Height(); ++y) {
        const TTileRect line{place.left, place.top + y, place.right, place.top + y + 1};
        const TTileRect subLine{inSub.left, inSub.top + y, inSub.right, inSub.top + y + 1};
        ok = layer.ReadRowSegment(design.data(), width * bytes, line) && view.SubBitmap->ReadRowSegment(sub.data(), width * bytes, subLine) &&
             view.SubMask->ReadRowSegment(mask.data(), width, subLine) &&
             (!current || current->ReadRowSegment(layerMask.data(), width, line));
        for (int x = 0; ok && x < width; ++x) {
            // True where the design's pixel stays. Protection is tested here against the layer
            // itself, since the floating picture may not have been composed for it.
            const bool shows = mask[std::size_t(x)] != 0 ||
                               (bytes == 1 && w->Protect && w->Palette->GetColorData(design[std::size_t(x)]).GetProtect());
            if (shows) continue;
            std::memcpy(design.data() + std::size_t(x) * bytes, sub.data() + std::size_t(x) * bytes, std::size_t(bytes));
            // Pixels that are written get 0 in the layer's mask; skipped ones keep the value read.
            layerMask[std::size_t(x)] = 0;
        }
        // The whole row goes back, skipped pixels with the values just read. The mask row follows
        // only if the layer's row was written.
        ok = ok && layer.WriteRowSegment(design.data(), width * bytes, line) &&
             (!current || current->WriteRowSegment(layerMask.data(), width, line));
    }
    if (!ok) {
        WriteExceptionLog(ERR_MEMORY, "Stripe_F", "TStripeForm::LoadToMainImage", __LINE__);
        // Rows written before the failure are taken back with the step, so no partly placed repeat
        // remains.
        if (w->Undo) w->Undo->Undo(true);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    // The selection takes the clipped place, so it never reaches beyond the layer.
    if (TSvWorkArea* area = DesignWorkArea(w)) area->SetRectangle(platform::TRegionRect{place.left, place.top, place.right, place.bottom});
    w->NotifyWorkAreaChanged();
    if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette) palette->DIB256Palette->SetChoiceIndex(2);
    // The floating repeat is put away before the windows are refreshed, and with SubImagePending
    // cleared further moves and presses are ignored.
    view.SetSubVisible(false);
    view.SetSubEnabled(false);
    SubImagePending = false;
    floatingPattern_.reset();
    w->EditDone(false);
    w->NotifyImageChanged();
    TMainImageForm::RefreshAll();
    return true;
}
