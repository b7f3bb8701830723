#pragma once
// Row kernels shared by the device-context stand-in and the bitmaps' own
// raster-operation copies: a source segment is first brought into the
// target's pixel form (one byte per pixel for mono and 8-bit targets, three
// for 24-bit, four for 32-bit with an opaque fourth byte), then combined byte by byte with the raster operation.
#include "platform/PixelTypes.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// Colours a 1-bit source takes: 0 bits the first, 1 bits the second.
struct TMonoColors {
    COLORREF zero = 0x000000;
    COLORREF one = 0xFFFFFF;
};

// Bytes one pixel occupies in the unpacked target form (0 for unsupported depths).
constexpr int UnpackedBytes(int targetBits) {
    return targetBits == 32 ? 4 : targetBits == 24 ? 3 : (targetBits == 1 || targetBits == 8) ? 1 : 0;
}

inline int GrayOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return (int(r) + int(g) + int(b)) / 3; }

// Nearest palette index by squared RGB distance (the first of equals).
std::uint8_t NearestIndex(const RGBQUAD* palette, int count, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// True for the raster-operation codes this library draws.
bool IsKnownRop(TRasterOp rop);
constexpr bool RopUsesSource(TRasterOp rop) {
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 2) & 0x33) != (t & 0x33);
}
constexpr bool RopUsesPattern(TRasterOp rop) {
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}
constexpr bool RopUsesDestination(TRasterOp rop) {
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 1) & 0x55) != (t & 0x55);
}

// d[i] = rop(pattern p[i], source s[i], destination d[i]) for n bytes; s or p
// may be null when the operation does not use them. False for unknown codes.
bool ApplyRop(TRasterOp rop, std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* p, std::size_t n);
// Pen mix mode (R2_...) with a constant pen byte pattern of `stride` bytes.
void ApplyRop2(int rop2, std::uint8_t* d, const std::uint8_t* pen, int stride, std::size_t n);

// Brings `count` source pixels into the target's unpacked form. `columns`
// lists the source column of each pixel; null means sx, sx + 1, ...
// False for a depth pair that is not converted.
struct TSourceRow {
    const std::uint8_t* row = nullptr;
    int bitsPerPixel = 0;           // 1, 4, 8, 24 or 32
    const RGBQUAD* palette = nullptr;  // for 1, 4 and 8 bits; may be null
};
struct TTargetForm {
    int bitsPerPixel = 0;           // 1, 8, 24 or 32
    const RGBQUAD* palette = nullptr;  // for 8-bit targets
    int paletteCount = 256;
    TMonoColors mono;
    bool monoUsesPalette = false;   // 1-bit source takes its own palette colours
};
bool FetchPixels(const TSourceRow& source, int sx, const std::int32_t* columns, int count,
                 const TTargetForm& target, std::uint8_t* out);

// Target row segment to and from the unpacked form (mono: 0x00 / 0xFF bytes).
void UnpackMono(const std::uint8_t* row, int x, int count, std::uint8_t* out);
void PackMono(const std::uint8_t* in, int count, std::uint8_t* row, int x);

// A pixel value for the target: index, 0x00/0xFF for mono, or three BGR bytes.
void ColorToUnpacked(COLORREF color, const TTargetForm& target, std::uint8_t* out);

} // namespace platform
