// Setting a new design window up: an empty 256-colour or full-colour canvas,
// a blank canvas for the style windows, or a canvas with a library picture.
#include "image/window/MainImageForm.h"

#include "colour/core/DrawingColour.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/core/DesignReader.h"
#include "image/window/core/DocumentNames.h"
#include "image/window/core/FallbackPalette.h"
#include "mapping3d/core/N3DServices.h"
#include "platform/Paths.h"
#include "shell/core/PenServices.h"
#include "vector/VectorServices.h"

#include <QToolButton>

namespace {

// Three entry points prepare a design window: InitForm for an empty canvas, InitFormWithImage for
// a blank one, and InitFormImage for one that takes over a picture. Each loads the palette, sizes
// the canvas with ResizePattern, then derives background, full view, pens and scroll range from
// that palette, so this order matters. They return 0 on success, CANVAS_DECLINED when sizing was
// declined and ERR_MEMORY for other failures. The helper here points the vector engine at the
// window's own objects before initialising them, and does nothing without an engine.
void ResetVectorState(TNVector* objects) {
    TVecDraw* engine = VecDrawEngine();
    if (!engine) return;
    engine->SetNVector(objects);
    engine->InitNVector();
}

} // namespace

// Works on the window's own Palette, which must exist. Callers run it before they change single
// entries or read the colour table; loading later would overwrite the picture colours that
// InitFormImage puts in.
void TMainImageForm::LoadDefaultPalette() {
    // Without the default palette file the fixed fallback table is used.
    if (!Palette->LoadFromFile(platform::JoinPath(ColorDir, QStringLiteral("Textile.fcr"))))
        BuildFallbackPalette(*Palette);
}

// The depth and the kind together choose the file type. Kind 0 with 8 bits gives a .tex name and
// mask fill 15; kind 0 with 24 bits gives .tfc and 128. A kind that is neither 0 nor FileKindN3d
// is stored as it is, leaving FileName and MaskFillValue untouched.
std::uint32_t TMainImageForm::InitForm(TCanvasInfor* canvas, std::uint16_t bitsPerPixel, std::uint8_t kind) {
    LOG_SCOPE("");
    if (!Palette || !WorkArea) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    }
    LoadDefaultPalette();
    // A declined canvas is reported by its own code and not logged as an error. By now the palette
    // has already been reloaded, and it stays so on either failure.
    if (!ResizePattern(canvas, bitsPerPixel, false)) {
        if (CanvasDeclined()) return CANVAS_DECLINED;
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    }
    RGBQUAD table[256];
    Palette->GetRGBQuads(table, 256);
    const bool indexed = bitsPerPixel == 8;
    if (kind == 0 && indexed) {
        Bitmap()->SetColors(0, 256, table);
        FileName = NonameFileName(WindowNumber, QStringLiteral(".tex"));
        FileKind = FileKindTex;
        MaskFillValue = 15;
    } else if (kind == 0) {
        FileName = NonameFileName(WindowNumber, QStringLiteral(".tfc"));
        FileKind = FileKindTfc;
        MaskFillValue = 128;
    } else if (kind == FileKindN3d) {
        FileName = NonameFileName(WindowNumber, QStringLiteral(".n3d"));
        MaskFillValue = 128;
        // Created on the first N3D setup only; setting the same window up again keeps the existing
        // object.
        if (!N3D) N3D = std::make_unique<TN3D>(*iMainImage);
        if (TN3DManagers* managers = N3DManagers()) {
            managers->ShowMapping();
            managers->UpdateAll();
        }
        FileKind = FileKindN3d;
    } else {
        FileKind = kind;
    }
    // An N3D design is treated as full colour whatever its depth: with 8 bits, indexed is true but
    // this is false, so BackgroundOf gets 24 and no colour table is passed on.
    const bool indexedDesign = indexed && kind != FileKindN3d;
    const COLORREF background = BackgroundOf(indexedDesign ? 8 : 24);
    // The new canvas is of the background: its tiles stay blank, costing
    // neither memory nor disk until they are drawn on.
    Bitmap()->SetBackColor(background);
    iMainImage->SetBackgroundColor(background, indexedDesign ? table : nullptr);
    InitFullView(indexedDesign ? 8 : 24, indexedDesign ? table : nullptr);
    FitWindowToImage();
    UpdateCaption();
    iMainImage->SetPosition(0, 0);
    // The first stroke of a new design shows on its paper, the palette window shown or not.
    if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette)
        palette->DIB256Palette->PresetChoiceIndex(std::uint8_t(FirstDrawingIndex(*Palette)));
    if (TImageWindowHost* host = ImageWindowHost()) host->UpdateMenuItems(0);
    if (TPenManagerServices* pens = PenManager()) pens->SetColorsFromPalette(*Palette);
    PenChange();
    ResetVectorState(NVector.get());
    if (TPaletteForm* palette = PaletteForm()) palette->RefreshView(indexed ? 8 : 24);
    // Protection is offered for 256-colour designs of kind 0 only; any other combination disables
    // the button.
    sbProtect->setEnabled(indexed && kind == 0);
    ShowCanvasInfo();
    UpdateScrollRange();
    return 0;
}

