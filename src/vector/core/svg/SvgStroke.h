#pragma once
// Strokes of SVG documents on an object's pen. The pen draws solid lines,
// dashes of at most three pairs starting at the path's start, round ends
// with round corners or flat ends with mitred corners, miters up to the
// document's miter limit and bevels beyond. A line keeps its pen whatever its ends and
// corners; those the pen draws otherwise are counted for the import's
// message. Only dashes the pen cannot draw (a dash offset, more dashes,
// square caps) make the stroke come in as its outline, a shape of its own.
#include "vector/core/geometry/PathSink.h"
#include "vector/core/svg/SvgPaint.h"

#include <array>
#include <vector>

// How the pen draws a line's ends or corners otherwise than the document.
enum class TSvgPenApproximation {
    SquareEndsFlat,     // square ends drawn flat
    SquareEndsRound,    // square ends drawn round (the corners are round)
    FlatEndsRound,      // flat ends drawn round (the corners are round)
    BevelsMitred,       // bevelled corners drawn mitred
    CornersRound,       // mitred or bevelled corners drawn round (the ends are round)
    OneWidth,           // under a skew or a scale unequal across, drawn at one width
    Count
};

// The number of lines drawn otherwise, by how.
struct TSvgPenApproximations {
    std::array<std::int64_t, std::size_t(TSvgPenApproximation::Count)> lines{};
    void Add(const TSvgPenApproximations& other) {
        for (std::size_t i = 0; i < lines.size(); ++i) lines[i] += other.lines[i];
    }
    bool Any() const {
        for (const std::int64_t n : lines)
            if (n) return true;
        return false;
    }
};

// What the pen draws otherwise on the line of the figures, as one line of each way.
TSvgPenApproximations SvgPenApproximations(const std::vector<TSinkSubpath>& figures, const TSvgPaint& paint);

// Whether the pen would draw the stroke of the figures otherwise than SVG does.
bool SvgStrokeNeedsOutline(const std::vector<TSinkSubpath>& figures, const TSvgPaint& paint);
// The outline of the stroke of the figures, `width` wide, as figures to fill
// under the non-zero rule.
std::vector<TSinkSubpath> SvgStrokeOutline(const std::vector<TSinkSubpath>& figures, const TSvgPaint& paint,
                                           double width);
