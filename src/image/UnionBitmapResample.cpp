// Nearest-pixel resampling copies between tiled images, combined with one of
// four raster operations, straight or mirrored.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// Both mirrored modes sample the source in plain order and reverse where the result lands:
// Horizontal turns the target columns round, Reflect the target rows.
enum class TMirror { None, Horizontal, Reflect };

// StretchRows asks this first because Combine and CombinePixel treat an operation they have no
// case for as NOTSRCCOPY, so another code would come out as an inverted copy.
bool IsHandled(std::uint32_t rop)
{
    return rop == platform::SRCCOPY || rop == platform::SRCAND || rop == platform::SRCPAINT ||
           rop == platform::NOTSRCCOPY;
}

// Pixels are packed with the leftmost in the high bit: x = 10 lies in byte 1 under the mask 0x80
// >> 2 = 0x20.
inline bool Bit(const std::uint8_t* row, std::int32_t x) { return (row[x >> 3] & (0x80 >> (x & 7))) != 0; }
inline void PutBit(std::uint8_t* row, std::int32_t x, bool v)
{
    const std::uint8_t m = std::uint8_t(0x80 >> (x & 7));
    if (v) row[x >> 3] |= m;
    else row[x >> 3] &= std::uint8_t(~m);
}

// Works on one byte, whether a colour channel or a whole 8-bit pixel. The default is the inverted
// copy, so a source byte of 200 gives 55 whatever the target held.
inline std::uint8_t Combine(std::uint8_t d, std::uint8_t s, std::uint32_t rop)
{
    switch (rop) {
    case platform::SRCCOPY: return s;
    case platform::SRCAND: return std::uint8_t(d & s);
    case platform::SRCPAINT: return std::uint8_t(d | s);
    default: return std::uint8_t(255 - s);
    }
}

// One pixel of the source row at column sx into target column tx.
inline void CombinePixel(std::uint8_t* t, int tBits, std::int32_t tx, const std::uint8_t* s, int sBits,
                         std::int32_t sx, std::uint32_t rop)
{
    // tx and sx count pixels from the start of the row buffers, not from the start of a requested
    // range. A pair of depths with no branch here leaves the target as it was.
    if (tBits == 8 && sBits == 8) {
        t[tx] = Combine(t[tx], s[sx], rop);
    } else if (tBits == 24 && sBits == 24) {
        for (int i = 0; i < 3; ++i) t[3 * tx + i] = Combine(t[3 * tx + i], s[3 * sx + i], rop);
    } else if (tBits == 24 && sBits == 1) {
        // A 1-bit source works as a mask on a 24-bit target: a clear bit turns the pixel black, a
        // set bit keeps it. The other three operations change nothing for this pair.
        if (rop == platform::SRCAND && !Bit(s, sx)) t[3 * tx] = t[3 * tx + 1] = t[3 * tx + 2] = 0;
    } else if (tBits == 1 && sBits == 1) {
        const bool b = Bit(s, sx);
        switch (rop) {
        case platform::SRCCOPY: PutBit(t, tx, b); break;
        case platform::SRCAND: if (!b) PutBit(t, tx, false); break;
        case platform::SRCPAINT: if (b) PutBit(t, tx, true); break;
        default: PutBit(t, tx, !b); break;
        }
    }
}

