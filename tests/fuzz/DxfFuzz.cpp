// A DXF drawing from outside, read from memory into a list that already
// holds an object. A refused drawing must leave the list as it was; every
// object read must hold together (3n + 1 finite points and their flags
// and a pen from one dot to the widest lineweight for paths, a character
// count that is the text's for texts).
#include "FuzzSupport.h"
#include "vector/core/dxf/DxfLineWeights.h"
#include "vector/core/dxf/DxfReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    TVecDataList objects;
    objects.push_back(std::make_unique<TVecData>(7));
    const TVecData* first = objects[0].get();
    TDxfReading how;
    how.windowNumber = 7;
    how.canvasWidth = 1000;
    TDxfRefusal why = TDxfRefusal::None;
    const bool read = ReadDxf(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), how, objects, &why);
    if (objects.empty() || objects[0].get() != first) __builtin_trap();
    if (!read) {
        if (objects.size() != 1 || why == TDxfRefusal::None) __builtin_trap();
        return 0;
    }
    for (std::size_t i = 1; i < objects.size(); ++i) {
        const TVecData& o = *objects[i];
        if (o.WindowNumber != 7 || o.Selected) __builtin_trap();
        if (o.Kind == 4) {
            if (o.Count != o.Text.size()) __builtin_trap();
            continue;
        }
        if (o.Kind != 1 || o.Count < 1 || o.Points.size() != std::size_t(3 * std::int64_t(o.Count) + 1) ||
            o.PointFlags.size() != std::size_t(TVecData::FlagBytes(std::int64_t(o.Points.size()))))
            __builtin_trap();
        if (!(o.PenWidth >= 1.0 && o.PenWidth <= dxf::PenWidthOfLineWeight(dxf::kMaxLineWeight, how.dpi)))
            __builtin_trap();
        for (const tagDPOINT& p : o.Points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
    }
    return 0;
}
