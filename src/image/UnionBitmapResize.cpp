// Canvas resize, scaling and colour order of a tiled image. The resized or
// scaled image is built beside the old one and moved in only on success; the
// clip region of the region bitmap follows the new size.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/TileCache.h"
#include "image/UnionBitmapCommit.h"

#include <QTransform>
#include <algorithm>

using unioncommit::PutRegion;
using unioncommit::TakeRegion;

namespace {

// Cuts off what lies outside a canvas of w by h, so a region taken from a larger image does not
// reach past the new edges.
QRegion Clipped(const QRegion& region, std::int32_t w, std::int32_t h)
{
    return region.intersected(QRect(0, 0, w, h));
}

} // namespace

// Changes the canvas without scaling: the picture stays at the top left and is cropped or extended
// to the right and below.
bool TUnionBitmap::ResizeCanvas(std::int32_t width, std::int32_t height, COLORREF background)
{
    LOG_SCOPE("");
    if (width <= 0 || height <= 0) return false;
    if (!IsCreated()) return Create(width, height, BitsPerPixel, nullptr);
    const std::int32_t oldWidth = Width, oldHeight = Height;
    if (width != oldWidth || height != oldHeight) {
        RGBQUAD palette[256];
        unioncommit::ReadPalette(*this, palette);
        const bool indexed = BitsPerPixel == 8;
        // Taken off before the build and given back if the build fails. After the commit it
        // returns clipped to the new size.
        std::optional<QRegion> region = TakeRegion(*this);
        TUnionBitmap built;
        built.SetBackColor(background);
        // The copy covers the overlap of both sizes: going from 100 x 80 to 60 x 200 copies 60 x
        // 80. The background is set on the new image before Create, and the part beyond the
        // overlap is not drawn over.
        const bool ok = built.Create(width, height, BitsPerPixel, indexed ? palette : nullptr) &&
                        built.CopyRect(0, 0, std::min(oldWidth, width), std::min(oldHeight, height), *this, 0, 0,
                                       platform::SRCCOPY);
        if (!ok) {
            PutRegion(*this, region);
            return false;
        }
        // Set only after the build succeeded, so a failed build leaves the old back colour in
        // place.
        SetBackColor(background);
        if (!unioncommit::CommitBuiltImage(*this, built, indexed ? palette : nullptr)) return false;
        if (region) PutRegion(*this, Clipped(*region, width, height));
    } else {
        SetBackColor(background);
    }
    return true;
}

// Like ResizeCanvas, but the pixels, the depth and the palette come from the source, and this
// image's former content is replaced at the commit.
bool TUnionBitmap::ResizeCanvasFrom(TUnionBitmap& source, std::int32_t width, std::int32_t height,
                                    COLORREF background)
{
    LOG_SCOPE("");
    if (width <= 0 || height <= 0) return false;
    if (!source.IsCreated()) return Create(width, height, source.BitsPerPixel, nullptr);
    TUnionBitmap built;
    // With equal sizes no area is added, so background goes unused: this image keeps its own back
    // colour, and the source keeps its region.
    if (source.Width == width && source.Height == height) {
        built.SetBackColor(GetBackColor());
        if (!built.Create(width, height, source.BitsPerPixel, nullptr) ||
            !built.CopyRect(0, 0, width, height, source, 0, 0, platform::SRCCOPY))
            return false;
        return unioncommit::CommitBuiltImage(*this, built, nullptr);
    }
    RGBQUAD palette[256];
    unioncommit::ReadPalette(source, palette);
    // The depth that counts is the source's, since the new image is created with it; this image
    // may have had another.
    const bool indexed = source.BitsPerPixel == 8;
    built.SetBackColor(background);
    if (!built.Create(width, height, source.BitsPerPixel, indexed ? palette : nullptr) ||
        !built.CopyRect(0, 0, std::min(source.Width, width), std::min(source.Height, height), source, 0, 0,
                        platform::SRCCOPY))
        return false;
    SetBackColor(background);
    if (!unioncommit::CommitBuiltImage(*this, built, indexed ? palette : nullptr)) return false;
    // The source's region moves to this image.
    if (std::optional<QRegion> region = TakeRegion(source)) PutRegion(*this, Clipped(*region, width, height));
    return true;
}

