// TUnionBitmap: copies, combinations and the rectangle fill.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/RowFill.h"
#include "image/SelvanBitmap.h"
#include "platform/DeviceContext.h"
#include "platform/RasterRow.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

using platform::NOTSRCCOPY;
using platform::SRCAND;
using platform::SRCCOPY;
using platform::SRCPAINT;

namespace {

// Pixels run from the high bit down: pixel 10 lies in byte 1 and is read with a shift of 7 - 2 =
// 5.
inline int GetBit(const std::uint8_t* row, std::int64_t i) { return (row[i >> 3] >> (7 - (i & 7))) & 1; }
inline void PutBit(std::uint8_t* row, std::int64_t i, int v) {
    // The mask touches one bit and leaves the other seven pixels of the byte alone; for pixel 10
    // it is 0x80 >> 2 = 0x20.
    const std::uint8_t m = std::uint8_t(0x80 >> (i & 7));
    if (v)
        row[i >> 3] |= m;
    else
        row[i >> 3] &= std::uint8_t(~m);
}

bool IsFourOps(std::uint32_t rop) { return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == NOTSRCCOPY; }

// Depth pairs of the row combination (target / source) and whether the code
// is drawn on them; the pairs and codes outside are refused.
bool IsRowPairSupported(int dBits, int sBits, std::uint32_t rop) {
    if (dBits == sBits && (dBits == 8 || dBits == 24 || dBits == 1))
        return true;
    if (dBits == 24 && sBits == 8)
        return rop != SRCPAINT;
    // A 1-bit source acts as a mask on 24 bits. CombineRow has branches for AND and for the
    // inverted copy, so the plain copy and OR are turned away here.
    if (dBits == 24 && sBits == 1)
        return rop != SRCCOPY && rop != SRCPAINT;
    if (dBits == 1 && sBits == 8)
        return true;
    return false;
}

// Combines n source pixels from column sx into the target row at column x.
void CombineRow(std::uint8_t* d, int dBits, std::int32_t x, const std::uint8_t* s, int sBits, std::int32_t sx,
                std::int32_t n, std::uint32_t rop, const RGBQUAD* palette) {
    if (dBits == sBits && dBits != 1) {
        // x and sx count from the start of the row, so d and s must point at column 0, not at the
        // first pixel combined. At 24 bits column 10 starts at byte 30.
        const int bpp = dBits / 8;
        std::uint8_t* dp = d + std::int64_t(x) * bpp;
        const std::uint8_t* sp = s + std::int64_t(sx) * bpp;
        const std::size_t bytes = std::size_t(n) * std::size_t(bpp);
        // A tile combined with itself overlaps exactly: copies move.
        if (rop == SRCCOPY)
            std::memmove(dp, sp, bytes);
        else if (IsFourOps(rop))
            platform::ApplyRop(rop, dp, sp, nullptr, bytes);
        return;
    }
    if (dBits == 24 && sBits == 8) {
        if (rop != SRCCOPY || !palette)
            return;
        // The source byte is itself the index, 0 to 255, so the palette must hold 256 entries. The
        // blue byte comes first in a 24-bit pixel.
        for (std::int32_t k = 0; k < n; ++k) {
            const RGBQUAD& q = palette[s[sx + k]];
            std::uint8_t* p = d + std::int64_t(x + k) * 3;
            p[0] = q.rgbBlue;
            p[1] = q.rgbGreen;
            p[2] = q.rgbRed;
        }
        return;
    }
    if (dBits == 24 && sBits == 1) {
        // AND blackens the pixels whose bit is 0 and leaves the rest as they were. The inverted
        // copy writes every pixel: bit 1 gives black, bit 0 gives white.
        for (std::int32_t k = 0; k < n; ++k) {
            const int bit = GetBit(s, std::int64_t(sx) + k);
            std::uint8_t* p = d + std::int64_t(x + k) * 3;
            if (rop == SRCAND && bit == 0)
                p[0] = p[1] = p[2] = 0;
            else if (rop == NOTSRCCOPY)
                p[0] = p[1] = p[2] = bit ? 0 : 255;
        }
        return;
    }
    if (dBits == 1 && sBits == 1) {
        for (std::int32_t k = 0; k < n; ++k) {
            const int sb = GetBit(s, std::int64_t(sx) + k);
            const std::int64_t di = std::int64_t(x) + k;
            // OR can only set bits and AND can only clear them, so those two skip the pixels that
            // would not change; both copies write each bit.
            switch (rop) {
            case SRCCOPY: PutBit(d, di, sb); break;
            case SRCPAINT: if (sb) PutBit(d, di, 1); break;
            case SRCAND: if (!sb) PutBit(d, di, 0); break;
            case NOTSRCCOPY: PutBit(d, di, !sb); break;
            default: break;
            }
        }
        return;
    }
    if (dBits == 1 && sBits == 8 && rop == SRCAND) {
        // The 8-bit source serves as a mask in which 254 and 255 both mean keep: 0xFE & 0xFE is
        // 0xFE, so the target bit stays, while 0xFD & 0xFE is 0xFC, so it is cleared.
        for (std::int32_t k = 0; k < n; ++k)
            if ((s[sx + k] & 0xFE) != 0xFE)
                PutBit(d, std::int64_t(x) + k, 0);
    }
}

// Copies n pixels of one depth between rows (bytes, or bits for 1 bit).
void CopyPixels(std::uint8_t* d, std::int32_t x, const std::uint8_t* s, std::int32_t sx, std::int32_t n, int bits) {
    // Bits go one at a time because x and sx may start at different places within a byte. Going
    // upwards needs rows that do not overlap, which holds for CopyRectBuffered with its separate
    // buffer; the byte depths use memmove.
    if (bits == 1) {
        for (std::int32_t k = 0; k < n; ++k)
            PutBit(d, std::int64_t(x) + k, GetBit(s, std::int64_t(sx) + k));
        return;
    }
    const int bpp = bits / 8;
    std::memmove(d + std::int64_t(x) * bpp, s + std::int64_t(sx) * bpp, std::size_t(n) * std::size_t(bpp));
}

// The byte form of a raster operation between two tiles of one depth.
bool TileBytesOp(TSelvanBitmap& target, const TSelvanBitmap& source, std::int32_t x, std::int32_t y, std::int32_t w,
                 std::int32_t h, std::uint32_t rop) {
    // The refusal comes before any pixel is changed, so a caller that gets false can still run the
    // whole operation through TileDcOp.
    if (target.BitsPerPixel != source.BitsPerPixel || (target.BitsPerPixel != 8 && target.BitsPerPixel != 24) ||
        !IsFourOps(rop))
        return false;
    for (std::int32_t j = 0; j < h; ++j)
        CombineRow(target.PixelRow(y + j), target.BitsPerPixel, x, source.PixelRow(y + j), source.BitsPerPixel, x, w,
                   rop, nullptr);
    return true;
}

// The fallback for depths and codes that TileBytesOp refuses. The rectangle has the same position
// in both tiles, and a device context that cannot be made counts as failure.
bool TileDcOp(TSelvanBitmap& target, TSelvanBitmap& source, std::int32_t x, std::int32_t y, std::int32_t w,
              std::int32_t h, std::uint32_t rop) {
    auto t = target.CreateDC();
    auto s = source.CreateDC();
    return t && s && t->BitBlt(x, y, w, h, s.get(), x, y, rop);
}

} // namespace

