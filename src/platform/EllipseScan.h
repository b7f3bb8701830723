#pragma once
// The one ellipse scan converter: the rows of the ellipse inscribed in a box
// given at any precision (a pen's ring lies on half pixels). A pixel is
// inside when its centre is; `closed` takes the centres on the outline too.
// The region type's ellipses are half-open like its polygons; the drawing
// tool's figures are closed and take their ring as the outer rows less the
// inner ones.
#include "platform/PolygonScan.h"

namespace platform {

class TEllipseRows {
public:
    // The ellipse inscribed in [left, right] x [top, bottom].
    TEllipseRows(double left, double top, double right, double bottom);
    // Half the width of the ellipse on row y's centre line (negative when the
    // row misses it) and the middle it is measured from.
    double HalfChord(int y) const;
    double MiddleX() const { return cx_; }
    // Row y's pixels of the ellipse, cut to the columns [clipLeft, clipRight); false when none.
    bool Span(int y, bool closed, int clipLeft, int clipRight, TScanSpan& out) const {
        const double half = HalfChord(y);
        return half >= 0 && CentreSpan(cx_ - half, cx_ + half, closed, clipLeft, clipRight, out);
    }
    // The pixels whose centres lie in [from, to] (closed) or [from, to),
    // cut to the columns [clipLeft, clipRight); false when none.
    static bool CentreSpan(double from, double to, bool closed, int clipLeft, int clipRight, TScanSpan& out);

private:
    double cx_, cy_, a_, b_;
};

} // namespace platform
