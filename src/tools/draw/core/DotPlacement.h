#pragma once
// Where the dots of a dotted shape go, for a pen of size s:
//  - fitted: the segment holds a whole number of equal periods with one dot
//    centred in each, so both ends look alike (sides of squares and rectangles);
//  - running: dots start at the first end and repeat at a fixed period, the
//    last one cut at the far end (dotted lines);
//  - perimeter marks: the fitted rule along a length, as on/off entries
//    (dotted circles and ellipses), and a point's place on that perimeter.
// A period of zero (dot plus gap 0, or pen size 0) cannot be divided into:
// the fitted and running rules then give the whole segment as one solid
// dash, and the marks cover the whole perimeter.
#include "tools/draw/core/DrawTypes.h"

#include <cstdint>
#include <vector>

std::vector<TDash> FitDots(TDrawPoint from, TDrawPoint to, TDotStyle style, int penSize);
std::vector<TDash> RunningDots(TDrawPoint from, TDrawPoint to, TDotStyle style, int penSize);
// Sets marks[i] = 1 for every perimeter position i that lies in a dot;
// `marks` must hold at least length + 1 entries.
void MarkPerimeterDots(int length, std::vector<std::uint8_t>& marks, TDotStyle style, int penSize);
// Position of (x, y), relative to the centre, on a perimeter 2 pi scale long:
// 0 right of the centre, growing clockwise on screen.
int PerimeterPosition(double x, double y, double scale);
// The angle (0 .. 360, clockwise on screen) and the shown length of a line.
double LineAngleDegrees(int dx, int dy);
