/*
 * Packs by shifts, whatever the machine's byte order: 'S', 'V', 1 give 0x00015653.
 */
#include "foundation/core/TexVersion.h"

std::uint32_t TexVersion(std::uint8_t selvan, std::uint8_t method, std::uint16_t number) {
    return std::uint32_t(selvan) | (std::uint32_t(method) << 8) | (std::uint32_t(number) << 16);
}
