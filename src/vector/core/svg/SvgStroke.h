#pragma once
// Strokes of SVG documents that an object's pen cannot draw as the
// document says: it draws solid lines, dashes of at most three pairs
// starting at the path's start, round or flat ends and joins, and miters up
// to four times the width (beyond, it cuts them at two widths, where SVG
// bevels). A stroke asking for more (a dash offset, more dashes, square
// ends, bevelled corners, a corner whose miter the pen or the document's
// miter limit would not draw whole) comes in as the outline of the stroke,
// a shape of its own.
#include "vector/core/geometry/PathSink.h"
#include "vector/core/svg/SvgPaint.h"

#include <vector>

// Whether the pen would draw the stroke of the figures otherwise than SVG does.
bool SvgStrokeNeedsOutline(const std::vector<TSinkSubpath>& figures, const TSvgPaint& paint);
// The outline of the stroke of the figures, `width` wide, as figures to fill
// under the non-zero rule.
std::vector<TSinkSubpath> SvgStrokeOutline(const std::vector<TSinkSubpath>& figures, const TSvgPaint& paint,
                                           double width);
