// Base64 text from outside.
#include "FuzzSupport.h"

#include "foundation/core/Base64.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20)) return 0;
    // Four characters carry three bytes: 10 characters get 7 + 4 = 11 bytes, and empty input still
    // gets 4.
    std::vector<std::uint8_t> out(size * 3 / 4 + 4);
    Base64Decode(reinterpret_cast<const char*>(data), int(size), out.data());
    return 0;
}
