// Colour services of the design window: the "all colours" searches of the
// tools, the black entry that index-0 pixels are given, capture copies, the
// blend of two colours at the navigator's overlap level, and the notices
// that the view or the selection changed.
#include "image/window/MainImageForm.h"

#include "colour/ChoiceColor.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "foundation/core/CallTrace.h"
#include "image/window/ImageWindowHost.h"
#include "image/SelvanBitmap.h"
#include "image/window/core/ColourScan.h"
#include "shell/core/PenServices.h"

namespace {
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
// The foreground without a palette window (only in tests): entry 0.
constexpr int kNoPaletteWindowForeground = 0;
} // namespace

// The right and bottom edges are exclusive, as the whole-design box {0, 0, Width, Height} in
// CollectColours is. Without a selection the box is empty, so callers test its size or
// HasSelection first.
TBox TMainImageForm::WorkAreaBounds() const {
    if (!WorkArea || !WorkArea->HasSelection()) return {};
    const platform::TRegionRect& b = WorkArea->Bounds;
    return {b.left, b.top, b.right, b.bottom};
}

// The four searches below share this routine: composite picks the merged picture instead of the
// current layer, and selection limits the scan to the work area. Colours are only added to the
// list; what the caller left in it stays.
bool TMainImageForm::CollectColours(TChoiceColor& list, bool composite, bool selection) {
    LOG_SCOPE("");
    if (!iMainImage || !Bitmap() || !Palette) return false;
    std::unique_ptr<TUnionBitmap> composed;
    TUnionBitmap* source = Bitmap();
    TUnionBitmap* layerMask = iMainImage->CurrentMask;
    if (composite) {
        composed = Composition();
        // Without a composition nothing is added, yet the whole-design search still reports true;
        // only the selection search reports false.
        if (!composed) return !selection;
        source = composed.get();
        // The mask belongs to the current layer alone. Applied to the merged picture it would hide
        // pixels that other layers contribute.
        layerMask = nullptr;
    }
    TIndexCollector found;
    bool ok = true;
    if (selection) {
        if (!WorkArea || !WorkArea->HasSelection()) return false;
        const TSelvanBitmap* mask = WorkArea->Mask.get();
        // The row reader holds a plain pointer to the selection's mask, so the work area must keep
        // that mask until the scan has ended. Any depth other than 8 is read as one bit a pixel.
        TSelectionRows rows{WorkAreaBounds(), mask->Handle.BitsPerPixel == 8 ? 8 : 1,
                            [mask](int row) -> const std::uint8_t* { return mask->PixelRow(row); }};
        ok = CollectIndices(*source, layerMask, {}, &rows, found);
    } else {
        // With the reflection shown, the design's own content is its working part.
        const bool mirror = !composite && iMainImage->Reflection && Reflection;
        // The working part is given by origin and size, while the box wants edges: a left of 10
        // and a WorkWidth of 50 give the columns 10 up to, but not including, 60.
        const TBox range = mirror ? TBox{Reflection->WorkRect.left, Reflection->WorkRect.top,
                                         Reflection->WorkRect.left + Reflection->WorkWidth,
                                         Reflection->WorkRect.top + Reflection->WorkHeight}
                                  : TBox{0, 0, source->Width, source->Height};
        ok = CollectIndices(*source, layerMask, range, nullptr, found);
    }
    // The scan yields palette indices; they become colours only here, through this design's own
    // palette.
    for (std::uint8_t index : found.Order()) list.AddColor(*Palette, index);
    return ok;
}

bool TMainImageForm::SearchWholeColor(TChoiceColor& list) { return CollectColours(list, false, false); }
bool TMainImageForm::SearchWorkAreaColor(TChoiceColor& list) { return CollectColours(list, false, true); }
bool TMainImageForm::SearchWholeBackGroundColor(TChoiceColor& list) { return CollectColours(list, true, false); }
bool TMainImageForm::SearchWorkAreaBackGroundColor(TChoiceColor& list) { return CollectColours(list, true, true); }

