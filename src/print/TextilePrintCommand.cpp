#include "print/TextilePrintCommand.h"

#include "colour/ChoiceColor.h"
#include "colour/ColorTable.h"
#include "colour/PrinterColor.h"
#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StringTable.h"
#include "foundation/core/StatusSettings.h"
#include "image/BitmapAdapters.h"
#include "image/UnionBitmap.h"
#include "image/WholeRead.h"
#include "image/layers/DesignSelection.h"
#include "image/window/MainImageForm.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "print/PrintPreviewPane.h"
#include "print/PrintServices.h"
#include "print/PrintTexts.h"
#include "print/core/ImagePageTarget.h"
#include "print/core/TextileSheet.h"
#include "print/core/UsedColourLegend.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/render/VecPrint.h"

#include <QApplication>
#include <QPrinter>
#include <algorithm>
#include <memory>

namespace {

std::uint32_t ColorRefToRgb(std::uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// The design's vector layer over a printed page, once per repeat tile: the
// tile is the selection's bounds when there is one, laid as the pixels are.
struct TVectorRepeat {
    QRect area;  // empty: the whole design
    int kind = 0, drop = 0;
};

bool PrintVectorLayer(TMainImageForm& window, const TVectorRepeat& repeat, const TVectorOverlayCall& call) {
    if (!call.painter || !window.NVector || !window.Bitmap())
        return false;
    TVecPrintPage page;
    page.originX = call.originX;
    page.originY = call.originY;
    page.dotsX = call.rx;
    page.dotsY = call.ry;
    page.imageDpi = call.dpi;
    page.rows = call.rows;
    page.columns = call.columns;
    page.firstRow = call.firstRow;
    page.firstColumn = call.firstColumn;
    page.repeatKind = repeat.kind;
    page.drop = repeat.drop;
    const QRect whole(0, 0, window.Bitmap()->Width, window.Bitmap()->Height);
    page.workArea = !repeat.area.isEmpty();
    page.tile = page.workArea ? repeat.area.intersected(whole) : whole;
    return DrawLayerToPrinter(*call.painter, window.NVector->ObjectList, window.WindowNumber, page);
}

TSheetSelection SelectionOf(TMainImageForm* window) {
    if (!window)
        return {};
    TSelectionMask mask = DesignSelectionMask(window);
    TSheetSelection selection;
    selection.bounds = mask.Bounds;
    selection.inside = std::move(mask.Inside);
    return selection;
}

// The legend laid out at the resolution its sheet prints at (the design's
// at the print's zoom), so its chips keep their size and its rows the page.
TLegendRequest LegendRequestFor(const QPrinter& printer, double sheetDpi, bool header, double colourZoom) {
    const TPrinterPage page = TTPrintForm::PrinterPageOf(printer);
    TLegendRequest request;
    request.header = header;
    request.colourZoom = colourZoom;
    request.dpi = sheetDpi;
    request.printableDots = page.dotsX;
    request.printerDpi = page.dpiX;
    return request;
}

// The names the colour tables give a colour's (page, number).
QString TableName(int kind, int page, int number) {
    switch (kind) {
    case 0: return PrinterColorGuide ? TPrinterColor::GetCodeText(std::uint16_t(page), std::uint8_t(number)) : QString();
    case 3: return StandardColorTable ? StandardColorTable->GetColorName(std::uint16_t(page), std::uint8_t(number)) : QString();
    case 4: return TextileColorTable ? TextileColorTable->GetColorName(std::uint16_t(page), std::uint8_t(number)) : QString();
    default: return {};
    }
}

// The legend's palette indices: the design window's own colour search (the
// composite of the visible layers when there are several, the selection when
// there is one), in the order the scan first meets them.
bool LegendIndices(TMainImageForm* window, IPrintImageSource& design, const TSheetSelection& selection,
                   std::vector<int>& used) {
    if (!window)
        return UsedIndices(design, &selection, used);
    used.clear();
    if (design.BitsPerPixel() != 8)
        return false;
    TChoiceColor list;
    const bool area = window->HasSelection();
    const bool found = window->LayerCount() > 1
                           ? (area ? window->SearchWorkAreaBackGroundColor(list) : window->SearchWholeBackGroundColor(list))
                           : (area ? window->SearchWorkAreaColor(list) : window->SearchWholeColor(list));
    for (int p = 0; p < list.GetCount(); ++p)
        used.push_back(list.GetCode(p));
    return found;
}

// The used colours of the design with their labels: one for each colour,
// where the scan first meets it, however many palette entries hold it.
bool LegendColours(TMainImageForm* window, IPrintImageSource& design, const TSheetSelection& selection, bool rgb,
                   std::vector<TLegendColour>& colours) {
    std::vector<int> used;
    if (!LegendIndices(window, design, selection, used))
        return false;
    std::uint32_t rows[256] = {};
    design.GetPalette(rows);
    for (int index : used) {
        TLegendColour colour{rows[index], QString()};
        if (window) {
            const TColorData& data = window->DesignPalette().GetColorData(index);
            colour = {ColorRefToRgb(data.GetColor()), LegendLabel(data, rgb, TableName)};
        }
        if (std::none_of(colours.begin(), colours.end(), [&](const TLegendColour& c) { return c.rgb == colour.rgb; }))
            colours.push_back(colour);
    }
    return true;
}

void ShowInformation(int commonText) {
    platform::TMessageRequest request;
    request.caption = QStringLiteral("Information");
    TStringTable common;
    LoadProgramTexts(common, QStringLiteral("Common"));
    request.text = common.GetString(commonText);
    platform::PresentMessage(request);
}

// A print that could not be made or sent: logged under its own code (the
// log's line names the step) and said in words of its own.
bool SayPrintFailed(std::uint32_t code, const QString& text, const char* function, int line) {
    WriteExceptionLog(code, __FILE__, function, line);
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.text = text;
    platform::PresentMessage(request);
    return false;
}
#define PRINT_JOB_FAILED(step, title) \
    SayPrintFailed(ERR_PRINT_JOB, printtext::JobNotMade(step, title), __PRETTY_FUNCTION__, __LINE__)

// The row sources a print reads, owned for one print or one preview.
struct TTextileJob {
    std::unique_ptr<TUnionBitmap> composite;
    std::unique_ptr<TBitmapPrintSource<TUnionBitmap>> compositeRows;
    std::unique_ptr<TRepeatSheet> repeat;
    std::unique_ptr<TLegendSheet> legendSheet;
    std::unique_ptr<TMosaicSheet> mosaic;
    std::unique_ptr<TGridSheet> gridded;
    std::unique_ptr<TSheetPrintSource> legendOnly;
    QImage legend;
    IPrintImageSource* sheet = nullptr;
    TPrintOptions options;
};

// What one print of a design reads: the design, its window, the printer.
struct TTextilePrint {
    TUnionBitmap& bitmap;
    TMainImageForm* window;
    QPrinter& printer;
    int dpi;
    QString title;
    TBitmapPrintSource<TUnionBitmap> design{bitmap};
    TSheetSelection selection = SelectionOf(window);
    bool legendRgb = false;
    int usedCount = -1;   // colours, counted once: the layout asks at every change in the dialog
};

TTextilePrintDesign DescribeDesign(TTextilePrint& print) {
    TTextilePrintDesign about;
    about.bitsPerPixel = print.bitmap.BitsPerPixel;
    about.width = print.bitmap.Width;
    about.height = print.bitmap.Height;
    about.selection = print.selection.bounds;
    about.dpi = print.dpi;
    about.legendShowsRgb = &print.legendRgb;
    about.measureLegend = [&print](int zoom, double colourZoom, int& w, int& h) {
        if (print.usedCount < 0) {
            std::vector<TLegendColour> colours;
            if (!LegendColours(print.window, print.design, print.selection, false, colours))
                return false;
            print.usedCount = int(colours.size());
        }
        const TLegendLayout layout = MeasureLegend(
            LegendRequestFor(print.printer, PrintResolution(print.dpi, zoom), true, colourZoom), print.usedCount);
        w = layout.size.width();
        h = layout.size.height();
        return layout.valid;
    };
    return about;
}

// The design's pixels as the print reads them: the composite of the visible
// layers of a design of several, made for this print only.
IPrintImageSource* PrintedPixels(TTextilePrint& print, TTextileJob& job) {
    if (!print.window || print.window->LayerCount() <= 1)
        return &print.design;
    job.composite = print.window->Composition();
    if (!job.composite || job.composite->BitsPerPixel != print.bitmap.BitsPerPixel)
        return nullptr;
    job.compositeRows = std::make_unique<TBitmapPrintSource<TUnionBitmap>>(*job.composite);
    return job.compositeRows.get();
}

// The legend of the used colours at `colourZoom`, for a sheet printed at
// `sheetDpi`; header: the form under the design.
bool MakeLegend(TTextilePrint& print, IPrintImageSource& pixels, bool header, double sheetDpi, double colourZoom,
                TTextileJob& job) {
    std::vector<TLegendColour> colours;
    if (!LegendColours(print.window, pixels, print.selection, print.legendRgb, colours))
        return PRINT_JOB_FAILED(printtext::TPrintJobStep::UsedColours, print.title);
    job.legend = DrawLegend(LegendRequestFor(print.printer, sheetDpi, header, colourZoom), colours);
    if (job.legend.isNull())
        return PRINT_JOB_FAILED(printtext::TPrintJobStep::Legend, print.title);
    return true;
}

// The sheet of the header choice: a chain of row sources over the design;
// nothing is drawn before the pages.
bool MakeSheet(TTextilePrint& print, IPrintImageSource& pixels, const TTextilePrintSettings& s, TTextileJob& job) {
    switch (s.headerKind) {
    case 0:
    case 1:
        job.repeat = std::make_unique<TRepeatSheet>(pixels, &print.selection, s.repeatKind, s.dropOffset, s.repeatX,
                                                    s.repeatY);
        if (!job.repeat->Valid())
            return PRINT_JOB_FAILED(printtext::TPrintJobStep::Repeat, print.title);
        job.sheet = job.repeat.get();
        if (s.headerKind == 0)
            return true;
        {
            // The legend under the design in its repeat.
            const double sheetDpi = PrintResolution(print.dpi, s.zoom);
            if (!MakeLegend(print, pixels, true, sheetDpi, s.colourZoom, job))
                return false;
            const TPrinterPage page = TTPrintForm::PrinterPageOf(print.printer);
            const long long pageRows = page.dpiY > 0 ? static_cast<long long>(page.dotsY * sheetDpi / page.dpiY) : 0;
            job.legendSheet = std::make_unique<TLegendSheet>(*job.repeat, job.legend, int(pageRows));
            job.sheet = job.legendSheet.get();
        }
        return true;
    case 2:
        if (!MakeLegend(print, pixels, false, print.dpi, 100.0, job))
            return false;
        job.legend = job.legend.convertToFormat(QImage::Format_BGR888);
        job.legendOnly = std::make_unique<TSheetPrintSource>(job.legend);
        job.sheet = job.legendOnly.get();
        return true;
    default:
        job.mosaic = std::make_unique<TMosaicSheet>(pixels, &print.selection, s.mosaicX, s.mosaicY);
        if (!job.mosaic->Valid())
            return PRINT_JOB_FAILED(printtext::TPrintJobStep::Mosaic, print.title);
        job.sheet = job.mosaic.get();
        return true;
    }
}

void SetPrintOptions(TTextilePrint& print, const TTextilePrintSettings& s, TTextileJob& job) {
    TPrintOptions& options = job.options;
    const bool repeated = s.headerKind <= 1;
    double r = print.dpi;
    if (repeated) {
        r = PrintResolution(print.dpi, s.zoom);
        if (s.fitSize)
            r = FittedResolution(r, print.dpi, s.zoom, job.sheet->Width(), job.sheet->Height(),
                                 TTPrintForm::PrinterPageOf(print.printer));
    }
    options.title = print.title;
    options.copies = s.copies;
    options.dpi = r;
    options.method = s.method;
    options.placement = s.customPosition ? 10 : s.position;
    options.fx = s.customX;
    options.fy = s.customY;
    options.repeatAcross = repeated ? s.repeatX : 1;
    options.repeatDown = repeated ? s.repeatY : 1;
    options.vectorVisibility = 2;
    // The legend below the repeats takes no part of them.
    if (job.repeat)
        options.repeatArea = QSize(job.repeat->Width(), job.repeat->Height());
    TMainImageForm* window = print.window;
    // The design's vector layer over the design, with its legend or without.
    if (repeated && window && window->NVector && !window->NVector->ObjectList.empty()) {
        options.vectorVisibility = 0;
        const TVectorRepeat laid{print.selection.bounds, s.repeatKind, s.dropOffset};
        options.vectorPrinter = [window, laid](const TVectorOverlayCall& call) {
            return PrintVectorLayer(*window, laid, call);
        };
    }
}

// The sheet chain and options of a print with these settings: what the
// print sends and what the preview shows.
bool BuildJob(TTextilePrint& print, const TTextilePrintSettings& s, TTextileJob& job) {
    IPrintImageSource* pixels = PrintedPixels(print, job);
    if (!pixels)
        return PRINT_JOB_FAILED(printtext::TPrintJobStep::Layers, print.title);
    if (!MakeSheet(print, *pixels, s, job))
        return false;
    if (s.printGrid && s.headerKind <= 1) {
        const QRect area = print.selection.Empty() ? QRect(0, 0, print.bitmap.Width, print.bitmap.Height)
                                                   : print.selection.bounds;
        job.gridded = std::make_unique<TGridSheet>(*job.sheet, DesignGridSettings(), print.dpi, area, s.repeatX,
                                                   s.repeatY);
        job.sheet = job.gridded.get();
    }
    SetPrintOptions(print, s, job);
    return true;
}

// The pages of a print drawn into pictures for the preview.
bool PreviewPagesOf(TTextilePrint& print, const TTextilePrintSettings& s, TPreviewPages& pages) {
    TTextileJob job;
    if (!BuildJob(print, s, job))
        return false;
    pages.layout = print.printer.pageLayout();
    pages.resolution = kPreviewResolution;
    TImagePageTarget target(pages.layout, pages.resolution);
    TPrintLog log;
    if (!ComposePages(target, *job.sheet, job.options, TComposeKind::Union, -1, &log))
        return false;
    pages.pages = target.Pages();
    pages.across = log.grid.pagesX;
    pages.down = log.grid.pagesY;
    if (!log.parts.empty())
        pages.part = log.parts.front().device;
    return true;
}

// Sends the job; a failure is the queue's, the file's or a page's, said in its words.
bool SendJob(TTextilePrint& print, const TTextilePrintSettings& s) {
    const TWholeRead read;
    TTextileJob job;
    if (!BuildJob(print, s, job))
        return read.Failure() == 0 || SayPrintFailed(read.Failure(), GetErrorMessage(read.Failure()),
                                                     __PRETTY_FUNCTION__, __LINE__);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = !s.fitSize && s.currentPageOnly
                             ? SendToPrinterOnePage(print.printer, *job.sheet, job.options, s.pageNumber)
                             : SendToPrinter(print.printer, *job.sheet, job.options);
    QApplication::restoreOverrideCursor();
    if (printed) return true;
    // A page short of the design's tiles is never sent: the words say what ran short.
    if (const std::uint32_t code = read.Failure())
        return SayPrintFailed(code, GetErrorMessage(code), __PRETTY_FUNCTION__, __LINE__);
    return SayPrintFailed(ERR_PRINTER, LastPrintFailure(), __PRETTY_FUNCTION__, __LINE__);
}

} // namespace

TPrintGridSettings DesignGridSettings() {
    TPrintGridSettings grid;
    if (FullViewForm) {
        grid.colour = ColorRefToRgb(std::uint32_t(FullViewForm->GridLineColor));
        grid.unit = FullViewForm->Spacing.Unit;
        grid.gapX = FullViewForm->Spacing.GapX;
        grid.gapY = FullViewForm->Spacing.GapY;
        grid.linesPerSection = FullViewForm->LinesPerSection;
        grid.sectionColour = ColorRefToRgb(std::uint32_t(FullViewForm->SectionColor));
        return grid;
    }
    const platform::TIniFile ini(status::FileName());
    grid.colour = ColorRefToRgb(std::uint32_t(status::Read(status::GridColor)));
    grid.unit = status::Read(status::GridUnit);
    grid.gapX = ini.ReadFloat(QStringLiteral("Grid"), QStringLiteral("GapX"), 1.0);
    grid.gapY = ini.ReadFloat(QStringLiteral("Grid"), QStringLiteral("GapY"), 1.0);
    grid.linesPerSection = status::Read(status::GridLinesPerSection);
    grid.sectionColour = ColorRefToRgb(std::uint32_t(status::Read(status::GridSectionColor)));
    return grid;
}

std::function<bool(TTPrintForm&)>& TextilePrintDialogRunner() {
    static std::function<bool(TTPrintForm&)> run = [](TTPrintForm& dialog) { return dialog.exec() == QDialog::Accepted; };
    return run;
}

bool TextilePrintCommand(QWidget* owner, TUnionBitmap& image, TMainImageForm* window, const QString& fileName, int dpi,
                         QPrinter& printer) {
    LOG_SCOPE("");
    TTextilePrint print{image, window, printer, dpi, QStringLiteral("Drapesmith - ") + fileName};
    TTPrintForm dialog(owner, printer, DescribeDesign(print));
    dialog.InitPrint();
    dialog.PreviewPages = [&print](const TTextilePrintSettings& s, TPreviewPages& pages) {
        return PreviewPagesOf(print, s, pages);
    };
    if (!TextilePrintDialogRunner()(dialog))
        return true;
    if (printer.printerState() == QPrinter::Active) {
        ShowInformation(92);
        return true;
    }
    return SendJob(print, dialog.Settings());
}
