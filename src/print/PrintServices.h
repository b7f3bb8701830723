#pragma once
// The printing services over a printer (a CUPS queue or a PDF file): every
// print of the program goes through the one page composer from here.
#include "print/core/PageComposer.h"

#include <QPrinter>
#include <QTemporaryFile>
#include <memory>

// A printer as the composer's page target. A failed page aborts the job:
// pages for a print queue are spooled to a private PDF file first and handed
// to the queue (through the spooler's interface, with the copies, paper and
// title) only when every page was drawn; a PDF file of a failed job is
// removed. What failed is kept in words (Failure).
class TPrinterPageTarget : public IPageTarget {
public:
    explicit TPrinterPageTarget(QPrinter& printer);
    ~TPrinterPageTarget() override;
    QPageLayout Layout() const override { return printer_.pageLayout(); }
    int Resolution() const override { return printer_.resolution(); }
    bool BeginDocument(QPainter& painter, const QString& title, int copies) override;
    bool NewPage(QPainter& painter) override;
    bool EndDocument(QPainter& painter, bool ok) override;
    int DocumentRepeats(int copies) const override;
    // Why the job failed, when the queue refused it or the file could not be written.
    const QString& Failure() const { return failure_; }

private:
    bool SendSpooled();

    QPrinter& printer_;
    QString queue_, title_, failure_;
    int copies_ = 1;
    std::unique_ptr<QTemporaryFile> spool_;
};

// The words of the last failed print of the Send functions below: the queue
// that refused the job and its message, the file not written, or the page
// that could not be made.
QString& LastPrintFailure();

bool SendToPrinter(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options, TPrintLog* log = nullptr);
// Only page `page` (1-based, row by row) of the same grid.
bool SendToPrinterOnePage(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options, int page,
                          TPrintLog* log = nullptr);
// A display bitmap (colour chart pages): no visibility choice, no repeat grid.
bool SendToPrinterTSv(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options,
                      TPrintLog* log = nullptr);

// Makes the composer the sheet printer of the lower windows (foundation/PagePrint.h).
void InstallPrintServices();
