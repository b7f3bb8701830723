/*
 * Copies a 24-bit sheet picture into a bitmap row by row and has the bitmap write the file.
 */
#include "image/SheetPicture.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"

#include <cmath>
#include <cstring>

bool SaveSheetPicture(const QImage& sheets, const QString& path, std::int32_t format, std::int32_t quality, double dpi) {
    LOG_SCOPE("");
    // Written as a negated comparison so that NaN is refused too; the upper bound keeps the
    // rounded resolution within 16 bits.
    if (sheets.isNull() || sheets.format() != QImage::Format_BGR888 || !(dpi > 0) || dpi > 65535)
        return false;
    TSelvanBitmap bitmap;
    if (!bitmap.Create(sheets.width(), sheets.height(), 24, nullptr))
        return false;
    const std::size_t rowBytes = std::size_t(sheets.width()) * 3;
    for (int y = 0; y < sheets.height(); ++y)
        std::memcpy(bitmap.PixelRow(y), sheets.constScanLine(y), rowBytes);
    return bitmap.SaveToFile(path, format, quality, std::uint16_t(std::lround(dpi)));
}
