#pragma once
// How far a spray of motifs laid along a drawn path (the pattern tool's
// SPRAY) may change the design: each stamp is the motif centred on a point
// of the path (or moved half its height to one side), turned to the path's
// direction, so it reaches from the path as far as half the turned motif's
// diagonal; a circle's path runs round its first point as far as its second,
// and a curve's bulges past the box of its points.
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <vector>

namespace walk {

// How far a stamp of a `motif` standing at `position` on the path (the
// program's list: centre, left, right, both sides) reaches from its point.
int StampRadius(QSize motif, int position);

// Where the stamps of a path of the program's `shape` may lie: the path
// through `points`, `presses` being its ends and bends.
QRegion StampPathReach(const std::vector<QPoint>& points, const std::vector<QPoint>& presses, int shape, QSize motif,
                       int position);

} // namespace walk
