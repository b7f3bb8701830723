#pragma once
// The display operations the image controls use on bitmaps: painting a
// bitmap rectangle into a device context, and the selection region of a
// bitmap seen through a scale-and-offset transform, taken as a region or
// framed with one of the eight marching frame patterns.
#include "image/SelvanBitmap.h"
#include "platform/Region.h"

#include <QRect>
#include <cstdint>

// Region transform: view perspective (1 top-left), x and y scale as fractions,
// then the offsets. A region edge e becomes floor(e * num / den) + offset.
struct TRegionTransform {
    std::int32_t ViewPerspective = 1;
    std::int32_t XScaleNum = 1, XScaleDen = 1;
    std::int32_t YScaleNum = 1, YScaleDen = 1;
    std::int32_t XOffset = 0, YOffset = 0;
};

// The transform of a view at zoom zoomIn / zoomOut scrolled to (positionX, positionY).
TRegionTransform ViewRegionTransform(std::int32_t zoomIn, std::int32_t zoomOut, std::int32_t positionX,
                                     std::int32_t positionY);

// Paints the source rectangle of the bitmap into the destination rectangle,
// stretching as needed (SRCCOPY for a picture, SRCINVERT for a display mask).
bool PaintBitmap(HDC dc, TSelvanBitmap& bitmap, const QRect& source, const QRect& destination, std::uint32_t rop);

bool HasRegion(const TSelvanBitmap* bitmap);
// The bitmap's region through the transform; empty when it has none.
platform::TRegion RegionThrough(const TSelvanBitmap& bitmap, const TRegionTransform& transform);
platform::TRegion TransformRegion(const platform::TRegion& region, const TRegionTransform& transform);

// The pixels of the region that touch a pixel outside it (4-neighbours):
// a frame one pixel wide and high on its inner edge.
platform::TRegion InnerFrame(const platform::TRegion& region);
// Draws the region's frame in frame pattern `frameType` (0 to 7), clipped to dc.
void FrameRegion(HDC dc, const platform::TRegion& region, int frameType);
