#pragma once
// Plane geometry on vectors of doubles: what the hit tests of vector objects
// measure against the straight pieces of a flattened outline.
#include "vector/core/objects/DPoint.h"

// One vector split into its part along a direction and the part across it.
struct TVectorProjection {
    double AlongX = 0.0;
    double AlongY = 0.0;
    double AcrossX = 0.0;
    double AcrossY = 0.0;
    double AlongLength = 0.0;
    double AcrossLength = 0.0;
};

// What PointToSegmentDistance answers for a point beyond the line's reach.
inline constexpr double kSegmentNotHit = 1000.0;

double DotProduct(const tagDPOINT& a, const tagDPOINT& b);
tagDPOINT SubtractVector(const tagDPOINT& a, const tagDPOINT& b);
double VectorLengthSquared(const tagDPOINT& a);
double GetVectorLength(const tagDPOINT& a);
// A zero direction has nothing to project onto: all of v lies across it.
TVectorProjection ProjectVector(const tagDPOINT& v, const tagDPOINT& direction);

// Distance of (px, py) from the segment (x1, y1)-(x2, y2) drawn `width` wide.
// When the foot of the perpendicular falls on the segment's box the distance
// is the perpendicular one; otherwise the nearer end counts, and only within
// half the width (and a quarter pixel); farther gives kSegmentNotHit. A segment
// of length 0 measures to its one point.
double PointToSegmentDistance(int x1, int y1, int x2, int y2, int px, int py, float width);
