#pragma once
// Printing an image at its true size over as many printer pages as it needs,
// optionally with the vector layer drawn over its repeat grid. The image and
// the vector renderer live in higher layers; they reach this code through a
// row source and a callback.
#include "foundation/core/PrintImageSource.h"

#include <QPrinter>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QImage;
class QPainter;

// One call of the vector renderer: the image origin of the device's (0, 0),
// the printer and image resolutions and the repeat cells to draw.
struct TVectorOverlayCall {
    QPainter* painter = nullptr;
    double originX = 0, originY = 0;
    int rx = 0, ry = 0;
    double dpi = 0;
    int vectorOption = 0;
    int rows = 0, columns = 0;          // 0 for the display-bitmap form
    int vectorPrintOption = 0;
    std::uint32_t background = 0;
    bool displayBitmapForm = false;     // the form used for display bitmaps
};
// False when the layer could not be drawn: the print run then fails.
using TVectorPrinter = std::function<bool(const TVectorOverlayCall&)>;

struct TPrintOptions {
    QString title;
    int copies = 1;
    int vectorOption = 0;
    float fy = 0, fx = 0;          // placement 10: ten-thousandths of the page step
    int placement = 0;             // 0 none, 1 to 9 position in the page step, 10 user offset
    int vectorVisibility = 0;      // 2: no vector layer
    int vectorPrintOption = 0;
    int repeatAcross = 1, repeatDown = 1;
    int method = 0;                // 0, 1: page image; 2: stretched (banded with a placement)
    double dpi = 160.0;
    TVectorPrinter vectorPrinter;  // none: no vector layer
};

// The page grid of an image on a printer.
struct TPrintGrid {
    bool valid = false;
    int W = 0, H = 0;
    double dpi = 0;
    int rx = 0, ry = 0, PW = 0, PH = 0;
    int stepX = 0, stepY = 0;      // image pixels per page
    int pagesX = 0, pagesY = 0;
    int PageCount() const { return pagesX * pagesY; }
};
// Invalid when any resolution, size or step would be 0 (nothing would divide).
TPrintGrid ComputePrintGrid(int W, int H, double dpi, int rx, int ry, int PW, int PH);

// The part of the image on page (px, py) and where it goes.
struct TPagePart {
    int px = 0, py = 0;
    int x0 = 0, y0 = 0, w = 0, h = 0;   // image pixels
    int devW = 0, devH = 0;             // device size
    int offX = 0, offY = 0;             // placement offset, image pixels
};
TPagePart ComputePagePart(const TPrintGrid& grid, int px, int py, int placement, float fx, float fy);

// What a print run did, for callers that show it and for checks.
struct TPrintedPart {
    int page = 0;      // 0-based index of the printer page in this document
    QRect source;      // image pixels
    QRect device;      // device pixels on the page
};
struct TPrintLog {
    TPrintGrid grid;
    int pagesPrinted = 0;
    std::vector<TPrintedPart> parts;
    std::vector<QRect> margins;              // white areas painted, device pixels
    std::vector<TVectorOverlayCall> overlays; // painter left null
};

bool SendToPrinter(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options, TPrintLog* log = nullptr);
// Only page `page` (1-based, row by row) of the same grid.
bool SendToPrinterOnePage(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options, int page,
                          TPrintLog* log = nullptr);
// A display bitmap (colour chart pages): no visibility choice, no repeat grid.
bool SendToPrinterTSv(QPrinter& printer, IPrintImageSource& image, const TPrintOptions& options,
                      TPrintLog* log = nullptr);

// How often a print run puts its pages out itself for `copies` copies: once
// when the printer makes the copies (a print queue), once per copy when it
// cannot (a PDF file), the whole document each time.
int DocumentRepeats(const QPrinter& printer, int copies);

// The printer's printable area in pixels of `dpi` dots per inch (truncated);
// empty when the printer gives no resolution.
QSize PrintableSizeAt(const QPrinter& printer, double dpi);
// Prints a picture of sheets, each the printable area at `dpi` and stacked
// from the top, one printer page a sheet (SendToPrinterTSv); method 0 or 1.
bool SendSheetsToPrinter(QPrinter& printer, const QImage& sheets, const QString& title, int copies, int method,
                         double dpi);

// True when a printer is installed and can be opened.
bool IsPrinterReady();
