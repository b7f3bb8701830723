#pragma once
// Range Modify of the image assembly: the selection is carried by the
// similarity that lays the segment from point 2 to point 0 onto the segment
// from point 3 to point 1: scaled by the ratio of their lengths, turned by
// the difference of their directions, and moved so that point 0 lands on
// point 1. The result is the frame (FrameImage.h) the selection's rectangle
// goes to, so the pixels are laid into it as the free transform lays them.
#include "tools/transform/core/FrameImage.h"

#include <QPoint>

struct TRangeTransform {
    double scale = 1;
    double angle = 0;  // radians, from +x towards +y (clockwise on screen)
    TFrameCorners corners;
};

// The transform of the selection's rectangle left, top, right, bottom (right
// and bottom exclusive) by the four points. False when points 0 and 2
// coincide: a segment of no length gives no scale.
bool RangeTransform(int left, int top, int right, int bottom, const QPoint points[4], TRangeTransform& result);