// The flag is kept for the image and in the records of every level, so both must change together;
// setting colorOrder_ alone would leave the tiles disagreeing with it.
void TUnionBitmap::SetColorOrderFlag(std::uint8_t flag) {
    colorOrder_ = flag;
    for (TTileRecords& level : tiles_)
        level.SetColorOrder(flag);
}

// Turns a tile into a mere colour: from here its state, not its pixels, says what it shows.
// Callers use it to settle a tile without loading anything.
void TUnionBitmap::MakeTileBlank(int index, COLORREF color) {
    TTileState& s0 = layout_.states[0][std::size_t(index)];
    NoteTileChange();
    // Read before Blank is set below. A tile that was already blank has given its swap space back,
    // and Offset and Size are not cleared, so releasing again would return the same space twice.
    const bool held = !s0.Blank;
    s0.Blank = 1;
    s0.Modified = 1;
    // A tile of the background's own colour is not marked, so it follows the background when that
    // changes; any other colour is held in OwnBack.
    s0.HasOwnBack = color != backColor_;
    s0.OwnBack = color;
    for (int level = 0; level < kLevelCount; ++level) {
        TTileState& st = layout_.states[level][std::size_t(index)];
        // The reduced copies were made from the old pixels, so every level is marked out of date,
        // level 0 included.
        st.Current = 0;
        // What its slots held is not needed again: their disk goes back.
        if (held)
            swap_.Release(st.Offset, st.Size);
        st.Packed = 0;
        st.SwapHeld = 0;
    }
    // A resident tile would otherwise keep showing its old pixels.
    if (TSelvanBitmap* tile = TileIfMade(index))
        FillTileBackground(*tile, color);
}

