#pragma once
// The floating image laid into the free transform's frame: the picture the
// frame shows while the user drags it, and the image the commit writes.
// Both map the floating image's top-left corner to the frame's corner 0, its
// top-right corner to corner 3 and its bottom-left corner to corner 1, so
// the frame's parallelogram holds the whole image, scaled, turned and
// mirrored as the frame is; what the preview shows is what the commit writes.
//
// Floating bitmaps: 8-bit image with an 8-bit mask (0 covered, 255 not), or
// 24-bit image with a 1-bit mask (highest bit first, clear covered).
#include "platform/PixelTypes.h"

#include <QImage>

class TUnionBitmap;

// The corners the image's top-left, bottom-left and top-right go to, in image pixels.
struct TFrameCorners {
    double x0 = 0, y0 = 0;  // corner 0
    double x1 = 0, y1 = 0;  // corner 1
    double x3 = 0, y3 = 0;  // corner 3
};

// The design pixels the frame touches: every pixel whose square meets the
// parallelogram's bounding box (right and bottom exclusive).
struct TFrameBox {
    int left = 0, top = 0, width = 0, height = 0;
};
TFrameBox FrameBox(const TFrameCorners& corners);

// Fills `outImage` and `outMask` (made here at the box's size and the
// floating image's depth) with the floating image laid into the frame: design
// pixel (box.left + x, box.top + y) takes the floating pixel under its centre
// (nearest pixel, no blending), uncovered where that centre falls outside the
// image or on an uncovered pixel. Quarter turns and whole scales of a frame
// on whole pixels are exact. False when the frame has no area, the sizes
// cannot be held, or a bitmap cannot be made.
bool MapThroughFrame(TUnionBitmap& image, TUnionBitmap& mask, const TFrameCorners& corners, const TFrameBox& box,
                     TUnionBitmap& outImage, TUnionBitmap& outMask);

// The floating image at w x h (nearest pixel) as a picture with alpha: opaque
// where covered, clear elsewhere. 8-bit images take their colours from
// `palette` (256 entries). A null picture when it cannot be made.
QImage MakeFramePreview(TUnionBitmap& image, TUnionBitmap& mask, const platform::RGBQUAD* palette, int w, int h);
