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
#include "image/layers/DesignSelection.h"
#include "image/window/MainImageForm.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "print/PrintPreviewPane.h"
#include "print/PrintServices.h"
#include "print/core/ImagePageTarget.h"
#include "print/core/TextileSheet.h"
#include "print/core/UsedColourLegend.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/render/VecPrint.h"

#include <QApplication>
#include <QPrinter>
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

TLegendRequest LegendRequestFor(const QPrinter& printer, int dpi, int imageWidth, bool header, double zoom) {
    const TPrinterPage page = TTPrintForm::PrinterPageOf(printer);
    TLegendRequest request;
    request.header = header;
    request.colourZoom = zoom;
    request.dpi = dpi;
    request.printableDots = page.dotsX;
    request.printerDpi = page.dpiX;
    request.imageWidth = imageWidth;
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

// The used colours of the design with their labels.
bool LegendColours(TMainImageForm* window, IPrintImageSource& design, const TSheetSelection& selection, bool rgb,
                   std::vector<TLegendColour>& colours) {
    std::vector<int> used;
    if (!LegendIndices(window, design, selection, used))
        return false;
    std::uint32_t rows[256] = {};
    design.GetPalette(rows);
    for (int index : used) {
        if (window) {
            const TColorData& data = window->DesignPalette().GetColorData(index);
            colours.push_back({ColorRefToRgb(data.GetColor()), LegendLabel(data, rgb, TableName)});
        } else {
            colours.push_back({rows[index], QString()});
        }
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

bool Fail() {
    WRITE_EXCEPTION_LOG(ERR_MEMORY);
    ShowErrorMessage(ERR_MEMORY);
    return false;
}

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
    TUnionBitmap* bitmap = &image;
    TBitmapPrintSource<TUnionBitmap> design(*bitmap);
    TSheetSelection selection = SelectionOf(window);
    bool legendRgb = false;

    TTextilePrintDesign about;
    about.bitsPerPixel = bitmap->BitsPerPixel;
    about.width = bitmap->Width;
    about.height = bitmap->Height;
    about.selection = selection.bounds;
    about.dpi = dpi;
    about.legendShowsRgb = &legendRgb;
    // The used colours are counted once: the layout asks again at every change in the dialog.
    int usedCount = -1;
    about.measureLegend = [&](double zoom, int& w, int& h) {
        if (usedCount < 0) {
            std::vector<int> used;
            if (!LegendIndices(window, design, selection, used))
                return false;
            usedCount = int(used.size());
        }
        const TLegendLayout layout = MeasureLegend(LegendRequestFor(printer, dpi, bitmap->Width, true, zoom), usedCount);
        w = layout.size.width();
        h = layout.size.height();
        return layout.valid;
    };
    TTPrintForm dialog(owner, printer, about);
    dialog.InitPrint();
    // The sheet chain and options of a print with these settings: what the
    // print sends and what the preview shows.
    const auto buildJob = [&](const TTextilePrintSettings& s, TTextileJob& job) -> bool {
        // A design of several layers prints the composite of its visible layers, made for this print only.
        if (window && window->LayerCount() > 1) {
            job.composite = window->Composition();
            if (!job.composite || job.composite->BitsPerPixel != bitmap->BitsPerPixel)
                return Fail();
            job.compositeRows = std::make_unique<TBitmapPrintSource<TUnionBitmap>>(*job.composite);
        }
        IPrintImageSource& pixels = job.compositeRows ? static_cast<IPrintImageSource&>(*job.compositeRows) : design;
        const TPrinterPage page = TTPrintForm::PrinterPageOf(printer);
        const TPrintGridSettings grid = DesignGridSettings();
        const QRect area = about.Area();
        double r = dpi;
        int repX = 1, repY = 1;

        // The sheet is a chain of row sources over the design; nothing is drawn before the pages.
        auto& repeat = job.repeat;
        auto& legend = job.legend;
        IPrintImageSource*& sheet = job.sheet;
        switch (s.headerKind) {
        case 0:
            repX = s.repeatX;
            repY = s.repeatY;
            repeat = std::make_unique<TRepeatSheet>(pixels, &selection, s.repeatKind, s.dropOffset, repX, repY);
            if (!repeat->Valid())
                return Fail();
            sheet = repeat.get();
            break;
        case 1: {
            std::vector<TLegendColour> colours;
            if (!LegendColours(window, pixels, selection, legendRgb, colours))
                return Fail();
            legend = DrawLegend(LegendRequestFor(printer, dpi, bitmap->Width, true, s.colourZoom), colours);
            repeat = std::make_unique<TRepeatSheet>(pixels, &selection, srNormal, 0, 1, 1);
            if (legend.isNull() || !repeat->Valid())
                return Fail();
            const long long pageRows = page.dpiY > 0 ? static_cast<long long>(page.dotsY) * dpi / page.dpiY : 0;
            job.legendSheet = std::make_unique<TLegendSheet>(*repeat, legend, int(pageRows));
            sheet = job.legendSheet.get();
            break;
        }
        case 2: {
            std::vector<TLegendColour> colours;
            if (!LegendColours(window, pixels, selection, legendRgb, colours))
                return Fail();
            legend = DrawLegend(LegendRequestFor(printer, dpi, bitmap->Width, false, 100.0), colours);
            if (legend.isNull())
                return Fail();
            legend = legend.convertToFormat(QImage::Format_BGR888);
            break;
        }
        default:
            job.mosaic = std::make_unique<TMosaicSheet>(pixels, &selection, s.mosaicX, s.mosaicY);
            if (!job.mosaic->Valid())
                return Fail();
            sheet = job.mosaic.get();
            break;
        }
        if (s.printGrid && s.headerKind <= 1) {
            job.gridded = std::make_unique<TGridSheet>(*sheet, grid, dpi, area, repX, repY);
            sheet = job.gridded.get();
        }
        job.legendOnly = std::make_unique<TSheetPrintSource>(legend);
        if (s.headerKind == 2)
            sheet = job.legendOnly.get();
        if (s.headerKind <= 1) {
            r = PrintResolution(dpi, s.zoom);
            if (s.fitSize)
                r = FittedResolution(r, dpi, s.zoom, sheet->Width(), sheet->Height(), page);
        }

        TPrintOptions& options = job.options;
        options.title = QStringLiteral("Drapesmith - ") + fileName;
        options.copies = s.copies;
        options.dpi = r;
        options.method = s.method;
        options.placement = s.customPosition ? 10 : s.position;
        options.fx = s.customX;
        options.fy = s.customY;
        options.repeatAcross = repX;
        options.repeatDown = repY;
        options.vectorVisibility = 2;
        if (s.headerKind == 0 && window && window->NVector && !window->NVector->ObjectList.empty()) {
            options.vectorVisibility = 0;
            const TVectorRepeat laid{selection.bounds, s.repeatKind, s.dropOffset};
            options.vectorPrinter = [window, laid](const TVectorOverlayCall& call) {
                return PrintVectorLayer(*window, laid, call);
            };
        }
        return true;
    };
    dialog.PreviewPages = [&](const TTextilePrintSettings& s, TPreviewPages& pages) {
        TTextileJob job;
        if (!buildJob(s, job))
            return false;
        pages.layout = printer.pageLayout();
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
    };
    if (!TextilePrintDialogRunner()(dialog))
        return true;
    if (printer.printerState() == QPrinter::Active) {
        ShowInformation(92);
        return true;
    }
    const TTextilePrintSettings s = dialog.Settings();
    TTextileJob job;
    if (!buildJob(s, job))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = !s.fitSize && s.currentPageOnly
                             ? SendToPrinterOnePage(printer, *job.sheet, job.options, s.pageNumber)
                             : SendToPrinter(printer, *job.sheet, job.options);
    QApplication::restoreOverrideCursor();
    if (printed)
        return true;
    // Says what failed: the queue refused the job (its own words), the file
    // could not be written or a page could not be made.
    WRITE_EXCEPTION_LOG(ERR_MEMORY);
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.text = LastPrintFailure();
    platform::PresentMessage(request);
    return false;
}
