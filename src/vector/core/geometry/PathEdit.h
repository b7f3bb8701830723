#pragma once
// Small edits of a path's point array (3n + 1 control points) that keep its
// flag bits sized to the points: resizing, splitting one segment, and the
// mark bits.
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <vector>

// The path holds `count` segments; new points and flag bits are cleared.
void ResizePath(TVecData& path, std::int32_t count);
// Inserts a node into segment k at t, split from the segment's points
// truncated to whole pixels; a straight segment gives two straight halves.
// Every point after the segment moves up by three places.
void SplitSegmentAt(TVecData& path, std::int32_t k, double t);
// Appends a straight segment from the last point to `to` (taken by value:
// it may name a point of the path, whose block moves as it grows).
void AppendStraightSegment(TVecData& path, tagDPOINT to);
void SetPointFlag(TVecData& path, std::size_t point);
// Anchors and handles equal: the segment at point index i is drawn straight.
bool IsStraightSegment(const tagDPOINT* p);
// The first and last control points of a path that holds points.
inline const tagDPOINT& FirstPoint(const TVecData& p) { return p.Points[0]; }
inline const tagDPOINT& LastPoint(const TVecData& p) { return p.Points[p.PathPointsHeld() - 1]; }
// Both coordinates differ by less than one pixel.
inline bool Within1(const tagDPOINT& a, const tagDPOINT& b) {
    return a.x - b.x < 1.0 && b.x - a.x < 1.0 && a.y - b.y < 1.0 && b.y - a.y < 1.0;
}

// A place where a path crosses a line: segment `segment` at parameter t
// (0 for its first anchor, never 1: a crossing on an anchor is filed with
// the segment that starts there).
struct TPathCrossing {
    std::int32_t segment = 0;
    double t = 0;
};
// Where the Bezier path (kind 1) crosses the straight line from a to b, in
// path order; crossings nearer than a pixel to the one before count once.
std::vector<TPathCrossing> LineCrossings(const TVecData& path, tagDPOINT a, tagDPOINT b);
// Inserts an anchor at every crossing (one on an anchor takes that anchor)
// and gives the anchors' point indices, ascending.
std::vector<std::int32_t> AnchorsAtCrossings(TVecData& path, const std::vector<TPathCrossing>& crossings);