void TUnionBitmap::RestoreBlankTile(int index, COLORREF colour) {
    // The state must say blank before the memory is dropped, since the colour kept there is then
    // all that remains of the tile. A tile that is open keeps its memory, and its level-0 pixels
    // have just been repainted.
    MakeTileBlank(index, colour);
    // Its memory goes too, its reduced copies' as well (they are stale now),
    // unless in use.
    for (int level = 0; level < kLevelCount; ++level)
        if (TSelvanBitmap* tile = TileIfMade(index, level); tile && tile->IsAllocated() && !tile->IsOpen)
            DropTileUnwritten(index, level);
}

// Recolours a tile that is blank already; false means the caller has to paint pixels. At 8 bits
// just the low byte counts: with a background of 0x010000FF, colour 0xFF becomes the full
// background value, so RestoreBlankTile leaves the tile without an own colour.
bool TUnionBitmap::PaintBlankTile(int index, COLORREF colour) {
    const TTileState& st = layout_.states[0][std::size_t(index)];
    if (!st.Blank || (BitsPerPixel != 8 && BitsPerPixel != 24))
        return false;
    // The old state has to reach the undo record before it is overwritten. If saving fails, the
    // tile is left as it was.
    if (!st.Saved && undo_ && undo_->Recording() && !undo_->SaveTile(index))
        return false;
    // A 256-colour tile of the background's index follows the background.
    if (BitsPerPixel == 8)
        colour = (backColor_ & 0xFF) == (colour & 0xFF) ? backColor_ : (colour & 0xFF);
    RestoreBlankTile(index, colour);
    return true;
}

// Changes the background without changing what blank tiles show. Going from colour 0 to 5, a tile
// that followed the background gets 0 as its own colour, and a tile whose own colour was 5 follows
// the background again.
void TUnionBitmap::ChangeBackColorKeepingBlanks(COLORREF color) {
    if (color == backColor_)
        return;
    // This must run while backColor_ still holds the old colour, because the tiles that followed
    // it take their own colour from there.
    for (TTileState& s : layout_.states[0])
        if (s.Blank && !s.HasOwnBack) {
            s.HasOwnBack = 1;
            s.OwnBack = backColor_;
        } else if (s.Blank && s.OwnBack == color) {
            s.HasOwnBack = 0;  // the new background is its colour: it follows again
        }
    backColor_ = color;
}

