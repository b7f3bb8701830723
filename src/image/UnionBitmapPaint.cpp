// Painting a tiled image onto device contexts: tiles stretched from the zoom
// level that fits the scale, blank tiles filled without loading pixels, and
// the masked variants that lay a content image through a stencil.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/TileBuffers.h"
#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>

using platform::TDeviceContext;

namespace {

// Rounds half up for values from zero on: 2.4 gives 2 and 2.5 gives 3. The cast truncates toward
// zero.
inline std::int32_t R(double v) { return std::int32_t(v + 0.5); }

// Two descriptions of the same area: `local` selects the source pixels through SourceOf, `part`
// places them on the target through DestOf. In the full view `part` is in level coordinates, while
// `local` stays at level 0.
struct TTilePart {
    TTileRect local;  // level-0 tile coordinates
    TTileRect part;   // the coordinates the scales apply to
};

// Destination of a part; false when it covers no pixel of the target, which
// counts as drawn.
struct TDest {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

bool OutsideTarget(const TDeviceContext& dc, const TDest& d)
{
    // The draw helpers ask this before they fetch a tile's context, so a part off the target costs
    // no tile access.
    return d.w <= 0 || d.h <= 0 || d.x >= dc.Width() || d.y >= dc.Height() || d.x + d.w <= 0 || d.y + d.h <= 0;
}

TDest DestOf(const TTileRect& t, double sx, double sy, std::int32_t x0, std::int32_t y0, std::int32_t dx,
             std::int32_t dy)
{
    TDest d;
    d.x = R(t.left * sx) + dx - R(x0 * sx);
    d.y = R(t.top * sy) + dy - R(y0 * sy);
    // Sizes are differences of rounded edges, so neighbouring tiles meet without gap or overlap.
    // At scale 0.35 the tiles 0..256 and 256..512 become 0..90 and 90..179; rounding 89.6 for each
    // width would give 180 in total.
    d.w = R(t.right * sx) - R(t.left * sx);
    d.h = R(t.bottom * sy) - R(t.top * sy);
    return d;
}

struct TSrc {
    std::int32_t x = 0, y = 0, w = 1, h = 1;
};

// Turns level-0 tile coordinates into pixels of the reduced tile, positions and sizes truncated.
// The minimum of 1 keeps thin slivers drawable: 3 pixels at scale 0.125 are 0.375, which would
// truncate to an empty source.
TSrc SourceOf(const TTileRect& l, double levelScale)
{
    TSrc s;
    s.x = std::int32_t(l.left * levelScale);
    s.y = std::int32_t(l.top * levelScale);
    s.w = std::max(1, std::int32_t((l.right - l.left) * levelScale));
    s.h = std::max(1, std::int32_t((l.bottom - l.top) * levelScale));
    return s;
}

// One tile of `image` onto dc through the tile's marked device context.
bool DrawTilePart(TUnionBitmap& image, HDC dc, int index, std::uint32_t rop, double levelScale, double sy, double sx,
                  std::int32_t x0, std::int32_t y0, std::int32_t dx, std::int32_t dy, int level, const TTilePart& p)
{
    // The scales arrive as sy, sx but DestOf takes sx, sy. Both are doubles, so the compiler would
    // not notice a swap.
    const TDest d = DestOf(p.part, sx, sy, x0, y0, dx, dy);
    if (OutsideTarget(*dc, d)) return true;
    HDC tileDC = image.GetLevelTileDC(index, level);
    if (!tileDC) return false;
    const TSrc s = SourceOf(p.local, levelScale);
    const bool ok = dc->StretchBlt(d.x, d.y, d.w, d.h, tileDC, s.x, s.y, s.w, s.h, rop);
    // Released whether or not the blit succeeded, with the same index and level it was obtained
    // for.
    image.ReleaseLevelTileDC(tileDC, index, level);
    return ok;
}

// The same from `reduced`, the tile's level made for this drawing only.
bool DrawReducedPart(TSelvanBitmap& reduced, HDC dc, std::uint32_t rop, double levelScale, double sy, double sx,
                     std::int32_t x0, std::int32_t y0, std::int32_t dx, std::int32_t dy, const TTilePart& p)
{
    const TDest d = DestOf(p.part, sx, sy, x0, y0, dx, dy);
    if (OutsideTarget(*dc, d)) return true;
    HDC tileDC = reduced.GetDC();
    if (!tileDC) return false;
    // The source is computed as for a stored tile, because `reduced` has been given the shape of
    // that tile at that level.
    const TSrc s = SourceOf(p.local, levelScale);
    const bool ok = dc->StretchBlt(d.x, d.y, d.w, d.h, tileDC, s.x, s.y, s.w, s.h, rop);
    reduced.ReleaseDC(tileDC);
    return ok;
}

// The same through the tile's unmarked context.
bool DrawTilePartMem(TUnionBitmap& image, HDC dc, int index, std::uint32_t rop, double levelScale, double sy,
                     double sx, std::int32_t x0, std::int32_t y0, int level, const TTilePart& p)
{
    // This variant has no target offset, hence the two zeros. Its context is held by a smart
    // pointer and goes away on return, without a release call.
    const TDest d = DestOf(p.part, sx, sy, x0, y0, 0, 0);
    if (OutsideTarget(*dc, d)) return true;
    auto tileDC = image.GetLevelTileMemDC(index, level);
    if (!tileDC) return false;
    const TSrc s = SourceOf(p.local, levelScale);
    return dc->StretchBlt(d.x, d.y, d.w, d.h, tileDC.get(), s.x, s.y, s.w, s.h, rop);
}

// The colours blank tiles are painted in: what each reads as (for 8 bits its
// palette entry's colour); white at the other depths.
class TBlankColours {
public:
    explicit TBlankColours(TUnionBitmap& image) : image_(image)
    {
        // The palette is read once per painting rather than for each blank tile. At other depths
        // the entries stay zero and are not consulted.
        if (image.BitsPerPixel == 8) image.GetColors(0, 256, entries_);
    }
    COLORREF Of(int index) const
    {
        // At 8 bits the low byte of the blank colour is a palette index; at 24 bits the low three
        // bytes are the colour itself.
        const COLORREF blank = image_.BlankColor(index);
        if (image_.BitsPerPixel == 8) return platform::ToColorRef(entries_[blank & 0xFF]);
        return image_.BitsPerPixel == 24 ? blank & 0xFFFFFF : 0xFFFFFF;
    }

private:
    // Held by reference, so the image must outlive this object; the painters create it as a local
    // for one call.
    TUnionBitmap& image_;
    RGBQUAD entries_[256] = {};
};

void FillBlank(HDC dc, COLORREF color, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    // A QRect built from two points includes both corners, while r and b are exclusive, hence the
    // minus one: 0..10 becomes 0..9, ten pixels. Empty areas are dropped first.
    if (r > l && b > t) dc->FillRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)), color);
}

