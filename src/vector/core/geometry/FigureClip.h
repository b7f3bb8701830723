#pragma once
// Figures of cubic segments (3n + 1 points, PathSink.h) cut by a rectangle,
// their curves kept: the parts that fall inside are split off exactly where
// they cross its edges.
#include "vector/core/geometry/PathSink.h"

#include <QRectF>

#include <vector>

// The area of filled figures inside `r`: each figure's part inside, closed
// along the rectangle's edges where it was cut. The winding number of every
// point inside is kept, so the area is right under either fill rule; open
// figures are taken as closed, as a fill closes them.
std::vector<TSinkSubpath> ClipFilledFigures(const std::vector<TSinkSubpath>& figures, const QRectF& r);
// The parts of outlines inside `r`, each an open figure; a closed figure
// wholly inside stays as it is.
std::vector<TSinkSubpath> ClipOutlineFigures(const std::vector<TSinkSubpath>& figures, const QRectF& r);
