/*
 * Answers the spread engine from one design window, passing the calls straight on to it. The host
 * keeps a reference and no copies, so the window must outlive it.
 */
#include "tools/fill/SpreadDesignHost.h"

#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"
#include "tools/fill/FillDesignHost.h"

TUnionBitmap* TSpreadDesignHost::SpreadLayer() { return w_.Bitmap(); }
TUnionBitmap* TSpreadDesignHost::SpreadLayerMask() { return w_.CurrentMask(); }

platform::TRegion TSpreadDesignHost::SpreadSelection()
{
    // With no selection the engine gets a default-constructed region.
    return w_.HasSelection() ? platform::TRegion::FromQRegion(w_.SelectionRegion()) : platform::TRegion();
}

TFillRepeat TSpreadDesignHost::SpreadRepeat() { return DesignRepeat(w_); }

TTileRect TSpreadDesignHost::SpreadRepeatFrame(const TTileRect& rect) { return w_.UnionPenRect(rect); }

bool TSpreadDesignHost::SpreadUndoSave(const TTileRect& rect) { return w_.UndoSave(UNDO_LAYER, rect); }

void TSpreadDesignHost::SpreadUndoTakeBack()
{
    // The window may have no undo history, and then nothing is taken back.
    if (w_.Undo) w_.Undo->Undo(true);
}

TPalette* TSpreadDesignHost::SpreadPalette() { return w_.Palette.get(); }

void TSpreadDesignHost::SpreadPaletteChanged() { w_.ApplyPalette(); }