// A blank part: filled with the blank colour at the scales, from origin (x0, y0).
void FillBlankPart(HDC dc, COLORREF color, const TTileRect& r, std::int32_t x0, std::int32_t y0, double sx, double sy)
{
    FillBlank(dc, color, R((r.left - x0) * sx), R((r.top - y0) * sy), R((r.right - x0) * sx), R((r.bottom - y0) * sy));
}

// Brings the tile's level up to date in `ref`; the tile is painted when all
// are asked for or when it changed.
bool RepaintDue(TUnionBitmap& image, TUnionBitmap& ref, int index, int level, bool force, bool paintAll)
{
    bool updated = false;
    // Runs even when paintAll already settles the answer, because the level has to be brought up
    // to date before it is drawn. `ref` may be another image, but RepaintFlag is set on the one
    // being painted.
    ref.UpdateReducedTile(index, level, force, updated);
    image.RepaintFlag = updated ? 1 : 0;
    return paintAll || updated;
}

// The same for the row-by-row painters: the smallest level, refreshed in memory.
bool SmallestLevelChanged(TUnionBitmap& ref, int index)
{
    // The Modified mark of the smallest level serves as the repaint mark, whatever level is drawn
    // afterwards. Reading it here does not clear it; ClearRepaintMarks does.
    ref.RefreshReducedTileMem(index, kLevelCount - 1);
    return ref.State(index, kLevelCount - 1).Modified;
}

