// TUnionBitmap: layer composition and copies to and from device contexts.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "platform/DeviceContext.h"

#include <algorithm>

using platform::NOTSRCCOPY;
using platform::SRCAND;
using platform::SRCCOPY;
using platform::SRCPAINT;

// Answers from tile 0 at level 0, or 0 while the layout has no tiles. ComposeTiles sizes its
// scratch tile with this and TileHeight.
std::int32_t TUnionBitmap::TileWidth() const {
    return layout_.Count() ? layout_.rects[0][0].Width() : 0;
}

std::int32_t TUnionBitmap::TileHeight() const {
    return layout_.Count() ? layout_.rects[0][0].Height() : 0;
}

namespace {

// this = (this AND stencil) OR (NOT stencil AND content), on bytes.
bool ComposeBytes(TSelvanBitmap& image, const TSelvanBitmap& content, const TSelvanBitmap& stencil) {
    // Works bit by bit: a 1 in the stencil keeps the image's bit, a 0 takes the content's. With
    // image 0xCC, stencil 0xF0 and content 0xAA the result is 0xC0 | 0x0A = 0xCA.
    const int bits = image.BitsPerPixel;
    // False here means that no byte was touched, so ComposeTiles can still take its device context
    // route from an unchanged tile.
    if ((bits != 8 && bits != 24) || content.BitsPerPixel != bits || stencil.BitsPerPixel != bits)
        return false;
    const std::int32_t w = std::min({image.Width, content.Width, stencil.Width});
    const std::int32_t h = std::min({image.Height, content.Height, stencil.Height});
    // Counts pixel bytes, so the padding at the end of a row stays as it was. The smallest width
    // and height of the three bound the loop.
    const std::size_t bytes = std::size_t(w) * std::size_t(bits / 8);
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint8_t* d = image.PixelRow(y);
        const std::uint8_t* c = content.PixelRow(y);
        const std::uint8_t* s = stencil.PixelRow(y);
        for (std::size_t i = 0; i < bytes; ++i)
            d[i] = std::uint8_t((d[i] & s[i]) | (~s[i] & c[i]));
    }
    return true;
}

} // namespace

bool TUnionBitmap::ComposeTiles(TUnionBitmap& content, TUnionBitmap& stencil) {
    LOG_SCOPE("");
    // One index has to name the same area in all three images, because the loop below pairs tiles
    // by index alone.
    if (!SameTiling(content) || !SameTiling(stencil))
        return false;
    TSelvanBitmap temp;
    std::unique_ptr<platform::TDeviceContext> tempDc;
    for (int i = 0; i < layout_.Count(); ++i) {
        // Blank content leaves the image tile as it is, neither loaded nor marked as written.
        if (content.State(i).Blank)
            continue;
        EnsureTile(i, 0);
        content.EnsureTile(i, 0);
        stencil.EnsureTile(i, 0);
        TSelvanBitmap& image = *tiles_[0][std::size_t(i)];
        TSelvanBitmap& c = *content.Tile(i);
        TSelvanBitmap& s = *stencil.Tile(i);
        // A false from here on stops the loop, but the tiles composed before it keep their new
        // pixels and their marks.
        if (!image.IsAllocated() || !c.IsAllocated() || !s.IsAllocated())
            return false;
        if (!ComposeBytes(image, c, s)) {
            // Mixed depths: through device contexts and a scratch tile.
            if (!tempDc) {
                // Made at the first tile that needs it and reused for the later ones. It takes the
                // image's depth and palette, since its result is merged into image tiles.
                if (!temp.Create(TileWidth(), TileHeight(), BitsPerPixel, palette_.get()))
                    return false;
                tempDc = temp.CreateDC();
                if (!tempDc)
                    return false;
            }
            auto di = image.CreateDC();
            auto dc = c.CreateDC();
            auto ds = s.CreateDC();
            if (!di || !dc || !ds)
                return false;
            const std::int32_t w = image.Width, h = image.Height;
            // Same formula as ComposeBytes in four blits: image AND stencil, scratch = NOT
            // stencil, scratch AND content, image OR scratch. The NOTSRCCOPY step overwrites what
            // the previous tile left in the scratch, and the OR must come last.
            if (!di->BitBlt(0, 0, w, h, ds.get(), 0, 0, SRCAND) || !tempDc->BitBlt(0, 0, w, h, ds.get(), 0, 0, NOTSRCCOPY) ||
                !tempDc->BitBlt(0, 0, w, h, dc.get(), 0, 0, SRCAND) || !di->BitBlt(0, 0, w, h, tempDc.get(), 0, 0, SRCPAINT))
                return false;
        }
        MarkWritten(i);
    }
    return true;
}

