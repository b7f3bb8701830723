// The canvas size of a design: taking a canvas record in when a design is made
// or opened, stretching the design to a new size and resolution, and changing
// the canvas without scaling (new area in the background colour).
#include "image/window/MainImageForm.h"

#include "controls/SvRuler2D.h"

#include "colour/core/Palette.h"
#include "foundation/Ruler.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"

#include <algorithm>

namespace {

bool Fail(std::uint32_t code, const char* function, int line) {
    WriteExceptionLog(code, __FILE__, function, line);
    ShowErrorMessage(code);
    return false;
}

} // namespace

bool TMainImageForm::ResizePattern(const TCanvasInfor* canvas, int bitsPerPixel, bool bitmapReady) {
    LOG_SCOPE("");
    TCanvasInfor record = *canvas;
    if (record.SizeType != cstUser) SetCanvasSizeType(record, record.SizeType, 0, 0);
    // A canvas needs a size and a resolution; nothing is made without them.
    if (record.Width <= 0 || record.Height <= 0 || record.DPI < 1)
        return Fail(ERR_MEMORY, "TMainImageForm::ResizePattern", __LINE__);
    CanvasInfor = record;
    SetCanvasDPIGlobals(CanvasInfor);
    if (Ruler) Ruler->SetDPI(CanvasInfor.DPI);
    if (!bitmapReady) {
        platform::RGBQUAD table[256];
        Palette->GetRGBQuads(table, 256);
        if (!iMainImage->Create(CanvasInfor.Width, CanvasInfor.Height, bitsPerPixel, BackgroundOf(bitsPerPixel),
                                bitsPerPixel == 8 ? table : nullptr))
            return Fail(ERR_MEMORY, "TMainImageForm::ResizePattern", __LINE__);
    }
    // Line memory covers every row of the image, whatever the record says.
    const int rows = std::max(CanvasInfor.Height, Bitmap() ? Bitmap()->Height : 0);
    if (!AllocLineMem(rows)) return Fail(ERR_MEMORY, "TMainImageForm::ResizePattern", __LINE__);
    ShowCanvasInfo();
    return true;
}

void TMainImageForm::AfterCanvasChange() {
    // Navigator, scroll ranges, line memory and status follow the new size on
    // every path, so no later pen stamp writes past the line memory.
    const int bits = BitsPerPixel();
    if (bits == 8) {
        Bitmap()->GetColors(0, 256, ColorTable.data());
        InitFullView(8, ColorTable.data());
    } else {
        InitFullView(24, nullptr);
    }
    UpdateScrollRange();
    if (!AllocLineMem(Bitmap()->Height)) Fail(ERR_MEMORY, "TMainImageForm::AfterCanvasChange", __LINE__);
    ShowCanvasInfo();
    iMainImage->Repaint();
}

void TMainImageForm::ResizeCanvas(std::uint16_t dpi, int width, int height) {
    LOG_SCOPE("");
    if (!Bitmap() || width <= 0 || height <= 0 || dpi < 1) return;
    iMainImage->ResizeStretchLayer(width, height);
    if (TUnionBitmap* mask = iMainImage->Mask.get()) mask->ScaleImage(width, height, false);
    CanvasInfor.DPI = dpi;
    SetCanvasDPIGlobals(CanvasInfor);
    SetCanvasSizeType(CanvasInfor, cstUser, width, height);
    ClipSelection(width, height);
    AfterCanvasChange();
}

void TMainImageForm::EnlargeCanvas(int width, int height) {
    LOG_SCOPE("");
    if (!Bitmap() || width <= 0 || height <= 0) return;
    const COLORREF background = BackgroundOf(BitsPerPixel());
    SetCanvasSizeType(CanvasInfor, cstUser, width, height);
    iMainImage->ResizeLayer(width, height, background);
    ClipSelection(width, height);
    if (TUnionBitmap* mask = iMainImage->Mask.get()) mask->ResizeCanvas(width, height, 0);
    AfterCanvasChange();
    SetModified(true);
}

void TMainImageForm::EnlargeCanvasInAutoRepeat() {
    LOG_SCOPE("");
    if (!Bitmap()) return;
    AfterCanvasChange();
}
