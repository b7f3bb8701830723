#pragma once
// The drop shadow of a selected object: its offset from the angle and the
// distance, and the pixels of the object's shape moved by that offset that
// the object itself does not cover (the object stays in front).
#include "tools/effects/core/BytePlane.h"

// The offset of the shadow: the angle in degrees counter-clockwise from the
// x axis with y pointing down (0 right, 90 up, 315 down and right), each
// part truncated toward zero.
void ShadowOffset(int angle, int distance, int& dx, int& dy);

// `shape` is nonzero where the object casts a shadow (its bounding
// rectangle); the result, of the same size and placed at the object's corner
// plus (dx, dy), is 1 where the shadow shows.
TBytePlane ShadowPixels(const TBytePlane& shape, int dx, int dy);
