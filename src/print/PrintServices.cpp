#include "print/PrintServices.h"

#include "foundation/PagePrint.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/SheetImage.h"

#include <QFile>
#include <QImage>
#include <QDir>
#include <QProcess>
#include <QPainter>

TPrinterPageTarget::TPrinterPageTarget(QPrinter& printer) : printer_(printer) {}
TPrinterPageTarget::~TPrinterPageTarget() = default;

bool TPrinterPageTarget::BeginDocument(QPainter& painter, const QString& title, int copies) {
    title_ = title;
    copies_ = copies;
    if (printer_.outputFormat() == QPrinter::NativeFormat && !printer_.printerName().isEmpty()) {
        // The queue's own engine cannot take a job back: the pages go to a private file first.
        spool_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/drapesmith-print-XXXXXX.pdf"));
        if (!spool_->open())
            return false;
        spool_->close();
        queue_ = printer_.printerName();
        const QPageLayout layout = printer_.pageLayout();
        const int resolution = printer_.resolution();
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(spool_->fileName());
        printer_.setResolution(resolution);
        printer_.setPageLayout(layout);
        copies = 1;  // the queue makes the copies
    }
    printer_.setDocName(title);
    printer_.setCopyCount(copies);
    return painter.begin(&printer_);
}

bool TPrinterPageTarget::NewPage(QPainter&) { return printer_.newPage(); }

bool TPrinterPageTarget::SendSpooled() {
    QProcess lp;
    // Every value is its own argument: no shell sees the printer's name or the title.
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), queue_, QStringLiteral("-n"), QString::number(copies_),
                                    QStringLiteral("-t"), title_, QStringLiteral("--"), spool_->fileName()});
    return lp.waitForFinished(120000) && lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}

bool TPrinterPageTarget::EndDocument(QPainter& painter, bool ok) {
    const bool ended = painter.end();
    if (spool_) {
        printer_.setOutputFileName(QString());
        printer_.setOutputFormat(QPrinter::NativeFormat);
        printer_.setPrinterName(queue_);
        const bool sent = ok && ended && SendSpooled();
        spool_.reset();
        return sent;
    }
    // A PDF file of a failed job is not left as if it had printed.
    if (!(ok && ended) && printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
    return ok && ended;
}

int TPrinterPageTarget::DocumentRepeats(int copies) const {
    return spool_ ? 1 : ::DocumentRepeats(printer_, copies);
}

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