// Works out the source column and row for the whole target rectangle first, then combines pixel by
// pixel between the scan line calls of both images. False means one of them could not begin.
bool StretchRows(TUnionBitmap& target, std::int32_t tx, std::int32_t ty, std::int32_t tw, std::int32_t th,
                 TUnionBitmap& source, std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh,
                 std::uint32_t rop, TMirror mirror)
{
    // An empty target or an operation outside the four counts as success with nothing drawn. This
    // also keeps the divisions by tw and th below from meeting zero.
    if (tw <= 0 || th <= 0) return true;
    if (!IsHandled(rop)) return true;
    std::vector<std::int32_t> columns(static_cast<std::size_t>(tw));
    std::vector<std::int32_t> rows(static_cast<std::size_t>(th));
    // The fraction is cut off, so enlarging repeats pixels and shrinking skips them. With sx = 10,
    // sw = 3 and tw = 6 the columns are 10, 10, 11, 11, 12, 12; for a positive sw the last one
    // stays below sx + sw.
    for (std::int32_t c = 0; c < tw; ++c) columns[std::size_t(c)] = std::int32_t(sx + double(c) * sw / tw);
    for (std::int32_t r = 0; r < th; ++r) rows[std::size_t(r)] = std::int32_t(sy + double(r) * sh / th);
    if (!target.BeginScanLine()) return false;
    if (!source.BeginScanLine()) {
        // The target has already begun, so it must be ended before leaving.
        target.EndScanLine();
        return false;
    }
    const int tBits = target.BitsPerPixel, sBits = source.BitsPerPixel;
    for (std::int32_t r = 0; r < th; ++r) {
        // With ty = 0 and th = 4, Reflect sends the first sampled row to y = 3 and the last to y =
        // 0.
        const std::int32_t y = mirror == TMirror::Reflect ? ty + th - 1 - r : ty + r;
        std::uint8_t* t = target.GetScanLineRange(y, tx, tw);
        // A zero sw maps the whole target width to column sx, so at least that one column has to
        // be requested.
        const std::uint8_t* s = source.GetScanLineRange(rows[std::size_t(r)], sx, std::max(sw, 1));
        for (std::int32_t c = 0; c < tw; ++c) {
            const std::int32_t x = mirror == TMirror::Horizontal ? tx + tw - 1 - c : tx + c;
            CombinePixel(t, tBits, x, s, sBits, columns[std::size_t(c)], rop);
        }
        // The row is handed back once its pixels are complete, with the same range that was asked
        // for.
        target.SetScanLineRange(y, tx, tw);
    }
    source.EndScanLine();
    target.EndScanLine();
    return true;
}

// The one colour the sampled source pixels share (rows `rows`, columns
// `columns` of the segment from `left`, `width` wide), as a blank tile of
// the source's depth reads it; none when two differ, a row cannot be read,
// or the depth has no blank colour of whole bytes.
std::optional<COLORREF> OneColourOf(TUnionBitmap& source, const std::vector<std::int32_t>& rows,
                                    const std::vector<std::int32_t>& columns, std::int32_t left, std::int32_t width)
{
    const int bytes = source.BitsPerPixel / 8;
    // A 1-bit source gives bytes = 0 and is turned away here. BeginScanLine stands last, so the
    // earlier conditions leave nothing to end.
    if ((bytes != 1 && bytes != 3) || rows.empty() || columns.empty() || !source.BeginScanLine()) return std::nullopt;
    std::array<std::uint8_t, 3> first{};
    bool same = true;
    for (std::size_t k = 0; same && k < rows.size(); ++k) {
        const std::uint8_t* s = source.GetScanLineRange(rows[k], left, width);
        // The first sampled pixel is the reference for the rest. The columns are absolute, so they
        // index s directly although only the segment from left was requested.
        if (k == 0) std::copy(s + std::size_t(columns[0]) * bytes, s + std::size_t(columns[0]) * bytes + bytes, first.begin());
        for (const std::int32_t x : columns)
            if (!std::equal(first.begin(), first.begin() + bytes, s + std::size_t(x) * bytes)) {
                same = false;
                break;
            }
    }
    // A mismatch leaves the loops through the flag instead of returning, so this call is reached
    // in both cases.
    source.EndScanLine();
    if (!same) return std::nullopt;
    // A 24-bit pixel is stored blue, green, red, while a COLORREF has red in its low byte: bytes
    // 10, 20, 30 become 30 | 20 << 8 | 10 << 16. An 8-bit pixel passes its value on as it is.
    return bytes == 1 ? COLORREF(first[0]) : COLORREF(first[2] | first[1] << 8 | first[0] << 16);
}

} // namespace

bool TUnionBitmap::StretchDraw(std::int32_t tx, std::int32_t ty, std::int32_t tw, std::int32_t th,
                               TUnionBitmap& source, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                               std::int32_t sh, std::uint32_t rop)
{
    LOG_SCOPE("");
    return StretchRows(*this, tx, ty, tw, th, source, sx, sy, sw, sh, rop, TMirror::None);
}

