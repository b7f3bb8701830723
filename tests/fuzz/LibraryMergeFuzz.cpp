// A library item taken as a pattern of the fill: the item read from any bytes
// and, when it is an 8-bit picture, its colours merged into a design's
// palette and its pixels renumbered. The design's used count stays within the
// 251 a merge may reach, whatever counts the item claims.
#include "FuzzSupport.h"

#include "colour/core/Palette.h"
#include "files/core/LibraryData.h"
#include "image/UnionBitmap.h"
#include "tools/fill/core/LibraryColours.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput in(data, size);
    const int used = 1 + in.Byte() % 255;
    const QString path = fuzzsupport::InputFile(in.Data(), in.Size(), QStringLiteral("item.tlf"));
    const auto item = LibraryData::ReadItemFile(path);
    auto* picture = dynamic_cast<LibraryData::LibraryBitmapData*>(item.get());
    if (!picture || !picture->Image || !picture->Image->IsCreated() || !picture->Palette ||
        picture->Image->BitsPerPixel != 8)
        return 0;
    fuzzsupport::CheckPaletteCounts(*picture->Palette);
    // Merging renumbers every pixel: only items a pattern can be.
    if (std::int64_t(picture->Image->Width) * picture->Image->Height > 4096 * 4096) return 0;
    TPalette design;
    design.SetUseColor(used);
    if (MergeLibraryColours(design, *picture->Palette, *picture->Image) != TColourMerge::Merged) return 0;
    fuzzsupport::CheckPaletteCounts(design);
    if (design.GetUseColor() > 251) std::abort();
    return 0;
}
