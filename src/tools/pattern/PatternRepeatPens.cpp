// The pattern pens: the free pen's Normal and Crayon dabs paint from the
// motif while the tool is open (its Mask pen's dabs paint nothing).
#include "tools/pattern/PatternRepeatForm.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/core/ErrorLog.h"
#include "image/window/MainImageForm.h"
#include "tools/pattern/DesignStampRows.h"
#include "tools/pattern/core/PatternPens.h"
#include "tools/pens/core/PenPainter.h"

// Lays one dab of the free pen from the motif. It does nothing in SPRAY (function 2), which stamps
// whole motifs itself, or while no motif has been taken.
void TPatternRepeatForm::PointPressure(int x, int y, int width, std::uint32_t) {
    TPenManagerServices* pens = PenManager();
    TMainImageForm* w = Window();
    if (!pens || !w || MotifBitmap.Empty() || FunctionIndex == 2)
        return;
    const int kind = pens->PenKind();
    if (kind != pkNormal && kind != pkCrayon)
        return;
    TUnionBitmap& bitmap = *w->Bitmap();
    const bool indexed = bitmap.BitsPerPixel == 8;
    TPatternPen pen;
    pen.Regular = FunctionIndex == 0;
    pen.Crayon = kind == pkCrayon;
    pen.CrayonDensity = pens->CrayonDensity();
    pen.Bytes = indexed ? 1 : 3;
    // REGULAR reads the motif as turned by the Direction setting; Irregular works with the
    // unturned one and the colours in MotifColors. The selection mask goes along just for REGULAR
    // on indexed designs, and only if there is one.
    pen.Pattern = pen.Regular ? &PatternBitmap : &MotifBitmap;
    pen.PatternMask = pen.Regular && indexed && !PatternMask.Empty() ? &PatternMask : nullptr;
    pen.OriginX = MotifOrigin.x(), pen.OriginY = MotifOrigin.y();
    pen.Transparent = TransparentColor;
    pen.Colours = &MotifColors;
    // The pen holds pointers into these arrays, so they must live until PaintPatternDab returns.
    // Each is filled before its pointer is set; otherwise the pen never sees it.
    bool protect[256], chosen[256];
    if (indexed && w->Protect && w->Palette) {
        for (int i = 0; i < 256; ++i)
            protect[i] = w->Palette->GetColorData(i).GetProtect() != 0;
        pen.Protected = protect;
    }
    if (indexed && pens->Mode() == 2) {
        for (int i = 0; i < 256; ++i)
            chosen[i] = pens->SelectorNumber(i) < 255;
        pen.Chosen = chosen;
    }
    const int shape = pens->PenShape();
    TDesignStampRows rows(bitmap, w->iMainImage->CurrentMask, w->MaskMode ? w->iMainImage->Mask.get() : nullptr);
    if (!rows.Open()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    // The callback gives the first and last pixel of the pen shape in row r, so the painter needs
    // no knowledge of the shapes.
    PaintPatternDab(rows, pen,
                    [this, shape, width](int r, int& first, int& last) { footprints_.RowRun(shape, width, r, first, last); },
                    x, y, width, random_);
}
