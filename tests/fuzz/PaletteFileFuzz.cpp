// Palette files (.fcr).
#include "FuzzSupport.h"

#include "colour/core/Palette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    TPalette palette;
    // The result is dropped: a refused file ends the run just like one that was read.
    palette.LoadFromFile(fuzzsupport::InputFile(data, size, QStringLiteral("input.fcr")));
    return 0;
}
