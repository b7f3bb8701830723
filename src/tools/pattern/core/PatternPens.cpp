/*
 * Paints one dab row by row: the footprint gives the cells of a row, these are clipped to the pen
 * width and the design, and each remaining pixel passes its tests before taking a motif colour.
 * Regular tiling depends on design coordinates and the origin alone, so overlapping dabs continue
 * the same pattern. Random numbers are drawn in scan order, and adding or moving a draw changes
 * all later ones.
 */
#include "tools/pattern/core/PatternPens.h"

#include <algorithm>
#include <cstring>

namespace {

// The footprint grid cell that lies on the dab's point.
constexpr int kCentre = 25;

// A pixel is painted when a draw from Next(32768) is below this limit, so a wider pen paints more
// thinly. Density 3 at width 3 gives 18000 / 3 = 6000, about 18 pixels in 100 if the draws are
// even.
int CrayonThreshold(int density, int width) {
    static constexpr int kDensity[] = {5000, 12000, 18000, 24000};
    const int d = density >= 1 && density <= 4 ? kDensity[density - 1] : 30000;
    return d / std::max(width, 1);
}

} // namespace

void PaintPatternDab(TStampDesign& design, const TPatternPen& pen, const TFootprintRow& footprint, int x, int y,
                     int width, TStrokeRandom& random) {
    if (width < 1 || width > 50)
        return;
    const TMotifImage* motif = pen.Pattern;
    if (!motif || motif->Empty())
        return;
    const int W = design.Width(), H = design.Height(), b = pen.Bytes;
    const int MW = motif->Width, MH = motif->Height;
    // Width 4 gives cells 23 to 27 and width 50 gives 0 to 50, the whole grid, which is why larger
    // widths are refused.
    const int lo = int(kCentre - 0.5 * width), hi = int(kCentre + 0.5 * width);
    const int threshold = CrayonThreshold(pen.CrayonDensity, width);
    const int colours = pen.Colours ? int(pen.Colours->size()) : 0;
    for (int r = lo; r <= hi; ++r) {
        const int Y = y - kCentre + r;
        if (Y < 0 || Y >= H)
            continue;
        // Starts as an empty run, so a footprint that sets nothing paints nothing.
        int first = 0, last = -1;
        footprint(r, first, last);
        const int x0 = std::max(x - kCentre + std::max(first, lo), 0);
        const int x1 = std::min(x - kCentre + std::min(last, hi), W - 1);
        if (x0 > x1)
            continue;
        const int count = x1 - x0 + 1;
        TStampRow rows;
        design.FetchRows(Y, 1, x0, count, &rows);
        std::uint8_t* row = rows.Design;
        std::uint8_t* layer = rows.Layer;
        const std::uint8_t* mask = rows.Mask;
        // Full-colour Irregular draws one motif row for the whole design row and later a column
        // for each pixel. Indexed Irregular takes its colours from the list, so row 0 merely
        // stands in and no number is drawn.
        const int my = pen.Regular ? MotifPhase(Y - pen.OriginY, MH) : (b == 3 ? random.Next(MH) : 0);
        const std::uint8_t* src = motif->Row(my);
        const std::uint8_t* inside = pen.PatternMask ? pen.PatternMask->Row(my) : nullptr;
        int mx = MotifPhase(x0 - pen.OriginX, MW);
        for (int X = x0; X <= x1; ++X, mx = mx + 1 == MW ? 0 : mx + 1) {
            // Drawn before the other tests, so kept pixels use up a number too.
            if (pen.Crayon && random.Next(32768) >= threshold)
                continue;
            std::uint8_t* d = row + std::size_t(X) * std::size_t(b);
            if (b == 1) {
                if (pen.Protected && pen.Protected[*d])
                    continue;
                if (pen.Chosen && !pen.Chosen[*d])
                    continue;
                if (mask && MaskedAt(mask, 1, X))
                    continue;
                std::uint8_t v;
                if (pen.Regular) {
                    // With a selection mask, index 0 inside it is painted like other colours;
                    // without one, index 0 is transparent.
                    if (inside && !inside[mx])
                        continue;
                    v = src[mx];
                    if (!inside && v == 0)
                        continue;
                } else {
                    if (colours == 0)
                        continue;
                    v = (*pen.Colours)[std::size_t(random.Next(colours))];
                }
                *d = v;
                if (layer)
                    MarkLayerPainted(layer, 1, X);
            } else {
                if (mask && MaskedAt(mask, 3, X))
                    continue;
                const std::uint8_t* s = src + 3 * std::size_t(pen.Regular ? mx : random.Next(MW));
                if (PixelRef(s) == pen.Transparent)
                    continue;
                std::memcpy(d, s, 3);
                if (layer)
                    MarkLayerPainted(layer, 3, X);
            }
        }
        design.PutRows(Y, 1, x0, count);
    }
}
