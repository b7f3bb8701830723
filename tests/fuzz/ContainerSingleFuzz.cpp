// The native container read into one bitmap (previews, libraries), legacy
// rows bottom row first, and the palette-only read.
#include "FuzzSupport.h"

#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "platform/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    // A blank tiled image of any size is a sound file, and one bitmap of its
    // size is what this reader makes of it: such claims are not hostile here.
    if (size >= SELVAN_HEADER_SIZE && data[0] == 'S' && data[1] == 'V' && (data[2] | data[3] << 8) >= 300) {
        const SelvanFileHeader h = SelvanFileHeader::FromBytes(data);
        // In double: hostile headers overflow any integer product.
        if (double(h.Width) * h.Height * h.BitsPerPixel / 8 > 32.0 * (1 << 20)) return 0;
    }
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.knt"));
    {
        platform::TFile file(path, platform::TFileMode::Read);
        TPalette palette;
        SelvanFileHeader header;
        TSelvanBitmap image;
        LoadFromSelvanFile(file, palette, header, false, 5, &image);
        fuzzsupport::CheckPaletteCounts(palette);
    }
    platform::TFile file(path, platform::TFileMode::Read);
    TPalette palette;
    SelvanFileHeader header;
    LoadFromSelvanFile(file, palette, header, false, 5, nullptr);
    fuzzsupport::CheckPaletteCounts(palette);
    return 0;
}
