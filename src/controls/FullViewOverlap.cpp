// How floating images are shown over the design (off, normal, gauze,
// overlap), the overlap level, and the two bitmaps the Overlap display keeps
// in the active design window.
#include "controls/FullViewForm.h"
#include "controls/NavigatorHost.h"
#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/NumEdit.h"
#include "image/UnionBitmap.h"

#include <QSlider>
#include <QToolButton>
#include <algorithm>

namespace {

// The stored level 0 .. 63 of a percentage.
std::uint8_t LevelOfPercent(int percent) { return std::uint8_t(int(percent * 0.01 * 63)); }

// A copy of a w x h source rectangle, rows reversed (T) or columns reversed (L).
bool MirrorCopy(TUnionBitmap& target, TUnionBitmap& source, int sx, int sy, int w, int h, bool T, bool L,
                std::uint32_t rop) {
    // T is tested first, so L counts only when T is false. With neither set this is a plain copy.
    if (T)
        return target.StretchDrawReflect(0, 0, w, h, source, sx, sy, w, h, rop);
    if (L)
        return target.StretchDrawMirrorH(0, 0, w, h, source, sx, sy, w, h, rop);
    return target.CopyRect(0, 0, w, h, source, sx, sy, rop);
}

} // namespace

void TFullViewForm::sbSOffClick(QToolButton* sender) {
    LOG_SCOPE("");
    if (TNavigatorHost* host = ActiveNavigatorHost())
        host->NotifyImageChanged();
    CancelMeasure();
    tbOverlap->setVisible(false);
    tbOverlap->setEnabled(false);
    eOverlap->setVisible(false);
    eOverlap->setEnabled(false);
    // A null sender or an unknown tag leaves SuperMode as it was, with the level controls hidden.
    // Only tag 13 brings the slider and the box back.
    switch (sender ? sender->property("tag").toInt() : -1) {
    case 10: SuperMode = 0; break;
    case 11: SuperMode = 1; break;
    case 12: SuperMode = 2; break;
    case 13:
        SuperMode = 3;
        tbOverlap->setVisible(true);
        tbOverlap->setEnabled(true);
        eOverlap->setVisible(true);
        eOverlap->setEnabled(true);
        break;
    default: break;
    }
    // The bitmaps belong to the previous display, so they go before OnSuperChange tells the
    // listener about the new one.
    FreeOverlapBitmaps();
    if (OnSuperChange)
        OnSuperChange(sender);
}

void TFullViewForm::tbOverlapChange() {
    eOverlap->SetValue(tbOverlap->value());
    // The level is cut down, not rounded: 100 gives 63, 50 gives 31 (from 31.5) and 1 gives 0. It
    // is set before the host is told of the change.
    OverlapLevel = LevelOfPercent(tbOverlap->value());
    if (TNavigatorHost* host = ActiveNavigatorHost()) {
        host->OverlapChange();
        host->NotifyImageChanged();
    }
}

void TFullViewForm::eOverlapChange() {
    const int typed = eOverlap->IntValue();
    const int percent = std::clamp(typed, 0, 100);
    // The box is rewritten only when its text cannot stand: 150 becomes 100, and an empty box gets
    // a number again.
    if (percent != typed || eOverlap->text().isEmpty())
        eOverlap->SetValue(percent);
    tbOverlap->setValue(percent);
    // Read back from the slider, which holds the value within its own range, so level and slider
    // agree.
    OverlapLevel = LevelOfPercent(tbOverlap->value());
    if (TNavigatorHost* host = ActiveNavigatorHost()) {
        host->OverlapChange();
        host->NotifyImageChanged();
    }
}

