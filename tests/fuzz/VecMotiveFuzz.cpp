// Motif records of a motif list file from outside, read one after another
// until one fails: each read motif keeps a 50 x 50 icon, and objects that
// hold together, and are drawn.
#include "FuzzSupport.h"
#include "VecDrawFuzz.h"
#include "image/SelvanBitmap.h"
#include "platform/File.h"
#include "vector/core/files/VecMotive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StartGuiApplication();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("motives.bin"));
    platform::TFile in(path, platform::TFileMode::Read);
    for (int i = 0; i < 8; ++i) {
        TVecMotive motive;
        const bool ok = motive.LoadFromFile(in, 3);
        if (!motive.Icon || motive.Icon->Width != TVecMotive::kIconSide || motive.Icon->Height != TVecMotive::kIconSide)
            __builtin_trap();
        for (const auto& o : motive.Objects)
            if (!o || o->WindowNumber != 3 || !o->DrawsSomething()) __builtin_trap();
        fuzzsupport::DrawVectorObjects(motive.Objects);
        if (!ok) break;
    }
    return 0;
}