// The leading :: in the body is needed, since this method hides the free function of the same
// name. A result of 0 also stands for a missing bitmap or palette.
int TMainImageForm::FindBlackColorIndex() {
    if (!Bitmap() || !Palette) return 0;
    bool added = false;
    const int index = ::FindBlackColorIndex(*Bitmap(), *Palette, added);
    if (added) {
        Palette->SetUseColor(std::uint16_t(index));
        if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette)
            palette->DIB256Palette->SetUseColor(std::uint16_t(palette->DIB256Palette->GetUseColor() + 1));
    }
    return index;
}

// The search for black may add a palette entry, so this call can change the palette as well as the
// pixels.
bool TMainImageForm::CorrectPaletteIndex() {
    LOG_SCOPE("");
    if (!Bitmap()) return false;
    const int black = FindBlackColorIndex();
    return ReplaceIndexZero(*Bitmap(), std::uint8_t(black));
}

// Only the front design reports: a change in a window behind it must not clear the navigator's
// measure label or stir the tools.
void TMainImageForm::NotifyImageChanged() {
    if (MainImageForm != this) return;
    if (FullViewForm) FullViewForm->ClearMeasureLabel();
    if (TToolPaletteHooks* tools = ToolPalette()) tools->iMainImageChange();
}

void TMainImageForm::NotifyWorkAreaChanged() {
    if (TPenManagerServices* pens = PenManager()) pens->WorkAreaChange();
}

// Without a pen manager the result is false and both outputs keep the caller's values.
bool TMainImageForm::GetPenSpread(std::uint8_t& first, std::uint8_t& second) {
    const TPenManagerServices* pens = PenManager();
    return pens && pens->GetPenSpread(first, second);
}

void TMainImageForm::AddPenSpreadColorForUndo(std::uint8_t first, std::uint8_t second, int useCount) {
    if (TPenManagerServices* pens = PenManager()) pens->AddPenSpreadColorForUndo(first, second, useCount);
}

// The pens are told even when there was no work area to release.
void TMainImageForm::ClearWorkArea(bool clearUndo) {
    if (WorkArea) WorkArea->Release(clearUndo);
    NotifyWorkAreaChanged();
}

std::unique_ptr<TCaptureData> TMainImageForm::MakeCapture(std::uint8_t kind) {
    LOG_SCOPE("");
    if (!Bitmap() || !WorkArea || !WorkArea->HasSelection()) return nullptr;
    // The same capture as the Capture menu's: the selection's rectangle and
    // one byte a pixel saying whether it lies inside.
    const TBox bounds = WorkAreaBounds();
    const int w = bounds.Width(), h = bounds.Height();
    // The size is checked before the buffer is made: a negative width or height cast to size_t
    // would ask for an enormous allocation.
    if (w <= 0 || h <= 0) return nullptr;
    std::vector<std::uint8_t> inside(std::size_t(w) * std::size_t(h));
    // Rows follow one another without padding. With w = 4, the pixel at r = 2, c = 1 is stored at
    // 2 * 4 + 1 = 9, and Contains is asked in image coordinates, hence the added left and top.
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            inside[std::size_t(r) * std::size_t(w) + std::size_t(c)] = WorkArea->Contains(bounds.left + c, bounds.top + r);
    return ::MakeCapture(*Bitmap(), QRect(bounds.left, bounds.top, w, h), inside, kind);
}

