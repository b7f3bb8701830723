// The canvas size of a design: taking a canvas record in when a design is made
// or opened, stretching the design to a new size and resolution, and changing
// the canvas without scaling (new area in the background colour).
#include "image/window/MainImageForm.h"

#include "controls/SvRuler2D.h"

#include "colour/core/Palette.h"
#include "foundation/Ruler.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"
#include "foundation/StatusProgress.h"
#include "controls/core/TileShortfallNotice.h"
#include "mapping3d/core/N3DServices.h"
#include "platform/MessagePresenter.h"
#include "platform/PixelTypes.h"
#include "vector/core/edit/VectorUndo.h"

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
    // The canvas of a design being made: what fails is told once by Create,
    // when the half-made design has given its memory back.
    const auto refused = [this](int line) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TMainImageForm::ResizePattern", line);
        memoryRanOut_ = true;
        return false;
    };
    TCanvasInfor record = *canvas;
    if (record.SizeType != cstUser) SetCanvasSizeType(record, record.SizeType, 0, 0);
    // A canvas needs a size and a resolution; nothing is made without them.
    if (record.Width <= 0 || record.Height <= 0 || record.DPI < 1) return refused(__LINE__);
    // A canvas still to be made that needs more than the free memory is asked about first.
    if (!bitmapReady && !CanvasMemoryAgreed(record.Width, record.Height, bitsPerPixel, record.DPI)) return false;
    CanvasInfor = record;
    SetCanvasDPIGlobals(CanvasInfor);
    if (Ruler) Ruler->SetDPI(CanvasInfor.DPI);
    if (!bitmapReady) {
        platform::RGBQUAD table[256];
        Palette->GetRGBQuads(table, 256);
        if (!iMainImage->Create(CanvasInfor.Width, CanvasInfor.Height, bitsPerPixel, BackgroundOf(bitsPerPixel),
                                bitsPerPixel == 8 ? table : nullptr)) {
            // The image tells why it has no swap file.
            WriteExceptionLog(ERR_MEMORY, __FILE__, "TMainImageForm::ResizePattern", __LINE__);
            failureTold_ = true;
            return false;
        }
    }
    // Masks of the selection follow the design's depth: 8 bits for an indexed design.
    if (WorkArea) WorkArea->BitDepth = BitsPerPixel() == 8 ? 8 : 24;
    // Line memory covers every row of the image, whatever the record says.
    // (The record is packed: its fields are copied before std::max binds them.)
    const int recordRows = CanvasInfor.Height;
    const int rows = std::max(recordRows, Bitmap() ? Bitmap()->Height : 0);
    if (!AllocLineMem(rows)) return refused(__LINE__);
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

bool TMainImageForm::AskTakeDesignAs3DPicture() {
    const QString text = FormText(MessageTable(), 18,
                                  QStringLiteral("Make the resized design the new 3D picture? No keeps the 3D picture, "
                                                 "resized with the canvas."));
    return platform::MessageDlgKeeping(text, platform::mtInformation, platform::mbYesNo) == platform::mrYes;
}

bool TMainImageForm::CopyDesignInto3DPicture() {
    TUnionBitmap* current = Bitmap();
    auto picture = std::make_unique<TUnionBitmap>();
    const auto& fault = CreationFault();
    if ((fault && fault("3DPicture")) || !picture->Create(current->Width, current->Height, 24, nullptr))
        return Fail(ERR_MEMORY, "TMainImageForm::CopyDesignInto3DPicture", __LINE__);
    current->SetColorOrder(4);
    const bool copied = picture->Assign(*current, platform::SRCCOPY);
    current->SetColorOrder(0);
    if (!copied) return Fail(ERR_MEMORY, "TMainImageForm::CopyDesignInto3DPicture", __LINE__);
    Data3D->BaseImage = std::move(picture);
    return true;
}

bool TMainImageForm::CanvasHasSize(int width, int height, int dpi) const {
    const TUnionBitmap* current = Bitmap();
    return current && current->Width == width && current->Height == height && CanvasInfor.DPI == dpi;
}

bool TMainImageForm::AgreeToClearHistory() {
    const bool rasterSteps = Undo && (Undo->CanUndo() || Undo->CanRedo());
    const bool vectorSteps = VectorUndo && (VectorUndo->CanUndo() || VectorUndo->CanRedo());
    if (!rasterSteps && !vectorSteps) return true;
    const QString text = FormText(MessageTable(), 106,
                                  QStringLiteral("Changing the canvas size clears the undo history: the steps made so far "
                                                 "can no longer be taken back. Change the size?"));
    return platform::MessageDlgKeeping(text, platform::mtConfirmation, platform::mbOKCancel) == platform::mrOk;
}

