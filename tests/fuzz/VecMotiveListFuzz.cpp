// A motif list file (.vml) from outside: a count the bytes cannot hold is
// refused before anything is made; every motif read keeps a 50 x 50 icon
// and objects that hold together, whether or not the whole file read; the
// objects are drawn as the motif list shows them.
#include "FuzzSupport.h"
#include "VecDrawFuzz.h"
#include "image/SelvanBitmap.h"
#include "platform/File.h"
#include "vector/core/files/VecMotiveList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StartGuiApplication();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("motives.vml"));
    TVecMotiveList list;
    list.LoadFile(path, 3);
    if (std::int64_t(list.Motives.size()) > std::int64_t(size) / TVecMotiveList::kMinRecordBytes) __builtin_trap();
    for (const auto& m : list.Motives) {
        if (!m->Icon || m->Icon->Width != TVecMotive::kIconSide || m->Icon->Height != TVecMotive::kIconSide)
            __builtin_trap();
        for (const auto& o : m->Objects)
            if (!o || o->WindowNumber != 3 || !o->DrawsSomething()) __builtin_trap();
        fuzzsupport::DrawVectorObjects(m->Objects);
    }
    return 0;
}
