// The vector block of a design from outside (after its flag byte): read into
// a list that already holds an object, as a merge. A failed read must leave
// the list as it was; what is read must hold together, draw, and write and
// read again.
#include "FuzzSupport.h"
#include "VecDrawFuzz.h"
#include "platform/File.h"
#include "vector/core/files/VecBlock.h"

#include <cstddef>
#include <cstdint>

namespace {

void CheckRead(const TVecDataList& objects, const TVecData* first) {
    if (objects.empty() || objects[0].get() != first || first->Selected) __builtin_trap();
    for (std::size_t i = 1; i < objects.size(); ++i) {
        const TVecData& o = *objects[i];
        if (!o.DrawsSomething() || o.WindowNumber != 7 || !o.Selected) __builtin_trap();
        if ((o.Kind == 0 || o.Kind == 1) && o.Points.size() != std::size_t(3 * std::int64_t(o.Count) + 1))
            __builtin_trap();
        if (o.TextLink && (!o.TextLink->Lines || o.TextLink->Lines->Path != &o)) __builtin_trap();
        if (o.Kind == 5 && o.Lines && o.Lines->Path && o.Lines->Path->TextLink != &o) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StartGuiApplication();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("block.bin"));
    TVecDataList objects;
    objects.push_back(std::make_unique<TVecData>(7));
    objects[0]->Kind = 1;
    const TVecData* first = objects[0].get();
    std::int32_t counter = 10000, recorded = 0;
    TVecBlockReading how;
    how.windowNumber = 7;
    how.mergeMode = true;
    how.groupCounter = &counter;
    how.recordCreation = [&](int index, bool newStep) {
        if (index < 1 || index >= int(objects.size()) || newStep != (index == 1)) __builtin_trap();
        ++recorded;
    };
    bool ok = false;
    {
        platform::TFile in(path, platform::TFileMode::Read);
        ok = ReadVecBlock(in, objects, how);
    }
    if (!ok) {
        if (objects.size() != 1 || objects[0].get() != first || recorded != 0) __builtin_trap();
        return 0;
    }
    CheckRead(objects, first);
    if (recorded != int(objects.size()) - 1) __builtin_trap();
    fuzzsupport::DrawVectorObjects(objects);
    // What was read is written again and read back whole.
    const QString again = fuzzsupport::ScratchDir() + QStringLiteral("/again.bin");
    {
        platform::TFile out(again, platform::TFileMode::CreateAlways);
        TVecBlockWriting write;
        write.flags = 0x10;
        write.containerVersion = 303;
        if (!WriteVecBlock(out, objects, write)) __builtin_trap();
    }
    platform::TFile in(again, platform::TFileMode::Read);
    std::uint8_t flag = 0;
    if (!in.ReadU8(flag)) __builtin_trap();
    TVecDataList reread;
    if (flag == 1 && !ReadVecBlock(in, reread, TVecBlockReading())) __builtin_trap();
    return 0;
}
