/*
 * Works out how many design pixels a printed page holds and how many pages a print takes.
 * ComputePrintLayout turns the zoom into a print resolution, converts the printable dots to design
 * pixels with it and divides the sheet by that page. FittedResolution raises a given resolution
 * where the sheet is larger than one page.
 */
#include "print/core/PrintLayout.h"

#include <algorithm>
#include <cmath>

double PrintResolution(int designDpi, int zoom) {
    double r = designDpi;
    if (zoom > 0)
        r = r * 100 / zoom;
    return r;
}

TPrintLayout ComputePrintLayout(const TPrintLayoutInput& in, const TPrinterPage& printer) {
    TPrintLayout layout;
    if (in.designDpi <= 0 || printer.dpiX <= 0 || printer.dpiY <= 0 || in.areaW <= 0 || in.areaH <= 0)
        return layout;
    layout.resolution = PrintResolution(in.designDpi, in.zoom);
    // 4800 dots at 600 dpi and a resolution of 400 hold 4800 x 400 / 600 = 3200 design pixels; a
    // part pixel is dropped.
    const double pageW = std::trunc(printer.dotsX * layout.resolution / printer.dpiX);
    const double pageH = std::trunc(printer.dotsY * layout.resolution / printer.dpiY);
    // The negated tests refuse NaN too, and the upper bound keeps the conversion to int defined.
    if (!(pageW >= 1) || !(pageH >= 1) || pageW > 2147483647.0 || pageH > 2147483647.0)
        return layout;
    layout.pageW = int(pageW);
    layout.pageH = int(pageH);
    // The design in its repeat, with the legend of its colours below it for "Image/ColorChip".
    const long long totalW = static_cast<long long>(in.areaW) * std::max(in.repeatX, 1);
    const long long totalH = static_cast<long long>(in.areaH) * std::max(in.repeatY, 1);
    const bool legend = in.headerKind == 1 && !in.fitSize;
    if (in.fitSize) {
        layout.pagesAcross = layout.pagesDown = 1;
    } else {
        const long long w = std::max<long long>(totalW, legend ? in.legendW : 0);
        const long long h = totalH + (legend ? in.legendH : 0);
        // Rounds up: at 3200 pixels per page a width of 3200 takes one page, 3201 takes two.
        layout.pagesAcross = int((w - 1) / layout.pageW + 1);
        layout.pagesDown = int((h - 1) / layout.pageH + 1);
    }
    layout.valid = true;
    return layout;
}

double FittedResolution(double resolution, int designDpi, int zoom, int sheetW, int sheetH, const TPrinterPage& printer) {
    if (printer.dpiX <= 0 || printer.dpiY <= 0 || zoom <= 0)
        return resolution;
    const long long fitW = static_cast<long long>(printer.dotsX) * designDpi / printer.dpiX;
    const long long fitH = static_cast<long long>(printer.dotsY) * designDpi / printer.dpiY;
    // The page is measured at the design resolution, so the zoom goes on the sheet: 1600 against
    // 3200 at zoom 100 gives 0.5, and a resolution of 200 becomes 400.
    const long long zw = static_cast<long long>(zoom) * sheetW / 100, zh = static_cast<long long>(zoom) * sheetH / 100;
    if (zw <= 0 || zh <= 0)
        return resolution;
    const double rx = double(fitW) / double(zw), ry = double(fitH) / double(zh);
    const double ratio = rx < ry ? rx : ry;
    // Fitting only ever shrinks the print.
    return ratio < 1.0 && ratio > 0 ? resolution / ratio : resolution;
}
