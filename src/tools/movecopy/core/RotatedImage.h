#pragma once
// Free rotation of the floating image: the angle the pointer shows, the
// turned outline of the selection with its arrow, and the rotated image made
// by inverse mapping (nearest pixel) through the one rotation matrix.
//
// Angles are radians, counter-clockwise on the screen: 0 with the pointer
// straight above the selection's centre, pi/2 to its left.
#include <cstdint>

class WAItr;
class WindowItr;
struct MCWindow;

// The angle of the pointer p about the centre c, in [0, 2 pi).
long double PointerAngle(int px, int py, int cx, int cy);

// The selection's rectangle turned by `angle` about its centre: its corners
// (left-top, left-bottom, right-top, right-bottom, at the exclusive right and
// bottom edges), the arrow of the frame (tip, barbs, tail, centre) and the
// inclusive bounds of the pixels the turned rectangle covers (a quarter turn
// of w x h is h x w).
struct TRotationFrame {
    long double cornerX[4] = {}, cornerY[4] = {};
    long double arrowX[5] = {}, arrowY[5] = {};
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
};
TRotationFrame RotateOutline(int left, int top, int width, int height, long double angle);

// The rotating mirror across a line square to the direction `theta` is the
// selection flipped top to bottom, then turned by 2 theta (its outline is
// RotateOutline by 2 theta). Its mirror line: the ends P1, P2 at D / sqrt 2
// from the centre toward the pointer, and the midpoints Q1 (of P1, P2), Q2
// (of P1, Q1) and Q3 (of Q1, P2), D being the selection's diagonal.
struct TMirrorLine {
    int x[5] = {}, y[5] = {};  // P1, P2, Q1, Q2, Q3
};
TMirrorLine MirrorLine(int left, int top, int width, int height, long double theta);

// Fills the window (`width` x `height`, the floating bitmaps' size) with the
// selection turned by `angle`: floating pixel (x, y) stands at design point
// (minX + x, minY + y) and takes the source pixel under the inverse-rotated
// position of its centre. Pixels from outside the selection's rectangle are uncovered;
// outside the selection, or background-coloured with any display but Off,
// as for the plain image. The walk stays inside the window whatever the
// bounds. `flipRows` reads the source upside down first (the rotating
// mirror), `flipColumns` left to right (a source read at its mirror image).
// False for a display mode it does not make.
bool MakeRotatedImage(WAItr& source, WindowItr& window, long double angle, int minX, int minY, int width,
                      int height, int displayMode, bool flipRows = false, bool flipColumns = false);