// Calls visit(index) for every tile under the rectangle, row by row; false
// as soon as a visit answers false.
template <class TVisit>
bool ForEachTileIn(const TUnionBitmap& image, const TTileRect& rect, TVisit visit)
{
    // Right and bottom are exclusive, so the last tile is looked up one pixel before them. A
    // rectangle that ends exactly on a tile edge therefore does not take in the next tile.
    for (std::int32_t row = image.TileRowOf(rect.top); row <= image.TileRowOf(rect.bottom - 1); ++row)
        for (std::int32_t col = image.TileColumnOf(rect.left); col <= image.TileColumnOf(rect.right - 1); ++col)
            if (!visit(row * image.TilesAcross() + col)) return false;
    return true;
}

TTilePart PartOf(const TUnionBitmap& image, int index, const TTileRect& rect)
{
    return TTilePart{image.ClipToTile(index, rect, true), image.ClipToTile(index, rect, false)};
}

// Level coordinates of a whole tile for the full view.
TTileRect ScaledRect(const TTileRect& r, double scale)
{
    // Each edge is truncated on its own, so tiles that share an edge at level 0 still share it
    // here: 256..300 at 0.125 becomes 32..37.
    return TTileRect{std::int32_t(r.left * scale), std::int32_t(r.top * scale), std::int32_t(r.right * scale),
                     std::int32_t(r.bottom * scale)};
}

// Temporary bitmap of the masked variants.
struct TMaskedTarget {
    TSelvanBitmap bitmap;
    // Declared after `bitmap` so that it is destroyed first; the context draws into that bitmap.
    std::unique_ptr<TDeviceContext> dc;
    bool Make(TUnionBitmap& image, std::int32_t w, std::int32_t h)
    {
        RGBQUAD palette[256] = {};
        if (image.BitsPerPixel == 8) image.GetColors(0, 256, palette);
        // At least 1 x 1, so that a target rounded down to nothing still yields a bitmap. The
        // depth and the 8-bit palette follow the painted image.
        if (!bitmap.Create(std::max(1, w), std::max(1, h), image.BitsPerPixel,
                           image.BitsPerPixel == 8 ? palette : nullptr))
            return false;
        dc = bitmap.CreateDC();
        if (!dc) return false;
        // Stretching drops pixels instead of blending them, which the bitwise stencil steps need:
        // a mixed stencil value would mask single bits of a colour.
        dc->SetStretchBltMode(platform::COLORONCOLOR);
        return true;
    }
};

// dc = (dc AND stencil) OR (NOT stencil AND content) over one tile's area.
bool DrawMasked(TUnionBitmap& stencil, TUnionBitmap& content, HDC dc, TMaskedTarget& temp, int index,
                double levelScale, double sy, double sx, std::int32_t x0, std::int32_t y0, int level,
                const TTilePart& p, const TDest& blit)
{
    // Where the stencil is all ones, dc stays and temp becomes 0, so the final OR changes nothing.
    // Where it is 0, dc is cleared, temp ends up holding the content, and the OR puts it into dc.
    // The stencil must reach temp before the content, as NOTSRCCOPY replaces what was there.
    if (!DrawTilePart(stencil, dc, index, platform::SRCAND, levelScale, sy, sx, x0, y0, 0, 0, level, p)) return false;
    if (!DrawTilePart(stencil, temp.dc.get(), index, platform::NOTSRCCOPY, levelScale, sy, sx, x0, y0, 0, 0, level, p))
        return false;
    if (!DrawTilePart(content, temp.dc.get(), index, platform::SRCAND, levelScale, sy, sx, x0, y0, 0, 0, level, p))
        return false;
    if (OutsideTarget(*dc, blit)) return true;
    // Temp uses the target's coordinates, so source and destination positions are the same.
    return dc->BitBlt(blit.x, blit.y, blit.w, blit.h, temp.dc.get(), blit.x, blit.y, platform::SRCPAINT);
}

} // namespace

