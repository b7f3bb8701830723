/*
 * Converts the container header between its struct and 32 little-endian bytes, and reads an
 * image's depth from a file through the same conversion. Fields are placed one by one at fixed
 * offsets, so struct padding never reaches the file; both directions must keep the same offsets.
 */
#include "image/SelvanFileHeader.h"

#include "platform/File.h"

#include <cstring>

using platform::GetLE16;
using platform::GetLE32;
using platform::PutLE16;
using platform::PutLE32;

std::array<std::uint8_t, SELVAN_HEADER_SIZE> SelvanFileHeader::ToBytes() const
{
    std::array<std::uint8_t, SELVAN_HEADER_SIZE> b{};
    b[0] = Selvan;
    b[1] = Method;
    PutLE16(&b[2], Number);
    b[4] = CanvasType;
    b[5] = Orientation;
    PutLE16(&b[6], Resolution);
    PutLE32(&b[8], std::uint32_t(Width));
    PutLE32(&b[12], std::uint32_t(Height));
    PutLE16(&b[16], BitsPerPixel);
    b[18] = Mode;
    std::memcpy(&b[19], Reserved.data(), Reserved.size());
    return b;
}

// Needs 32 readable bytes at b and checks none of the values; DepthOfContainerFile tests the
// signature itself.
SelvanFileHeader SelvanFileHeader::FromBytes(const std::uint8_t* b)
{
    SelvanFileHeader h;
    h.Selvan = b[0];
    h.Method = b[1];
    h.Number = GetLE16(&b[2]);
    h.CanvasType = b[4];
    h.Orientation = b[5];
    h.Resolution = GetLE16(&b[6]);
    // The cast restores the sign, so a negative size survives the round trip.
    h.Width = std::int32_t(GetLE32(&b[8]));
    h.Height = std::int32_t(GetLE32(&b[12]));
    h.BitsPerPixel = GetLE16(&b[16]);
    h.Mode = b[18];
    std::memcpy(h.Reserved.data(), &b[19], h.Reserved.size());
    return h;
}

int DepthOfContainerFile(const QString& path)
{
    platform::TFile file(path, platform::TFileMode::Read);
    std::uint8_t bytes[SELVAN_HEADER_SIZE];
    if (!file.IsOpen() || !file.Read(bytes, sizeof bytes)) return 0;
    const SelvanFileHeader h = SelvanFileHeader::FromBytes(bytes);
    if (h.Selvan != SELVAN_SIGNATURE || h.Method != SELVAN_METHOD) return 0;
    return h.BitsPerPixel == 8 || h.BitsPerPixel == 24 ? h.BitsPerPixel : 0;
}
