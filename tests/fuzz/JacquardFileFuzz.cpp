// A jacquard file (.jqd) from outside: a refused file leaves the palette and
// the entries alone; what reads saves and reads back the same entries.
#include "FuzzSupport.h"
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "textile/core/JacquardFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("design.jqd"));
    TPalette palette;
    palette.SetNormal(7, 1, 2, 3);
    const std::uint32_t colour = palette.GetColor(7);
    TUnionBitmap image;
    SelvanFileHeader header;
    std::vector<tagTexureData> entries(1);
    if (ReadJacquardFile(path, palette, image, header, entries) != 0) {
        if (entries.size() != 1 || palette.GetColor(7) != colour) __builtin_trap();
        return 0;
    }
    if (entries.size() > 255) __builtin_trap();
    const QString again = fuzzsupport::ScratchDir() + QStringLiteral("/again.jqd");
    TJacquardFileSaving how;
    how.Palette = &palette;
    how.Layer = &image;
    if (WriteJacquardFile(again, entries, how) != 0) __builtin_trap();
    TUnionBitmap reread;
    std::vector<tagTexureData> back;
    if (ReadJacquardFile(again, palette, reread, header, back) != 0 || back.size() != entries.size()) __builtin_trap();
    return 0;
}
