#pragma once
// Typed sizes for the next shape: the conversion of a typed value in the
// design's unit into pixels, and the constraint that turns the mouse position
// into the end of a line of the typed angle and/or length.
#include "tools/draw/core/DrawTypes.h"

enum TDrawUnit : int { duDot = 0, duInch = 1, duCm = 2 };

// Pixels of a typed shape size v (rounded for inches and centimetres, the
// whole part for dots) before the threshold test.
double TypedSizePixels(double v, int unit, int dpi, bool wholeDots);
// A typed line angle: the whole part of v, modulo 90 keeping its sign.
int TypedAngle(double v);
// A typed line length in pixels less the pen width (no rounding).
double TypedLineLength(double v, int unit, int dpi, int penWidth);
// The unit's value of a length in pixels (what the length boxes show).
double PixelsToUnit(double pixels, int unit, int dpi);

// Typed-angle and typed-length states: 0 none, 1 typed not yet taken in, 2 in force.
struct TLineConstraint {
    int AngleReq = 0;
    int LengthReq = 0;
    int Angle = 0;        // whole degrees, -89 .. 89
    double Length = 0.0;  // pixels
};

// The end of a line from `start` for the mouse at `mouse` under the typed
// angle and length, pulled back onto an image of width x height along its ray.
// Unchanged (the mouse) when no constraint is in force.
TDrawPoint ConstrainLineEnd(TDrawPoint start, TDrawPoint mouse, const TLineConstraint& c, int width, int height);
// The Z key's lock: the end on the horizontal or vertical through `start`
// whichever is nearer the mouse (a tie is horizontal).
TDrawPoint AxisLockedEnd(TDrawPoint start, TDrawPoint mouse);
