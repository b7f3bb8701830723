// A jacquard file (.jqd) from outside: a refused file leaves the palette and
// the entries alone; what reads saves and reads back the same entries, and
// its picture is taken into a design's palette as the jacquard tool takes it:
// every pixel then names a colour the design uses.
#include "FuzzSupport.h"
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "textile/core/JacquardFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

int MaxIndex(TUnionBitmap& picture) {
    std::vector<std::uint8_t> row(std::size_t(picture.Width));
    int most = 0;
    for (int y = 0; y < picture.Height; ++y) {
        if (!picture.ReadRowSegment(row.data(), picture.Width, TTileRect{0, y, picture.Width, y + 1})) __builtin_trap();
        for (const std::uint8_t v : row) most = std::max(most, int(v));
    }
    return most;
}

} // namespace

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
    TPalette design;
    for (int i = 2; i < 30; ++i) design.SetNormal(i, std::uint8_t(i), 9, 9);
    design.SetUseColor(29);
    std::uint32_t error = 0;
    if (MapJacquardPicture(image, palette, design, error) && image.BitsPerPixel == 8 &&
        MaxIndex(image) > std::max(int(design.GetUseColor()), 1))
        __builtin_trap();
    return 0;
}
