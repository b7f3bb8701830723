// After a tool changed the design, the window brings everything that shows
// it back into line: its image control, the navigator, the palette window and
// the pen manager. Also the palette hand-over, the mask display, scroll
// ranges, the repeat-widened rectangle and the background composites.
#include "image/window/MainImageForm.h"
#include "image/window/AutoRepViewForm.h"
#include "colour/ColorLibraryWindows.h"

#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "image/window/ImageWindowHost.h"
#include "shell/core/PenServices.h"
#include "vector/VectorServices.h"

#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

namespace {
// The navigator shows the active window's design again.
void RefreshNavigator(TSvLayerImage* image) {
    if (!FullViewForm) return;
    // Raised before SetImage, so the flag is already set while the navigator takes the image over.
    FullViewForm->RedrawPending = true;
    FullViewForm->SetImage(image);
}
} // namespace

// Works on the active window in MainImageForm, whichever window it is called through. An 8-bit
// design gets its palette into the control before Repaint, otherwise the repaint would still use
// the old colours.
void TMainImageForm::RefreshImage() {
    TMainImageForm* w = MainImageForm;
    if (!w || !w->iMainImage) return;
    if (w->BitsPerPixel() == 8) w->ApplyPalette();
    w->iMainImage->Repaint();
    RefreshNavigator(w->iMainImage);
    w->iMainImage->NotifyLayerGridRect();
}

// The image comes first, then what depends on the palette. A window without a palette stops after
// RefreshImage, so the palette window, pens, colour library and repeat view are left as they were.
void TMainImageForm::RefreshAll() {
    RefreshImage();
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Palette) return;
    if (TPaletteForm* palette = PaletteForm()) palette->ShowPalette(w->Palette.get());
    if (TPenManagerServices* pens = PenManager()) pens->SetColorsFromPalette(*w->Palette);
    if (ColorLibraryForm) ColorLibraryForm->View();
    if (AutoRepViewForm && w->RepeatShown()) AutoRepViewForm->ReDrawImage();
}

