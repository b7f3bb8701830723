/*
 * Carries pages to a print queue or a PDF file and keeps the words of what went wrong. The Send
 * functions wrap the caller's QPrinter in a TPrinterPageTarget and run it through Compose, which
 * clears the last failure, lets ComposePages draw, and copies out the target's reason.
 * BeginDocument decides whether the pages are spooled; EndDocument finishes the output and, for a
 * spooled job, submits it and turns the printer back to its queue. LastPrintFailure is one string
 * for the whole program, so a caller must read it before the next print starts.
 */
#include "print/PrintServices.h"

#include "foundation/PagePrint.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/SheetImage.h"
#include "print/PrintQueue.h"
#include "print/PrintTexts.h"

#include <QFile>
#include <QImage>
#include <QDir>
#include <QPainter>

TPrinterPageTarget::TPrinterPageTarget(QPrinter& printer) : printer_(printer) {}
TPrinterPageTarget::~TPrinterPageTarget() = default;

bool TPrinterPageTarget::BeginDocument(QPainter& painter, const QString& title, int copies) {
    title_ = title;
    // The member keeps the requested count because the local one drops to 1 when spooling: for 3
    // copies the PDF holds one set and the queue job asks for 3.
    copies_ = copies;
    if (printer_.outputFormat() == QPrinter::NativeFormat && !printer_.printerName().isEmpty()) {
        // The queue's own engine cannot take a job back: the pages go to a private file first.
        spool_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/drapesmith-print-XXXXXX.pdf"));
        if (!spool_->open())
            return false;
        // Opening created the file and fixed its name. It stays on disk after the close, so the
        // PDF engine can write to that name.
        spool_->close();
        queue_ = printer_.printerName();
        // Paper and resolution are read before the format changes and set again afterwards, so the
        // PDF pages keep the queue printer's geometry.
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
    TQueueJob job;
    job.queue = queue_;
    job.file = spool_->fileName();
    job.title = title_;
    job.copies = copies_;
    job.media = printer_.pageLayout().pageSize().key();
    const TQueueAnswer answer = SubmitToQueue(job);
    if (answer.jobId <= 0) {
        failure_ = printtext::QueueRefused(queue_, title_, answer.message);
        return false;
    }
    // Taken is not yet printed: a queue can still fail the job.
    TQueueWatch::Instance().Follow(queue_, answer.jobId, title_);
    return true;
}

bool TPrinterPageTarget::EndDocument(QPainter& painter, bool ok) {
    // The painter ends first, because the PDF is not complete on disk until then.
    const bool ended = painter.end();
    if (spool_) {
        printer_.setOutputFileName(QString());
        printer_.setOutputFormat(QPrinter::NativeFormat);
        printer_.setPrinterName(queue_);
        const bool sent = ok && ended && SendSpooled();
        // Deletes the temporary file, so it must follow SendSpooled, which passes the file on by
        // name.
        spool_.reset();
        return sent;
    }
    if (ok && !ended && printer_.outputFormat() == QPrinter::PdfFormat)
        failure_ = printtext::FileNotWritten(printer_.outputFileName());
    // A PDF file of a failed job is not left as if it had printed.
    if (!(ok && ended) && printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
    return ok && ended;
}

QString& LastPrintFailure() {
    static QString failure;
    return failure;
}

namespace {
// Every print through a page target: what failed is kept for the caller to say.
bool Compose(TPrinterPageTarget& target, IPrintImageSource& image, const TPrintOptions& options, TComposeKind kind,
             int page, TPrintLog* log) {
    LastPrintFailure().clear();
    const bool printed = ComposePages(target, image, options, kind, page, log);
    if (!printed)
        LastPrintFailure() = target.Failure().isEmpty() ? printtext::PageNotMade(options.title) : target.Failure();
    return printed;
}
} // namespace

int TPrinterPageTarget::DocumentRepeats(int copies) const {
    // A spooled job draws its pages once, as the queue multiplies them. The leading :: is needed
    // to reach the free function, which this member's name would hide.
    return spool_ ? 1 : ::DocumentRepeats(printer_, copies);
}

bool SendToPrinter(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options, TPrintLog* log) {
    LOG_SCOPE("");
    TPrinterPageTarget target(printer);
    return Compose(target, image, options, TComposeKind::Union, -1, log);
}

bool SendToPrinterOnePage(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options, int page,
                          TPrintLog* log) {
    LOG_SCOPE("");
    // Compose takes -1 for the whole print, so a page below 1 has to stop here.
    if (page <= 0) {
        LastPrintFailure() = printtext::PageNotMade(options.title);
        return false;
    }
    TPrinterPageTarget target(printer);
    return Compose(target, image, options, TComposeKind::Union, page, log);
}

bool SendToPrinterTSv(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options, TPrintLog* log) {
    LOG_SCOPE("");
    TPrinterPageTarget target(printer);
    return Compose(target, image, options, TComposeKind::Display, -1, log);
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
