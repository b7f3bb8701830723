/*
 * Creates the white sheet picture and hands its rows to the page printer as raw blue, green, red
 * bytes. TSheetPrintSource only refers to the picture, which must outlive it.
 */
#include "foundation/core/SheetImage.h"

#include <cmath>
#include <cstring>

QImage MakeSheetImage(int width, int height, double dpi, long long maxBytes) {
    // Written as !(dpi > 0) so that NaN is refused too.
    if (width <= 0 || height <= 0 || !(dpi > 0))
        return QImage();
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and takes 16.
    const long long stride = (static_cast<long long>(width) * 3 + 3) / 4 * 4;
    if (stride * height > maxBytes)
        return QImage();
    QImage image(width, height, QImage::Format_BGR888);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    // 160 dpi becomes 6299 dots per metre.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

void TSheetPrintSource::GetPalette(std::uint32_t colours[256]) const {
    // A grey ramp: entry 128 is 0x808080.
    for (int i = 0; i < 256; ++i)
        colours[i] = std::uint32_t(i) * 0x010101u;
}

bool TSheetPrintSource::ReadRow(int y, int x, int count, std::uint8_t* dst) {
    if (y < 0 || y >= image_.height() || x < 0 || count < 0 || x + count > image_.width())
        return false;
    std::memcpy(dst, image_.constScanLine(y) + std::size_t(x) * 3, std::size_t(count) * 3);
    return true;
}
