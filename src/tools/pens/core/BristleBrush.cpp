// The bristle brush of the scratch pens: every segment as parallel lines of
// small stamps, one line per bristle, spread at right angles to the stroke.
#include "tools/pens/core/PenPainter.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Shifts both ends of the segment sideways for bristle i; i = 0 is the stroke itself and negative
// i the other side. Scale 50, width 10 and i = 2 give a distance of 10.
void TPenPainter::scrape_offset(int width, int i, int& x1, int& y1, int& x2, int& y2) const {
    const double theta = std::atan2(double(PrevY - CurY), double(PrevX - CurX));
    const double d = Scale * 0.01 * width * i;
    x1 = CurX, x2 = PrevX;
    // Level strokes keep x exactly; sin of the double nearest pi is not quite zero, and the cast
    // to int cuts fractions off. A segment of no length also comes here, as atan2(0, 0) is 0.
    if (theta == 0) {
        y1 = int(CurY - d), y2 = int(PrevY - d);
    } else if (theta == std::numbers::pi) {
        y1 = int(CurY + d), y2 = int(PrevY + d);
    } else {
        x1 = int(CurX + d * std::sin(theta)), y1 = int(CurY - d * std::cos(theta));
        x2 = int(PrevX + d * std::sin(theta)), y2 = int(PrevY - d * std::cos(theta));
    }
}

// One stamp centred on (x, y), a disc for Shape 0 and a square otherwise, clipped to the bitmap.
// Width 5 gives rho = 2.25 and disc rows of 3, 5, 5, 5 and 3 pixels. The caller must have opened
// the iterator.
void TPenPainter::set_pen(int x, int y, int width, std::uint32_t value) {
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    iterator_->SetPenValue(value);
    const double rho = width / 2.0 - 0.25;
    const auto row = [&](int yy, double q) {
        const int x0 = std::max(x + int(-q), 0), x1 = std::min(x + int(q), bitmap->Width - 1);
        if (yy >= 0 && yy < bitmap->Height && x0 <= x1)
            PutRow(yy, x0, x1);
    };
    row(y, rho);
    for (int k = 1; k <= rho; ++k) {
        const double q = PenObject.Shape != 0 ? rho : std::sqrt(rho * rho - double(k) * k);
        row(y - k, q);
        row(y + k, q);
    }
}

void TPenPainter::scrape_pen(int width, std::uint32_t value) {
    const int h = width >> 1, r = width - h;
    // Stamps move on by about an eighth of the width, at least 1 pixel, so that they overlap:
    // width 20 steps by 3.
    const int s = std::max((width + 8) / 8, 1);
    const int n = std::max(Bristles, 1), b = n / 2;
    // Five bristles run from -2 to 2, four from -2 to 1.
    for (int i = -b, end = n % 2 == 0 ? b - 1 : b; i <= end; ++i) {
        // Each bristle's line opens row access anew; a failure ends the segment.
        if (!BeginIterator(value))
            return;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        scrape_offset(width, i, x1, y1, x2, y2);
        if (x1 == x2) {
            // A line of no length ends up here and gets exactly one stamp.
            for (int y = y1, dir = y2 >= y1 ? s : -s; (y2 - y) * dir >= 0; y += dir) set_pen(x1, y, width, value);
        } else if (y1 == y2) {
            for (int x = x1, dir = x2 > x1 ? s : -s; (x2 - x) * dir >= 0; x += dir) set_pen(x, y1, width, value);
        } else {
            const double m = double(y2 - y1) / (x2 - x1);
            // Steps along the longer axis to keep the stamps close together.
            if (std::fabs(m) > 1) {
                for (int y = y1, dir = y2 > y1 ? s : -s; (y2 - y) * dir >= 0; y += dir)
                    set_pen(int(x1 + (y - y1) / m + 0.5), y, width, value);
            } else {
                for (int x = x1, dir = x2 > x1 ? s : -s; (x2 - x) * dir >= 0; x += dir)
                    set_pen(x, int(y1 + (x - x1) * m + 0.5), width, value);
            }
        }
        EndIterator();
        if (RepaintEachDab)
            Repaint({std::min(x1, x2) - h, std::min(y1, y2) - h, std::max(x1, x2) + r, std::max(y1, y2) + r});
    }
}