// Tiles are paired by index, hence the demand for the same tiling. When a tile fails, the ones
// before it have already been replaced and the colour order is not yet taken over.
bool TUnionBitmap::Assign(TUnionBitmap& source, std::uint32_t option) {
    LOG_SCOPE("");
    if (!SameTiling(source))
        return false;
    for (int i = 0; i < layout_.Count(); ++i) {
        if (source.State(i).Blank) {
            // A blank source tile stays blank here, of the colour it shows.
            MakeTileBlank(i, source.BlankColor(i));
            continue;
        }
        EnsureTile(i, 0);
        source.EnsureTile(i, 0);
        TSelvanBitmap& target = *tiles_[0][std::size_t(i)];
        TSelvanBitmap& from = *source.Tile(i);
        if (!target.IsAllocated() || !from.IsAllocated())
            return false;
        if (option == 0 || option == SRCCOPY)
            from.CopyTo(target);  // a plain copy needs no device context
        else if (!target.Assign(from, option))
            return false;
        // Reached once the pixels are in place; blank tiles skip it because MakeTileBlank sets
        // their state itself.
        MarkWritten(i);
    }
    if (colorOrder_ != source.GetColorOrder())
        SetColorOrderFlag(source.GetColorOrder());
    return true;
}

bool TUnionBitmap::FillRect(COLORREF color, std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom) {
    LOG_SCOPE("");
    // An inverted or empty rectangle fills nothing (it would give negative spans).
    if (right <= left || bottom <= top)
        return true;
    bool whole = true;
    for (int i = 0; i < layout_.Count(); ++i) {
        const TTileRect& r = layout_.rects[0][std::size_t(i)];
        if (!(r.right > left && r.left < right && r.bottom > top && r.top < bottom))
            continue;
        // A tile that lies wholly inside the rectangle loses all its pixels, so its old content
        // need not be loaded. One that is partly covered must be loaded, or the pixels outside the
        // rectangle would be lost.
        const bool covered = left <= r.left && right >= r.right && top <= r.top && bottom >= r.bottom;
        if (!(covered && MakeOverwrittenTile(i)))
            EnsureTile(i, 0);
        TSelvanBitmap& tile = *tiles_[0][std::size_t(i)];
        // A tile without memory is passed over and the others are still filled; the result then
        // reports false.
        if (!tile.IsAllocated()) {
            whole = false;
            continue;
        }
        // From image to tile coordinates, with the right and bottom edges exclusive. For a tile
        // spanning 256 to 512 and a rectangle from 300 to 600, x0 is 44 and x1 is 256.
        const std::int32_t x0 = std::max(left, r.left) - r.left, x1 = std::min(right, r.right) - r.left;
        const std::int32_t y0 = std::max(top, r.top) - r.top, y1 = std::min(bottom, r.bottom) - r.top;
        const int bits = tile.BitsPerPixel;
        for (std::int32_t y = y0; y < y1; ++y) {
            std::uint8_t* row = tile.PixelRow(y);
            if (bits == 8) {
                // At 8 bits the low byte of the colour is the palette index; at 1 bit, below, any
                // non-zero low byte sets the pixels.
                std::memset(row + x0, std::uint8_t(color), std::size_t(x1 - x0));
            } else if (bits == 24) {
                for (std::int32_t x = x0; x < x1; ++x) {
                    row[3 * x] = platform::GetBValue(color);
                    row[3 * x + 1] = platform::GetGValue(color);
                    row[3 * x + 2] = platform::GetRValue(color);
                }
            } else if (bits == 1) {
                rowfill::Bits(row, x0, x1, (color & 0xFF) != 0);
            }
        }
        MarkWritten(i);
    }
    return whole;
}

