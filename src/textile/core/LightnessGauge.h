#pragma once
// The effect fill's lightness gauge: a grey ramp 120 dots wide on which the
// designer slides a marker as wide as the lightness range of the design's
// colours; where the marker's centre stands is the shades' lightness step.
#include <QImage>

class TPalette;

struct TLightnessGauge {
    static constexpr int kWidth = 120, kHeight = 20;
    double minLightness = 0.5, maxLightness = 0.5;
    double halfRange = 0.0;
    int markerHalfWidth = 0;
};

// The lightness range of entries 2 .. the used-colour count.
TLightnessGauge GaugeForPalette(const TPalette& palette);
// The step for the marker centred at x (held to 0 .. 120).
double LightnessStepAt(const TLightnessGauge& gauge, int x);
// The ramp with the marker's outline from (x1, y1) to (x2, y2) in aqua.
QImage GaugePicture(int x1, int y1, int x2, int y2);
