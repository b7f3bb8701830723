// Handing the whole tiled image to output: drawn tile by tile onto a
// printer's device context, or written to a common picture format through one
// temporary bitmap of the whole image.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/ImageLibrary.h"
#include "image/SelvanBitmap.h"
#include "image/WholeRead.h"
#include "platform/DeviceContext.h"

#include <cstring>

namespace {

inline std::int32_t R(double v) { return std::int32_t(v + 0.5); }

bool SaveWhole(TUnionBitmap& image, const QString& fileName, std::int32_t format, std::int32_t quality,
               std::uint16_t resolution)
{
    if (!imagelib::WriteFitsInMemory(format, image.Width, image.Height, image.BitsPerPixel)) return false;
    const TWholeRead read;
    TSelvanBitmap whole;
    RGBQUAD palette[256] = {};
    const bool indexed = image.BitsPerPixel == 8;
    if (indexed) image.GetColors(0, 256, palette);
    if (!whole.Allocate(image.Width, image.Height, resolution, resolution, indexed ? palette : nullptr, 0,
                        image.BitsPerPixel))
        return false;
    if (!image.BeginScanLine()) return false;
    if (!whole.BeginScanLine()) {
        image.EndScanLine();
        return false;
    }
    const std::size_t bytes = std::size_t(std::min(whole.GetBytesPerLine(), image.GetBytesPerLine()));
    for (std::int32_t y = 0; y < image.Height; ++y) {
        std::memcpy(whole.GetScanLine(y), image.GetScanLine(y), bytes);
        whole.SetScanLine(y);
    }
    whole.EndScanLine();
    image.EndScanLine();
    // Nothing is written when the rows could not be had, so an existing file
    // is never replaced by an incomplete picture.
    return read.Failure() == 0 && whole.SaveToFile(fileName, format, quality, resolution);
}

} // namespace

bool TUnionBitmap::PrintToDC(HDC dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                             std::uint8_t variant)
{
    LOG_SCOPE("");
    if (!dc || !IsCreated() || Width <= 0 || Height <= 0) return false;
    const double sx = double(width) / Width, sy = double(height) / Height;
    // The two print routines: plain pixel picking, or area averaging.
    const int previous = dc->SetStretchBltMode(variant ? platform::HALFTONE : platform::COLORONCOLOR);
    bool ok = true;
    for (int k = 0; k < Layout().Count() && ok; ++k) {
        EnsureTile(k, 0);
        TSelvanBitmap* tile = Tile(k, 0);
        const TTileRect& r = TileRect(k, 0);
        const std::int32_t left = R(x + r.left * sx), top = R(y + r.top * sy);
        const std::int32_t w = R(r.right * sx) - R(r.left * sx), h = R(r.bottom * sy) - R(r.top * sy);
        if (w <= 0 || h <= 0 || left >= dc->Width() || top >= dc->Height() || left + w <= 0 || top + h <= 0) continue;
        auto tileDC = tile ? tile->CreateDC() : nullptr;
        ok = tileDC && dc->StretchBlt(left, top, w, h, tileDC.get(), 0, 0, tile->Width, tile->Height, platform::SRCCOPY);
    }
    dc->SetStretchBltMode(previous);
    return ok;
}

bool TUnionBitmap::SaveToImageFile(const QString& fileName, std::int32_t format, std::uint16_t resolution)
{
    LOG_SCOPE("");
    return IsCreated() && SaveWhole(*this, fileName, format, 0, resolution);
}

bool TUnionBitmap::SaveToImageFileQuality(const QString& fileName, std::int32_t format, std::int32_t quality,
                                          std::uint16_t resolution)
{
    LOG_SCOPE("");
    return IsCreated() && SaveWhole(*this, fileName, format, quality, resolution);
}
