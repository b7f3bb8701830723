/*
 * Answers the pen painter's questions about the active design window (its bitmaps, masks, palette,
 * zoom and undo) and gives it the tablet's pressure. The window is reached through window_, which
 * becomes null when the window is destroyed, so it is tested on use and a missing window gives a
 * neutral answer. Points and repaint rectangles go through the window's reflection first when that
 * is on. Requests for the colour selector and the selection release leave through callbacks, which
 * may be unset. FillMask is the one place here that writes pixels itself.
 */
#include "tools/pens/PenManagerHost.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "controls/SvLayerImage.h"
#include "foundation/Tablet.h"
#include "image/SeedFill.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "tools/effects/core/Reflection.h"

#include <algorithm>

// --- tablet ---

namespace {
// The tablet's pen counts only while it touches (a button down); otherwise the
// stroke comes from a mouse, which presses fully.
bool TabletTouching() { return Tablet && Tablet->IsOpen() && Tablet->Buttons != 0; }
} // namespace

// A pressure counts as a share of MaxPressure: a mouse gives 1024 of 1024 beside an open tablet
// with that maximum, and 1 of 1 with no tablet.
std::int32_t TTabletPressure::Pressure() const { return TabletTouching() ? Tablet->Pressure : MaxPressure(); }

// Stays at 1 or more, so it can serve as a divisor.
std::int32_t TTabletPressure::MaxPressure() const {
    return Tablet && Tablet->IsOpen() && Tablet->MaxPressure > 0 ? Tablet->MaxPressure : 1;
}

void TTabletPressure::SetPressure(std::int32_t pressure) {
    if (TabletTouching())
        Tablet->Pressure = pressure;
}

// --- design ---

void TPenDesignHost::SetWindow(TMainImageForm* window) { window_ = window; }

TUnionBitmap* TPenDesignHost::CurrentBitmap() { return window_ ? window_->Bitmap() : nullptr; }
TUnionBitmap* TPenDesignHost::CurrentLayerMask() { return window_ && window_->iMainImage ? window_->iMainImage->CurrentMask : nullptr; }
TUnionBitmap* TPenDesignHost::WorkAreaMask() { return window_ && window_->iMainImage ? window_->iMainImage->Mask.get() : nullptr; }
const TPalette* TPenDesignHost::ProtectPalette() { return DesignPalette(); }
const TPalette* TPenDesignHost::DesignPalette() { return window_ ? window_->Palette.get() : nullptr; }
int TPenDesignHost::BitsPerPixel() { return window_ ? window_->BitsPerPixel() : 0; }
bool TPenDesignHost::ProtectOn() { return window_ && window_->Protect; }
bool TPenDesignHost::MaskMode() { return window_ && window_->MaskMode; }

void TPenDesignHost::RepaintRect(const TTileRect& r) {
    if (!window_ || !window_->iMainImage)
        return;
    TTileRect shown = r;
    // A true result from ClipToWorkingSide ends the call with nothing painted; otherwise shown,
    // which it may have changed, is painted in place of r.
    if (ReflectionOn() && !window_->Reflection->ClipToWorkingSide(shown, r))
        return;
    window_->iMainImage->RectPaint(shown, false);
}

bool TPenDesignHost::ReflectionOn() const {
    return window_ && window_->iMainImage && window_->iMainImage->Reflection && window_->Reflection;
}

bool TPenDesignHost::Mirror(int& x, int& y) {
    if (!ReflectionOn())
        return true;
    // A point on the mirrored half paints at its mirror place in the working half.
    const TReflection& mirror = *window_->Reflection;
    const QPoint p = mirror.MirrorPoint(mirror.FoldToWorkingSide({x, y}));
    // x and y are written only on success, so a false result leaves the caller's point as it was.
    if (p.x() < 0 || p.y() < 0)
        return false;
    x = p.x(), y = p.y();
    return true;
}

bool TPenDesignHost::ReflectionGate(int x, int y) {
    if (!ReflectionOn())
        return true;
    const TReflection& mirror = *window_->Reflection;
    const QPoint p = mirror.MirrorPoint(mirror.FoldToWorkingSide({x, y}));
    // Both ends count as inside: with left 10 and right 20, x = 20 passes and 21 fails.
    const TRect& work = mirror.WorkRect;
    return p.x() >= work.left && p.x() <= work.right && p.y() >= work.top && p.y() <= work.bottom;
}

bool TPenDesignHost::SelectorHolds(int index) { return OnSelectorHolds && OnSelectorHolds(index); }

void TPenDesignHost::SelectorPick(int index, bool remove) {
    if (OnSelectorPick)
        OnSelectorPick(index, remove);
}

void TPenDesignHost::SetFeedbackRect(const TTileRect& r, bool shown) {
    if (window_)
        window_->SetFeedbackRect(r.left, r.top, r.right, r.bottom, shown ? 1 : 0);
}

