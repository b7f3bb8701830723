// The designer's file button: a stripe set read from or saved to a .stp file.
#include "textile/StripeForm.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "image/window/MainImageForm.h"
#include "textile/TextileFileDialog.h"
#include "textile/core/StripeFile.h"


std::function<QString(bool save)>& TStripeForm::StripeFileChooser() {
    static std::function<QString(bool)> chooser;
    return chooser;
}

namespace {

QString ChooseStripeFile(QWidget* parent, bool save) {
    return ChooseTextileFile(parent, save, TStripeForm::StripeFileChooser(), QStringLiteral("Warpin Stripe File (*.stp)"));
}

} // namespace

void TStripeForm::STPSave() {
    TMainImageForm* w = window_;
    if (!w || !w->Palette) return;
    if (PlaceholderRefused()) return;
    const QString chosen = ChooseStripeFile(this, true);
    if (chosen.isEmpty()) return;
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
    if (const std::uint32_t code = WriteStripeFile(StripeFileName(chosen), lists_, how)) ShowErrorMessage(code);
}

void TStripeForm::STPRead() {
    TMainImageForm* w = window_;
    if (!w || !w->Palette) return;
    const QString path = ChooseStripeFile(this, false);
    if (path.isEmpty()) return;
    TStripeFileReading how;
    how.BitsPerPixel = BitsPerPixel;
    how.Dpi = Dpi;
    how.Palette = w->Palette.get();
    const std::uint32_t code = ReadStripeFile(path, lists_, how);
    if (code == stripefile::kRefusedDepth) {
        StripeTell(FormText(strings_, 26, QStringLiteral("A full-colour stripe file cannot be read into an 8-bit design.")),
                   QStringLiteral("Warning"));
        return;
    }
    if (code) {
        ShowErrorMessage(code);
        return;
    }
    if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette) palette->DIB256Palette->update();
    show();
    RepaintGrid(0);
    RepaintGrid(1);
    PaintStripeImage(true);
    UpdateTextValue();
    UpdateComponentEnabled();
    TMainImageForm::RefreshAll();
}
