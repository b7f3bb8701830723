#include "image/window/core/PictureRemap.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"

#include <limits>

std::array<std::uint8_t, 256> PictureIndexMap(const platform::RGBQUAD* colours) {
    std::array<std::uint8_t, 256> map{};
    for (int v = 0; v < 250; ++v) map[std::size_t(v)] = std::uint8_t(v + 2);
    for (int v = 250; v < 256; ++v) {
        const auto& c = colours[v];
        int best = 0, bestDistance = std::numeric_limits<int>::max();
        for (int k = 0; k < 250; ++k) {
            const auto& p = colours[k];
            const int dr = c.rgbRed - p.rgbRed, dg = c.rgbGreen - p.rgbGreen, db = c.rgbBlue - p.rgbBlue;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) bestDistance = d, best = k;
        }
        map[std::size_t(v)] = std::uint8_t(best + 2);
    }
    return map;
}

bool RemapPictureToPalette(TUnionBitmap& picture, TPalette& palette) {
    platform::RGBQUAD colours[256] = {};
    picture.GetColors(0, 256, colours);
    palette.SetNormal(0, 0, 0, 0);
    for (int i = 0; i < 250; ++i) palette.SetNormal(i + 2, colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue);
    palette.SetNormal(255, 255, 255, 255);
    const auto map = PictureIndexMap(colours);
    if (!picture.BeginScanLine()) return false;
    bool used[256] = {};
    for (std::int32_t y = 0; y < picture.Height; ++y) {
        std::uint8_t* row = picture.GetScanLine(y);
        for (std::int32_t x = 0; x < picture.Width; ++x) {
            row[x] = map[row[x]];
            used[row[x]] = true;
        }
        picture.SetScanLine(y);
    }
    picture.EndScanLine();
    for (int i = 251; i >= 1; --i) {
        if (used[i]) {
            palette.SetUseColor(std::uint16_t(i));
            break;
        }
    }
    platform::RGBQUAD table[256];
    palette.GetRGBQuads(table, 256);
    picture.SetColors(0, 256, table);
    return true;
}
