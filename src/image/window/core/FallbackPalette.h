#pragma once
// The palette a new design gets when the default palette file cannot be read.
//
// A fixed table, so every machine starts alike:
//   0 and 2      black (0, 0, 0)
//   1 and 255    white (255, 255, 255)
//   3 .. 218     a 6 x 6 x 6 colour cube, levels 0, 51, 102, 153, 204, 255,
//                blue varying fastest, then green, then red
//   219 .. 254   36 greys from 7 to 252 in steps of 7
#include "platform/PixelTypes.h"

#include <array>

class TPalette;

std::array<platform::RGBQUAD, 256> FallbackPaletteTable();
// Writes the table into entries 0 to 255 of the palette.
void BuildFallbackPalette(TPalette& palette);