// Works through whole-image rows, so the two images may differ in tiling, origin and depth. The
// rectangle must already be clipped to both, as CopyRect does, and source must be another image.
bool TUnionBitmap::CopyRectRows(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, TUnionBitmap& source,
                                std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
    const int dBits = BitsPerPixel, sBits = source.BitsPerPixel;
    // A code the rows do not draw is refused, not reported as done.
    if (!IsFourOps(rop) || !IsRowPairSupported(dBits, sBits, rop))
        return false;
    if (!BeginScanLine())
        return false;
    // Every successful BeginScanLine is matched by an EndScanLine, so the target is closed again
    // when the source cannot be opened.
    if (!source.BeginScanLine()) {
        EndScanLine();
        return false;
    }
    // A source without a palette copy still has its tiles' colours.
    const RGBQUAD* palette = source.PaletteCopy();
    // Declared outside the condition because palette may point into it during the whole row loop.
    std::array<RGBQUAD, 256> colours{};
    if (!palette && sBits == 8 && dBits == 24) {
        source.GetColors(0, 256, colours.data());
        palette = colours.data();
    }
    for (std::int32_t i = 0; i < h; ++i) {
        const std::uint8_t* s = source.GetScanLineRange(sy + i, sx, w);
        std::uint8_t* d = GetScanLineRange(y + i, x, w);
        CombineRow(d, dBits, x, s, sBits, sx, w, rop, palette);
        // Hands the changed span back to the target; the source row was just read and needs no
        // such step.
        SetScanLineRange(y + i, x, w);
    }
    source.EndScanLine();
    EndScanLine();
    return true;
}

bool TUnionBitmap::CopyRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, TUnionBitmap& source,
                            std::int32_t sx, std::int32_t sy, std::uint32_t rop, TProgressSink* progress) {
    LOG_SCOPE("");
    // Each clip moves the other image's origin by the same amount, so pixels stay paired. With x =
    // -5, sx = -2 and w = 10, the first step gives x = -3, sx = 0, w = 8, and the x step then
    // gives x = 0, sx = 3, w = 5.
    if (sx < 0) { w += sx; x -= sx; sx = 0; }
    if (sy < 0) { h += sy; y -= sy; sy = 0; }
    if (x < 0) { w += x; sx -= x; x = 0; }
    if (y < 0) { h += y; sy -= y; y = 0; }
    w = std::min({w, Width - x, source.Width - sx});
    h = std::min({h, Height - y, source.Height - sy});
    // A rectangle with nothing left after clipping is a success with no work, not a failure.
    if (w <= 0 || h <= 0)
        return true;
    if (&source == this) {
        // One image cannot be both ends of a row copy: go through a copy.
        TUnionBitmap temp;
        if (!temp.Create(w, h, BitsPerPixel, palette_.get()))
            return false;
        // The pixels go out unchanged and rop is applied on the way back, so it combines with the
        // target once. Both calls have two different images, so neither comes back into this
        // branch.
        return temp.CopyRect(0, 0, w, h, *this, sx, sy, SRCCOPY) && CopyRect(x, y, w, h, temp, 0, 0, rop);
    }
    // Tile by tile only between equal depths, so that every depth pair
    // combines by the same rules whatever the position. At one origin the
    // tiles lie over each other whatever the images' sizes (a canvas
    // enlarged), and blank ones are carried without their pixels; between
    // grids of other sizes only the codes the rows draw.
    const bool sameGrid = layout_.across == source.TilesAcross() && layout_.down == source.TilesDown();
    if (x == sx && y == sy && BitsPerPixel == source.BitsPerPixel &&
        (sameGrid || (IsFourOps(rop) && IsRowPairSupported(BitsPerPixel, BitsPerPixel, rop))))
        return CopyRectTiles(x, y, w, h, source, rop, progress);
    return CopyRectRows(x, y, w, h, source, sx, sy, rop);
}

// Tells whether a tile is finished without touching pixels. False is no error: the caller then
// combines the pixels, for instance when a blank source covers part of a tile of another colour.
bool TUnionBitmap::CopiedBlank(int index, TUnionBitmap& source, int sourceIndex, const TTileRect& part,
                               std::uint32_t rop) {
    if (rop != SRCCOPY || !source.State(sourceIndex).Blank)
        return false;
    const COLORREF colour = source.BlankColor(sourceIndex);
    const TTileRect& whole = layout_.rects[0][std::size_t(index)];
    // Just the sizes are compared, because part is in tile coordinates and whole in image
    // coordinates. An equal size means the whole tile is covered.
    if (part.Width() == whole.Width() && part.Height() == whole.Height()) {
        MakeTileBlank(index, colour);
        return true;
    }
    // Part of a tile already of that colour: nothing changes.
    return State(index).Blank && BlankColor(index) == colour;
}

