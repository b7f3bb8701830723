#pragma once
// What the print preview shows, read back from its picture.
#include "print/PrintPreviewPane.h"

#include <QLabel>
#include <QPainter>
#include <cstdlib>

namespace e2epreview {

// The picture the view shows, as the user sees it.
inline QImage Shown(const TPrintPreviewPane& form) {
    return form.ViewImage->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// The mean difference per channel between the view's printed area of sheet
// `slot` and `page` drawn into the same rectangle.
inline double ShownDifference(const TPrintPreviewPane& form, const QImage& page, int slot) {
    const TSheetPlace& place = form.Sheets().sheets[std::size_t(slot)];
    const QImage shown = Shown(form);
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(place.printed, page);
    }
    const QRect inside = place.printed.adjusted(2, 2, -2, -2);
    double sum = 0;
    long n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            ++n;
        }
    return n ? sum / (3.0 * n) : 255.0;
}

} // namespace e2epreview
