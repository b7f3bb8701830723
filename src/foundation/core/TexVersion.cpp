#include "foundation/core/TexVersion.h"

std::uint32_t TexVersion(std::uint8_t selvan, std::uint8_t method, std::uint16_t number) {
    return std::uint32_t(selvan) | (std::uint32_t(method) << 8) | (std::uint32_t(number) << 16);
}

void PutTexVersion(std::uint8_t* bytes, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = std::uint8_t(word >> (8 * i));
}
