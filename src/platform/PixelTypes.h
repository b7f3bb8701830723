#pragma once
// Plain pixel types shared by the bitmaps and the device-context stand-in:
// palette entries (blue in the low byte), colour references (red in the low
// byte) and the raster-operation codes with their documented numeric values.
#include <cstdint>

namespace platform {

struct RGBQUAD {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
};
static_assert(sizeof(RGBQUAD) == 4);

inline bool operator==(const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed &&
           a.rgbReserved == b.rgbReserved;
}

using COLORREF = std::uint32_t;  // 0x00BBGGRR

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr std::uint8_t GetRValue(COLORREF c) { return std::uint8_t(c); }
constexpr std::uint8_t GetGValue(COLORREF c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t GetBValue(COLORREF c) { return std::uint8_t(c >> 16); }
// The palette-index form of a drawing colour on indexed images.
constexpr COLORREF PALETTEINDEX(std::uint8_t index) { return 0x01000000u | index; }
constexpr bool IsPaletteIndex(COLORREF c) { return (c & 0xFF000000u) == 0x01000000u; }

constexpr RGBQUAD ToRgbQuad(COLORREF c) { return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0}; }
constexpr COLORREF ToColorRef(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

// Ternary raster operations: the middle byte is the truth table over
// pattern (bit 2), source (bit 1) and destination (bit 0).
using TRasterOp = std::uint32_t;
constexpr TRasterOp SRCCOPY = 0x00CC0020;
constexpr TRasterOp SRCPAINT = 0x00EE0086;
constexpr TRasterOp SRCAND = 0x008800C6;
constexpr TRasterOp SRCINVERT = 0x00660046;
constexpr TRasterOp SRCERASE = 0x00440328;
constexpr TRasterOp NOTSRCCOPY = 0x00330008;
constexpr TRasterOp NOTSRCERASE = 0x001100A6;
constexpr TRasterOp MERGECOPY = 0x00C000CA;
constexpr TRasterOp MERGEPAINT = 0x00BB0226;
constexpr TRasterOp PATCOPY = 0x00F00021;
constexpr TRasterOp PATPAINT = 0x00FB0A09;
constexpr TRasterOp PATINVERT = 0x005A0049;
constexpr TRasterOp DSTINVERT = 0x00550009;
constexpr TRasterOp BLACKNESS = 0x00000042;
constexpr TRasterOp WHITENESS = 0x00FF0062;

// Binary raster operations of pens (foreground mix modes).
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Stretch modes.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// Region combine modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// Bytes of one padded row: whole bytes of the pixels, rounded up to 4.
constexpr std::int64_t PaddedRowBytes(std::int64_t width, int bitsPerPixel) {
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

} // namespace platform
