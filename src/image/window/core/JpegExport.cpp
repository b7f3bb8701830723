#include "image/window/core/JpegExport.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <cmath>

TJpegChoice JpegChoiceOf(int compressKind, double level) {
    const std::int32_t factor = std::isfinite(level) ? std::int32_t(std::trunc(level)) : 2;
    switch (compressKind) {
    case 1: return {FILE_JPEG_422, factor};
    case 2: return {FILE_JPEG_411, factor};
    default: return {FILE_JPEG, 2};
    }
}

std::uint32_t WriteJpegFile(TUnionBitmap& bitmap, const QString& path, const TJpegChoice& choice,
                            std::uint16_t dpi) {
    LOG_SCOPE("");
    bool ok = false;
    if (bitmap.BitsPerPixel == 8) {
        platform::RGBQUAD colours[256] = {};
        bitmap.GetColors(0, 256, colours);
        TUnionBitmap copy;
        ok = copy.Create(bitmap.Width, bitmap.Height, 8, colours) && copy.Assign(bitmap, 0) &&
             copy.ChangeBitsPerPixel(24, 2, nullptr, 256) &&
             copy.SaveToImageFileQuality(path, choice.format, choice.quality, dpi);
    } else {
        ok = bitmap.SaveToImageFileQuality(path, choice.format, choice.quality, dpi);
    }
    if (ok) return 0;
    WRITE_EXCEPTION_LOG(ERR_FILE_WRITE);
    return ERR_FILE_WRITE;
}
