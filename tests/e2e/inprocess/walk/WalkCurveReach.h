#pragma once
// How far a three-point curve may go past the box of its points. The curve
// is two parabolic arcs from its bend, one to each end, and an arc leaves the
// box of its bend and end where its axis leans: a parabola's arc from its
// vertex V to a point E is a quadratic curve whose middle control point lies
// on the circle over V and the middle of V-E (its tangent at V is square to
// the axis, whichever way the axis runs). So the arc stays within E and that
// circle's disc, centred a quarter of the way from V to E, a quarter of V-E
// across.
#include <QPoint>
#include <QRegion>
#include <vector>

namespace walk {

// The discs of every ordered pair of the points (either may be the bend: a
// curve takes its bend second or third, and a run's next curve begins at the
// last one's end).
QRegion CurveBulge(const std::vector<QPoint>& points);

} // namespace walk
