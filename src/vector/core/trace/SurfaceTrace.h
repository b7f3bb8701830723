#pragma once
// Surface tracing: every region of one pixel value is found in
// raster order of its first pixel, its outline followed along the pixel
// edges and fitted with cubic Bezier segments. Outlines run on the cracks
// between pixels, so two regions that touch in the raster share the very
// same edge points; each stretch between two junctions (where the value on
// the other side changes) is fitted once, in one direction for both of its
// sides, so neighbouring outlines meet without a gap or an overlap.
//
// Regions are 4-connected: two pixels of one value that meet only at a
// corner belong to two regions. Under 8-connection, the two colours of a
// checkerboard would both run across the same corners and their outlines
// would overlap; under 4-connection every crack edge lies between exactly two
// regions, and a region's outline encloses only itself and regions drawn
// after it (those it surrounds come later in raster order).
//
// Widget-free and thread-safe for one run: the caller may run it on a worker
// thread and read the progress or ask it to stop from another.
#include "vector/core/geometry/CurveFit.h"
#include "vector/core/trace/TraceRaster.h"

#include <atomic>
#include <cstdint>
#include <vector>

// Progress and Cancel shared between the worker and the window.
struct TTraceControl {
    std::atomic<bool> Cancel{false};
    std::atomic<std::int64_t> Done{0};  // pixels (surface) or rows (line) handled
    std::atomic<std::int64_t> Total{1};
    double Fraction() const {
        const std::int64_t total = Total.load();
        return total > 0 ? double(Done.load()) / double(total) : 0.0;
    }
};

struct TSurfaceSettings {
    // Regions of these values are neither traced nor marked.
    std::vector<std::int32_t> Background;
    // The smallest outline, in contour points, that becomes an object.
    std::int32_t MinSize = 1;
};

// One traced region: its value, the number of edge points of its outline and
// the fitted segments of the closed outline in walking order (clockwise on
// screen), each joining the next.
struct TTracedOutline {
    std::int32_t Value = 0;
    std::int32_t PointCount = 0;
    std::vector<BezierCurvePoints> Segments;
};

// The outline of the region whose first pixel in raster order is (x, y),
// as pixel corners from the top-left corner of that pixel clockwise back to
// it, and for each edge the value on its outer side (-1 outside the image).
// The walk ends after at most 4 * `pixels` + 4 edges, the most a region of
// that many pixels can have.
struct TCrackContour {
    std::vector<tagDPOINT> Points;        // n + 1 corners, the last equal to the first
    std::vector<std::int32_t> Outside;    // n values, edge i from Points[i] to Points[i + 1]
};
bool FollowCrackContour(const TTraceRaster& raster, std::int32_t x, std::int32_t y, std::int64_t pixels,
                        TCrackContour& out);

// The whole surface run. Outlines below the minimum size or fitted with fewer
// than two segments are left out. Stops after the current row when Cancel is set.
std::vector<TTracedOutline> TraceSurfaces(const TTraceRaster& raster, const TSurfaceSettings& settings,
                                          TTraceControl& control);

// Fits one closed crack contour: cut at the junctions, each stretch fitted in
// the direction its corner order gives, the segments joined end to end.
std::vector<BezierCurvePoints> FitCrackContour(const TCrackContour& contour, BezierCurveApproximator& fitter);
