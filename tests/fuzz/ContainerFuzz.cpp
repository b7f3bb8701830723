// The native container as the design window reads it: header, palette, tag
// and image data of every version, the legacy layout and its LZW rows.
#include "FuzzSupport.h"

#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    platform::TFile file(fuzzsupport::InputFile(data, size, QStringLiteral("input.tex")), platform::TFileMode::Read);
    TPalette palette;
    SelvanFileHeader header;
    TSelvanBitmap tag;
    TUnionBitmap image;
    if (LoadFromSelvanFile(file, palette, header, &tag, true, 1, &image) == SELVAN_OK && image.IsCreated())
        image.GetPixel(image.Width - 1, image.Height - 1);
    fuzzsupport::CheckPaletteCounts(palette);
    return 0;
}
