#pragma once
// Colour values of SVG documents and their style sheets, in the one place
// every property (fill, stroke, stop-color, color) reads them.
#include "platform/PixelTypes.h"

#include <QStringView>
#include <optional>

struct TSvgColour {
    platform::COLORREF rgb = 0;  // red in the low byte
    int alpha = 255;             // 0 paints nothing
};

// Every CSS form: #rgb, #rgba, #rrggbb, #rrggbbaa; rgb() and rgba() in
// numbers or per cent, with commas or blanks and an optional "/ alpha";
// hsl() and hsla(); the SVG colour names in any case; transparent; and
// currentColor, which is `current`. Anything else is no colour.
std::optional<TSvgColour> ReadSvgColour(QStringView value, platform::COLORREF current);
// The colour `c` laid with `alpha` (0 to 1) over white paper: what a
// translucent paint shows where nothing else lies below it, as one opaque
// colour (an object holds no alpha).
platform::COLORREF SvgColourOverPaper(platform::COLORREF c, double alpha);
