#pragma once
// The one page composer: cuts an image into printer pages at its true size and
// draws each page with QPainter on any paint device (a printer, a PDF writer,
// a picture for previews and checks). Page sizes come in printer pixels from
// the page layout; the image is read a band of rows at a time, so a design of
// any size prints in bounded memory. The vector layer reaches the pages
// through a callback.
#include "foundation/core/PrintImageSource.h"

#include <QPageLayout>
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
    int firstRow = 0, firstColumn = 0;  // the sheet's repeat cell of the first row and column drawn
    int vectorPrintOption = 0;
    std::uint32_t background = 0;
    bool displayBitmapForm = false;     // the form used for display bitmaps
};
// The painter comes clipped to the device pixels of the image part the call
// covers. False when the layer could not be drawn: the print run then fails.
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
    // The repeats' part of the image, from its top left, where the image holds
    // more below or beside them (the legend of the used colours); empty: all of it.
    QSize repeatArea;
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
    int page = 0;      // 0-based index of the page in this document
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

// Where composed pages go. The composer paints each page on Device() in
// device pixels from the top-left of the printable area.
class IPageTarget {
public:
    virtual ~IPageTarget() = default;
    virtual QPageLayout Layout() const = 0;
    virtual int Resolution() const = 0;
    // Starts the job (title, copies) with `painter` on the first page.
    virtual bool BeginDocument(QPainter& painter, const QString& title, int copies) = 0;
    // Between pages; `painter` stays or is restarted on the next page.
    virtual bool NewPage(QPainter& painter) = 0;
    // After the last page; `ok` false abandons the job: nothing half drawn is sent.
    virtual bool EndDocument(QPainter& painter, bool ok) = 0;
    // How often the composer puts the whole document out itself for `copies`.
    virtual int DocumentRepeats(int copies) const = 0;
};

// The printable area of a layout in pixels of `resolution` dots per inch.
QSize PrintablePixels(const QPageLayout& layout, int resolution);

enum class TComposeKind { Union, Display };
// Composes the pages of `image` on `target`; onlyPage -1 for all, else the
// 1-based page (row by row). False, with the job abandoned, when a page could
// not be read or drawn.
bool ComposePages(IPageTarget& target, IPrintImageSource& image, const TPrintOptions& options, TComposeKind kind,
                  int onlyPage, TPrintLog* log = nullptr);
