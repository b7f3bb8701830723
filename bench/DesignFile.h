#pragma once
// Writing a design file for the benchmarks, as the program saves one: the
// thumbnail tag of the whole image, a header of the current version and the
// tiled image block.
#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"

namespace benchdesign {

inline bool WriteDesign(platform::TFile& file, TUnionBitmap& image, const TPalette& palette)
{
    TSelvanBitmap tag;
    MakeSelvanTag(image, tag, TSelvanRect{0, 0, image.Width, image.Height});
    SelvanFileHeader header;
    header.Number = SELVAN_CURRENT_VERSION;
    header.Width = image.Width;
    header.Height = image.Height;
    header.BitsPerPixel = image.BitsPerPixel;
    header.Mode = 2;
    return SaveToSelvanFile(file, palette, header, tag, &image);
}

} // namespace benchdesign