void TFullViewForm::MakeOverlapBitmaps(TUnionBitmap* F, std::uint8_t savedColorCount, TRect R, bool W,
                                       TUnionBitmap* M, bool T, bool L) {
    LOG_SCOPE("");
    TNavigatorHost* host = ActiveNavigatorHost();
    if (!host || !F)
        return;
    TSvLayerImage* C = host->HostLayerImage();
    TOverlapBitmaps& overlap = host->Overlap();
    // Takes R as given, before a shown reflection replaces it below.
    overlap.OverlapRect = R;
    overlap.SavedColorCount = savedColorCount;
    // The old bitmaps go before the remaining checks, so an early return below leaves both copy
    // pointers null.
    FreeOverlapBitmaps();
    if (!C || !C->CurrentBitmap)
        return;
    // With the reflection shown the placement was written at the image place
    // of the working part: the bitmaps are cut there, and a floating image cut
    // short at the design's edge is read from the columns and rows it kept.
    int skipX = 0, skipY = 0;
    if (C->Reflection)
        if (const std::optional<TMirroredRect> mirrored = host->ReflectedRect(R)) {
            R = mirrored->Rect;
            skipX = mirrored->Skip.x();
            skipY = mirrored->Skip.y();
        }
    const int w = R.right - R.left, h = R.bottom - R.top;
    if (w <= 0 || h <= 0)
        return;
    TUnionBitmap& B = *C->CurrentBitmap;
    // The new bitmaps follow the floating image: 8 bits with its colour table, or else 24 bits
    // without one.
    const bool indexed = F->BitsPerPixel == 8;
    RGBQUAD colors[256] = {};
    if (indexed)
        F->GetColors(0, 256, colors);
    auto make = [&]() {
        auto b = std::make_unique<TUnionBitmap>();
        if (!b->Create(w, h, indexed ? 8 : 24, indexed ? colors : nullptr))
            return std::unique_ptr<TUnionBitmap>();
        return b;
    };
    std::unique_ptr<TUnionBitmap> first = make();
    std::unique_ptr<TUnionBitmap> under = make();
    // This one keeps the design as it is under the floating image, with nothing drawn on it.
    if (!first || !under || !under->CopyRect(0, 0, w, h, B, R.left, R.top, platform::SRCCOPY))
        return;
    // With W the floating image and its mask are read at the same place as the design. Otherwise
    // they are read from their own corner, past any part cut off: 30 skipped columns give fx = 30.
    const int fx = W ? R.left : skipX, fy = W ? R.top : skipY;
    if (M) {
        first->CopyRect(0, 0, w, h, B, R.left, R.top, platform::SRCCOPY);
        // The mask keeps the design where it is white and blackens it where it is black, making a
        // hole for the image. In 24 bits, a design byte of 200 stays 200 under mask 255 and
        // becomes 0 under mask 0, where an image byte of 90 then gives 90.
        MirrorCopy(*first, *M, fx, fy, w, h, T, L, platform::SRCAND);
        if (W) {
            MirrorCopy(*first, *F, fx, fy, w, h, T, L, platform::SRCPAINT);
        } else {
            // F AND (NOT M): the floating image black where it is transparent.
            std::unique_ptr<TUnionBitmap> temp = make();
            if (!temp)
                return;
            temp->CopyRect(0, 0, w, h, *M, fx, fy, platform::NOTSRCCOPY);
            temp->CopyRect(0, 0, w, h, *F, fx, fy, platform::SRCAND);
            // Read from 0, 0 because temp was already cut at fx, fy. The mirroring waits until
            // this step so that it matches the mirrored mask.
            MirrorCopy(*first, *temp, 0, 0, w, h, T, L, platform::SRCPAINT);
        }
    } else {
        MirrorCopy(*first, *F, fx, fy, w, h, T, L, platform::SRCCOPY);
    }
    overlap.OverlapBitmap = std::move(first);
    overlap.OverlapUnder = std::move(under);
    // The form's copies are plain pointers to bitmaps that the host's overlap owns, so they may
    // not be used after those are released.
    OverlapBitmapCopy = overlap.OverlapBitmap.get();
    if (C->IsBackGround() == 1 && C->BackBitmap) {
        // If this bitmap cannot be made, the two already stored remain in use.
        if (std::unique_ptr<TUnionBitmap> second = make()) {
            MirrorCopy(*second, *C->BackBitmap, R.left, R.top, w, h, T, L, platform::SRCCOPY);
            overlap.OverlapBackground = std::move(second);
            OverlapBackCopy = overlap.OverlapBackground.get();
        }
    }
}

void TFullViewForm::FreeOverlapBitmaps() {
    if (TNavigatorHost* host = ActiveNavigatorHost()) {
        host->Overlap().Reset();
    }
    // Cleared even when there is no host, so the form keeps no pointer to a released bitmap.
    OverlapBitmapCopy = nullptr;
    OverlapBackCopy = nullptr;
}
