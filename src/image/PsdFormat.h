#pragma once
// Photoshop files, read and written by us: the merged image (raw or PackBits
// planes) of bitmap, grey, duotone and indexed files as 8-bit grey or indexed,
// of RGB and CMYK files as full colour, 16-bit channels cut to 8 bits;
// written as uncompressed RGB or indexed planes with the resolution.
#include "image/PictureRefusal.h"
#include "image/SelvanBitmap.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace psdformat {

// A file in a mode or depth we do not read names it in `refusal` (when given).
bool ReadInfo(const std::uint8_t* bytes, std::size_t size, TFileInfo& info, TPictureRefusal* refusal = nullptr);
// Fills `handle` with fresh pixels (8 bits with palette, or 24 bits).
bool Read(const std::uint8_t* bytes, std::size_t size, TBitmapHandle& handle);
QByteArray Write(const TBitmapHandle& handle, std::uint16_t resolution);

} // namespace psdformat
