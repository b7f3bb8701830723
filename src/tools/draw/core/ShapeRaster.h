#pragma once
// Pixel sets of the drawing tool's solid shapes, as runs per row:
//  - an ellipse inscribed in a box, stroked with a pen of width pw centred on
//    its outline (kept inside the box), or filled;
//  - a closed polygon filled with the nonzero winding rule (a pixel is inside
//    when its centre is wound around a non-zero number of times).
// The runs are written into the design by the caller, through the window's
// pixel writer or the scan-line iterators, so selection, protected colours
// and the layer mask apply as for every pen stroke.
#include "tools/draw/core/DrawTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Runs relative to the box's top-left corner (rows 0 .. height - 1). An empty
// result for a box of no area or one too large to render (more than 2^28 pixels).
std::vector<TPixelRun> EllipseRuns(int width, int height, int penWidth, bool filled);

// Runs of the polygon's inside clipped to columns 0 .. clipW - 1 and rows
// 0 .. clipH - 1, handed over a row at a time, top to bottom, as they are
// found (`row(runs, count)` for each row with any): a large figure is
// written without keeping all its runs.
using TRowRuns = std::function<void(const TPixelRun* runs, std::size_t count)>;
void PolygonRows(const std::vector<TDrawPoint>& polygon, int clipW, int clipH, const TRowRuns& row);
