#pragma once
// What the lower windows (colour books, charts, guides) need of printing. The
// pages themselves are composed by the page composer above this layer; it
// installs itself as the sheet printer when the program starts.
#include <QPrinter>
#include <QSize>
#include <QString>
#include <functional>

class QImage;

// How often a print run puts its pages out itself for `copies` copies: once
// when the printer makes the copies (a print queue), once per copy when it
// cannot (a PDF file), the whole document each time.
int DocumentRepeats(const QPrinter& printer, int copies);

// The printer's printable area in pixels of `dpi` dots per inch (truncated);
// empty when the printer gives no resolution.
QSize PrintableSizeAt(const QPrinter& printer, double dpi);

// Prints a picture of sheets (24-bit, blue-green-red), each the printable
// area at `dpi` and stacked from the top, one printer page a sheet; method 0
// or 1. False when no sheet printer is installed or printing failed.
using TSheetPrinter = std::function<bool(QPrinter& printer, const QImage& sheets, const QString& title, int copies,
                                         int method, double dpi)>;
TSheetPrinter& SheetPrinter();
bool SendSheetsToPrinter(QPrinter& printer, const QImage& sheets, const QString& title, int copies, int method,
                         double dpi);

// True when a printer is installed and can be opened.
bool IsPrinterReady();
