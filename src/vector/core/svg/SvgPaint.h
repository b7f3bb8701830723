#pragma once
// The paint of SVG elements as the walk reads it: fill, stroke, dashes and
// font, inherited from the groups and set by presentation attributes and the
// style attribute in SVG's order; colours, lengths in pixels and transforms.
#include "platform/PixelTypes.h"
#include "vector/core/svg/SvgDom.h"

#include <QString>
#include <QStringView>
#include <QTransform>
#include <optional>
#include <vector>

// What a shape inherits from its groups and sets itself, with the SVG defaults.
struct TSvgPaint {
    bool fill = true;
    platform::COLORREF fillColour = 0;
    QString patternId;
    bool nonZero = true;
    bool stroke = false;
    platform::COLORREF strokeColour = 0;
    double strokeWidth = 1.0;
    bool round = false;
    std::vector<double> dashes;
    double fontSize = 16;
    QString fontFamily;
    bool bold = false, italic = false, underline = false, strikeOut = false;
};

// #rgb (each digit doubled), #rrggbb, rgb(r, g, b) or a basic colour name.
std::optional<platform::COLORREF> ReadSvgColour(QStringView value);
// A length in pixels (px, no unit, mm, cm, in, pt, pc); a percentage or
// anything else is refused.
std::optional<double> ReadSvgLength(QStringView value);
// The attribute `name` of `e` as a length, else `fallback`.
double SvgLengthOr(const TSvgNode& e, const char* name, double fallback);
// Presentation attributes in document order, then the style attribute,
// which SVG ranks above them, over what the element inherits.
TSvgPaint SvgPaintOf(const TSvgNode& e, TSvgPaint inherited);
// A transform attribute's list (matrix, translate, scale, rotate, skewX, skewY).
QTransform ReadSvgTransform(QStringView value);
