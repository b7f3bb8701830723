#pragma once
// The paint of SVG elements as the walk reads it: fill, stroke, dashes and
// font, inherited from the groups and set, in SVG's cascade, by presentation
// attributes, the document's style sheets and the style attribute; lengths
// in user units and transforms.
#include "platform/PixelTypes.h"
#include "vector/core/svg/SvgDom.h"

#include <QString>
#include <QStringView>
#include <QTransform>
#include <optional>
#include <vector>

class TSvgStyleSheet;

// The user-space size of the nearest viewport, which percentages refer to.
struct TSvgViewport {
    double width = 0, height = 0;
    // What a percentage of a length that is neither a width nor a height refers to.
    double Diagonal() const;
};

// What a shape inherits from its groups and sets itself, with the SVG defaults.
struct TSvgPaint {
    enum class TCap { Butt, Round, Square };
    enum class TJoin { Miter, Round, Bevel };
    // Where a text chunk stands at its x: it starts there, is centred on it or ends there.
    enum class TAnchor { Start, Middle, End };

    bool fill = true;
    platform::COLORREF fillColour = 0;
    QString fillServer;  // the id of the fill's pattern or gradient, url(#id)
    // The paint server's value gives a colour after it, which paints when
    // the document lacks the server.
    bool fillFallback = false, strokeFallback = false;
    bool nonZero = true;
    bool stroke = false;
    platform::COLORREF strokeColour = 0;
    QString strokeServer;
    double strokeWidth = 1.0;
    TCap cap = TCap::Butt;
    TJoin join = TJoin::Miter;
    double miterLimit = 4;
    std::vector<double> dashes;
    double dashOffset = 0;
    platform::COLORREF colour = 0;  // the color property, which currentColor names
    // Fill or stroke is currentColor: the color property of the element
    // that paints, whichever it inherits or sets, and in whatever order.
    bool fillIsCurrent = false, strokeIsCurrent = false;
    double fontSize = 16;
    QString fontFamily;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    TAnchor anchor = TAnchor::Start;
    // Letters spaced out or in by letter-spacing, and lines written
    // vertically (writing-mode): neither is read, each only noted.
    bool letterSpaced = false, vertical = false;
    bool hidden = false;  // visibility: hidden or collapse
    // Of this element alone: display none or opacity 0 draws it and its children not at all.
    bool notDrawn = false;
    // How much of fill and stroke covers the paper: the colour's own alpha
    // times fill-opacity or stroke-opacity (both inherited); `opacity` is
    // the product of the element's opacity and its groups'.
    double fillAlpha = 1, fillOpacity = 1, strokeAlpha = 1, strokeOpacity = 1, opacity = 1;
    double FillCover() const { return fillAlpha * fillOpacity * opacity; }
    double StrokeCover() const { return strokeAlpha * strokeOpacity * opacity; }
    // One outline draws round caps and round joins, or neither.
    bool Round() const { return cap == TCap::Round || join == TJoin::Round; }
};

// A length in user units: a number, px, mm, cm, in, pt or pc (96 to the
// inch, as CSS has it), or a percentage of `percentOf` when one is given.
std::optional<double> ReadSvgLength(QStringView value, std::optional<double> percentOf = std::nullopt);
// A list of lengths separated by commas or blanks; nothing when one of
// them cannot be read.
std::optional<std::vector<double>> ReadSvgLengthList(QStringView list, std::optional<double> percentOf = std::nullopt);
// The attribute `name` of `e` as a length, else `fallback`.
double SvgLengthOr(const TSvgNode& e, const char* name, double fallback,
                   std::optional<double> percentOf = std::nullopt);
// The element's paint over what it inherits: presentation attributes in
// document order, the style sheets' rules by weight, the style attribute,
// then the sheets' important declarations.
TSvgPaint SvgPaintOf(const TSvgNode& e, TSvgPaint inherited, const TSvgStyleSheet* sheet = nullptr,
                     const TSvgViewport& viewport = {});
// A transform attribute's list (matrix, translate, scale, rotate, skewX, skewY).
QTransform ReadSvgTransform(QStringView value);
// A viewBox (four numbers, a positive size) and preserveAspectRatio onto the
// rectangle (x, y, width, height): the transform from the box's user units.
std::optional<QTransform> ViewBoxTransform(const TSvgNode& e, const QRectF& onto);
