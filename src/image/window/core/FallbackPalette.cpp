/*
 * Computes a fixed 256-colour table and copies it entry by entry into a palette, reading no file
 * and keeping no state.
 */
#include "image/window/core/FallbackPalette.h"

#include "colour/core/Palette.h"

std::array<platform::RGBQUAD, 256> FallbackPaletteTable() {
    std::array<platform::RGBQUAD, 256> table{};
    auto set = [&](int i, int r, int g, int b) {
        table[std::size_t(i)].rgbRed = std::uint8_t(r);
        table[std::size_t(i)].rgbGreen = std::uint8_t(g);
        table[std::size_t(i)].rgbBlue = std::uint8_t(b);
        table[std::size_t(i)].rgbReserved = 0;
    };
    // The cube starts after three fixed entries: r 1, g 2, b 3 lands at 3 + 36 + 12 + 3 = 54 as
    // (51, 102, 153).
    int i = 3;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) set(i++, r * 51, g * 51, b * 51);
    // The cube leaves i at 219, so k runs from 1 to 36 here.
    for (int k = 1; i <= 254; ++k) set(i++, 7 * k, 7 * k, 7 * k);
    set(0, 0, 0, 0);
    set(1, 255, 255, 255);
    set(2, 0, 0, 0);
    set(255, 255, 255, 255);
    return table;
}

void BuildFallbackPalette(TPalette& palette) {
    const auto table = FallbackPaletteTable();
    for (int i = 0; i < 256; ++i) {
        const auto& q = table[std::size_t(i)];
        palette.SetNormal(i, q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
}
