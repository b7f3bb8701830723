/*
 * Measures how far a palette's colours spread in lightness and draws the grey ramp for it.
 * GaugeForPalette fills the gauge, and LightnessStepAt subtracts its half range from a marker
 * position, so the gauge is made first. GaugePicture works from its arguments alone.
 */
#include "textile/core/LightnessGauge.h"

#include "colour/core/ColorConvert.h"
#include "colour/core/Palette.h"

#include <QPainter>

#include <algorithm>

TLightnessGauge GaugeForPalette(const TPalette& palette) {
    TLightnessGauge gauge;
    for (int i = 2; i <= palette.GetUseColor() && i < 256; ++i) {
        const std::uint32_t c = palette.GetColor(i);
        double hue = 0, lightness = 0, saturation = 0;
        RGBToHLS(std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16), hue, lightness, saturation);
        // Both limits start at 0.5, so the range includes 0.5: a single colour of lightness 0.75
        // gives a half range of 0.125 and a marker half width of 22 (22.5 cut).
        gauge.maxLightness = std::max(gauge.maxLightness, lightness);
        gauge.minLightness = std::min(gauge.minLightness, lightness);
    }
    gauge.halfRange = (gauge.maxLightness - gauge.minLightness) * 0.5;
    gauge.markerHalfWidth = int(gauge.halfRange * 180);
    return gauge;
}

double LightnessStepAt(const TLightnessGauge& gauge, int x) {
    // With a half range of 0.25, x = 60 gives 0.5 - 0.25 = 0.25; near the left end the step is
    // negative.
    return std::clamp(x, 0, TLightnessGauge::kWidth) * (1.0 / TLightnessGauge::kWidth) - gauge.halfRange;
}

QImage GaugePicture(int x1, int y1, int x2, int y2) {
    QImage picture(TLightnessGauge::kWidth, TLightnessGauge::kHeight, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = uchar(255 * x / 120);
    }
    QPainter painter(&picture);
    painter.setPen(QColor(0, 255, 255));
    painter.drawPolyline(QPolygon({QPoint(x1, y1), QPoint(x1, y2), QPoint(x2, y2), QPoint(x2, y1), QPoint(x1, y1)}));
    return picture;
}
