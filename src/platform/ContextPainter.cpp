/*
 * Runs a QPainter callback against a context's pixels, either straight in its buffer or through a
 * picture copied over pixel by pixel.
 */
#include "platform/ContextPainter.h"

#include <QImage>
#include <QPainter>

namespace platform {

namespace {

void Draw(QImage& target, const TDeviceContext& dc, const std::function<void(QPainter&)>& draw) {
    QPainter painter(&target);
    if (const auto clip = dc.GetClipRgn()) painter.setClipRegion(*clip);
    draw(painter);
}

} // namespace

void PaintOnContext(TDeviceContext& dc, const std::function<void(QPainter&)>& draw) {
    const TPixelBufferView& view = dc.View();
    if (!view.IsValid() || !draw) return;
    if (!view.bottomUp && (view.bitsPerPixel == 32 || view.bitsPerPixel == 24)) {
        // The image wraps the view's memory without copying it, so the painter's output is already
        // in place when this block ends.
        QImage target(view.bits, view.width, view.height, qsizetype(view.stride),
                      view.bitsPerPixel == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
        Draw(target, dc, draw);
        return;
    }
    QImage cover(view.width, view.height, QImage::Format_ARGB32);
    cover.fill(Qt::transparent);
    Draw(cover, dc, draw);
    for (int y = 0; y < view.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(cover.constScanLine(y));
        // SetPixel does not blend, so alpha is cut at 128: an edge pixel with alpha 127 is dropped
        // and one with 128 is set whole.
        for (int x = 0; x < view.width; ++x)
            if (qAlpha(row[x]) >= 128)
                dc.SetPixel(x, y, COLORREF(qRed(row[x]) | (qGreen(row[x]) << 8) | (qBlue(row[x]) << 16)));
    }
}

} // namespace platform
