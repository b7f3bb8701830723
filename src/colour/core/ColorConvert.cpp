/*
 * Converts between colour bytes or packed colour words and hue, lightness and saturation. The two
 * byte-level functions do the arithmetic, and the COLORREF and RGBQUAD variants only unpack or
 * pack bytes around them. Channels are scaled to 0..1 on the way in and floored back to bytes on
 * the way out.
 */
#include "colour/core/ColorConvert.h"

#include <cmath>

namespace {

// Multiplying by these (in extended precision) rather than dividing keeps the
// results of colours stored by older installations.
constexpr long double kSixtieth = 1.0L / 60.0L;
constexpr long double kInv255 = 1.0L / 255.0L;

// Gives one channel from its shifted hue: a ramp from p to q up to 60 degrees, q up to 180, a ramp
// back to 240, then p. A single wrap is enough because the caller shifts a hue of 0..360 by at
// most 120.
double HLSValue(double p, double q, double h) {
    if (h > 360.0)
        h -= 360.0;
    else if (h < 0.0)
        h += 360.0;
    if (h < 60.0)
        return double(p + (q - p) * h * kSixtieth);
    if (h < 180.0)
        return q;
    if (h < 240.0)
        return double(p + (q - p) * (240.0 - h) * kSixtieth);
    return p;
}

// Floors rather than rounds, so 0.5 gives 127 and just 1.0 reaches 255; v must lie in 0..1.
std::uint8_t ToByte(double v) {
    return std::uint8_t(static_cast<long long>(std::floor(v * 255.0)));
}

} // namespace

double Max3(double a, double b, double c) {
    double m = a > b ? a : b;
    return m > c ? m : c;
}

double Min3(double a, double b, double c) {
    double m = a < b ? a : b;
    return m < c ? m : c;
}

void HLSToRGB(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue,
              double hue, double lightness, double saturation) {
    const double q = lightness <= 0.5 ? lightness * (1.0 + saturation)
                                      : lightness + saturation - lightness * saturation;
    const double p = 2.0 * lightness - q;
    // Grey is settled before the hue is used, so HLS_NO_HUE does no harm here.
    if (saturation == 0.0) {
        red = green = blue = ToByte(lightness);
        return;
    }
    red = ToByte(HLSValue(p, q, hue + 120.0));
    green = ToByte(HLSValue(p, q, hue));
    blue = ToByte(HLSValue(p, q, hue - 120.0));
}

void RGBToHLS(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
              double& hue, double& lightness, double& saturation) {
    const double r = double(red * kInv255);
    const double g = double(green * kInv255);
    const double b = double(blue * kInv255);
    const double mx = Max3(r, g, b);
    const double mn = Min3(r, g, b);
    lightness = (mx + mn) * 0.5;
    // Equal extremes must leave here, since the divisions below need d above zero.
    if (mx == mn) {
        saturation = 0.0;
        hue = HLS_NO_HUE;
        return;
    }
    const double d = mx - mn;
    saturation = lightness <= 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
    double h;
    if (r == mx)
        h = (g - b) / d;
    else if (g == mx)
        h = 2.0 + (b - r) / d;
    else
        h = 4.0 + (r - g) / d;
    h *= 60.0;
    // Red as the largest channel with blue above green gives a negative angle: 255, 0, 255 yields
    // -60, stored as 300.
    if (h < 0.0)
        h += 360.0;
    hue = h;
}

std::uint32_t HLSToColorRef(double hue, double lightness, double saturation) {
    std::uint8_t r, g, b;
    HLSToRGB(r, g, b, hue, lightness, saturation);
    return MakeColorRef(r, g, b);
}

void ColorRefToHLS(std::uint32_t color, double& hue, double& lightness, double& saturation) {
    std::uint8_t r, g, b;
    SplitColorRef(color, r, g, b);
    RGBToHLS(r, g, b, hue, lightness, saturation);
}

std::uint32_t HLSToRGBQuad(double hue, double lightness, double saturation) {
    std::uint8_t r, g, b;
    HLSToRGB(r, g, b, hue, lightness, saturation);
    return std::uint32_t(b) | (std::uint32_t(g) << 8) | (std::uint32_t(r) << 16);
}

void RGBQuadToHLS(std::uint32_t quad, double& hue, double& lightness, double& saturation) {
    RGBToHLS(std::uint8_t(quad >> 16), std::uint8_t(quad >> 8), std::uint8_t(quad), hue, lightness, saturation);
}
