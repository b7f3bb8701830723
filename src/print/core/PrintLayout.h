#pragma once
// The arithmetic of the textile print: the print resolution the zoom gives,
// the printable page in design pixels, the pages across and down of the
// repeated design (with its legend below it), and the reduction that fits a
// sheet on one page.

// The printer's printable area and resolution.
struct TPrinterPage {
    int dotsX = 0, dotsY = 0;      // printable width and height in printer dots
    int dpiX = 0, dpiY = 0;        // printer dots per inch
};

struct TPrintLayoutInput {
    int designDpi = 0;
    int zoom = 100;                // percent; 0 or less: no zoom
    int areaW = 0, areaH = 0;      // design rectangle
    int repeatX = 1, repeatY = 1;
    int headerKind = 0;            // 0 Image, 1 Image/ColorChip, 2 Only Used Color, 3 Mosaic
    bool fitSize = false;
    int legendW = 0, legendH = 0;  // kind 1 without fitting
};

struct TPrintLayout {
    bool valid = false;            // false: a page would hold no design pixel
    double resolution = 0;         // R: design pixels per printed inch
    int pageW = 0, pageH = 0;      // design pixels per page
    int pagesAcross = 0, pagesDown = 0;
    int PageCount() const { return pagesAcross * pagesDown; }
};

// R = design resolution x 100 / zoom (zoom above 0).
double PrintResolution(int designDpi, int zoom);
// The layout; a page of zero design pixels is refused before anything divides by it.
TPrintLayout ComputePrintLayout(const TPrintLayoutInput& input, const TPrinterPage& printer);
// The resolution after Fitted Size Print for a sheet of sheetW x sheetH: R
// grows (the print shrinks) until the sheet fits the printable page; a sheet
// that fits already keeps R.
double FittedResolution(double resolution, int designDpi, int zoom, int sheetW, int sheetH, const TPrinterPage& printer);
