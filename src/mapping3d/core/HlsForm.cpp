/*
 * Converts rows pixel by pixel through RGBToHLS and HLSToRGB, scaling between their ranges and
 * bytes; a pixel's input is read before its output is written, so a row can be converted in place.
 */
#include "mapping3d/core/HlsForm.h"

#include "colour/core/ColorConvert.h"

namespace {
// Rounds to the nearest byte: 0.5 gives 128, and 1.0 gives 255.5, which is cut to 255.
std::uint8_t ToByte(double v) {
    const double b = v * 255.0 + 0.5;
    return std::uint8_t(b < 0 ? 0 : b > 255 ? 255 : b);
}
} // namespace

void RowToHls(const std::uint8_t* bgr, std::uint8_t* hls, int count) {
    for (int i = 0; i < count; ++i, bgr += 3, hls += 3) {
        double h = 0, l = 0, s = 0;
        RGBToHLS(bgr[2], bgr[1], bgr[0], h, l, s);
        hls[0] = h == HLS_NO_HUE ? 0 : ToByte(h / 360.0);
        hls[1] = ToByte(l);
        hls[2] = ToByte(s);
    }
}

void RowFromHls(const std::uint8_t* hls, std::uint8_t* bgr, int count) {
    for (int i = 0; i < count; ++i, bgr += 3, hls += 3) {
        std::uint8_t r = 0, g = 0, b = 0;
        // Hue 0 is also red, so saturation 0 is what marks a pixel without hue. Hue byte 85 gives
        // 120 degrees.
        HLSToRGB(r, g, b, hls[2] == 0 ? HLS_NO_HUE : hls[0] * 360.0 / 255.0, hls[1] / 255.0, hls[2] / 255.0);
        bgr[0] = b;
        bgr[1] = g;
        bgr[2] = r;
    }
}