bool TMainImageForm::CanvasChangeAgreed(int width, int height, int dpi) {
    return CanvasMemoryAgreed(width, height, BitsPerPixel(), dpi) && AgreeToClearHistory();
}

bool TMainImageForm::ScaleLayersInPieces(int width, int height) {
    // A tile at a time with progress and Cancel (the main window's close box
    // and the end of the program cancel it too): a stopped or refused scale
    // leaves every layer as it was.
    const tilecache::TShortfalls since = tilecache::ShortfallsNow();
    bool scaled = false;
    {
        TStatusSink progress(TStatusSink::kCancellable);
        scaled = iMainImage->ScaleStackInPieces(width, height, &progress, {iMainImage->Mask.get()});
        if (!scaled && progress.Cancelled()) return false;
    }
    if (scaled) return true;
    if (const std::uint32_t code = ShortfallCode(since, tilecache::ShortfallsNow())) {
        WriteExceptionLog(code, __FILE__, "TMainImageForm::ScaleLayersInPieces", __LINE__);
        TellShortfall(code, since);
        return false;
    }
    return Fail(ERR_MEMORY, "TMainImageForm::ScaleLayersInPieces", __LINE__);
}

bool TMainImageForm::ResizeCanvas(std::uint16_t dpi, int width, int height) {
    LOG_SCOPE("");
    if (!Bitmap() || width <= 0 || height <= 0 || dpi < 1) return false;
    const double sx = double(width) / Bitmap()->Width, sy = double(height) / Bitmap()->Height;
    if (!N3D || !N3D->Resize(width, height, true)) {
        if (!ScaleLayersInPieces(width, height)) return false;
    } else if (TUnionBitmap* mask = iMainImage->Mask.get()) {
        mask->ScaleImage(width, height, false);
    }
    CanvasInfor.DPI = dpi;
    SetCanvasDPIGlobals(CanvasInfor);
    SetCanvasSizeType(CanvasInfor, cstUser, width, height);
    ClipSelection(width, height);
    if (Data3D && !N3D) {
        // A picture that cannot be made leaves the 3D data as they were; the
        // window still follows its new size below.
        const bool taken = AskTakeDesignAs3DPicture() ? CopyDesignInto3DPicture()
                                                      : (!Data3D->BaseImage || Data3D->BaseImage->ScaleImage(width, height, false));
        if (taken) {
            Data3D->Resize(sx, sy);
            // The copy area follows with the same rounding.
            auto scaled = [sx, sy](const QPoint& p) { return QPoint(Round3D(p.x() * sx), Round3D(p.y() * sy)); };
            Data3D->CopyOrigin = scaled(Data3D->CopyOrigin);
            Data3D->CopyAreaSize = scaled(Data3D->CopyAreaSize);
        }
    }
    AfterCanvasChange();
    return true;
}

void TMainImageForm::EnlargeCanvas(int width, int height) {
    LOG_SCOPE("");
    if (!Bitmap() || width <= 0 || height <= 0) return;
    // The canvas may not cut the 3D mapping grids.
    if (Data3D) {
        const QPoint grid = Data3D->MaxGridPoint();
        if (width < grid.x() || height < grid.y()) {
            platform::MessageDlg(FormText(MessageTable(), 39, QStringLiteral("The canvas cannot be smaller than the 3D mapping grid.")),
                                 platform::mtInformation, platform::mbOKOnly);
            return;
        }
    }
    const COLORREF background = BackgroundOf(BitsPerPixel());
    SetCanvasSizeType(CanvasInfor, cstUser, width, height);
    if (!N3D || !N3D->Resize(width, height, false)) iMainImage->ResizeLayer(width, height, background);
    ClipSelection(width, height);
    if (Data3D && !N3D) {
        if (TUnionBitmap* mask = iMainImage->Mask.get()) mask->ResizeCanvas(width, height, 0xFFFFFF);
        if (AskTakeDesignAs3DPicture())
            CopyDesignInto3DPicture();
        else if (Data3D->BaseImage)
            Data3D->BaseImage->ResizeCanvas(width, height, BackgroundOf(24));
    } else if (TUnionBitmap* mask = iMainImage->Mask.get()) {
        mask->ResizeCanvas(width, height, 0);
    }
    // Also after a failed 3D step: navigator, scroll ranges, line memory and
    // status follow the new size, so no later pen stamp writes past the line memory.
    AfterCanvasChange();
    SetModified(true);
}

void TMainImageForm::EnlargeCanvasInAutoRepeat() {
    LOG_SCOPE("");
    if (!Bitmap()) return;
    AfterCanvasChange();
}
