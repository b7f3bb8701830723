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
    if (!image.BeginScanLine()) return out;
    if (mask && !mask->BeginScanLine()) mask = nullptr;
    for (int ty = 0; ty < th; ++ty) {
        // Picked as every shrunken view of the design picks (a woven check stays a check).
        const int y = std::min(h - 1, CheckKeepingSource(ty, h, th));
        const std::uint8_t* row = image.GetScanLine(y);
        const std::uint8_t* m = mask ? mask->GetScanLine(y) : nullptr;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(oy + ty));
        for (int tx = 0; tx < tw; ++tx) {
            const int x = std::min(w - 1, CheckKeepingSource(tx, w, tw));
            const bool empty = m && (mask->BitsPerPixel == 8 ? m[x] != 0 : (m[x / 8] & (0x80 >> (x % 8))) != 0);
            QRgb c;
            if (empty) {
                c = ((tx / 4 + ty / 4) & 1) ? qRgb(204, 204, 204) : qRgb(255, 255, 255);
            } else if (image.BitsPerPixel == 8) {
                const platform::RGBQUAD& q = colours[row[x]];
                c = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
            } else {
                c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            }
            dst[ox + tx] = c;
        }
    }
    if (mask) mask->EndScanLine();
    image.EndScanLine();
    return out;
}
