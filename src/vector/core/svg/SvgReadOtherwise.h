#pragma once
// What of an SVG document the import reads otherwise than the document
// says, counted by element for the import's notice.
#include <array>
#include <cstdint>

enum class TSvgReadOtherwise {
    ContextStops,      // a gradient's stop in currentColor or inherit, drawn black
    FontLengths,       // lengths in em or ex, which are not read
    CssTransform,      // the CSS transform property, which is not read
    NegativeRadius,    // a circle or an ellipse of a negative radius, an error: left out
    TextsCut,          // a text of more characters than one text takes, cut there
    Count
};

struct TSvgReadOtherwiseCounts {
    std::array<std::int64_t, std::size_t(TSvgReadOtherwise::Count)> elements{};
    void Add(TSvgReadOtherwise way) { ++elements[std::size_t(way)]; }
    bool Any() const {
        for (const std::int64_t n : elements)
            if (n) return true;
        return false;
    }
};