int TUnionBitmap::ChooseLevel(double sx, double sy)
{
    // The smaller scale decides for both axes. The limits belong to the coarser level: 0.5 gives
    // level 1, 0.3 also 1, 0.2 gives 2 and 0.1 gives 3. Up to scale 1 the chosen level is thus
    // never smaller than the drawing along that axis.
    const double s = std::min(sx, sy);
    int level = 3;
    if (s > 0.5) level = 0;
    else if (s > 0.25) level = 1;
    else if (s > 0.125) level = 2;
    // Keeps the answer a valid index should there be fewer than four levels.
    return std::min(level, kLevelCount - 1);
}

// Each level halves the one before: level 0 is 1.0, level 2 is 0.25.
double TUnionBitmap::LevelScale(int level) { return 1.0 / double(1 << level); }

int TUnionBitmap::PaintRect(HDC dc, std::int32_t dw, std::int32_t dh, std::int32_t x, std::int32_t y, std::int32_t w,
                            std::int32_t h, bool paintAll, TUnionBitmap* reference, bool force)
{
    LOG_SCOPE("");
    // Answers 0 when nothing was painted, 1 when at least one tile was, and -1 when a tile failed.
    // Tiles painted before a failure stay on the target.
    if (!dc || !IsCreated() || w <= 0 || h <= 0) return 0;
    TUnionBitmap& ref = reference ? *reference : *this;
    const double sx = double(dw) / w, sy = double(dh) / h;
    const int level = ChooseLevel(sx, sy);
    // Stored on the image because UpdateFullView and UpdateFullViewEx take their level and scale
    // from here instead of choosing their own.
    PaintLevel = level;
    PaintLevelScale = LevelScale(level);
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    const TBlankColours blank(*this);
    const TTileRect rect{x, y, x + w, y + h};
    int result = 0;
    const bool ok = ForEachTileIn(*this, rect, [&](int index) {
        // True means "go on" to ForEachTileIn; a tile that is not due must not end the walk.
        if (!RepaintDue(*this, ref, index, level, force, paintAll)) return true;
        const TTilePart p = PartOf(*this, index, rect);
        if (State(index, 0).Blank)
            FillBlankPart(dc, blank.Of(index), p.part, x, y, sx, sy);
        else if (!DrawTilePart(*this, dc, index, platform::SRCCOPY, PaintLevelScale, sy, sx, x, y, 0, 0, level, p))
            return false;
        result = 1;
        return true;
    });
    return ok ? result : -1;
}

int TUnionBitmap::PaintRectEx(HDC dc, std::int32_t dw, std::int32_t dh, std::int32_t x, std::int32_t y,
                              std::int32_t w, std::int32_t h, bool paintAll, TUnionBitmap* reference, bool force,
                              TUnionBitmap* stencil, TUnionBitmap* content)
{
    LOG_SCOPE("");
    if (!dc || !stencil || !content || !IsCreated() || w <= 0 || h <= 0) return 0;
    TUnionBitmap& ref = reference ? *reference : *this;
    const double sx = double(dw) / w, sy = double(dh) / h;
    const int level = ChooseLevel(sx, sy);
    // Kept local, so unlike PaintRect this call leaves the level used by the full view updates
    // alone.
    const double levelScale = LevelScale(level);
    TMaskedTarget temp;
    // Sized like the whole target rather than one tile, since every tile is prepared in temp at
    // its final position.
    if (!temp.Make(*this, dw, dh)) return -1;
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    const TTileRect rect{x, y, x + w, y + h};
    int result = 0;
    const bool ok = ForEachTileIn(*this, rect, [&](int index) {
        if (!RepaintDue(*this, ref, index, level, force, paintAll)) return true;
        // Set before the blank test, so a tile that was due counts as painted even if its blank
        // content leaves dc unchanged.
        result = 1;
        if (content->State(index, 0).Blank) return true;
        const TTilePart p = PartOf(*this, index, rect);
        // The tile's own area of the target, to which the last OR is limited. With x = 100, scale
        // 0.5 and a part 256..512 it starts at 78 and is 128 wide.
        const TDest blit{R((p.part.left - x) * sx), R((p.part.top - y) * sy),
                         R(p.part.right * sx) - R(p.part.left * sx), R(p.part.bottom * sy) - R(p.part.top * sy)};
        return DrawMasked(*stencil, *content, dc, temp, index, levelScale, sy, sx, x, y, level, p, blit);
    });
    return ok ? result : -1;
}

