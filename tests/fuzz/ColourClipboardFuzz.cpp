// Colour item blocks of the private clipboard format, one after another.
#include "FuzzSupport.h"

#include "colour/core/ColorData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    std::size_t at = 0;
    while (at < size) {
        TColorData colour;
        const std::size_t used = colour.ReadFromBuffer(data + at, size - at);
        if (used == 0) break;
        at += used;
    }
    return 0;
}
