#include "image/layers/core/LayerThumbnail.h"

#include "image/TileReduction.h"
#include "image/UnionBitmap.h"

#include <algorithm>

QImage LayerThumbnail(TUnionBitmap& image, TUnionBitmap* mask, const platform::RGBQUAD* colours, int size) {
    QImage out(size, size, QImage::Format_RGB32);
    out.fill(Qt::white);
    const int w = image.Width, h = image.Height;
    if (w <= 0 || h <= 0 || size <= 0 || (image.BitsPerPixel != 8 && image.BitsPerPixel != 24)) return out;
    // Aspect kept, centred.
    const double scale = std::min(double(size) / w, double(size) / h);
    const int tw = std::max(1, int(w * scale)), th = std::max(1, int(h * scale));
    const int ox = (size - tw) / 2, oy = (size - th) / 2;
    if (mask && (mask->Width != w || mask->Height != h)) mask = nullptr;
    // Pixel by pixel: a blank tile answers without being made, so a canvas
    // of any size costs only the tiles drawn on that the picture passes.
    for (int ty = 0; ty < th; ++ty) {
        // Picked as every shrunken view of the design picks (a woven check stays a check).
        const int y = std::min(h - 1, CheckKeepingSource(ty, h, th));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(oy + ty));
        for (int tx = 0; tx < tw; ++tx) {
            const int x = std::min(w - 1, CheckKeepingSource(tx, w, tw));
            const bool empty = mask && mask->GetPixel(x, y) != 0;
            QRgb c;
            if (empty) {
                c = ((tx / 4 + ty / 4) & 1) ? qRgb(204, 204, 204) : qRgb(255, 255, 255);
            } else if (image.BitsPerPixel == 8) {
                const platform::RGBQUAD& q = colours[image.GetPixel(x, y) & 0xFF];
                c = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
            } else {
                const COLORREF p = image.GetPixel(x, y);
                c = qRgb(platform::GetRValue(p), platform::GetGValue(p), platform::GetBValue(p));
            }
            dst[ox + tx] = c;
        }
    }
    return out;
}