// Both images must have the same origin and depth, which CopyRect checks: one set of tile
// coordinates then serves target and source alike.
bool TUnionBitmap::CopyRectTiles(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, TUnionBitmap& source,
                                 std::uint32_t rop, TProgressSink* progress) {
    LOG_SCOPE("");
    // The last pixel is x + w - 1. Using x + w would add a column too many when the rectangle ends
    // on a tile edge.
    const std::int32_t c0 = TileColumnOf(x), c1 = TileColumnOf(x + w - 1);
    const std::int32_t r0 = TileRowOf(y), r1 = TileRowOf(y + h - 1);
    if (progress)
        progress->Start((r1 - r0 + 1) * (c1 - c0 + 1));
    int done = 0;
    bool ok = true;
    for (std::int32_t r = r0; r <= r1 && ok; ++r) {
        for (std::int32_t c = c0; c <= c1; ++c) {
            // Counted before the tests below, so tiles that are skipped or settled as blank still
            // move the progress towards the total given to Start.
            if (progress)
                progress->Progress(done++);
            const int i = r * layout_.across + c;
            const TTileRect part = ClipToTile(i, TTileRect{x, y, x + w, y + h}, true);
            if (part.Width() <= 0 || part.Height() <= 0)
                continue;
            const TTileRect& tr = layout_.rects[0][std::size_t(i)];
            // Looked up by position, since the index depends on the number of columns: with 3
            // tiles across, the first tile of row 1 is 3, with 5 across it is 5.
            const int si = source.TileIndexOf(tr.left, tr.top);
            if (CopiedBlank(i, source, si, part, rop))
                continue;
            EnsureTile(i, 0);
            source.EnsureTile(si, 0);
            TSelvanBitmap& target = *tiles_[0][std::size_t(i)];
            TSelvanBitmap& from = *source.Tile(si);
            if (!target.IsAllocated() || !from.IsAllocated()) {
                // The break leaves the column loop and ok stops the row loop, so Finish is still
                // called after a failure.
                ok = false;
                break;
            }
            if (!TileBytesOp(target, from, part.left, part.top, part.Width(), part.Height(), rop) &&
                !TileDcOp(target, from, part.left, part.top, part.Width(), part.Height(), rop)) {
                ok = false;
                break;
            }
            MarkWritten(i);
        }
    }
    if (progress)
        progress->Finish();
    return ok;
}

