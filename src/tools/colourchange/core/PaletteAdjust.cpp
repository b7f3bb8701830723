/*
 * Turns a packed colour into the whole numbers of the HLS and CMY edits and back, averages a run
 * of palette entries into one base colour, and moves the entries by the difference between edits
 * and base. BaseColour supplies the base that AdjustByHls and AdjustByCmy take; both read `source`
 * and write the same entry numbers of `target`, so with two separate palettes repeated edits do
 * not add up.
 */
#include "tools/colourchange/core/PaletteAdjust.h"

#include "colour/core/ColorConvert.h"
#include "colour/core/Palette.h"

#include <algorithm>

THlsValues HlsEditValues(std::uint32_t rgb)
{
    double h = 0, l = 0, s = 0;
    RGBToHLS(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), h, l, s);
    if (l == 0) return {};
    if (s == 0) return {0, int(l * 100 + 0.5), 0};
    return {int(h + 0.5), int(l * 100 + 0.5), int(s * 100 + 0.5)};
}

TCmyValues CmyEditValues(std::uint32_t rgb)
{
    return {255 - int((rgb >> 16) & 0xFF), 255 - int((rgb >> 8) & 0xFF), 255 - int(rgb & 0xFF)};
}

std::uint32_t ColourOfHls(const THlsValues& v)
{
    return HLSToRGBQuad(v.Hue, v.Lightness * 0.01, v.Saturation * 0.01) & 0xFFFFFF;
}

std::uint32_t ColourOfCmy(const TCmyValues& v)
{
    const auto byte = [](int c) { return std::uint32_t(std::clamp(255 - c, 0, 255)); };
    return byte(v.Cyan) << 16 | byte(v.Magenta) << 8 | byte(v.Yellow);
}

TBaseColour BaseColour(const TPalette& palette, int first, int count)
{
    TBaseColour sum;
    for (int k = 0; k < count; ++k) {
        double h = 0, l = 0, s = 0;
        palette.GetHLS(first + k, h, l, s);
        if (h == HLS_NO_HUE) {
            sum.Lightness += l;
            continue;
        }
        if (k > 0) {
            // The hue goes to the side of the running mean it lies nearer.
            const double mean = sum.Hue / k;
            // Hues 10 then 350: the mean is 10, 350 becomes -10, and the sum is 0. Hues 350 then
            // 10: 10 becomes 370, the mean is 360, and the wrap below makes it 0.
            if (mean < 180 && h >= mean + 180) h -= 360;
            else if (mean >= 180 && h <= mean - 180) h += 360;
        }
        sum.Hue += h;
        sum.Lightness += l;
        sum.Saturation += s;
    }
    TBaseColour base{sum.Hue / count, sum.Lightness / count, sum.Saturation / count};
    if (base.Hue < 0) base.Hue += 360;
    else if (base.Hue >= 360) base.Hue -= 360;
    return base;
}

void AdjustByHls(const TPalette& source, TPalette& target, int first, int count, const TBaseColour& base,
                 const THlsValues& edits)
{
    const double dH = edits.Hue - base.Hue;
    const double dL = edits.Lightness * 0.01 - base.Lightness;
    const double dS = edits.Saturation * 0.01 - base.Saturation;
    for (int e = first; e < first + count; ++e) {
        double h = 0, l = 0, s = 0;
        source.GetHLS(e, h, l, s);
        double hue, sat;
        if (h == HLS_NO_HUE) {
            hue = dH;
            sat = dS;
        } else {
            hue = h + dH;
            sat = s + dS;
        }
        // One turn is enough while the entry's hue, the edit and the base lie in 0 to 360.
        if (hue < 0) hue += 360;
        else if (hue >= 360) hue -= 360;
        target.SetHLS(e, hue, std::clamp(l + dL, 0.0, 1.0), std::clamp(sat, 0.0, 1.0));
    }
}

void AdjustByCmy(const TPalette& source, TPalette& target, int first, int count, const TBaseColour& base,
                 const TCmyValues& edits)
{
    const std::uint32_t q = HLSToRGBQuad(base.Hue, base.Lightness, base.Saturation);
    const int dR = (255 - edits.Cyan) - int((q >> 16) & 0xFF);
    const int dG = (255 - edits.Magenta) - int((q >> 8) & 0xFF);
    const int dB = (255 - edits.Yellow) - int(q & 0xFF);
    // Held before the narrowing to a byte: 250 + 20 gives 255, where a plain cast would wrap to
    // 14.
    const auto held = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
    for (int e = first; e < first + count; ++e) {
        const TColorData& c = source.GetColorData(e);
        target.SetNormal(e, held(c.Red + dR), held(c.Green + dG), held(c.Blue + dB));
    }
}

bool CopiesFit(int used, int count, bool selection)
{
    // With 200 used, 51 copies fit with a selection, but only 50 without one.
    return selection ? used + count < 252 : used + count + 1 <= 251;
}