int TUnionBitmap::PaintTileRow(HDC dc, std::int32_t dw, std::int32_t dh, std::int32_t x, std::int32_t y,
                               std::int32_t w, std::int32_t h, std::int32_t tileRow, TUnionBitmap* reference)
{
    LOG_SCOPE("");
    if (!dc || !IsCreated() || w <= 0 || h <= 0 || tileRow < 0 || tileRow >= TilesDown()) return 0;
    TUnionBitmap& ref = reference ? *reference : *this;
    const double sx = double(dw) / w, sy = double(dh) / h;
    const int level = ChooseLevel(sx, sy);
    const double levelScale = LevelScale(level);
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    const TBlankColours blank(*this);
    const TTileRect rect{x, y, x + w, y + h};
    int result = 0;
    // Walks one row of tiles; the columns come from x and w, while the row is the caller's choice
    // and has to exist in the layout.
    for (std::int32_t col = TileColumnOf(x); col <= TileColumnOf(x + w - 1); ++col) {
        const int index = tileRow * TilesAcross() + col;
        if (!SmallestLevelChanged(ref, index)) continue;
        const TTilePart p = PartOf(*this, index, rect);
        if (State(index, 0).Blank) {
            FillBlankPart(dc, blank.Of(index), p.part, x, y, sx, sy);
        } else if (!DrawTilePartMem(*this, dc, index, platform::SRCCOPY, levelScale, sy, sx, x, y, level, p)) {
            return -1;
        }
        result = 1;
    }
    return result;
}

void TUnionBitmap::ClearRepaintMarks(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    if (!IsCreated()) return;
    // Tile indices run row by row, so remainder and quotient give column and row. With 4 tiles
    // across, corners 5 and 11 mean columns 1..3 of rows 1..2, which clears 5, 6, 7, 9, 10 and 11.
    const std::int32_t first = TileIndexOf(x, y), last = TileIndexOf(x + w, y + h);
    const std::int32_t c0 = first % TilesAcross(), r0 = first / TilesAcross();
    const std::int32_t c1 = last % TilesAcross(), r1 = last / TilesAcross();
    // The marks are cleared on this image, whereas PaintTileRow and UpdateFullViewLine read them
    // from their reference when one is given.
    for (std::int32_t r = r0; r <= r1; ++r)
        for (std::int32_t c = c0; c <= c1; ++c) State(r * TilesAcross() + c, kLevelCount - 1).Modified = 0;
}

int TUnionBitmap::UpdateFullView(HDC dc, std::int32_t dw, std::int32_t dh, TUnionBitmap* reference, bool paintAll)
{
    LOG_SCOPE("");
    if (!dc || !IsCreated() || Width == 0 || Height == 0) return 0;
    TUnionBitmap& ref = reference ? *reference : *this;
    // Dividing by PaintLevelScale makes these scales apply to level coordinates. For a width of
    // 4000 drawn 500 wide at 0.125 the scale is 1, so a tile at 256..512 becomes 32..64 and is
    // copied without stretching.
    const double sx = double(dw) / Width / PaintLevelScale, sy = double(dh) / Height / PaintLevelScale;
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    const TBlankColours blank(*this);
    int result = 0;
    for (int index = 0; index < Layout().Count(); ++index) {
        if (!RepaintDue(*this, ref, index, PaintLevel, false, paintAll)) continue;
        const TTileRect& whole = TileRect(index, 0);
        const TTileRect lv = ScaledRect(whole, PaintLevelScale);
        if (State(index, 0).Blank) {
            FillBlankPart(dc, blank.Of(index), lv, 0, 0, sx, sy);
        } else {
            // The source area stays in level-0 coordinates because SourceOf applies the level
            // scale itself; passing `lv` there would reduce it twice.
            const TTilePart p{ClipToTile(index, whole, true), lv};
            if (!DrawTilePart(*this, dc, index, platform::SRCCOPY, PaintLevelScale, sy, sx, 0, 0, 0, 0, PaintLevel, p))
                return -1;
        }
        result = 1;
    }
    return result;
}

