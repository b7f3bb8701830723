#pragma once
// The bend of the move and copy tool: the drag that sets its angle, radius
// and side, and the two bent floating images. The fan lays the selection's
// rows on concentric arcs about a centre so that its columns become rays (a
// ring sector, up to a full ring); the tube shifts every column (or row) so
// that one edge follows a circular arc, as if the selection lay on a tube.
//
// A drag is vertical when it went further up or down than sideways: the
// selection's width then runs along the curve. Angles are radians.
#include "tools/workarea/core/WorkAreaItr.h"

#include <cstdint>

// The bend as the drag leaves it.
struct TBendDrag {
    int dx = 0, dy = 0;        // centre minus pointer
    int absDx = 0, absDy = 0;  // equal: no bend
    long double angle = 0;     // tube 0 .. pi, fan 0 .. 2 pi
    long double radius = 0;    // tube: w pi / 2A; fan: w / A (h for a horizontal drag)
    int side = 0;              // +1 pointer below (or right of) the centre, -1 above (left)
    bool Vertical() const { return absDy > absDx; }
    bool Bent() const { return absDx != absDy; }
};

// One drag step: the pointer (px, py) against the bend centre (cx, cy), for a
// selection of w x h whose floating image is at most `longest` pixels on a
// side; a drag of half that gives the largest bend.
TBendDrag BendDragStep(int px, int py, int cx, int cy, int w, int h, int longest, bool fan);

// The frame of a bend as the image window draws it: the source's outline
// (no bend), an arc band (the fan: two concentric arcs about `cx`, `cy` with
// radii r1 and r2) or an arc and its copy r2 pixels away (the tube), from
// angle `start` to `end` (counter-clockwise from the x axis, y up), with the
// lines joining their ends. `none`: the tube's radius cannot reach across
// the selection (an odd width), the previous frame stays. The fan's lowered
// angle is put back into `drag`.
struct TBendFrame {
    enum Kind { Outline, Arc, None } kind = Outline;
    int cx = 0, cy = 0;
    double r1 = 0, r2 = 0, start = 0, end = 0;
    bool concentric = true;
};
TBendFrame BendFrame(const MCWindow& source, int centreX, int centreY, TBendDrag& drag, bool fan);

// The fan: its radii, its centre (fx, fy) and the bent image's rectangle
// (right and bottom exclusive). A radius below half the thickness lowers the
// angle to 2w/h (2h/w) with the inner radius 0; `angle` is what the fan uses.
struct TFanShape {
    bool vertical = true;
    bool towardPointer = false;  // vertical: an arch (pointer was below); horizontal: pointer was right
    long double angle = 0;
    double inner = 0, outer = 0;
    int fx = 0, fy = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};
TFanShape FanShape(const MCWindow& source, int centreX, int centreY, const TBendDrag& drag);

// The tube: the circle through the ends of the bent edge (centre (m, c) for a
// vertical bend, (c, m) for a horizontal one, radius r, its far extreme a) and
// the bent image's size. Not bent: the area is copied as it is at its size.
// The angle is kept to pi/20 .. 19pi/20.
struct TTubeShape {
    bool vertical = true;
    bool upOrLeft = false;
    bool bent = false;
    long double angle = 0;
    int m = 0, c = 0;
    double r = 0, a = 0;
    int width = 0, height = 0;
};
TTubeShape TubeShape(const MCWindow& source, const TBendDrag& drag);

// Where the bent image's top left stands on the design.
void TubeCorner(const MCWindow& source, const TTubeShape& tube, int& x, int& y);

// Fill the window's floating bitmaps (its image and mask, of the bent size)
// from the selection through `source`, started with a column buffer of the
// selection's height + 1 rows. 8-bit pixels are taken whole (nearest); 24-bit
// ones across the bend are blended with their next row (column). Display
// mode Off covers every selected pixel; the others leave the selection's
// background-coloured pixels uncovered. False for a mode or a pairing of
// iterators it does not make.
bool MakeFanImage(WAItr& source, WindowItr& window, const TFanShape& fan, int displayMode);
bool MakeTubeImage(WAItr& source, WindowItr& window, const TTubeShape& tube, int displayMode);
