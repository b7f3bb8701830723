#pragma once
// The measures both the SVG reader's tests and bench/SvgSuiteDriver compare
// our pictures with rsvg-convert's by.
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace svgtest {

// Pixels whose colours differ by more than `threshold` (the sum over the
// three channels); antialiased edges of two renderers differ a little, a
// shape drawn elsewhere or in another colour by much. Pictures of two sizes
// differ in every pixel.
inline int DifferingPixels(const QImage& a, const QImage& b, int threshold = 96) {
    if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) >
                threshold)
                ++differing;
        }
    return differing;
}

// The box of the pixels of `image` darker than light grey inside `area`:
// where a drawing's ink lies, to compare places rather than pixels.
inline QRect InkBox(const QImage& image, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160) box = box.united(QRect(x, y, 1, 1));
    return box;
}

} // namespace svgtest