// Captures a whole bitmap, needing no selection. The image is 24 bits whatever the source's depth,
// and the one-bit mask is filled with 0 throughout.
std::unique_ptr<TCaptureData> TMainImageForm::MakeCapture(TUnionBitmap& bitmap) {
    LOG_SCOPE("");
    auto capture = std::make_unique<TCaptureData>();
    capture->Rect = QRect(0, 0, bitmap.Width, bitmap.Height);
    capture->Image = std::make_unique<TUnionBitmap>();
    capture->Mask = std::make_unique<TUnionBitmap>();
    // The order matters: each copy or mask is tried only once the step before has succeeded. On
    // failure the half-made capture frees itself on return.
    if (!capture->Image->Create(bitmap.Width, bitmap.Height, 24, nullptr) ||
        !capture->Image->CopyFrom(bitmap, 0, 0, SRCCOPY) ||
        !capture->Mask->Create(bitmap.Width, bitmap.Height, 1, nullptr))
        return nullptr;
    capture->Mask->FillRect(0, TBox{0, 0, bitmap.Width, bitmap.Height});
    return capture;
}

// The result's meaning follows the design's depth: a blended colour on a full-colour design, a
// palette index on an 8-bit one. Without a navigator the level is 32; an 8-bit design without a
// palette gets a back unchanged.
std::uint32_t TMainImageForm::BlendColor(std::uint32_t a, std::uint32_t b) {
    const int t = FullViewForm ? FullViewForm->OverlapLevel : 32;
    if (BitsPerPixel() != 8) return BlendFullColour(a, b, t);
    if (!Palette) return a;
    int used = UsedColourCount();
    const int before = used;
    // BlendIndexed takes the count by reference and may raise it by adding the blend to the
    // palette. Comparing it with the earlier count tells whether the palette window and the bitmap
    // must catch up.
    const std::uint32_t index = BlendIndexed(WorkBuffer, a, b, t, *Palette, used);
    if (used != before) UsedColoursGrew(used);
    return index;
}

int TMainImageForm::UsedColourCount() const { return Palette ? Palette->GetUseColor() : 0; }

// The choice is the palette window's, not this design's, so every design window gets the same
// index.
int TMainImageForm::ForegroundIndex() {
    TPaletteForm* paletteForm = PaletteForm();
    return paletteForm && paletteForm->DIB256Palette ? paletteForm->DIB256Palette->GetChoiceIndex() : kNoPaletteWindowForeground;
}

std::uint32_t TMainImageForm::ForegroundColorRef() const {
    // The mask drops the top byte and keeps the three colour bytes: 0x01020304 becomes 0x020304.
    return Palette ? Palette->GetColor(ForegroundIndex()) & 0xFFFFFF : 0;
}

std::uint32_t TMainImageForm::ForegroundDrawingColour() const {
    if (BitsPerPixel() != 8) return ForegroundColorRef();
    // On an indexed design the pen draws with the palette grid's choice.
    TPaletteForm* paletteForm = PaletteForm();
    if (paletteForm && paletteForm->DIB256Palette) return paletteForm->DIB256Palette->GetFGCOLORREF(8);
    // A top byte of 1 marks a palette index rather than a colour, as in the Windows PALETTEINDEX
    // form. Without the grid ForegroundIndex gives 0, so this yields 0x01000000.
    return 0x01000000u | std::uint32_t(ForegroundIndex());
}

// Brings the design's palette, the palette window and the bitmap's own colour table in line with
// the new count, in that order, since the later steps read the palette.
void TMainImageForm::UsedColoursGrew(int used) {
    if (!Palette) return;
    TPaletteForm* paletteForm = PaletteForm();
    TDIB256Palette* grid = paletteForm ? paletteForm->DIB256Palette : nullptr;
    Palette->SetUseColor(std::uint16_t(used));
    // The palette window follows when it shows this design's palette.
    if (grid && grid->GetPalette() == Palette.get()) grid->SetUseColor(std::uint16_t(used));
    // A design behind the front one must not take over the palette window, so it updates only its
    // own palette and bitmap.
    if (paletteForm && MainImageForm == this) paletteForm->ShowPalette(Palette.get());
    RGBQUAD table[256];
    Palette->GetRGBQuads(table, 256);
    // The bitmap holds its own table; without this, pixels using the new entry would show that
    // table's old colour.
    if (Bitmap()) Bitmap()->SetColors(0, 256, table);
}
