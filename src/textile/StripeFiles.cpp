// The designer's file button: a stripe set read from or saved to a .stp file.
#include "textile/StripeForm.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "image/window/MainImageForm.h"
#include "platform/Paths.h"
#include "textile/TextileFileManager.h"
#include "textile/core/StripeFile.h"

#include <QDir>

void TStripeForm::spbtnFileClick() {
    TTextileFileCalls calls;
    calls.mode = 2;
    calls.filter = QStringLiteral("Warpin Stripe File (*.stp)|*.stp");
    // An STPOnRead or STPOnSave result other than 0 is a code the file manager shows, so both give
    // 0 for cases they have already explained themselves.
    calls.read = [this](const QString& folder, const QString& name) { return STPOnRead(folder, name); };
    calls.fileName = [](const QString& typed) { return StripeFileName(typed); };
    calls.save = [this](const QString& folder, const QString& name, std::uint8_t) { return STPOnSave(folder, name); };
    RunTextileFileManager(this, calls);
}

// Gathers the canvas, resolution, palette and current pattern for the writer and returns its code.
// The palette and pattern are handed over as plain pointers to what the main window and this
// window own, so they serve for this one call.
std::uint32_t TStripeForm::STPOnSave(const QString& folder, const QString& name) {
    TMainImageForm* w = window_;
    if (!w || !w->Palette) return 0;
    // A list with a placeholder is not saved: said, and no failure to report.
    if (PlaceholderRefused()) return 0;
    TStripeFileSaving how;
    const TCanvasInfor& c = w->CanvasInfor;
    how.Canvas.CanvasType = std::uint8_t(c.SizeType);
    how.Canvas.Orientation = c.Orientation;
    how.Canvas.Resolution = c.DPI;
    how.Canvas.Width = c.Width;
    how.Canvas.Height = c.Height;
    how.Palette = w->Palette.get();
    how.BitsPerPixel = BitsPerPixel;
    how.Dpi = Dpi;
    how.Pattern = &pattern_;
    return WriteStripeFile(platform::JoinPath(folder, StripeFileName(name)), lists_, how);
}

// Reads the file straight into lists_ and, once that succeeded, rebuilds the grids, the pattern
// and the lengths from it.
std::uint32_t TStripeForm::STPOnRead(const QString& folder, const QString& name) {
    TMainImageForm* w = window_;
    if (!w || !w->Palette) return 0;
    const QString path = platform::JoinPath(folder, name);
    TStripeFileReading how;
    how.BitsPerPixel = BitsPerPixel;
    how.Dpi = Dpi;
    how.Palette = w->Palette.get();
    // The count of used colours is noted before the reader gets the palette. Noted afterwards, it
    // would include colours the file brought, and leaving without a run could not drop them.
    NoteOwnColours();
    const std::uint32_t code = ReadStripeFile(path, lists_, how);
    // The two refusals below have a message of their own, so they return 0; passing the code on
    // would make the file manager report them a second time.
    if (code == stripefile::kRefusedDepth) {
        StripeTell(FormText(strings_, 26, QStringLiteral("A full-colour stripe file cannot be read into an 8-bit design.")),
                   QStringLiteral("Warning"));
        return 0;
    }
    if (code == stripefile::kTooManyStripes) {
        StripeTell(FormText(strings_, 39, QStringLiteral("The stripe file %1 holds more than 150 stripes in a list and cannot be read."))
                       .arg(QDir::toNativeSeparators(path)),
                   QStringLiteral("Warning"));
        return 0;
    }
    // The file manager shows a failure's code.
    if (code) return code;
    // The palette window may not exist, so both pointers are tested before its colour table is
    // redrawn.
    if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette) palette->DIB256Palette->update();
    show();
    RepaintGrid(0);
    RepaintGrid(1);
    // The pattern is remade before the controls are updated, and the refresh of the main windows
    // comes last.
    PaintStripeImage(true);
    UpdateTextValue();
    UpdateComponentEnabled();
    TMainImageForm::RefreshAll();
    return 0;
}
