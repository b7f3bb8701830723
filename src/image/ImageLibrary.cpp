#include "image/ImageLibrary.h"

#include "image/SelvanBitmap.h"

#include <Magick++.h>
#include <magick/resource.h>

#include <QFileInfo>
#include <cstring>
#include <mutex>

namespace imagelib {

void EnsureStarted() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, MaxSide);
        MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, MaxSide);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, MaxPixels);
        MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, MaxMemoryBytes);
    });
}

namespace {
struct TFormatName {
    std::int32_t code;
    const char* name;
};
constexpr TFormatName Formats[] = {
    {FILE_PCX, "PCX"},  {FILE_TIF, "TIFF"}, {FILE_TGA, "TGA"},  {FILE_BMP, "BMP3"}, {FILE_JPEG, "JPEG"},
    {FILE_JPEG_411, "JPEG"}, {FILE_JPEG_422, "JPEG"}, {FILE_EPS, "EPS"}, {FILE_RAS, "SUN"}, {FILE_PCT, "PICT"},
    {FILE_PNG, "PNG"},  {FILE_PSD, "PSD"},
};
} // namespace

const char* FormatName(std::int32_t formatCode) {
    for (const auto& f : Formats)
        if (f.code == formatCode)
            return f.name;
    return "";
}

std::int32_t FormatCode(const char* libraryName) {
    if (!libraryName)
        return 0;
    if (std::strcmp(libraryName, "BMP") == 0 || std::strcmp(libraryName, "BMP2") == 0)
        return FILE_BMP;
    if (std::strcmp(libraryName, "TIF") == 0)
        return FILE_TIF;
    if (std::strcmp(libraryName, "RAS") == 0)
        return FILE_RAS;
    if (std::strcmp(libraryName, "PCT") == 0)
        return FILE_PCT;
    for (const auto& f : Formats)
        if (std::strcmp(f.name, libraryName) == 0)
            return f.code;
    return 0;
}

const char* FormatHintForExtension(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == "tga")
        return "TGA";
    if (ext == "pct" || ext == "pict")
        return "PICT";
    return nullptr;
}

} // namespace imagelib
