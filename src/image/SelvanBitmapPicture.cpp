/*
 * Copies an 8-bit or 24-bit bitmap row by row into a new QImage that owns its pixels.
 */
#include "image/SelvanBitmapPicture.h"

#include "image/SelvanBitmap.h"

#include <cstring>

QImage SelvanBitmapPicture(const TSelvanBitmap& picture) {
    const TBitmapHandle& h = picture.Handle;
    const bool indexed = h.BitsPerPixel == 8;
    if (!h.Allocated || h.Width <= 0 || h.Height <= 0 || (!indexed && h.BitsPerPixel != 24)) return {};
    QImage image(h.Width, h.Height, indexed ? QImage::Format_Indexed8 : QImage::Format_BGR888);
    if (image.isNull()) return {};
    if (indexed) {
        QList<QRgb> table(256);
        for (int i = 0; i < 256; ++i) {
            const auto& c = h.Palette[std::size_t(i)];
            table[i] = qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
        }
        image.setColorTable(table);
    }
    // Only pixel bytes are copied, since row padding may differ between the two.
    const std::size_t used = std::size_t(h.Width) * (indexed ? 1 : 3);
    // A nonzero ViewPerspective reads the rows in reverse: with height 10, image row 0 comes from
    // row 9.
    for (int y = 0; y < h.Height; ++y)
        std::memcpy(image.scanLine(y), h.Row(h.ViewPerspective == 0 ? y : h.Height - 1 - y), used);
    return image;
}