// The composite exists while the water pen is the pen kind and the current
// layer is not the background (the pen manager asks for it).
TUnionBitmap* TPenDesignHost::BackgroundComposite() {
    TSvLayerImage* image = window_ ? window_->iMainImage : nullptr;
    return image && image->IsBackGround() == 1 ? image->BackBitmap.get() : nullptr;
}

void TPenDesignHost::ReleaseSelection() {
    if (window_ && OnReleaseSelection)
        OnReleaseSelection();
}

bool TPenDesignHost::UndoSave(int kind, const TTileRect& r) { return window_ && window_->UndoSave(kind, r); }

std::uint64_t TPenDesignHost::LatestStepSerial() {
    return window_ && window_->Undo ? window_->Undo->LatestSerial() : 0;
}

bool TPenDesignHost::SpansPaintTheMask() { return window_ && window_->SpanWriterPaintsMask; }

void TPenDesignHost::DrawPenLine(int x1, int y1, int x2, int y2, std::uint32_t colour, TTileRect* changed) {
    if (window_)
        window_->DrawPenLine(x1, y1, x2, y2, colour, changed);
}

int TPenDesignHost::ForegroundIndex() { return TMainImageForm::ForegroundIndex(); }

std::uint32_t TPenDesignHost::ForegroundColorRef() {
    // Without a window the high byte 1 marks the value as a palette index and not an RGB colour,
    // as in a Windows COLORREF: index 5 gives 0x01000005.
    return window_ ? window_->ForegroundDrawingColour() : 0x01000000u | std::uint32_t(ForegroundIndex());
}

TTileRect TPenDesignHost::VisibleRect(int w) {
    TSvLayerImage* image = window_ ? window_->iMainImage : nullptr;
    TUnionBitmap* bitmap = CurrentBitmap();
    if (!image || !bitmap)
        return {};
    // Zoom factors of 0 count as 1, which keeps the divisions below valid. With ZoomIn 2, ZoomOut
    // 1, PositionX 100, w 10, a view 400 wide and a bitmap 1000 wide, left is 100 - 40 = 60 and
    // right is 200 + 60 + 70 = 330.
    const int zin = std::max(image->ZoomIn, 1), zout = std::max(image->ZoomOut, 1);
    const int left = std::max(0, image->PositionX - (w + 30)), top = std::max(0, image->PositionY - (w + 30));
    return {left, top, std::min(bitmap->Width, image->width() * zout / zin + left + w + 60),
            std::min(bitmap->Height, image->height() * zout / zin + top + w + 60)};
}

void TPenDesignHost::RepaintAll() {
    if (!window_ || !window_->iMainImage)
        return;
    window_->iMainImage->Repaint();
    if (FullViewForm)
        FullViewForm->update();
}

// A point inside the selection marks or clears the whole selection; elsewhere the change floods
// out from the point. The scan-line access opened here is closed at the end, and nothing is
// repainted.
void TPenDesignHost::FillMask(int x, int y, bool erase) {
    TUnionBitmap* mask = WorkAreaMask();
    if (!mask || !mask->BeginScanLine())
        return;
    const bool indexed = mask->BitsPerPixel == 8;
    const std::uint32_t mark = erase ? 0 : indexed ? 15 : 1;
    if (window_->WorkArea && window_->WorkArea->HasSelection() && window_->WorkArea->Contains(x, y)) {
        // The whole selection goes into the mask.
        const auto& b = window_->WorkArea->Bounds;
        for (int row = std::max(b.top, 0); row < std::min(b.bottom, mask->Height); ++row)
            for (int column = std::max(b.left, 0); column < std::min(b.right, mask->Width); ++column)
                if (window_->WorkArea->Contains(column, row))
                    mask->FillSpan(row, column, 1, mark);
    } else {
        // Picks the pixels the flood may enter: unmarked ones when marking, marked ones when
        // erasing. The set step turns each into its opposite, so a finished pixel fails this test
        // from then on. In a 1-bit mask the leftmost pixel is the top bit: px 10 is bit 0x20 of
        // byte 1.
        const auto test = [indexed, erase](std::uint8_t* row, std::int32_t px) {
            const bool marked = indexed ? row[px] != 0 : (row[px >> 3] & (0x80 >> (px & 7))) != 0;
            return marked == erase;
        };
        const auto set = [indexed, erase](std::uint8_t* row, std::int32_t px) {
            if (indexed)
                row[px] = erase ? 0 : 15;
            else if (erase)
                row[px >> 3] &= std::uint8_t(~(0x80 >> (px & 7)));
            else
                row[px >> 3] |= std::uint8_t(0x80 >> (px & 7));
        };
        TTileRect bounds{};
        mask->SeedFill(bounds, nullptr, set, test, x, y);
    }
    mask->EndScanLine();
}
