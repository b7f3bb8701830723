// The colour combination tool's commands on the current colourway: the
// colours of a block of a page, a colour put on the chosen chips, the
// design's own colours again, a colourway read from or written to a palette
// file, and the colourways printed.
#include "tools/colourchange/ComboMenu.h"

#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "foundation/CommonPrintForm.h"
#include "print/PrintServices.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/SheetImage.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "tools/colourchange/ComboForms.h"
#include "tools/colourchange/NewColorWayForm.h"

#include <QFileDialog>
#include <QPushButton>

namespace {

// One filter serves both the open and the save dialog, so the extension it shows must stay the one
// sbSaveClick() appends.
const QString kColourwayFilter = QStringLiteral("Palette File (*.fcr)");

} // namespace

// Adds the colours under the rubber band to the chosen ones; AddChosen() decides how many of them
// fit. It works only with the Color Combo pages open.
void TComboMenu::sbBlockClick()
{
    // An enabled Exit button is the sign that a run is going, since StoppedState() turns it off.
    // The chosen colours must not change under a run, so the click is ignored then.
    if (!ComboForms || rzbitbtnExit->isEnabled()) return;
    const std::vector<std::uint8_t> codes = ComboForms->BlockCodes();
    if (codes.empty()) {
        ComboInform(T(16, "Drag a rectangle on a page first: its colours are chosen."));
        return;
    }
    AddChosen(codes);
}

// Reads the entry picked in the palette window and hands its colour to the open view, which puts
// it on the selected chips. The last branch relies on CurrentColourway() giving a palette only
// while one of the two views is open.
void TComboMenu::sbInsertClick()
{
    TPaletteForm* palette = PaletteForm();
    TPalette* colourway = CurrentColourway();
    if (!palette || !palette->DIB256Palette || !colourway || rzbitbtnExit->isEnabled()) return;
    const int index = palette->DIB256Palette->GetChoiceIndex();
    // The palette window shows the design's palette in Color Way mode and the view's otherwise.
    TMainImageForm* w = Active();
    const TPalette* shown = ColorWayView ? ColorWayView->Palette() : w ? w->Palette.get() : nullptr;
    // GetChoiceIndex() may give a number outside the palette; just 0 to 255 can be looked up.
    if (!shown || index < 0 || index > 255) return;
    // Held as a value of its own, because in the multi colour-way view the insertion may change
    // the very palette it was read from.
    const TColorData colour = shown->GetColorData(index);
    const bool done = ComboForms ? ComboForms->InsertColour(colour) : ColorWayView->InsertColour(colour);
    if (!done) ComboInform(T(17, "Choose the chips that take the colour first."));
    Selector->Invalid();
}

// Unlike Block and Insert, which refuse during a run, this ends the run first and then restores,
// so the run cannot put another combination over the restored colours.
void TComboMenu::sbBeforeClick()
{
    if (rzbitbtnExit->isEnabled()) rzbitbtnExitClick();
    if (ComboForms) ComboForms->BeforeClick();
    else if (ColorWayView) ColorWayView->RefreshClick();
}

// The file is loaded into a copy, and the open colourway is touched just after the load succeeded.
// A failed load therefore leaves the colours as they were and a run still going.
bool TComboMenu::OpenColourway(const QString& path)
{
    LOG_SCOPE("");
    TPalette* colourway = CurrentColourway();
    if (!colourway) return false;
    TPalette read(*colourway);
    if (!read.LoadFromFile(path)) {
        WriteExceptionLog(ERR_FILE_READ, __FILE__, "TComboMenu::OpenColourway", __LINE__);
        ShowErrorMessage(ERR_FILE_READ, platform::mbOKOnly, &path);
        return false;
    }
    // The run is ended before the new colours go in, so that what it shows last does not replace
    // them.
    if (rzbitbtnExit->isEnabled()) rzbitbtnExitClick();
    if (ComboForms) {
        ComboForms->LoadColourway(read);
    } else {
        *colourway = read;
        // Assigning the palette changes no pixels on screen, so the view has to be repainted here;
        // LoadColourway() does the same work for the pages itself.
        ColorWayView->RepaintImage();
    }
    Selector->Invalid();
    return true;
}

// Writes the colourway as it stands, even during a run, and changes nothing in the tool. The
// caller has already settled the extension.
bool TComboMenu::SaveColourway(const QString& path)
{
    LOG_SCOPE("");
    const TPalette* colourway = CurrentColourway();
    if (!colourway) return false;
    if (!colourway->SaveToFile(path)) {
        ShowErrorMessage(ERR_FILE_WRITE, platform::mbOKOnly, &path);
        return false;
    }
    return true;
}

void TComboMenu::sbOpenClick()
{
    if (!CurrentColourway()) return;
    const QString path = QFileDialog::getOpenFileName(this, T(18, "Open Colourway"), ColorDir, kColourwayFilter);
    // A cancelled dialog gives an empty path, which ends the command without a message.
    if (!path.isEmpty()) OpenColourway(path);
}

void TComboMenu::sbSaveClick()
{
    if (!CurrentColourway()) return;
    QString path = QFileDialog::getSaveFileName(this, T(19, "Save Colourway"), ColorDir, kColourwayFilter);
    if (path.isEmpty()) return;
    // A name typed without the extension gets it: "red" becomes "red.fcr", while "RED.FCR" stays
    // as it is because case is ignored.
    if (!path.endsWith(QStringLiteral(".fcr"), Qt::CaseInsensitive)) path += QStringLiteral(".fcr");
    SaveColourway(path);
}

// The Color Combo pages come first; with neither view open the result is a null image, which
// sbPrintClick() treats as a failure.
QImage TComboMenu::PrintPicture() const
{
    if (ComboForms) return ComboForms->PrintPicture();
    return ColorWayView ? ColorWayView->PrintPicture() : QImage();
}

void TComboMenu::sbPrintClick()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w || (!ComboForms && !ColorWayView)) return;
    QPrinter printer(QPrinter::HighResolution);
    int copies = 1, method = 0;
    // Leaving the printer dialog without a choice ends the command before any picture is built.
    if (!TCommonPrintForm::Choose(this, printer, copies, method)) return;
    const QImage picture = PrintPicture();
    TSheetPrintSource source(picture);
    TPrintOptions options;
    options.title = QStringLiteral("Colourway - ") + w->FullFileName();
    // At least one copy is printed, even if the dialog hands back 0.
    options.copies = std::max(1, copies);
    options.method = method;
    // The design's own resolution sets the printed size; a design that holds none (0 or less) is
    // printed at 100 dots per inch.
    options.dpi = w->DesignCanvas().DPI > 0 ? w->DesignCanvas().DPI : 100.0;
    // The null test stands first, so an empty picture is never sent to the printer; it is reported
    // with the same message as a failed print.
    if (picture.isNull() || !SendToPrinterTSv(printer, source, options)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TComboMenu::sbPrintClick", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
    }
}
