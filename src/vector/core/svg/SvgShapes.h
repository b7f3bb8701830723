#pragma once
// The outlines of SVG's basic shapes (path, rect with its rounded corners,
// circle, ellipse, line, polyline, polygon) emitted into a path sink in the
// element's user units; lengths in per cent of the nearest viewport.
#include "vector/core/geometry/PathSink.h"
#include "vector/core/svg/SvgDom.h"
#include "vector/core/svg/SvgPaint.h"

// False for an element that is no basic shape. A shape whose sizes draw
// nothing (a rectangle of no width) emits nothing.
bool EmitSvgShape(const TSvgNode& e, const TSvgViewport& viewport, TPathSink& sink);
// Whether a circle has a negative radius, an error of the document: it
// draws nothing. (An ellipse's negative radius is automatic, as SVG 2 has it.)
bool SvgShapeHasNegativeRadius(const TSvgNode& e, const TSvgViewport& viewport);
// A closed ellipse of four quarter arcs from its rightmost point.
void EmitSvgEllipse(TPathSink& sink, double cx, double cy, double rx, double ry);
