#include "image/window/core/LoadedColours.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "image/window/core/FallbackPalette.h"

#include <array>

void TakeBitmapColors(TUnionBitmap& bitmap, TPalette& palette, platform::RGBQUAD* table, bool shift) {
    bitmap.GetColors(0, 256, table);
    palette.SetNormal(0, 0, 0, 0);
    for (int i = 0; i < 250; ++i)
        palette.SetNormal(shift ? i + 2 : i, table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
    palette.SetNormal(255, 255, 255, 255);
    palette.GetRGBQuads(table, 256);
    bitmap.SetColors(0, 256, table);
}

bool FindUsedColor(TUnionBitmap& bitmap, TPalette& palette, bool shift) {
    std::array<bool, 256> used{};
    if (!bitmap.BeginScanLine()) return false;
    for (std::int32_t y = 0; y < bitmap.Height; ++y) {
        std::uint8_t* row = bitmap.GetScanLine(y);
        if (!row) {
            bitmap.EndScanLine();
            return false;
        }
        for (std::int32_t x = 0; x < bitmap.Width; ++x) {
            if (shift) row[x] = std::uint8_t(row[x] + 2);
            used[row[x]] = true;
        }
        if (shift) bitmap.SetScanLine(y);
    }
    bitmap.EndScanLine();
    for (int i = 251; i >= 1; --i)
        if (used[std::size_t(i)]) {
            palette.SetUseColor(std::uint16_t(i));
            break;
        }
    return true;
}

void DefaultPaletteStep(TUnionBitmap& bitmap, TPalette& palette, platform::RGBQUAD* table, const QString& defaultFile) {
    if ((palette.GetColor(1) & 0xFFFFFF) == 0 && !palette.LoadFromFile(defaultFile)) BuildFallbackPalette(palette);
    palette.GetRGBQuads(table, 256);
    bitmap.SetColors(0, 256, table);
}
