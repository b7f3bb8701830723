#pragma once
// The stitch curve from A through the bend C to B: two half-parabolas that
// share their vertex C and their axis (tools/draw/core/ParabolaFrame.h).
// Each stitch line is laid along it in pieces of one period of its pattern,
// walked from C towards A and then from C towards B; each piece is a short
// centre segment whose three lines are stitched as a straight segment.
#include "tools/stitch/core/StitchLines.h"

// One period of a line's pattern along the curve, in pixels (at least 1);
// 0 for a line of kind 5, which the curve skips.
double CurveStepLength(const TStitchLine& line, int penWidth);

// The pieces of the curve a, bend, b for every line. A bend on the line
// through a and b (or on one of them) gives the straight stitch from a to b.
// Leaves the centre line's segment at the last piece and ReverseSide off.
void AppendStitchCurve(TStitchState& state, TDrawPoint a, TDrawPoint b, TDrawPoint bend, int penWidth, bool preview,
                       std::vector<TStitchPiece>& out);
