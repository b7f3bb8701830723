#pragma once
// What of an SVG document the import reads otherwise than the document
// says, counted by element for the import's notice.
#include <array>
#include <cstdint>

enum class TSvgReadOtherwise {
    ContextStops,      // a gradient's stop in currentColor or inherit, drawn black
    FontLengths,       // lengths in em or ex, which are not read
    CssTransform,      // the CSS transform property, which is not read
    NegativeRadius,    // a circle of a negative radius, an error: left out
    TextsCut,          // a text of more characters than one text takes, cut there
    Clipped,           // an element with a clip path, which is not applied: drawn whole
    Masked,            // an element with a mask, which is not applied: drawn unmasked
    PatternLeftEmpty,  // a shape filled with a pattern of shapes, which is not drawn: left empty
    PatternOneColour,  // a line or a text painted with a pattern, drawn in one colour
    LetterSpacing,     // a text with letter spacing, drawn at its font's own spacing
    Vertical,          // a text written vertically (writing-mode), drawn across
    Count
};

struct TSvgReadOtherwiseCounts {
    std::array<std::int64_t, std::size_t(TSvgReadOtherwise::Count)> elements{};
    void Add(TSvgReadOtherwise way) { ++elements[std::size_t(way)]; }
};
