#pragma once
// Conversions between red/green/blue bytes, the two 32-bit colour words
// (COLORREF: red in the low byte; RGBQUAD value: blue in the low byte) and the
// hue/lightness/saturation model. Hue is in degrees, 999.0 meaning no hue.
#include <cstdint>

constexpr double HLS_NO_HUE = 999.0;

void HLSToRGB(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue,
              double hue, double lightness, double saturation);
void RGBToHLS(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
              double& hue, double& lightness, double& saturation);
std::uint32_t HLSToColorRef(double hue, double lightness, double saturation);
void ColorRefToHLS(std::uint32_t color, double& hue, double& lightness, double& saturation);
std::uint32_t HLSToRGBQuad(double hue, double lightness, double saturation);
void RGBQuadToHLS(std::uint32_t quad, double& hue, double& lightness, double& saturation);

inline std::uint32_t MakeColorRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::uint32_t(red) | (std::uint32_t(green) << 8) | (std::uint32_t(blue) << 16);
}
inline void SplitColorRef(std::uint32_t color, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
    red = std::uint8_t(color);
    green = std::uint8_t(color >> 8);
    blue = std::uint8_t(color >> 16);
}
// Exchanges bytes 0 and 2 and drops the high byte: COLORREF <-> RGBQUAD value.
inline std::uint32_t SwapRedBlue(std::uint32_t color) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
inline std::uint32_t RGBQuadToColorRef(std::uint32_t quad) { return SwapRedBlue(quad); }

// Black (0) over light colours (red + green + blue at least 384), else white.
inline std::uint32_t ContrastColor(std::uint32_t color) {
    const unsigned sum = (color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF);
    return sum >= 384 ? 0u : 0xFFFFFFu;
}

double Max3(double a, double b, double c);
double Min3(double a, double b, double c);
