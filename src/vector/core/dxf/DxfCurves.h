#pragma once
// The geometry of DXF entities as cubic Bezier figures: an affine placement
// from drawing units to canvas dots, elliptic arcs (circles, arcs, ellipses
// and polyline bulges) and B-splines decomposed at their knots. Every point
// is placed before it goes to the path sink, so the sink sees canvas dots.
#include "vector/core/objects/DPoint.h"

#include <vector>

class TPathSink;

namespace dxf {

// (x, y) -> (a x + b y + e, c x + d y + f).
struct TDxfAffine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    tagDPOINT Map(tagDPOINT p) const { return {a * p.x + b * p.y + e, c * p.x + d * p.y + f}; }
    // This placement applied first, then `outer`.
    TDxfAffine Then(const TDxfAffine& outer) const;
    // How much longer a unit length becomes (the root of the area ratio).
    double LengthScale() const;
};

// The plane of a two-dimensional entity seen from above: its own x and y
// (at `elevation` along the normal) on the plane whose normal its extrusion
// direction gives, by DXF's arbitrary axis rule, to the drawing's x and y.
TDxfAffine ObjectToDrawing(const double normal[3], double elevation);
// The drawing's own placement: the extents' top-left corner to the canvas
// origin, `scale` dots per unit, y turned over to grow downwards.
TDxfAffine DrawingToCanvas(double minX, double maxY, double scale);
// A block placed by an insert: its base point to the insertion point,
// scaled, then turned by `degrees` anticlockwise.
TDxfAffine BlockPlacement(tagDPOINT base, tagDPOINT insertion, double scaleX, double scaleY, double degrees);

// The arc centre + u cos t + v sin t for t from t0 to t1 (either way round),
// placed, in pieces of at most a quarter turn. `moveFirst` starts a figure
// at its first point; otherwise the arc goes on from the sink's current point.
void EmitEllipticArc(TPathSink& sink, const TDxfAffine& place, tagDPOINT centre, tagDPOINT u, tagDPOINT v,
                     double t0, double t1, bool moveFirst);
// The straight or bulged segment from `from` to `to` (bulge: the tangent of
// a quarter of the included angle, positive anticlockwise), after the sink's
// current point at `from`.
void EmitBulge(TPathSink& sink, const TDxfAffine& place, tagDPOINT from, tagDPOINT to, double bulge);

// The B-spline of `degree` (1 to 3) over `control` points and `knots`
// (control + degree + 1 of them, never decreasing) as cubic control points,
// 3n + 1 in the drawing's units; false when the knots do not fit the points.
bool SplineToBezier(int degree, const std::vector<tagDPOINT>& control, const std::vector<double>& knots,
                    std::vector<tagDPOINT>& cubic);

// The knots of a clamped uniform B-spline of `degree` over `count` control
// points: it starts on the first and ends on the last, its pieces of equal
// length in the parameter. What a spline given without knots is taken for.
std::vector<double> ClampedUniformKnots(int degree, std::size_t count);

} // namespace dxf
