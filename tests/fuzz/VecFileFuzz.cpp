// A vector file (.vst) from outside: head and block read into a window that
// already holds an object, then floated as a merge. A refused file must leave
// the palette and the list as they were; what is read must hold together,
// draw, and save and open again.
#include "FuzzSupport.h"
#include "VecDrawFuzz.h"
#include "colour/core/Palette.h"
#include "platform/File.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/files/VecFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StartGuiApplication();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("drawing.vst"));
    fuzzsupport::TFuzzLayerHost host(7);
    TNVector state(host);
    state.ObjectList.push_back(std::make_unique<TVecData>(7));
    const TVecData* first = state.ObjectList[0].get();
    TPalette palette;
    const std::uint32_t colour = palette.GetColor(9);
    SelvanFileHeader header;
    std::uint32_t code = 0;
    bool ok = false;
    {
        platform::TFile in(path, platform::TFileMode::Read);
        code = ReadVecFileHead(in, palette, header);
        if (code != 0 && palette.GetColor(9) != colour) __builtin_trap();
        TVecBlockReading how;
        how.windowNumber = 7;
        ok = code == 0 && ReadVecFileBlock(in, state.ObjectList, how);
    }
    if (!ok) {
        if (state.ObjectList.size() != 1 || state.ObjectList[0].get() != first) __builtin_trap();
        return 0;
    }
    FloatAsMerge(state, 1, 7);
    if (state.ObjectList[0].get() != first || first->Selected) __builtin_trap();
    for (std::size_t i = 1; i < state.ObjectList.size(); ++i) {
        const TVecData* o = state.ObjectList[i].get();
        if (!o || ((o->Kind == 0 || o->Kind == 1) && o->Points.size() != std::size_t(3 * std::int64_t(o->Count) + 1)))
            __builtin_trap();
    }
    fuzzsupport::DrawVectorObjects(state.ObjectList);
    const QString again = fuzzsupport::ScratchDir() + QStringLiteral("/again.vst");
    TVecFileSaving save;
    save.header = header;
    save.palette = &palette;
    save.objects = &state.ObjectList;
    save.windowNumber = 7;
    if (WriteVecFile(again, save) != 0) __builtin_trap();
    platform::TFile in(again, platform::TFileMode::Read);
    TPalette reread;
    TVecDataList objects;
    if (ReadVecFileHead(in, reread, header) != 0 || !ReadVecFileBlock(in, objects, TVecBlockReading()))
        __builtin_trap();
    return 0;
}
