/*
 * Computes a value map and a matching palette from 52 colours, then applies each in a function of
 * its own. MakeGreyRamp needs the colours as they were before ApplyGreyRampPalette overwrites
 * them. ApplyGreyRampPixels works in place, so a second pass would map values already mapped.
 * Palette and pixels must both be converted with the same ramp, or the values and the greys no
 * longer agree.
 */
#include "tools/afterprocess/core/GreyRamp.h"

#include "colour/core/ColorConvert.h"
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"

#include <utility>

TGreyRamp MakeGreyRamp(const std::array<platform::RGBQUAD, kGreyRampColours>& colours) {
    TGreyRamp ramp;
    std::array<double, kGreyRampColours> lightness{};
    for (int k = 0; k < kGreyRampColours; ++k) {
        double h = 0, s = 0;
        RGBToHLS(colours[std::size_t(k)].rgbRed, colours[std::size_t(k)].rgbGreen, colours[std::size_t(k)].rgbBlue, h,
                 lightness[std::size_t(k)], s);
    }
    ramp.sorted = colours;
    // An exchange sort, as the order of equal lightnesses has always come out of it.
    for (int i = 0; i < kGreyRampColours - 1; ++i)
        for (int j = i + 1; j < kGreyRampColours; ++j)
            if (lightness[std::size_t(i)] > lightness[std::size_t(j)]) {
                // Both arrays swap together, so a lightness stays at the index of its colour.
                std::swap(lightness[std::size_t(i)], lightness[std::size_t(j)]);
                std::swap(ramp.sorted[std::size_t(i)], ramp.sorted[std::size_t(j)]);
            }
    for (int v = 0; v < 256; ++v) ramp.map[std::size_t(v)] = std::uint8_t(v);
    ramp.map[1] = 52;
    for (int k = 0; k < kGreyRampColours; ++k) {
        const platform::RGBQUAD& c = colours[std::size_t(k)];
        int rank = 0;
        // The first sorted position with the same colour: equal colours share it.
        while (rank < kGreyRampColours - 1 &&
               !(ramp.sorted[std::size_t(rank)].rgbBlue == c.rgbBlue && ramp.sorted[std::size_t(rank)].rgbGreen == c.rgbGreen &&
                 ramp.sorted[std::size_t(rank)].rgbRed == c.rgbRed))
            ++rank;
        // Spreads ranks 0 to 50 over 2 to 51 in whole numbers: rank 0 gives 2, rank 25 gives 2 +
        // 1250 / 51 = 26, rank 50 gives 51. Rank 51 would come to 52, the value given to the
        // former background, so it is held at 51.
        ramp.map[std::size_t(k + 2)] = std::uint8_t(rank >= 51 ? 51 : 2 + 50 * rank / 51);
    }
    return ramp;
}

void ApplyGreyRampPalette(TPalette& palette, const TGreyRamp& ramp) {
    palette.SetNormal(1, 0, 0, 0);
    for (int i = 2; i <= 52; ++i) {
        // Whole-number steps: entry 2 is 0, entry 26 is 24 * 49 / 10 = 117 and entry 52 is 245.
        const std::uint8_t g = std::uint8_t((i - 2) * 49 / 10);
        palette.SetNormal(i, g, g, g);
    }
    const platform::RGBQUAD& last = ramp.sorted[kGreyRampColours - 1];
    palette.SetNormal(53, last.rgbRed, last.rgbGreen, last.rgbBlue);
    palette.SetUseColor(52);
}

bool ApplyGreyRampPixels(TUnionBitmap& bitmap, const TGreyRamp& ramp, const TRampBounds* bounds) {
    if (bitmap.BitsPerPixel != 8 || !bitmap.BeginScanLine()) return false;
    for (std::int32_t y = 0; y < bitmap.Height; ++y) {
        std::uint8_t* row = bitmap.GetScanLine(y);
        for (std::int32_t x = 0; x < bitmap.Width; ++x) {
            // Right and bottom are exclusive: bounds from 10 to 20 convert columns 10 to 19.
            const bool outside = bounds && (x < bounds->left || x >= bounds->right || y < bounds->top || y >= bounds->bottom);
            row[x] = outside ? 1 : ramp.map[row[x]];
        }
        bitmap.SetScanLine(y);
    }
    bitmap.EndScanLine();
    return true;
}
