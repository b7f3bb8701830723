// After-processing runs from any table file: the table read as the run reads
// it and made into a texture for a design, at any of the window's scalings.
// The texture never exceeds the design's rectangle, whatever the table claims.
// The first three bytes give the scaling (0 .. 300 %) and the design's sides.
#include "FuzzSupport.h"

#include "colour/core/Palette.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "tools/afterprocess/core/AptTable.h"
#include "tools/afterprocess/core/LightnessTexture.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput in(data, size);
    const double scale = (in.Bytes(2) % 301) * 0.01;
    const TTextureUse use{1 + in.Byte() % 200, 1 + in.Byte() % 200};
    const QString path = fuzzsupport::InputFile(in.Data(), in.Size(), QStringLiteral("table.apt"));
    platform::TFile file;
    if (!file.Open(path, platform::TFileMode::Read)) return 0;
    TUnionBitmap table;
    TPalette palette;
    SelvanFileHeader header;
    if (LoadFromSelvanFile(file, palette, header, nullptr, true, kAptFileKind, &table) != 0) return 0;
    file.Close();
    TGreyTexture texture;
    if (!TableTexture(table, scale, use, texture)) return 0;
    if (texture.width < 1 || texture.height < 1 || texture.width > use.width || texture.height > use.height ||
        texture.greys.size() != std::size_t(texture.width) * std::size_t(texture.height))
        std::abort();
    return 0;
}