// Moves a rectangle within one image. Other codes go to CopyRect, overlapping areas through a
// temporary image, and separate areas row by row through a small buffer, which spares a second
// image.
bool TUnionBitmap::CopyRectBuffered(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t sx,
                                    std::int32_t sy, std::uint32_t rop) {
    LOG_SCOPE("");
    // A source origin left of or above the image shifts the target as well.
    if (sx < 0) { w += sx; x -= sx; sx = 0; }
    if (sy < 0) { h += sy; y -= sy; sy = 0; }
    if (x < 0) { w += x; sx -= x; x = 0; }
    if (x >= Width)
        return true;
    if (y < 0) { h += y; sy -= y; y = 0; }
    if (y >= Height)
        return true;
    w = std::min({w, Width - x, Width - sx});
    h = std::min({h, Height - y, Height - sy});
    if (w <= 0 || h <= 0)
        return true;
    // Other operations combine with the target: through a copy of the source rows.
    if (rop != SRCCOPY)
        return CopyRect(x, y, w, h, *this, sx, sy, rop);
    // The edges are exclusive, so areas that merely touch do not overlap: x = 20, sx = 0, w = 20
    // fails on 20 < 20, while x = 10 passes both column tests.
    const bool intersect = x < sx + w && sx < x + w && y < sy + h && sy < y + h;
    if (intersect) {
        TUnionBitmap temp;
        if (!temp.Create(w, h, BitsPerPixel, palette_.get()))
            return false;
        temp.SetBackColor(backColor_);
        return temp.CopyRect(0, 0, w, h, *this, sx, sy, SRCCOPY) && CopyRect(x, y, w, h, temp, 0, 0, SRCCOPY);
    }
    const int bits = BitsPerPixel;
    // Rounded up to whole bytes, with one to spare: 10 pixels of 1 bit need (10 + 7) / 8 = 2
    // bytes, so 3 are reserved.
    std::vector<std::uint8_t> buffer(std::size_t((std::int64_t(bits) * w + 7) / 8) + 1);
    if (!BeginScanLine())
        return false;
    for (std::int32_t i = 0; i < h; ++i) {
        const std::uint8_t* s = GetScanLineRange(sy + i, sx, w);
        // The source pixels are saved before the target row is requested, so the copy does not
        // depend on both row pointers being valid at once.
        CopyPixels(buffer.data(), 0, s, sx, w, bits);
        std::uint8_t* d = GetScanLineRange(y + i, x, w);
        CopyPixels(d, x, buffer.data(), 0, w, bits);
        SetScanLineRange(y + i, x, w);
    }
    EndScanLine();
    return true;
}

// Images of one size at origin 0, 0 are combined tile by tile, where blank tiles can often be
// settled by colour alone. Anything else goes to CopyRect, which clips to both images.
bool TUnionBitmap::CopyFrom(TUnionBitmap& source, std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
    if (source.Width == Width && source.Height == Height && sx == 0 && sy == 0) {
        switch (rop) {
        case SRCPAINT: return CopyTilesOr(source);
        case SRCAND: return CopyTilesAnd(source);
        case NOTSRCCOPY: return CopyTilesNot(source);
        default: return CopyTiles(source);
        }
    }
    return CopyRect(0, 0, Width, Height, source, sx, sy, rop, nullptr);
}

bool TUnionBitmap::Draw(std::int32_t x, std::int32_t y, TUnionBitmap& source, std::uint32_t rop) {
    return CopyRect(x, y, source.Width, source.Height, source, 0, 0, rop, nullptr);
}

// The same index is used in both images, so they must have the same tiling; CombineTiles checks
// that beforehand.
bool TUnionBitmap::CombineTile(int index, TUnionBitmap& source, std::uint32_t rop) {
    EnsureTile(index, 0);
    source.EnsureTile(index, 0);
    TSelvanBitmap& target = *tiles_[0][std::size_t(index)];
    TSelvanBitmap& from = *source.Tile(index);
    if (!target.IsAllocated() || !from.IsAllocated())
        return false;
    const std::int32_t w = std::min(target.Width, from.Width), h = std::min(target.Height, from.Height);
    // The byte form is tried first, and the device contexts are made just for what it refuses.
    if (!TileBytesOp(target, from, 0, 0, w, h, rop) && !TileDcOp(target, from, 0, 0, w, h, rop))
        return false;
    MarkWritten(index);
    return true;
}

namespace {
// Its low byte is 0xFF, so at 8 bits a blank tile of this colour has all bits set: AND with it
// changes nothing, and inverting it gives 0.
constexpr COLORREF kIndexBack = 0x010000FF;
}

// The shared loop of the four whole-image operations. blankSettled is asked about blank source
// tiles alone; true means the target tile needs nothing more, false sends it on to CombineTile.
bool TUnionBitmap::CombineTiles(TUnionBitmap& source, std::uint32_t rop,
                                const std::function<bool(int)>& blankSettled) {
    if (!SameTiling(source))
        return false;
    for (int i = 0; i < layout_.Count(); ++i) {
        if (source.State(i).Blank && blankSettled(i))
            continue;
        if (!CombineTile(i, source, rop))
            return false;
    }
    return true;
}