// Without resample the tiles are filled by nearest pixel through BuildScaled and TakeScaled. With
// it the picture goes through a TSelvanBitmap, is scaled there and loaded back.
bool TUnionBitmap::ScaleImage(std::int32_t width, std::int32_t height, bool resample)
{
    LOG_SCOPE("");
    if (width == Width && height == Height) return true;
    if (width <= 0 || height <= 0) return false;
    if (!IsCreated()) return Create(width, height, BitsPerPixel, nullptr);
    // Kept because the commit changes Width and Height, and the region's scale factors need the
    // old size.
    const std::int32_t oldWidth = Width, oldHeight = Height;
    RGBQUAD palette[256];
    unioncommit::ReadPalette(*this, palette);
    const bool indexed = BitsPerPixel == 8;
    TUnionBitmap built;
    built.SetBackColor(GetBackColor());
    if (!resample) {
        // BuildScaled needs a counter to advance; without a progress sink its value is not used.
        int done = 0;
        return BuildScaled(built, width, height, nullptr, done) && TakeScaled(built);
    }
    if (!built.Create(width, height, BitsPerPixel, indexed ? palette : nullptr)) return false;
    {
        // The block ends the life of this second copy of the picture before the commit.
        TSelvanBitmap display;
        if (!display.Create(oldWidth, oldHeight, BitsPerPixel, indexed ? palette : nullptr) ||
            !PutSelvanBitmap(display, 0, 0, oldWidth, oldHeight, 0, 0, platform::SRCCOPY) ||
            !display.ScaleImage(width, height, 1) || !built.LoadFromSelvanBitmap(display, platform::SRCCOPY))
            return false;
    }
    // Taken after the scaled image is complete, so the failures above leave the region where it
    // was.
    std::optional<QRegion> region = TakeRegion(*this);
    if (!unioncommit::CommitBuiltImage(*this, built, indexed ? palette : nullptr)) return false;
    if (region) {
        // The region is stretched like the picture: from 200 x 100 to 100 x 300 the factors are
        // 0.5 and 3. Converting to double first keeps an integer division from turning 0.5 into 0.
        const QTransform scale = QTransform::fromScale(double(width) / oldWidth, double(height) / oldHeight);
        PutRegion(*this, Clipped(scale.map(*region), width, height));
    }
    return true;
}

// Fills built tile by tile while the pixels and size of this image stay as they are; TakeScaled
// then moves the result in. On false, built may be partly filled and must not be taken. done is
// advanced and not reset, so a caller can count on across several calls.
bool TUnionBitmap::BuildScaled(TUnionBitmap& built, std::int32_t width, std::int32_t height, TProgressSink* progress,
                               int& done)
{
    LOG_SCOPE("");
    if (width <= 0 || height <= 0 || !IsCreated()) return false;
    RGBQUAD palette[256];
    unioncommit::ReadPalette(*this, palette);
    built.SetBackColor(GetBackColor());
    if (!built.Create(width, height, BitsPerPixel, BitsPerPixel == 8 ? palette : nullptr)) return false;
    // Tiles that could not be had while the image is built fail it: what it
    // lacks would otherwise read as the background.
    const tilecache::TShortfalls since = tilecache::ShortfallsNow();
    for (int t = 0; t < built.Layout().Count(); ++t) {
        // Asked before each tile, so a cancel takes effect at the next one. The caller gets the
        // same false as for a failure.
        if (progress && progress->Cancelled()) return false;
        // The shortfall count is compared after each tile, so the build stops at the first one
        // affected instead of finishing a picture with gaps.
        if (!built.ScaleTileFrom(t, *this) || !(tilecache::ShortfallsNow() == since)) return false;
        if (progress) progress->Progress(++done);
    }
    return true;
}

// Second half of the scaling: expects a built image that BuildScaled completed, and carries over
// this image's palette and its region, scaled to the new size.
bool TUnionBitmap::TakeScaled(TUnionBitmap& built)
{
    LOG_SCOPE("");
    // All four sizes are read before the commit, which moves built into this image; afterwards the
    // old size would be gone.
    const std::int32_t oldWidth = Width, oldHeight = Height, width = built.Width, height = built.Height;
    RGBQUAD palette[256];
    unioncommit::ReadPalette(*this, palette);
    std::optional<QRegion> region = TakeRegion(*this);
    if (!unioncommit::CommitBuiltImage(*this, built, BitsPerPixel == 8 ? palette : nullptr)) return false;
    if (region) {
        const QTransform scale = QTransform::fromScale(double(width) / oldWidth, double(height) / oldHeight);
        PutRegion(*this, Clipped(scale.map(*region), width, height));
    }
    return true;
}

bool TUnionBitmap::SetColorOrder(std::uint8_t flag)
{
    // Any nonzero flag means the exchanged order.
    LOG_SCOPE("");
    // Tiles know two orders: the normal one and red and blue exchanged.
    const std::uint8_t code = flag ? COLOR_ORDER_SWAPPED : COLOR_ORDER_NORMAL;
    if (code == GetColorOrder()) return true;
    if (IsCreated()) {
        for (int k = 0; k < Layout().Count(); ++k) {
            for (int level = 0; level < kLevelCount; ++level) {
                // EnsureTile comes before Tile, whose result is used at once without a check. Each
                // level of a tile is switched, so the levels agree on the order.
                EnsureTile(k, level);
                Tile(k, level)->SetColorOrder(code);
            }
        }
    }
    // Recorded after the tiles have been switched. An image not yet created gets just this flag.
    SetColorOrderFlag(code);
    return true;
}
