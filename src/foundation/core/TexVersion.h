#pragma once
// The 4-byte version word that opens the program's file headers.
#include <cstdint>

#pragma pack(push, 1)
struct TTexVersion {
    std::uint8_t Selvan = 0;    // first signature byte ('S')
    std::uint8_t Method = 0;    // second signature byte ('V')
    std::uint16_t Number = 0;   // format version, little-endian in files
};
#pragma pack(pop)
static_assert(sizeof(TTexVersion) == 4);

// Selvan + Method * 256 + Number * 65536: the word as read little-endian from a file.
std::uint32_t TexVersion(std::uint8_t selvan, std::uint8_t method, std::uint16_t number);
