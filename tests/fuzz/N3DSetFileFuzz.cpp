// A .3d file from outside: its tag, then one control-point set block. A set
// read whole renders; the grids of a refused one are never used.
#include "FuzzSupport.h"

#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/3CP.h"
#include "platform/File.h"
#include "mapping3d/n3d/core/SetRendering.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Start();
    // Nothing to read without a header; the replay's first, empty call starts
    // no worker threads before it forks.
    if (size < std::size_t(SELVAN_HEADER_SIZE)) return 0;
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.3d"));
    platform::TFile file(path, platform::TFileMode::Read);
    std::uint8_t bytes[SELVAN_HEADER_SIZE];
    if (!file.Read(bytes, sizeof bytes)) return 0;
    const SelvanFileHeader tag = SelvanFileHeader::FromBytes(bytes);
    T3CP set;
    if (!set.ReadFromFile(file, tag)) return 0;
    for (const auto& grid : set.Grids)
        if (std::size_t(grid->XUnitCount) * std::size_t(grid->YUnitCount) != grid->Points.size()) __builtin_trap();
    TUnionBitmap target;
    if (target.Create(set.Width, set.Height, 24, nullptr)) RenderSet(set, target);
    return 0;
}
