#pragma once
// Corners of a thinned line drawing by the Harris response: derivative
// products of the grey picture smoothed with a 12 x 12 Gaussian window, the
// response scaled to a strongest value of 1000, local maxima of at least 500
// kept. The line tracing cuts its closed lines at these corners and at the
// junctions, and snaps segment ends onto nearby junctions. Widget-free.
#include "vector/core/objects/DPoint.h"

#include <array>
#include <cstdint>
#include <vector>

struct TTraceControl;

namespace harris {

// The smoothing window: exp(-((i - 5.5)^2 + (j - 5.5)^2) / 8) over its sum,
// rounded to four decimals (the rounded table sums to 1.0016 and is used so).
const std::array<std::array<float, 12>, 12>& GaussianWindow();

// The corners of a grey picture of `width` x `height` bytes, row by row: integer
// pixel positions, in row order, none within 2 pixels of the border. Each row
// of the smoothing and of the suppression adds one to `control->Done` and
// stops early on Cancel.
std::vector<tagDPOINT> Corners(const std::vector<std::uint8_t>& grey, std::int32_t width, std::int32_t height,
                               TTraceControl* control = nullptr);

// The anchors of a line run: the junctions, then each corner lying 5 pixels or
// more (in x or in y) from every anchor before it.
std::vector<tagDPOINT> Anchors(const std::vector<tagDPOINT>& junctions, const std::vector<tagDPOINT>& corners);

// Moves `p` onto the nearest of the first `count` targets closer than `limit`
// (the first of equally near ones); false when none is that close.
bool SnapToNearest(tagDPOINT& p, const std::vector<tagDPOINT>& targets, std::size_t count, float limit);

} // namespace harris