// Fills one tile with what a StretchDraw of the whole source would put there, so neighbouring
// tiles meet without a seam. It looks for a single colour first, from the source's blank tiles and
// then from the sampled pixels, and copies pixels when neither finds one.
bool TUnionBitmap::ScaleTileFrom(int index, TUnionBitmap& source)
{
    const TTileRect& r = TileRect(index);
    if (r.Width() <= 0 || r.Height() <= 0 || Width <= 0 || Height <= 0) return true;
    // StretchDraw's mapping of the whole image: target column c takes source column c * sw / tw.
    const auto column = [&](std::int32_t c) { return std::int32_t(double(c) * source.Width / Width); };
    const auto row = [&](std::int32_t y) { return std::int32_t(double(y) * source.Height / Height); };
    // The right and bottom edges come from the last pixel sampled, plus one. Scaling width 1000 to
    // 250, a tile over columns 0 to 99 ends at column(99) + 1 = 397; column(100) would give 400
    // and take in columns that are not sampled.
    const TTileRect from{column(r.left), row(r.top), column(r.right - 1) + 1, row(r.bottom - 1) + 1};
    // Blank source tiles of one colour under the whole tile: blank here too.
    const int firstColumn = source.TileColumnOf(from.left), lastColumn = source.TileColumnOf(from.right - 1);
    const int firstRow = source.TileRowOf(from.top), lastRow = source.TileRowOf(from.bottom - 1);
    // Read before it is known whether that tile is blank; the value counts only if the loop finds
    // the whole range blank in this colour.
    const COLORREF colour = source.BlankColor(source.TileIndexOf(from.left, from.top));
    bool blank = true;
    for (int ty = firstRow; blank && ty <= lastRow; ++ty)
        for (int tx = firstColumn; blank && tx <= lastColumn; ++tx) {
            const int t = ty * source.TilesAcross() + tx;
            blank = source.State(t).Blank && source.BlankColor(t) == colour;
        }
    std::vector<std::int32_t> columns(std::size_t(r.Width()));
    for (std::int32_t c = 0; c < r.Width(); ++c) columns[std::size_t(c)] = column(r.left + c);
    // Drawn source tiles whose sampled pixels are all of one colour (paper
    // beside a stroke): blank too.
    std::optional<COLORREF> one;
    if (blank) {
        one = colour;
    } else {
        std::vector<std::int32_t> rows;
        // When enlarging, neighbouring target rows share a source row. The mapping does not
        // decrease, so comparing with the last entry removes the repeats: 0, 0, 1, 1 becomes 0, 1.
        for (std::int32_t y = r.top; y < r.bottom; ++y)
            if (rows.empty() || rows.back() != row(y)) rows.push_back(row(y));
        one = OneColourOf(source, rows, columns, from.left, from.Width());
    }
    if (one) {
        // A tile already blank in this colour is left untouched.
        if (!State(index).Blank || BlankColor(index) != *one) MakeTileBlank(index, *one);
        return true;
    }
    if (!BeginScanLine()) return false;
    if (!source.BeginScanLine()) {
        EndScanLine();
        return false;
    }
    const int bits = BitsPerPixel;
    // Rows are mapped afresh here, while the columns come from the table built above. Plain
    // copying in CombinePixel needs equal depths of 1, 8 or 24 bits.
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        std::uint8_t* t = GetScanLineRange(y, r.left, r.Width());
        const std::uint8_t* s = source.GetScanLineRange(row(y), from.left, from.Width());
        for (std::int32_t c = 0; c < r.Width(); ++c)
            CombinePixel(t, bits, r.left + c, s, source.BitsPerPixel, columns[std::size_t(c)], platform::SRCCOPY);
        SetScanLineRange(y, r.left, r.Width());
    }
    source.EndScanLine();
    EndScanLine();
    return true;
}

// The first sampled column lands at tx + tw - 1, so the picture is swapped left to right within
// the same target rectangle.
bool TUnionBitmap::StretchDrawMirrorH(std::int32_t tx, std::int32_t ty, std::int32_t tw, std::int32_t th,
                                      TUnionBitmap& source, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                      std::int32_t sh, std::uint32_t rop)
{
    LOG_SCOPE("");
    return StretchRows(*this, tx, ty, tw, th, source, sx, sy, sw, sh, rop, TMirror::Horizontal);
}

// The first sampled row lands at ty + th - 1, so the picture is turned upside down within the same
// target rectangle.
bool TUnionBitmap::StretchDrawReflect(std::int32_t tx, std::int32_t ty, std::int32_t tw, std::int32_t th,
                                      TUnionBitmap& source, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                      std::int32_t sh, std::uint32_t rop)
{
    LOG_SCOPE("");
    return StretchRows(*this, tx, ty, tw, th, source, sx, sy, sw, sh, rop, TMirror::Reflect);
}