void TMainImageForm::ScanPlaced(const QRect& area) {
    if (!WorkArea || area.isEmpty()) return;
    if (BitsPerPixel() == 8 && Palette) {
        Palette->GetRGBQuads(ColorTable.data(), 256);
        iMainImage->ChangeRGBColors(ColorTable.data());
    }
    // The right and bottom edges lie one past the last pixel, which is why QRect::right() is not
    // used: left 10 and width 5 give 15 here, where right() would give 14.
    WorkArea->SetRectangle({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    NotifyWorkAreaChanged();
    SetModified(true);
    RefreshAll();
}

void TMainImageForm::ApplyPalette() {
    if (!iMainImage || !Palette) return;
    RGBQUAD table[256];
    Palette->GetRGBQuads(table, 256);
    // The vector engine is shared between windows. It takes these colours only while it works on
    // this window's drawing, so another window's drawing keeps its own.
    if (TVecDraw* engine = VecDrawEngine(); engine && engine->CurrentNVector() == NVector.get())
        engine->Rendering.UpdatePaletteColors(table);
    iMainImage->ChangeRGBColors(table);
}

// Takes index 0 to 255 and ignores anything else. The whole table is still read from the palette;
// the index tells the engine and the control which entry of it changed.
void TMainImageForm::ApplyPaletteEntry(int index) {
    if (!iMainImage || !Palette || index < 0 || index > 255) return;
    RGBQUAD table[256];
    Palette->GetRGBQuads(table, 256);
    if (TVecDraw* engine = VecDrawEngine(); engine && engine->CurrentNVector() == NVector.get())
        engine->Rendering.UpdatePaletteColor(index, table);
    iMainImage->ColorChange(index, table);
}

void TMainImageForm::SetMaskShow(bool value) {
    if (!iMainImage || iMainImage->MaskEnabled == value) return;
    iMainImage->SetMaskEnabled(value);
    sbMaskShow->setChecked(value);
}

void TMainImageForm::UpdateScrollRange() {
    if (!iMainImage || !Bitmap()) return;
    const int zin = iMainImage->GetZoomIn(), zout = iMainImage->GetZoomOut();
    // The control's canvas is the design, or the reflection's range doubled while it is shown.
    const TScrollRange h = ScrollRangeFor(iMainImage->GetCanvasWidth(), iMainImage->width(), zin, zout);
    const TScrollRange v = ScrollRangeFor(iMainImage->GetCanvasHeight(), iMainImage->height(), zin, zout);
    // Setting a range or value would otherwise emit valueChanged while the bars are only half
    // updated.
    const QSignalBlocker hb(sbHorz), vb(sbVert);
    sbHorz->setRange(0, h.Max);
    // A step of 0 would leave the arrows and the page area dead, hence at least 1.
    sbHorz->setSingleStep(std::max(h.SmallStep, 1));
    sbHorz->setPageStep(std::max(h.LargeStep, 1));
    sbVert->setRange(0, v.Max);
    sbVert->setSingleStep(std::max(v.SmallStep, 1));
    sbVert->setPageStep(std::max(v.LargeStep, 1));
    // The positions go in after the ranges, because a scroll bar cuts its value to the current
    // range: with an old maximum of 100, a position of 300 set first would end up as 100.
    sbHorz->setValue(iMainImage->PositionX);
    sbVert->setValue(iMainImage->PositionY);
}

// The tile and its size are this window's own, but the odd-repeat shifts come from the active
// window, or from this one when none is active. The leading :: picks the free function; without it
// the name would find this method again.
TBox TMainImageForm::UnionPenRect(const TBox& r) const {
    const TMainImageForm* active = MainImageForm ? MainImageForm : this;
    return ::UnionPenRect(r, RepeatTile, RepeatWidth, RepeatHeight, active->RepeatOddWidth, active->RepeatOddHeight);
}

// The tool is left before the backgrounds are rebuilt, so its form is closed by the time
// RenewBackGround runs.
void TMainImageForm::ChangeLayer() {
    if (TToolPaletteHooks* tools = ToolPalette()) tools->ExitForm(0);
    RenewBackGround();
}

void TMainImageForm::RenewBackGround() {
    if (!iMainImage) return;
    // Each composite is dropped and built anew under its own bit, so one can be renewed without
    // touching the other.
    const auto renew = [&](std::uint8_t bit) {
        iMainImage->ExitBackGround(bit);
        iMainImage->InitBackGround(bit);
    };
    if (Protect) renew(BACK_PROTECT);
    if (TPenManagerServices* pens = PenManager(); pens && pens->Mode() == 2) renew(BACK_PEN_MODE);
}

void TMainImageForm::UpdateAutoRepeatMenu(bool leave) {
    if (TToolPaletteHooks* tools = ToolPalette()) tools->UpdateAutoRepeatMenu(leave);
}

void TMainImageForm::CloseAutoRepView() {
    if (AutoRepViewForm) {
        // The settings are written while the window still exists. deleteLater puts the destruction
        // off until the event loop runs, so this may be called from one of that window's own
        // handlers; the pointer is cleared at once, so RefreshAll no longer draws into it.
        AutoRepViewForm->WriteIniFile();
        AutoRepViewForm->hide();
        AutoRepViewForm->deleteLater();
        AutoRepViewForm = nullptr;
    }
    if (sbAutoRepView) sbAutoRepView->setChecked(false);
}

void TMainImageForm::UpdateFonts() {
    ApplyDefaultFont(this);
    if (TempLabel) ApplyDefaultFont(TempLabel);
    if (sbUnit) ApplyDefaultFont(sbUnit);
}

// --- the navigator's view of the window ---

void TMainImageForm::ShowInNavigator() {
    if (FullViewForm) RefreshNavigator(iMainImage);
}

void TMainImageForm::UpdateVectorView() {}

void TMainImageForm::SetVectorViewMoving(bool moving) {
    // Only raises the flag: passing false leaves a flag that is already set. tmVectorMoveDrawTimer
    // clears it and repaints.
    if (NVector) NVector->MoveMode2 = moving || NVector->MoveMode2;
}

bool TMainImageForm::SnapGridDown() { return GridState == 2; }

// One turner for all windows, created empty at the first call. It is returned by reference, so
// assigning to the result installs it.
std::function<void(TMainImageForm&, double)>& TMainImageForm::SelectionTurner() {
    static std::function<void(TMainImageForm&, double)> turner;
    return turner;
}

void TMainImageForm::RotateSelectionBy(double degrees) {
    LOG_SCOPE("");
    // Calling an empty std::function throws, so the turner is tested before use. Without a
    // selection nothing turns.
    if (SelectionTurner() && WorkArea && WorkArea->HasSelection()) SelectionTurner()(*this, degrees);
}

TMainImageForm::TOverlapHooks& TMainImageForm::OverlapHooks() {
    static TOverlapHooks hooks;
    return hooks;
}

void TMainImageForm::OverlapChange() {
    // An installed hook takes over completely: the plain repaint happens only when there is none.
    if (OverlapHooks().Reblend) OverlapHooks().Reblend(*this);
    else if (iMainImage) iMainImage->Repaint();
}