// Unlike InitForm, this logs no failures, has no N3D branch and sizes the window itself. With a
// non-zero kind the name, mask fill and protection button keep their earlier state.
std::uint32_t TMainImageForm::InitFormWithImage(TCanvasInfor* canvas, std::uint16_t bitsPerPixel,
                                                std::uint8_t kind) {
    if (!Palette || !WorkArea) return ERR_MEMORY;
    LoadDefaultPalette();
    if (!ResizePattern(canvas, bitsPerPixel, false)) return CanvasDeclined() ? CANVAS_DECLINED : ERR_MEMORY;
    const bool indexed = bitsPerPixel == 8;
    if (kind == 0) {
        FileName = NonameFileName(WindowNumber, indexed ? QStringLiteral(".tex") : QStringLiteral(".tfc"));
        FileKind = indexed ? FileKindTex : FileKindTfc;
        MaskFillValue = indexed ? 15 : 128;
        sbProtect->setEnabled(indexed);
    } else {
        FileKind = kind;
    }
    RGBQUAD table[256];
    Palette->GetRGBQuads(table, 256);
    // From here the depth is asked of the window, not taken from the parameter, so background,
    // colour table and full view all follow one answer.
    const COLORREF background = BackgroundOf(BitsPerPixel());
    Bitmap()->SetBackColor(background);
    iMainImage->SetBackgroundColor(background, BitsPerPixel() == 8 ? table : nullptr);
    InitFullView(BitsPerPixel(), BitsPerPixel() == 8 ? table : nullptr);
    if (TImageWindowHost* host = ImageWindowHost()) {
        const QSize client = host->ClientSize();
        if (client.isValid() && !isMaximized() && !isMinimized()) {
            move(0, 0);
            // Plain int copies are needed because std::min takes references of one type. For a
            // 2000 by 300 canvas, a 1200 by 800 client area and a bottom panel of 100, the size is
            // min(2000, 933) by min(300, 696), so 933 by 300 before the minimum size applies.
            const int canvasW = CanvasInfor.Width, canvasH = CanvasInfor.Height;  // packed record
            // A small design's window still holds all its view controls.
            resize(QSize(std::min(canvasW, client.width() - 267),
                         std::min(canvasH, client.height() - host->BottomPanelHeight() - 4))
                       .expandedTo(minimumSizeHint()));
        }
    }
    UpdateCaption();
    iMainImage->SetPosition(0, 0);
    if (TImageWindowHost* host = ImageWindowHost()) host->UpdateMenuItems(0);
    if (TPenManagerServices* pens = PenManager()) pens->SetColorsFromPalette(*Palette);
    // This window's own vector state is reset, whichever window is active.
    ResetVectorState(NVector.get());
    UpdateScrollRange();
    return 0;
}

// The picture decides the depth through its own BitsPerPixel. It is not deleted here, but an 8-bit
// one has its colour table rewritten.
std::uint32_t TMainImageForm::InitFormImage(TCanvasInfor* canvas, WarpinBitmap* image, std::uint16_t usedColours) {
    LOG_SCOPE("");
    if (!Palette || !WorkArea || !image) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    }
    RGBQUAD colours[256] = {};
    image->GetColors(0, 256, colours);
    const int bits = image->BitsPerPixel;
    LoadDefaultPalette();
    // 254 entries (2 to 255) can take the picture's colours.
    const int used = std::min<int>(usedColours, 254);
    // Entries 0 and 1 keep the default palette's colours. With usedColours 10, entries 2 to 11 are
    // copied and the use colour becomes 11; with 300 the count is capped at 254, giving 2 to 255.
    // Zero copies nothing and sets 1.
    for (int i = 2; i <= used + 1; ++i) Palette->SetNormal(i, colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue);
    Palette->SetUseColor(std::uint16_t(used + 1));
    if (!ResizePattern(canvas, bits, false)) {
        if (CanvasDeclined()) return CANVAS_DECLINED;
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    }
    RGBQUAD table[256];
    Palette->GetRGBQuads(table, 256);
    // Canvas and picture get the same merged table before the copy, so a pixel index means the
    // same colour in both.
    if (bits == 8) {
        Bitmap()->SetColors(0, 256, table);
        image->SetColors(0, 256, table);
    }
    // A picture that is not a TUnionBitmap fails here like a failed copy. The palette and canvas
    // have already been changed and are not restored.
    auto* picture = dynamic_cast<TUnionBitmap*>(image);
    if (!picture || !Bitmap()->Assign(*picture, 0)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    }
    // A full-colour picture makes a full-colour design, as a new canvas does.
    const bool indexed = bits == 8;
    FileName = NonameFileName(WindowNumber, indexed ? QStringLiteral(".tex") : QStringLiteral(".tfc"));
    FileKind = indexed ? FileKindTex : FileKindTfc;
    MaskFillValue = indexed ? 15 : 128;
    sbProtect->setEnabled(indexed);
    iMainImage->SetBackgroundColor(BackgroundOf(bits), indexed ? table : nullptr);
    InitFullView(indexed ? 8 : 24, indexed ? table : nullptr);
    FitWindowToImage();
    UpdateCaption();
    iMainImage->SetPosition(0, 0);
    if (TImageWindowHost* host = ImageWindowHost()) host->UpdateMenuItems(0);
    if (TPenManagerServices* pens = PenManager()) pens->SetColorsFromPalette(*Palette);
    PenChange();
    UpdateScrollRange();
    return 0;
}
