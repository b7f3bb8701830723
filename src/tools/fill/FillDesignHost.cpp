/*
 * Answers the fill engine's questions from one design window and passes its undo, selection and
 * refresh requests on to that window. The host keeps just a reference, so the window must outlive
 * it, and each call reads the window's present state. Colours travel as a palette index in 8-bit
 * designs and as a colour value otherwise.
 */
#include "tools/fill/FillDesignHost.h"

#include "foundation/core/ErrorLog.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "tools/workarea/core/WorkArea.h"

TUnionBitmap* TDesignFillHost::FillLayer() { return w_.Bitmap(); }
TUnionBitmap* TDesignFillHost::FillLayerMask() { return w_.CurrentMask(); }
TUnionBitmap* TDesignFillHost::FillImageMask() { return w_.DisplayMask(); }
bool TDesignFillHost::FillMaskMode() { return w_.MaskMode; }
std::uint8_t TDesignFillHost::FillMaskPaintValue() { return w_.MaskFillValue; }

platform::TRegion TDesignFillHost::FillSelection() { return platform::TRegion::FromQRegion(w_.SelectionRegion()); }

TFillRepeat DesignRepeat(TMainImageForm& w)
{
    TFillRepeat r;
    r.On = w.AutoRepeatMode;
    r.OnLayer = w.LayerNumber == w.RepeatLayerNumber;
    r.Tile = w.RepeatTile;
    r.Kind = w.RepeatKind;
    r.DropY = w.VertDivide;
    r.ShiftX = w.HorzDivide;
    return r;
}

std::uint32_t DesignPixel(TMainImageForm& w, int x, int y)
{
    TUnionBitmap* b = w.Bitmap();
    const std::uint32_t v = b->GetPixel(x, y);
    // Bits above the index or the 24-bit colour are dropped, so results can be compared directly.
    return b->BitsPerPixel == 8 ? (v & 0xFF) : (v & 0xFFFFFF);
}

TFillRepeat TDesignFillHost::FillRepeat() { return DesignRepeat(w_); }

TTileRect TDesignFillHost::FillRepeatFrame(const TTileRect& rect) { return w_.UnionPenRect(rect); }

std::uint32_t TDesignFillHost::FillBackColor()
{
    // An 8-bit design answers with palette index 1, not with a colour value.
    if (w_.BitsPerPixel() == 8) return 1;
    return platform::ToColorRef(DesignBackground(&w_));
}

bool TDesignFillHost::FillUndoSave(int kind, const TTileRect& rect) { return w_.UndoSave(kind, rect); }

void TDesignFillHost::FillUndoTakeBack()
{
    if (w_.Undo) w_.Undo->Undo(true);
}

void TDesignFillHost::FillReleaseSelection()
{
    // The selection goes and what it covered is painted again.
    TSvWorkArea* area = DesignWorkArea(&w_);
    if (!area) return;
    const platform::TRegionRect covered = area->ReleaseAndRepaint();
    // An empty rectangle needs no repaint, but the selection change is still announced.
    if (covered.left < covered.right && covered.top < covered.bottom) w_.iMainImage->Invalidate();
    DesignSelectionChanged(&w_);
}

void TDesignFillHost::FillRedrawRepeat()
{
    w_.EditDone(w_.MaskMode);
    TMainImageForm::RefreshAll();
}

void TDesignFillHost::FillRefresh() { RefreshDesign(&w_); }

void TDesignFillHost::FillFailed(std::uint32_t code)
{
    // A memory failure is also logged; each code is shown to the user.
    if (code == ERR_MEMORY) WriteExceptionLog(code, __FILE__, "TFillForm::Color_Fill", __LINE__);
    ShowErrorMessage(code);
}
