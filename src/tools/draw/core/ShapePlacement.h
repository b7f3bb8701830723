#pragma once
// The boxes of squares, rectangles, circles and ellipses: by two dragged
// points or by a typed size around a centre, and the placing of a typed
// shape by a press so that it stays inside the image.
#include "tools/draw/core/DrawTypes.h"

#include <array>

// Corners ordered so that x0 <= x1 and y0 <= y1.
struct TDrawBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const TDrawBox&, const TDrawBox&) = default;
};

// A square grown from `anchor` toward the quadrant of `drag`, its side the
// shorter of the two drag distances.
TDrawBox SquareByDrag(TDrawPoint anchor, TDrawPoint drag);
TDrawBox RectangleByDrag(TDrawPoint a, TDrawPoint b);
// Typed sizes count the outer edges of the pen strokes: the box of the pen
// centre lines is the typed size less the pen width w, around `centre`.
TDrawBox SquareTyped(TDrawPoint centre, int side, int w);
TDrawBox RectangleTyped(TDrawPoint centre, int width, int height, int w);

// Where a press places a typed square or rectangle (its first and last pen
// centre), kept inside an image of imageW x imageH.
struct TPlacedCorners {
    TDrawPoint p1, p2;
};
TPlacedCorners PlaceTypedSquare(TDrawPoint press, int side, int imageW, int imageH);
TPlacedCorners PlaceTypedRectangle(TDrawPoint press, int width, int height, int imageW, int imageH);

// The four sides of a dotted square anchored at `anchor` and dragged to `drag`,
// as the fitted-dot segments (side in `side`, the shown side).
std::array<TDash, 4> DottedSquareSides(TDrawPoint anchor, TDrawPoint drag, int& side);
std::array<TDash, 4> DottedRectangleSides(TDrawPoint a, TDrawPoint b);

// Solid circle: diameter by drag (twice the distance + 1) or typed (0: 13);
// the working box d x d with d at least the pen width.
int CircleDiameterByDrag(TDrawPoint centre, TDrawPoint edge);
struct TEllipseBox {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TEllipseBox&, const TEllipseBox&) = default;
};
TEllipseBox CircleBox(TDrawPoint centre, int diameter, int w);
// Ellipse: width and height by drag (2|dx| + 1, 2|dy| + 1) or typed (0: 13),
// each raised to the pen width.
TEllipseBox EllipseBox(TDrawPoint centre, int width, int height, int w);
