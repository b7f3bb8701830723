// The palette section inside other files. First byte: the record layout.
#include "FuzzSupport.h"

#include "colour/core/Palette.h"
#include "platform/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput in(data, size);
    const int layout = in.Byte() % 3;
    platform::TFile file(fuzzsupport::InputFile(in.Data(), in.Size(), QStringLiteral("input.pal")),
                         platform::TFileMode::Read);
    TPalette palette;
    palette.LoadFromHandle(file, layout);
    return 0;
}
