#pragma once
// The 32-byte header of the native image container. Bytes 0..3 are the
// version word ("S", "V", u16 version), bytes 4..15 the canvas size record,
// then the image's bit depth, the mode byte of the image data and 13 reserved
// bytes written as zero.
#include <QString>

#include <array>
#include <cstdint>

constexpr std::uint8_t SELVAN_SIGNATURE = 'S';
constexpr std::uint8_t SELVAN_METHOD = 'V';
constexpr int SELVAN_HEADER_SIZE = 32;

struct SelvanFileHeader {
    // TTexVersion
    std::uint8_t Selvan = SELVAN_SIGNATURE;
    std::uint8_t Method = SELVAN_METHOD;
    std::uint16_t Number = 0;
    // TCanvasInfor
    std::uint8_t CanvasType = 5;
    std::uint8_t Orientation = 0;
    std::uint16_t Resolution = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // image
    std::uint16_t BitsPerPixel = 0;
    std::uint8_t Mode = 0;
    std::array<std::uint8_t, 13> Reserved{};

    std::array<std::uint8_t, SELVAN_HEADER_SIZE> ToBytes() const;
    static SelvanFileHeader FromBytes(const std::uint8_t* bytes);

    bool operator==(const SelvanFileHeader&) const = default;
};

// The depth (8 or 24) the header at the start of the container file `path`
// gives; 0 when the file cannot be read or does not begin with such a header.
int DepthOfContainerFile(const QString& path);
