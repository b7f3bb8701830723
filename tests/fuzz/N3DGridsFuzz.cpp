// The grid block of an N3D set from outside (the old grid data, also an undo
// snapshot's form), read into a 24 x 16 set that holds a grid already, then
// rendered as the N3D window renders it. A failed read keeps the set's grid;
// each grid read holds the points its counts name.
#include "FuzzSupport.h"

#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/3CP.h"
#include "platform/File.h"
#include "mapping3d/n3d/core/SetRendering.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    // The replay's first, empty call starts no worker threads before it forks.
    if (size == 0) return 0;
    platform::TFile file(fuzzsupport::InputFile(data, size, QStringLiteral("grids.3d2")), platform::TFileMode::Read);
    T3CP set;
    set.Create(24, 16);
    set.Grids.push_back(std::make_unique<TData3D2>());
    const std::size_t held = set.Grids.size();
    const TData3D2* kept = set.Grids.back().get();
    if (!set.ReadData3D2File(file)) {
        if (set.Grids.size() != held || set.Grids.back().get() != kept) __builtin_trap();
        return 0;
    }
    for (const auto& grid : set.Grids)
        if (std::size_t(grid->XUnitCount) * std::size_t(grid->YUnitCount) != grid->Points.size()) __builtin_trap();
    TUnionBitmap target;
    if (target.Create(set.Width, set.Height, 24, nullptr)) RenderSet(set, target);
    return 0;
}
