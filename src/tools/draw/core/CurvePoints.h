#pragma once
// The three-point curve: two parabolic arcs sharing their vertex P3 and their
// axis, one reaching P1, the other P2. As a chain of points (each with the
// fraction of the taper it stands at) for the plain and tapered curve, or as
// dots spaced evenly across the axis for the dotted curve.
#include "tools/draw/core/DrawTypes.h"

#include <vector>

struct TDrawCurvePoint {
    TDrawPoint p;
    double fraction = 0.0;  // 0 at P1, 0.5 at P3, 1 at P2
};

struct TCurveChain {
    bool straight = false;  // P3 on the line through P1 and P2: one segment P1-P2
    // Consecutive points are the ends of the pen lines to draw; an arc starts
    // again at P3 (its first segment a dab there).
    std::vector<std::vector<TDrawCurvePoint>> arcs;
};

// The step of the curve parameter for a pen of size s.
inline double CurveStep(double penSize) { return 0.1 * penSize + 1.0; }

// `symmetricPlain`: the plain curve's own construction of a horizontal chord
// with P3 above or below its middle (the tapered and dotted curves do not use it).
TCurveChain BuildCurve(TDrawPoint p1, TDrawPoint p2, TDrawPoint p3, double penSize, bool symmetricPlain);
// The dots of a dotted curve (empty with `straight` set: running dots P1-P2).
std::vector<TDash> DottedCurve(TDrawPoint p1, TDrawPoint p2, TDrawPoint p3, TDotStyle style, int penSize,
                               bool& straight);
