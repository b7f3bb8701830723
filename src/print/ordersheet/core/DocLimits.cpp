/*
 * Decides whether a sheet's size and the coordinates of its elements stay within bounds.
 * SheetWithinPaper limits the sheet by the largest paper at its resolution and by a byte limit.
 * ElementReach then widens the sheet to the area elements may occupy, and ElementWithin tests an
 * element against it, descending into the field of an input and the cells of a chart. All tests
 * include both end values.
 */
#include "print/ordersheet/core/DocLimits.h"

#include "print/ordersheet/core/DocArrow.h"
#include "print/ordersheet/core/DocChart.h"
#include "print/ordersheet/core/DocInput.h"

#include <QSize>
#include <algorithm>
#include <cmath>

namespace ordersheet {

namespace {

bool Inside(std::int64_t v, std::int32_t from, std::int32_t to) { return v >= from && v <= to; }

bool PointWithin(QPoint p, const TDocRect& reach) {
    return Inside(p.x(), reach.left, reach.right) && Inside(p.y(), reach.top, reach.bottom);
}

// Each edge is tested on its own, so a rectangle with left beyond right still passes if both lie
// in reach.
bool RectWithin(const TDocRect& r, const TDocRect& reach) {
    return Inside(r.left, reach.left, reach.right) && Inside(r.right, reach.left, reach.right) &&
           Inside(r.top, reach.top, reach.bottom) && Inside(r.bottom, reach.top, reach.bottom);
}

// `reach` seen from inside a container whose rectangle starts at `origin`.
TDocRect Relative(const TDocRect& reach, const TDocRect& container) {
    // Inner coordinates count from the container's corner, so the reach moves the opposite way:
    // (-1000, -800, 2000, 1600) seen from a container at (300, 200) becomes (-1300, -1000, 1700,
    // 1400).
    return reach.Moved(-container.left, -container.top);
}

} // namespace

// Rounded up so that a sheet of exactly this paper size is not refused for a fraction of a pixel:
// 96 pixels per inch give 3179 by 4494.
QSize LargestPaper(std::int32_t resolution) {
    const double perMillimetre = double(resolution) / 25.4;
    return {int(std::ceil(841.0 * perMillimetre)), int(std::ceil(1189.0 * perMillimetre))};
}

bool SheetWithinPaper(std::int32_t resolution, const TDocRect& sheet) {
    // The resolution is checked first because the paper size is computed from it.
    if (resolution < 1 || resolution > kMaxSheetResolution)
        return false;
    const QSize paper = LargestPaper(resolution);
    const std::int32_t longSide = paper.height();
    if (!Inside(sheet.left, 0, longSide) || !Inside(sheet.top, 0, longSide) || !Inside(sheet.right, 1, longSide) ||
        !Inside(sheet.bottom, 1, longSide))
        return false;
    // Either way up, the short side of the paper bounds the shorter of the two.
    const std::int64_t w = sheet.right, h = sheet.bottom;
    // At 96 pixels per inch, 4000 by 3500 passes the long-side test but fails here, as 3500
    // exceeds 3179. The product is formed in 64 bits, so a large sheet cannot wrap round to a
    // small value.
    return std::min(w, h) <= paper.width() && w * h * 3 <= kMaxFormBytes;
}

// Adds one full sheet size on every side: (0, 0, 1000, 800) becomes (-1000, -800, 2000, 1600).
// Sums saturate rather than overflow.
TDocRect ElementReach(const TDocRect& sheet) {
    const std::int32_t w = sheet.Width(), h = sheet.Height();
    return {TDocRect::Sum(sheet.left, -w), TDocRect::Sum(sheet.top, -h), TDocRect::Sum(sheet.right, w),
            TDocRect::Sum(sheet.bottom, h)};
}

bool ElementWithin(const TSvDocElement& element, const TDocRect& reach) {
    if (!RectWithin(element.Rect, reach))
        return false;
    // The casts rely on Kind naming the real class. Arrow and line points are tested against the
    // same reach as Rect, whereas the contents of inputs and charts need the shifted one.
    switch (element.Kind) {
    case dkArrow: {
        const auto& arrow = static_cast<const TSvDocArrow&>(element);
        return PointWithin(arrow.PointA, reach) && PointWithin(arrow.PointB, reach) && PointWithin(arrow.PointC, reach);
    }
    case dkSheafLine: {
        const auto& line = static_cast<const TSvDocSheafLine&>(element);
        return PointWithin(line.PointA, reach) && PointWithin(line.PointB, reach);
    }
    case dkInput: {
        const auto& input = static_cast<const TSvDocInput&>(element);
        return !input.Field || ElementWithin(*input.Field, Relative(reach, element.Rect));
    }
    case dkChart: {
        const auto& chart = static_cast<const TSvDocChart&>(element);
        const TDocRect inner = Relative(reach, element.Rect);
        const auto edgesWithin = [](const std::vector<std::int32_t>& edges, std::int32_t from, std::int32_t to) {
            return std::all_of(edges.begin(), edges.end(), [&](std::int32_t e) { return Inside(e, from, to); });
        };
        // The edges are offsets inside the chart, hence the shifted reach; columns are held to its
        // horizontal range and rows to its vertical one.
        if (!edgesWithin(chart.ColumnEdges, inner.left, inner.right) || !edgesWithin(chart.RowEdges, inner.top, inner.bottom))
            return false;
        // Empty cells are allowed and count as within reach.
        return std::all_of(chart.Cells.begin(), chart.Cells.end(),
                           [&](const auto& cell) { return !cell || ElementWithin(*cell, inner); });
    }
    // The remaining kinds are judged by Rect alone, so a kind that gains coordinates of its own
    // needs a case above.
    default: return true;
    }
}

} // namespace ordersheet