// With intoImage the pixels go from dc into the image, (x, y) being image coordinates and (sx, sy)
// those of dc. Without it the direction and the meaning of both pairs are reversed.
bool TUnionBitmap::PutSelvanRect(HDC dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                 std::int32_t sx, std::int32_t sy, std::uint32_t rop, bool intoImage) {
    LOG_SCOPE("");
    if (!dc) {
        // WHITENESS needs no source: the rectangle takes all ones.
        if (!intoImage || rop != platform::WHITENESS)
            return false;
        FillRect(0x00FFFFFF, x, y, x + width, y + height);
        return true;
    }
    // Kept in image coordinates for either direction, so that it can be cut against the tile
    // rectangles.
    const TTileRect area = intoImage ? TTileRect{x, y, x + width, y + height}
                                     : TTileRect{sx, sy, sx + width, sy + height};
    bool ok = true;
    for (int i = 0; i < layout_.Count(); ++i) {
        const TTileRect& tr = layout_.rects[0][std::size_t(i)];
        const TTileRect in{std::max(area.left, tr.left), std::max(area.top, tr.top),
                           std::min(area.right, tr.right), std::min(area.bottom, tr.bottom)};
        if (in.Width() <= 0 || in.Height() <= 0)
            continue;
        EnsureTile(i, 0);
        TSelvanBitmap& tile = *tiles_[0][std::size_t(i)];
        auto tileDc = tile.IsAllocated() ? tile.CreateDC() : nullptr;
        if (!tileDc) {
            // A tile that fails does not stop the others; the rest is still copied and the call
            // answers false at the end.
            ok = false;
            continue;
        }
        if (intoImage) {
            // The tile side is relative to the tile's corner, the dc side moves by the distance
            // from x. For x = 200, sx = 10 and a tile starting at 256, the copy goes from dc
            // column 66 to tile column 0.
            if (!tileDc->BitBlt(in.left - tr.left, in.top - tr.top, in.Width(), in.Height(), dc,
                                sx + in.left - x, sy + in.top - y, rop))
                ok = false;
            MarkWritten(i);
        } else if (!dc->BitBlt(x + in.left - sx, y + in.top - sy, in.Width(), in.Height(), tileDc.get(),
                               in.left - tr.left, in.top - tr.top, rop)) {
            ok = false;
        }
    }
    return ok;
}

bool TUnionBitmap::PutSelvanBitmap(TSelvanBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height, std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
    LOG_SCOPE("");
    HDC dc = target.GetDC();
    if (!dc)
        return false;
    // The result is held back so that the context is released on success and on failure alike.
    const bool ok = PutSelvanRect(dc, x, y, width, height, sx, sy, rop, false);
    target.ReleaseDC(dc);
    return ok;
}

bool TUnionBitmap::PutBitmap(TSelvanBitmap& source) {
    LOG_SCOPE("");
    // A source that gives no context is copied row by row below instead. Either way its top left
    // corner lands on the image's origin.
    if (HDC dc = source.GetDC()) {
        const bool ok = PutSelvanRect(dc, 0, 0, Width, Height, 0, 0, SRCCOPY, true);
        source.ReleaseDC(dc);
        return ok;
    }
    return CopyFromSelvanRows(0, 0, Width, Height, source, 0, 0, SRCCOPY);
}
