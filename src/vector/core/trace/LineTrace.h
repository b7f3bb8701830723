#pragma once
// Line tracing: one value is paper, every other pixel is ink. One-pixel holes
// in the strokes are closed, then the other small holes, the strokes are
// thinned to one-pixel centre lines, corners are found on the grey picture of
// the thinned drawing's colours,
// and the centre lines are walked from end point or junction to end point or
// junction (branches) and round closed loops, and fitted with the curve
// fitter; closed loops are cut at the junctions and corners. Widget-free;
// runs on a worker thread with the shared progress and Cancel of a trace.
#include "vector/core/geometry/CurveFit.h"
#include "vector/core/trace/SurfaceTrace.h"
#include "vector/core/trace/TraceRaster.h"

#include <cstdint>
#include <vector>

struct TTracedLine {
    std::int32_t Value = 0;   // the ink value where the walk started
    bool Closed = false;      // a loop, back to its first point
    std::vector<tagDPOINT> Points;  // pixel centres in walking order
    std::vector<BezierCurvePoints> Segments;
};

// The ink map: 1 for every pixel whose value is not `paper`, 0 for paper.
std::vector<std::uint8_t> InkMap(const TTraceRaster& raster, std::int32_t paper);

// Closes the one-pixel holes of the strokes: a paper pixel whose four edge
// neighbours are all ink takes its east neighbour's value, row by row (a
// later pixel sees what was closed before it). Row and column 0 and the last
// two rows and columns stay as they are.
void FillOnePointHoles(TTraceRaster& raster, std::int32_t paper);
// Closes paper holes of fewer than `holeLimit` pixels (4-connected) inside
// the ink: an 8-bit hole takes palette index 2, a 24-bit one, span by span,
// the value of the ink pixel left of the span.
void FillSmallHoles(TTraceRaster& raster, std::int32_t paper, std::int32_t holeLimit);

// The grey picture of the thinned drawing, 0 black to 255 white: the colour
// of each line pixel of `thin` and the paper's elsewhere. 8 bits through the
// raster's colours, 0.3 red + 0.59 green + 0.11 blue cut toward zero; 24
// bits with the same weights rounded.
std::vector<std::uint8_t> GreyPicture(const TTraceRaster& raster, const std::vector<std::uint8_t>& thin, std::int32_t paper);

// Thins the ink to one-pixel lines by alternating passes from the east and
// south, then from the north and west. Every removal is checked again against
// the pixels removed before it in the same pass, so a line two pixels wide
// keeps one of them and no line breaks. Returns the passes made; at most one
// pass per ink pixel.
int ThinInk(std::vector<std::uint8_t>& ink, std::int32_t width, std::int32_t height, const TTraceControl* control = nullptr);

// The walks of one-pixel lines: branches between end points and junctions,
// then the closed loops left. Each walk is bounded by the pixel count.
std::vector<TTracedLine> WalkCentreLines(const std::vector<std::uint8_t>& thin, std::int32_t width, std::int32_t height);

// The junctions of one-pixel lines: line pixels with more than two
// paper-to-ink steps round them (outside is paper), integer positions.
std::vector<tagDPOINT> LineJunctions(const std::vector<std::uint8_t>& thin, std::int32_t width, std::int32_t height);

// Where a closed walk is cut: for each anchor the walk point nearest to it
// (closer than 2 pixels, the last of equally near ones), past the first four
// points, each once, in rising order.
std::vector<std::size_t> LineSplits(const std::vector<tagDPOINT>& points, const std::vector<tagDPOINT>& anchors);

// The whole line run: holes, ink, thinning, corners, walks and fitting, on
// the raster it is given (its holes are closed in it).
std::vector<TTracedLine> TraceLines(TTraceRaster raster, std::int32_t paper, TTraceControl& control);
