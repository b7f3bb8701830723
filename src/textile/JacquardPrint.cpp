// The jacquard window's print button: the set-up with its printer, then the
// design repeated or charted with its colours and laid weaves.
#include "textile/JacPrtForm.h"
#include "textile/JacquardForm.h"
#include "textile/TextureForm.h"

#include "colour/ColorTableNames.h"
#include "colour/core/Palette.h"
#include "foundation/PagePrint.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/SheetImage.h"
#include "image/window/MainImageForm.h"
#include "print/PrintServices.h"
#include "textile/core/JacquardChart.h"

#include <QComboBox>
#include <QPrinter>
#include <QSpinBox>

// Builds one picture from the design part. With chart 0 that part is repeated nx by ny times and
// page is not used; otherwise it is joined with a chart of its colours and weaves, and nx and ny
// are not used. window_ is dereferenced at once, so a caller has to check it first, as
// sbPrintClick does.
QImage TJacquardForm::PrintPicture(int chart, int nx, int ny, const QSize& page) {
    TMainImageForm& w = *window_;
    const TJacquardPart selected = JacquardPart(w);
    const bool workArea = selected.selection;
    const std::vector<std::uint8_t>& area = selected.inside;
    const QRect part(selected.rect.left, selected.rect.top, selected.rect.Width(), selected.rect.Height());
    // The repeated print shows the selection's outside as palette entry 255,
    // the charted one leaves it white.
    const std::uint32_t last = w.Palette->GetColor(255);
    const QRgb outside = chart == 0 ? qRgb(platform::GetRValue(last), platform::GetGValue(last), platform::GetBValue(last)) : qRgb(255, 255, 255);
    // Without a selection the mask is passed as null, so the whole layer counts as inside and the
    // outside colour plays no part.
    const QImage design = DesignPartPicture(*w.Bitmap(), *w.Palette, part, workArea ? &area : nullptr, outside);
    if (chart == 0) return RepeatPrintPicture(design, nx, ny);
    std::vector<TChartColour> colours;
    for (int index : UsedChartIndices(*w.Bitmap(), part, workArea ? &area : nullptr))
        colours.push_back(ChartColourOf(*w.Palette, index, ProgramTableName));
    std::vector<TChartWeave> weaves;
    if (textureForm_ && textureForm_->Textures)
        for (const tagTexureData& e : TextureList) {
            // Entries that are not marked as used are left out of the chart.
            if (!e.Used) continue;
            int textureIndex = 0;
            TChartWeave box;
            // The search also gives the weave's place in its kind and group list, which the
            // caption needs. An entry whose weave is not found still gets a box, with its zoom but
            // without caption or size line.
            box.Weave = FindEntryWeave(*textureForm_->Textures, e, &textureIndex);
            if (box.Weave) {
                box.Caption = ChartCaption(e.Kind, textureForm_->Textures->List(e.Kind, e.Group)[std::size_t(textureIndex)]);
                // BitIndex counts from 0 and is shown from 1, so index 0 with an 8 x 8 weave reads
                // "< 1: 8 x 8 >".
                box.SizeLine = QStringLiteral("< %1: %2 x %3 >").arg(e.BitIndex + 1).arg(box.Weave->Width).arg(box.Weave->Height);
            }
            box.Zoom = e.Zoom;
            weaves.push_back(box);
        }
    const QImage sheet = DrawJacquardChart(page.width(), page.height(), workArea, colours, weaves);
    // A design without a resolution is charted at 100 dots an inch, the same fallback sbPrintClick
    // prints with.
    return ChartPrintPicture(design, sheet, w.CanvasInfor.DPI > 0 ? w.CanvasInfor.DPI : 100);
}

void TJacquardForm::sbPrintClick() {
    TMainImageForm* w = window_;
    // The button works only while this tool's window is still the current main window.
    if (!w || w != MainImageForm) return;
    if (textureForm_) textureForm_->hide();
    QPrinter printer(QPrinter::HighResolution);
    TJacPrtForm setup(printer, this);
    if (setup.exec() != QDialog::Accepted) return;
    const int copies = setup.PageEdit->value(), method = setup.cbMethod->currentIndex();
    // This resolution sets the printed size. For the repeated print the zoom lowers it further
    // down: 300 at a zoom of 200 gives 300 * 100 / 200 = 150, so the same dots cover twice the
    // length. The chart keeps it unchanged.
    int dpi = w->CanvasInfor.DPI > 0 ? w->CanvasInfor.DPI : 100;
    // The chart is laid out on the printer's page at 160 units an inch.
    const QSize page = PrintableSizeAt(printer, kChartUnitsPerInch);
    const int chart = setup.MethodComboBox->currentIndex();
    // The page printer reads blue, green, red rows.
    const QImage picture = PrintPicture(chart, setup.RepeatXEdit->value(), setup.RepeatYEdit->value(),
                                        page.isEmpty() ? QSize(1300, 1700) : page)
                               .convertToFormat(QImage::Format_BGR888);
    // A zoom of 200 prints the design twice as large; the set-up refuses 0.
    if (chart == 0) dpi = std::max(1, dpi * 100 / std::max(setup.EditZoom->value(), 1));
    TSheetPrintSource source(picture);
    TPrintOptions options;
    options.title = QStringLiteral("Jacquard - ") + w->FullFileName();
    options.copies = std::max(1, copies);
    options.method = method;
    options.dpi = dpi;
    // A picture that could not be made is never sent; it ends in the same memory error as a failed
    // print.
    if (picture.isNull() || !SendToPrinterTSv(printer, source, options)) {
        WriteExceptionLog(ERR_MEMORY, "Jacquard", "TJacquardForm::sbPrintClick", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
    }
    // The option box goes back to its first item after a print, failed or not, but not when the
    // set-up was cancelled.
    rzcbOption->setCurrentIndex(0);
}
