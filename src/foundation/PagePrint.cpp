/*
 * Answers a print run's questions about the printer and passes finished sheets to the function
 * stored through SheetPrinter().
 */
#include "foundation/PagePrint.h"

#include "foundation/core/CallTrace.h"

#include <QImage>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

int DocumentRepeats(const QPrinter& printer, int copies) {
    return printer.supportsMultipleCopies() ? 1 : std::max(1, copies);
}

QSize PrintableSizeAt(const QPrinter& printer, double dpi) {
    const int resolution = printer.resolution();
    if (resolution <= 0 || !(dpi > 0))
        return {};
    const QRect area = printer.pageLayout().paintRectPixels(resolution);
    // 4800 pixels at a resolution of 600 become 1200 at 150 dpi.
    return QSize(int(std::trunc(area.width() * dpi / resolution)), int(std::trunc(area.height() * dpi / resolution)));
}

TSheetPrinter& SheetPrinter() {
    // Built on first use, so it can be set even during static initialisation.
    static TSheetPrinter printer;
    return printer;
}

bool SendSheetsToPrinter(QPrinter& printer, const QImage& sheets, const QString& title, int copies, int method,
                         double dpi) {
    LOG_SCOPE("");
    // Calling an empty std::function would throw, so it is tested first.
    return SheetPrinter() && SheetPrinter()(printer, sheets, title, copies, method, dpi);
}

bool IsPrinterReady() {
    LOG_SCOPE("");
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return false;
    QPrinter printer;
    return printer.isValid();
}