bool TUnionBitmap::CopyTiles(TUnionBitmap& source) {
    LOG_SCOPE("");
    return CombineTiles(source, SRCCOPY, [&](int i) {
        const COLORREF sb = source.BlankColor(i);
        // A target already blank in that colour is left alone, so it is not marked as modified for
        // nothing.
        if (!layout_.states[0][std::size_t(i)].Blank || BlankColor(i) != sb)
            MakeTileBlank(i, sb);
        return true;
    });
}

bool TUnionBitmap::CopyTilesOr(TUnionBitmap& source) {
    LOG_SCOPE("");
    return CombineTiles(source, SRCPAINT, [&](int i) {
        const COLORREF sb = source.BlankColor(i);
        // OR with 0 leaves each byte as it was (0x5A | 0x00 = 0x5A), so the target tile is not
        // even loaded.
        if (BitsPerPixel == 8 && sb == 0)
            return true;
        if (BitsPerPixel == 8 && sb == kIndexBack) {
            if (backColor_ == kIndexBack)
                MakeTileBlank(i);
            return true;
        }
        // The same holds for black at 24 bits in both images; any other colour has to be combined
        // pixel by pixel.
        return BitsPerPixel == 24 && source.BitsPerPixel == 24 && sb == 0;
    });
}

bool TUnionBitmap::CopyTilesAnd(TUnionBitmap& source) {
    LOG_SCOPE("");
    return CombineTiles(source, SRCAND, [&](int i) {
        const COLORREF sb = source.BlankColor(i);
        // AND with all bits set changes nothing: 0x5A & 0xFF = 0x5A.
        if (BitsPerPixel == 8 && sb == kIndexBack)
            return true;
        // AND with 0 gives 0 whatever the target held. When that is also the background, the tile
        // can become blank; otherwise its pixels are combined.
        if (sb == 0 && backColor_ == 0) {
            MakeTileBlank(i);
            return true;
        }
        return false;
    });
}

bool TUnionBitmap::CopyTilesNot(TUnionBitmap& source) {
    LOG_SCOPE("");
    return CombineTiles(source, NOTSRCCOPY, [&](int i) {
        const COLORREF sb = source.BlankColor(i);
        // Inverting 0 gives 0xFF and the reverse, so the tile can become blank when the inverted
        // colour is the target's background. Other colours and depths are inverted as pixels.
        if (BitsPerPixel != 8 || !((sb == 0 && backColor_ == kIndexBack) || (sb == kIndexBack && backColor_ == 0)))
            return false;
        MakeTileBlank(i);
        return true;
    });
}

bool TUnionBitmap::LoadFromSelvanBitmap(TSelvanBitmap& source, std::uint32_t rop) {
    LOG_SCOPE("");
    bool ok;
    if (HDC dc = source.GetDC()) {
        ok = PutSelvanRect(dc, 0, 0, source.Width, source.Height, 0, 0, rop, true);
        // Released before ok is looked at, so the failing path gives the device context back too.
        source.ReleaseDC(dc);
    } else {
        ok = CopyFromSelvanRows(0, 0, source.Width, source.Height, source, 0, 0, SRCCOPY);
    }
    if (!ok)
        return false;
    // Taken over after the pixels have arrived; a failed load keeps the old colour order.
    if (colorOrder_ != source.ColorOrder)
        SetColorOrderFlag(source.ColorOrder);
    return true;
}

bool TUnionBitmap::CopyFromSelvanBitmap(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                        TSelvanBitmap& source, std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
    LOG_SCOPE("");
    if (HDC dc = source.GetDC()) {
        // The result is held in ok so that the device context can be released before returning, on
        // success and failure alike.
        const bool ok = PutSelvanRect(dc, x, y, width, height, sx, sy, rop, true);
        source.ReleaseDC(dc);
        return ok;
    }
    return BlitSelvanRect(x, y, width, height, source, sx, sy, SRCCOPY);
}
