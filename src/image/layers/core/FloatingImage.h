#pragma once
// The floating image of a design window (the picture that follows the mouse
// until it is placed) as the readers make it: its pixels, its own
// transparency and, for an 8-bit picture, its colour table.
#include "platform/PixelTypes.h"

#include <array>
#include <cstdint>
#include <vector>

// The full view's display mode of floating images.
enum TSubDisplayMode : int { sdmOff = 0, sdmNormal = 1, sdmGauze = 2, sdmOverlap = 3 };

struct TFloatingImage {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;  // 8 or 24
    // Rows top row first: Width bytes, or Width * 3 bytes blue, green, red.
    std::vector<std::uint8_t> Pixels;
    // One byte a pixel, 0xFF transparent; empty when the picture has no mask.
    std::vector<std::uint8_t> Mask;
    std::array<platform::RGBQUAD, 256> Colors{};  // the colour table of an 8-bit picture

    int RowBytes() const { return BitsPerPixel == 8 ? Width : Width * 3; }
    bool HasMask() const { return !Mask.empty(); }
    void Reset() { *this = TFloatingImage(); }
};

// What a window remembers of the last block whose colours it appended, so a
// repeated paste of the same copy reuses the palette entries.
struct TPasteMemory {
    std::uint32_t Stamp = 0;
    int ColorBase = 0;
};
