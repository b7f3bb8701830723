// The water pens: each pixel under a stamp is pulled towards the water colour
// (Simple, Spatter, Diffuse) or towards the colour at the previous stamp
// centre (Pure), by a strength of the function, the distance from the centre
// and, for Diffuse, chance; the spatter throws single stamps near the path.
#include "tools/pens/core/PenPainter.h"

#include "colour/core/ColorConvert.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void TPenPainter::SetWaterPainter() {
    const int function = WaterFunction;
    if (function > 3)
        return;  // Avg paints at the release; the previous painter stays
    const bool masked = host_.MaskMode();
    PenObject.Painter = [this, function, masked](TDabContext& dab) { WaterPixel(dab, function, masked); };
}

void TPenPainter::WaterPixel(TDabContext& dab, int function, bool masked) {
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    const int X = dab.CenterX + dab.OffsetX, Y = dab.CenterY + dab.OffsetY;
    if (!bitmap || X < 0 || Y < 0 || X >= bitmap->Width || Y >= bitmap->Height)
        return;
    if (masked)
        if (TUnionBitmap* mask = host_.WorkAreaMask(); mask && mask->GetPixel(X, Y) != 0)
            return;
    // Where the current layer is still empty the water takes the picture under it.
    TUnionBitmap* source = bitmap;
    TUnionBitmap* layerMask = host_.CurrentLayerMask();
    TUnionBitmap* background = host_.BackgroundComposite();
    if (layerMask && background && layerMask->GetPixel(X, Y) != 0) {
        source = background;
        layerMask->SetPixel(X, Y, 0);
    }
    const std::uint32_t v = source->GetPixel(X, Y);
    const int w = std::max(PenObject.GetCurrentWidth(), 1);
    const double d = std::sqrt(double(dab.OffsetX) * dab.OffsetX + double(dab.OffsetY) * dab.OffsetY);
    std::uint32_t target = WaterRGB;
    double k = 0.0;
    switch (function) {
    case 0: k = 0.2 * WaterColor[0]; break;
    case 1: {
        const double c = WaterColor[1], e = WaterEffect[1], t = std::clamp(2 * d / w, 0.0, 1.0);
        k = c - (c - e) * t;
        break;
    }
    case 2: {
        target = source->GetPixel(std::clamp(dab.LastX, 0, bitmap->Width - 1), std::clamp(dab.LastY, 0, bitmap->Height - 1));
        double hue = 0, lightness = 0, saturation = 0;
        ColorRefToHLS(v, hue, lightness, saturation);
        k = saturation == 0 && lightness >= 1 ? WaterColor[2] : (1 - lightness) * WaterColor[2];
        break;
    }
    default: {
        const double e = WaterEffect[3], c = WaterColor[3];
        const double q = std::clamp(d / (w * 0.25), 0.0, 2.0), base = q * e;
        double f = 1.0;
        if (q > 1.75) {
            if (Rand() % 9 >= 4)
                return;
        } else if (q > 0.25) {
            struct Band { double above; int modulus, below; double factor; };
            static constexpr Band kBands[] = {{1.5, 8, 3, 1 / 1.1}, {1.25, 7, 3, 1 / 1.2}, {1.0, 6, 3, 1 / 1.3},
                                              {0.75, 5, 3, 1 / 1.4}, {0.5, 4, 2, 1 / 1.5}, {0.25, 3, 2, 1 / 1.6}};
            for (const Band& band : kBands)
                if (q > band.above) {
                    if (Rand() % band.modulus < band.below)
                        f = band.factor;
                    break;
                }
        }
        k = base * f;
        if (k < 0)
            k = 0;
        if (k > (1.5 + e) / 2)
            k = 1;
        k = 0.2 * c * (2 - k);
        break;
    }
    }
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = int((v >> shift) & 0xFF), b = int((target >> shift) & 0xFF);
        result |= std::uint32_t(std::clamp(int(a + (b - a) * k), 0, 255)) << shift;
    }
    bitmap->SetPixel(X, Y, result);
}

void TPenPainter::spatter(int x, int y) {
    const int setWidth = PenObject.Width;
    const int w = std::max(PenObject.GetCurrentWidth(), 1);
    const int rho = Rand() % (3 * w);
    const double alpha = (Rand() % 360) * std::numbers::pi / 180.0;
    const int cx = int(x + rho * std::cos(alpha)), cy = int(y + rho * std::sin(alpha));
    static constexpr double kLimit[] = {1.0, 0.75, 0.5, 0.25, 0.1};
    const double limit = kLimit[std::clamp(WaterDensity, 1, 5) - 1] * w;
    if (!(std::abs(cx - x) > limit && std::abs(cy - y) > limit))
        return;
    DabContext.Size = Rand() % w + 1;
    PenObject.StampDab(DabContext, cx, cy);
    PenObject.SetWidth(setWidth);
}