int TUnionBitmap::UpdateFullViewLine(HDC dc, std::int32_t dw, std::int32_t dh, std::int32_t tileRow,
                                     TUnionBitmap* reference)
{
    LOG_SCOPE("");
    if (!dc || !IsCreated() || Width == 0 || Height == 0 || tileRow < 0 || tileRow >= TilesDown()) return 0;
    TUnionBitmap& ref = reference ? *reference : *this;
    // Here the scales apply to level-0 coordinates and the level is chosen from them, so
    // PaintLevel plays no part and `whole` is used unscaled.
    const double sx = double(dw) / Width, sy = double(dh) / Height;
    const int level = ChooseLevel(sx, sy);
    const double levelScale = LevelScale(level);
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    const TBlankColours blank(*this);
    int result = 0;
    for (std::int32_t col = 0; col < TilesAcross(); ++col) {
        const int index = tileRow * TilesAcross() + col;
        if (!SmallestLevelChanged(ref, index)) continue;
        const TTileRect& whole = TileRect(index, 0);
        if (State(index, 0).Blank) {
            FillBlankPart(dc, blank.Of(index), whole, 0, 0, sx, sy);
        } else if (!DrawTilePartMem(*this, dc, index, platform::SRCCOPY, levelScale, sy, sx, 0, 0, level,
                                    TTilePart{ClipToTile(index, whole, true), whole})) {
            return -1;
        }
        result = 1;
    }
    return result;
}

int TUnionBitmap::UpdateFullViewEx(HDC dc, std::int32_t dw, std::int32_t dh, TUnionBitmap* reference, bool paintAll,
                                   TUnionBitmap* stencil, TUnionBitmap* content)
{
    LOG_SCOPE("");
    if (!dc || !stencil || !content || !IsCreated() || Width == 0 || Height == 0) return 0;
    TUnionBitmap& ref = reference ? *reference : *this;
    const double sx = double(dw) / Width / PaintLevelScale, sy = double(dh) / Height / PaintLevelScale;
    TMaskedTarget temp;
    if (!temp.Make(*this, dw, dh)) return -1;
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    int result = 0;
    for (int index = 0; index < Layout().Count(); ++index) {
        if (!RepaintDue(*this, ref, index, PaintLevel, false, paintAll)) continue;
        result = 1;
        if (content->State(index, 0).Blank) continue;
        const TTileRect& whole = TileRect(index, 0);
        const TTileRect lv = ScaledRect(whole, PaintLevelScale);
        const TTilePart p{ClipToTile(index, whole, true), lv};
        // With the origin at zero this is the very rectangle DestOf computes for the tile, so the
        // merge covers exactly what was drawn into temp.
        const TDest blit{R(lv.left * sx), R(lv.top * sy), R(lv.right * sx) - R(lv.left * sx),
                         R(lv.bottom * sy) - R(lv.top * sy)};
        if (!DrawMasked(*stencil, *content, dc, temp, index, PaintLevelScale, sy, sx, 0, 0, PaintLevel, p, blit))
            return -1;
    }
    return result;
}

bool TUnionBitmap::StretchBltToDC(HDC dc, std::int32_t dx, std::int32_t dy, std::int32_t dw, std::int32_t dh,
                                  std::int32_t sx0, std::int32_t sy0, std::int32_t sw, std::int32_t sh,
                                  std::uint32_t rop)
{
    LOG_SCOPE("");
    // True keeps the reduced tiles made on the way, so a later drawing at this level can use them
    // again.
    return StretchTilesToDC(dc, dx, dy, dw, dh, sx0, sy0, sw, sh, rop, true);
}

