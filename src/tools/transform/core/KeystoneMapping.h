#pragma once
// The pull and perspective functions of the reproportion tool, widget-free.
// Both redraw the picture of the selection's bounding rectangle (the window)
// from a copy taken first: the window takes the background colour (and on a
// layer becomes transparent), then the picture is drawn by nearest pixel into
// the dragged quadrilateral (pull) or along receding lines (perspective).
// Everything is worked out on a copy of the affected rows and written back
// once, so a run that cannot get its memory leaves the layer as it was.
#include "tools/transform/core/RectRepro.h"

#include <array>

// ---- perspective -------------------------------------------------------------------------

struct TDistanceRange {
    std::int32_t minimum = 0, maximum = 0;
};

// The distances that suit an angle (whole degrees, 10 to 80) on a window of
// `height` rows: from the distance at which the base line's half length is
// half the width to the one at which the picture is `height` deep.
TDistanceRange DistanceRange(int angle, std::int32_t height);
// The distance the perspective function starts with.
std::int32_t PerspectiveDefaultDistance(int angle, std::int32_t width, std::int32_t height);

enum TPerspectiveAxis : int { paNone = 0, paX = 1, paY = 2 };

struct TPerspective {
    int axis = paX;
    // X axis: false recedes upward from the last row, true downward from the
    // first; Y axis: false leftward from the last column, true rightward from the first.
    bool awayFromBase = false;
    int angle = 45;
    std::int32_t distance = 0;
};

// False, with the layer unchanged, when the memory cannot be had or a row
// cannot be opened. An axis of paNone only clears the window.
bool PerspectiveRepro(const TReproLayer& layer, const TReproRect& window, const TPerspective& perspective);

// ---- pull --------------------------------------------------------------------------------

// P0 to P3: the corners that started at the window's top left, top right,
// bottom right and bottom left.
struct TPullCorners {
    std::array<TReproPoint, 4> p;
};

// Draws the window's picture into the quadrilateral: each covered pixel takes
// the source pixel whose place between the window's edges matches its place
// between the quadrilateral's edges (by distances to the four edge lines).
// On a layer, the source's transparency moves with it. Display-masked and
// (8-bit) protected pixels stay. False, with the layer unchanged, on a failure.
bool PullRepro(const TReproLayer& layer, const TReproRect& window, const TPullCorners& corners);
