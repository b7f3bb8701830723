/*
 * Paints bitmaps into device contexts and carries regions from image to view coordinates. A view's
 * zoom and scroll become a transform, which scales a region first and offsets it afterwards.
 * Framing reduces a region to its border pixels and draws them one at a time.
 */
#include "controls/core/DisplayOps.h"

#include "controls/core/FramePattern.h"

#include <algorithm>

using platform::TRegion;

TRegionTransform ViewRegionTransform(std::int32_t zoomIn, std::int32_t zoomOut, std::int32_t positionX,
                                     std::int32_t positionY)
{
    TRegionTransform t;
    t.XScaleNum = t.YScaleNum = zoomIn;
    t.XScaleDen = t.YScaleDen = zoomOut;
    // The product is taken in 64 bits so a large scroll times the zoom does not overflow, and the
    // division drops the fraction: position 5 at zoom 3/2 gives -7. zoomOut must not be zero.
    t.XOffset = std::int32_t(-(std::int64_t(positionX) * zoomIn / zoomOut));
    t.YOffset = std::int32_t(-(std::int64_t(positionY) * zoomIn / zoomOut));
    return t;
}

bool PaintBitmap(HDC dc, TSelvanBitmap& bitmap, const QRect& source, const QRect& destination, std::uint32_t rop)
{
    if (!dc || !bitmap.IsAllocated()) return false;
    auto sdc = bitmap.CreateDC();
    if (!sdc) return false;
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    return dc->StretchBlt(destination.x(), destination.y(), destination.width(), destination.height(), sdc.get(),
                          source.x(), source.y(), source.width(), source.height(), rop);
}

bool HasRegion(const TSelvanBitmap* bitmap) { return bitmap && bitmap->HasRegion(); }

TRegion TransformRegion(const TRegion& region, const TRegionTransform& t)
{
    if (t.XScaleDen <= 0 || t.YScaleDen <= 0) return {};
    TRegion out = region.Scaled(t.XScaleNum, t.XScaleDen, t.YScaleNum, t.YScaleDen);
    out.Offset(t.XOffset, t.YOffset);
    return out;
}

TRegion RegionThrough(const TSelvanBitmap& bitmap, const TRegionTransform& transform)
{
    if (!bitmap.Region) return {};
    return TransformRegion(*bitmap.Region, transform);
}

TRegion InnerFrame(const TRegion& region)
{
    // A pixel stays in inner only when its four direct neighbours are in the region too. A 3 x 3
    // square keeps just its centre, so its frame is the other 8 pixels.
    const TRegion inner = region.Intersected(region.Translated(1, 0))
                              .Intersected(region.Translated(-1, 0))
                              .Intersected(region.Translated(0, 1))
                              .Intersected(region.Translated(0, -1));
    return region.Subtracted(inner);
}

void FrameRegion(HDC dc, const TRegion& region, int frameType)
{
    if (!dc || region.IsEmpty()) return;
    // Clipped one pixel beyond the target, so the clip adds no frame of its own.
    const TRegion visible = region.Intersected(TRegion::FromRect(-1, -1, dc->Width() + 1, dc->Height() + 1));
    const TRegion frame = InnerFrame(visible).Intersected(TRegion::FromRect(0, 0, dc->Width(), dc->Height()));
    const int k = frameType & 7;
    for (const auto& band : frame.Bands()) {
        for (std::int32_t y = band.top; y < band.bottom; ++y)
            for (std::uint32_t s = band.first; s < band.first + band.count; ++s) {
                const auto& span = frame.Spans()[s];
                // The pattern is anchored to the dc's origin, not the region's, so frames of
                // different regions drawn with the same k line up.
                for (std::int32_t x = span.left; x < span.right; ++x)
                    dc->SetPixel(x, y, FramePatternWhite(k, x & 7, y & 7) ? 0xFFFFFF : 0);
            }
    }
}