bool TUnionBitmap::StretchBltOnceToDC(HDC dc, std::int32_t dx, std::int32_t dy, std::int32_t dw, std::int32_t dh,
                                      std::int32_t sx0, std::int32_t sy0, std::int32_t sw, std::int32_t sh,
                                      std::uint32_t rop)
{
    LOG_SCOPE("");
    return StretchTilesToDC(dc, dx, dy, dw, dh, sx0, sy0, sw, sh, rop, false);
}

bool TUnionBitmap::StretchTilesToDC(HDC dc, std::int32_t dx, std::int32_t dy, std::int32_t dw, std::int32_t dh,
                                    std::int32_t sx0, std::int32_t sy0, std::int32_t sw, std::int32_t sh,
                                    std::uint32_t rop, bool keepReduced)
{
    // Comes before the context test: an empty area counts as drawn even without a context.
    if (sw == 0 || sh == 0 || dw == 0 || dh == 0) return true;
    if (!dc || !IsCreated()) return false;
    const double sx = double(dw) / sw, sy = double(dh) / sh;
    const int level = ChooseLevel(sx, sy);
    const double levelScale = LevelScale(level);
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    const TTileRect rect{sx0, sy0, sx0 + sw, sy0 + sh};
    // Drawn once: a reduced tile neither resident nor up to date is made in
    // `reduced` for its drawing and not kept, so the drawing takes no fresh
    // memory for tiles (a thumbnail of a new design reads every tile).
    auto passing = [&](int index) {
        // True for a tile to be reduced just for this drawing. One that is resident, or up to date
        // though not resident, goes through DrawTilePart instead.
        if (keepReduced || level < 1 || IsTileResident(index, level)) return false;
        const TTileState& here = State(index, level);
        return here.Modified || !here.Current;
    };
    if (level >= 1) {
        // The reduced copies of the tiles to be drawn are made together first.
        std::vector<int> drawn;
        ForEachTileIn(*this, rect, [&](int index) {
            // Tiles that fall outside the target are left out, so no reduction is spent on them.
            if (!passing(index) &&
                !OutsideTarget(*dc, DestOf(PartOf(*this, index, rect).part, sx, sy, sx0, sy0, dx, dy)))
                drawn.push_back(index);
            return true;
        });
        // Tiles it could not make are no error here; DrawTilePart asks for each tile's level again
        // through GetLevelTileDC.
        UpdateReducedTiles(drawn, level);
    }
    TSelvanBitmap reduced;
    std::unique_ptr<std::uint8_t[]> spare;
    std::int64_t spareBytes = 0;
    return ForEachTileIn(*this, rect, [&](int index) {
        const TTilePart part = PartOf(*this, index, rect);
        if (!passing(index))
            return DrawTilePart(*this, dc, index, rop, levelScale, sy, sx, sx0, sy0, dx, dy, level, part);
        const std::int64_t bytes = TileBytes(index, level);
        // One buffer serves all passing tiles and is replaced when a larger tile comes. With tiles
        // of 900, 700 and 1200 bytes, memory is taken for the first and the third.
        if (!spare || spareBytes < bytes) {
            spare = tilebuffers::Take(std::size_t(std::max<std::int64_t>(bytes, 1)));
            spareBytes = bytes;
        }
        if (!ShapeAsTile(reduced, index, level, nullptr, std::move(spare))) return false;
        if (State(index, 0).Blank) {
            // The buffer may still hold the previous tile's pixels, so a blank tile has to be
            // filled. It is then drawn like the others, which applies the caller's rop to it too.
            FillTileBackground(reduced, BlankColor(index));
        } else {
            EnsureTile(index, 0);
            // Passed as fresh because the buffer's bytes are leftovers: the row padding gets set,
            // and a failed reduction leaves background instead of old pixels. The tile's stored
            // state is not touched.
            ReduceIntoTile(*Tile(index, 0), reduced, true);
        }
        const bool ok = DrawReducedPart(reduced, dc, rop, levelScale, sy, sx, sx0, sy0, dx, dy, part);
        // Takes the buffer back for the next tile, after DrawReducedPart has released the context
        // on it.
        spare = reduced.TakePixels();
        return ok;
    });
}
