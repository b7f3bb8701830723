#pragma once
// The stipple of 256-colour designs: one area (the 4-connected run of the
// pressed colour, or of any chosen colour) covered with a grid of marks in a
// frame turned by the angle, their size falling step by step from the
// largest at the frame's low-x side to the smallest. Marks are stripes,
// circles, squares or a motif cut from the selection. The area is marked in
// a plane of its own, so every index (255 included) is an ordinary colour.
#include "tools/effects/core/BytePlane.h"

#include <array>

enum TStippleType { stLine = 0, stCircle = 1, stRectangle = 2, stPattern = 3 };

struct TStippleSettings {
    int type = stLine;
    double maxSize = 10, minSize = 1;   // pixels; percent of the motif's width for the pattern
    double gapH = 20, gapV = 20;        // frame pixels between columns and rows
    double angle = 0;                   // radians, y downwards
    std::uint8_t colour = 0;            // the marks' palette index
};

// The motif of the pattern type: the selection's pixels, 0 where not selected
// (0 is transparent in the stamp).
struct TStippleMotif {
    TBytePlane pixels;
};

// The frame coordinates of an image point and back, truncated toward zero.
int RotateX(int x, int y, double angle);
int RotateY(int x, int y, double angle);

// The direction from `start` to `end` (0 when they are equal), and its text
// for the angle box (UTF-8): the degrees 0 to 360 with one decimal, in the
// user's number form (90 and 270 exactly for the upright directions).
double AngleFromPoints(int sx, int sy, int ex, int ey);
const char* AngleText(double angle, char (&buffer)[32]);

// The least gaps for a motif of w x h turned by `angle` (-pi up to pi).
void PatternGaps(int w, int h, double angle, double& gapH, double& gapV);

// Paints the stipple around `start` into `pixels` (a whole layer) and its
// `layerMask` (0 painted) when given. `chosen`, when given, holds the chosen
// colours: the area is their connected run, and a press on another colour
// paints nothing. Returns the rectangle that changed (empty: nothing).
TAreaRect PaintStipple(TBytePlane& pixels, TBytePlane* layerMask, int sx, int sy,
                       const std::array<bool, 256>* chosen, const TStippleSettings& settings,
                       const TStippleMotif* motif);
