#include "print/PrintServices.h"

#include "foundation/PagePrint.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/SheetImage.h"

#include <QImage>
#include <QPainter>

bool TPrinterPageTarget::BeginDocument(QPainter& painter, const QString& title, int copies) {
    printer_.setDocName(title);
    printer_.setCopyCount(copies);
    return painter.begin(&printer_);
}

bool TPrinterPageTarget::NewPage(QPainter&) { return printer_.newPage(); }

bool TPrinterPageTarget::EndDocument(QPainter& painter, bool ok) {
    // Aborted before the painter ends, so the spooler never gets the half-drawn job.
    if (!ok)
        printer_.abort();
    const bool ended = painter.end();
    return ok && ended;
}

int TPrinterPageTarget::DocumentRepeats(int copies) const { return ::DocumentRepeats(printer_, copies); }

bool SendToPrinter(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options, TPrintLog* log) {
    LOG_SCOPE("");
    TPrinterPageTarget target(printer);
    return ComposePages(target, image, options, TComposeKind::Union, -1, log);
}

bool SendToPrinterOnePage(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options, int page,
                          TPrintLog* log) {
    LOG_SCOPE("");
    if (page <= 0)
        return false;
    TPrinterPageTarget target(printer);
    return ComposePages(target, image, options, TComposeKind::Union, page, log);
}

bool SendToPrinterTSv(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options, TPrintLog* log) {
    LOG_SCOPE("");
    TPrinterPageTarget target(printer);
    return ComposePages(target, image, options, TComposeKind::Display, -1, log);
}

namespace {
bool PrintSheets(QPrinter& printer, const QImage& sheets, const QString& title, int copies, int method, double dpi) {
    LOG_SCOPE("");
    if (sheets.isNull() || sheets.format() != QImage::Format_BGR888)
        return false;
    TSheetPrintSource source(sheets);
    TPrintOptions options;
    options.title = title;
    options.copies = copies;
    options.method = method;
    options.dpi = dpi;
    return SendToPrinterTSv(printer, source, options);
}
} // namespace

void InstallPrintServices() { SheetPrinter() = PrintSheets; }
