/*
 * Converts segments of pixel rows into an unpacked form, where each pixel fills whole bytes even
 * for 1-bit targets, and combines them there bit by bit. A source segment goes through
 * FetchPixels, which settles depth and colour, and the result can then serve as the source operand
 * of ApplyRop. A 1-bit destination is spread out with UnpackMono before an operation that reads it
 * and written back with PackMono afterwards. ColorToUnpacked puts a single colour into the same
 * form, and NearestIndex serves both it and the fetch wherever a colour has to become an index.
 * Nothing is kept between calls, and the caller supplies every buffer.
 */
#include "platform/RasterRow.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::uint8_t NearestIndex(const RGBQUAD* palette, int count, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Without a palette the grey level itself becomes the index, as if the target had a grey ramp.
    if (!palette || count <= 0)
        return std::uint8_t(GrayOf(r, g, b));
    int best = 0;
    // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry is accepted
    // whatever its colour.
    int bestDistance = 1 << 30;
    // Entries past 256 are ignored because the result has to fit one byte.
    for (int i = 0; i < count && i < 256; ++i) {
        const int dr = int(palette[i].rgbRed) - r, dg = int(palette[i].rgbGreen) - g,
                  db = int(palette[i].rgbBlue) - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return std::uint8_t(best);
}

// The whole 32-bit code is compared, so a value with a familiar truth table but a different low
// word is refused.
bool IsKnownRop(TRasterOp rop) {
    switch (rop) {
    case SRCCOPY: case SRCPAINT: case SRCAND: case SRCINVERT: case SRCERASE: case NOTSRCCOPY:
    case NOTSRCERASE: case MERGECOPY: case MERGEPAINT: case PATCOPY: case PATPAINT: case PATINVERT:
    case DSTINVERT: case BLACKNESS: case WHITENESS:
        return true;
    default:
        return false;
    }
}

namespace {

// The operands an operation does not use are never read, so the loops
// vectorise.
template <class Op>
inline void RopLoop(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* p, std::size_t n, Op op) {
    // The choice is made once, outside the loops, to keep them free of branches. A null operand
    // counts as 0 bytes, so NOTSRCCOPY with a null source fills the row with 0xFF rather than
    // failing.
    if (s && p) {
        for (std::size_t i = 0; i < n; ++i) d[i] = op(p[i], s[i], d[i]);
    } else if (s) {
        for (std::size_t i = 0; i < n; ++i) d[i] = op(std::uint8_t(0), s[i], d[i]);
    } else if (p) {
        for (std::size_t i = 0; i < n; ++i) d[i] = op(p[i], std::uint8_t(0), d[i]);
    } else {
        for (std::size_t i = 0; i < n; ++i) d[i] = op(std::uint8_t(0), std::uint8_t(0), d[i]);
    }
}

// Any ternary operation from its truth table, bit-parallel over a byte.
inline std::uint8_t TernaryByte(unsigned table, std::uint8_t p, std::uint8_t s, std::uint8_t d) {
    std::uint8_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table & (1u << i)))
            continue;
        const std::uint8_t tp = (i & 4) ? p : std::uint8_t(~p);
        const std::uint8_t ts = (i & 2) ? s : std::uint8_t(~s);
        const std::uint8_t td = (i & 1) ? d : std::uint8_t(~d);
        r |= std::uint8_t(tp & ts & td);
    }
    return r;
}

} // namespace

// The operation works on raw bytes: where these are palette indices, it is the index bits that are
// combined, not the colours they stand for.
bool ApplyRop(TRasterOp rop, std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* p, std::size_t n) {
    using B = std::uint8_t;
    switch (rop) {
    // The two plain copies need their operand: when it is null they return false and leave d as it
    // was. As they use memcpy, the operand must not overlap d.
    case SRCCOPY:
        if (s) std::memcpy(d, s, n);
        return s != nullptr;
    case NOTSRCCOPY: RopLoop(d, s, p, n, [](B, B s, B) { return B(~s); }); return true;
    case SRCPAINT: RopLoop(d, s, p, n, [](B, B s, B d) { return B(d | s); }); return true;
    case SRCAND: RopLoop(d, s, p, n, [](B, B s, B d) { return B(d & s); }); return true;
    case SRCINVERT: RopLoop(d, s, p, n, [](B, B s, B d) { return B(d ^ s); }); return true;
    case SRCERASE: RopLoop(d, s, p, n, [](B, B s, B d) { return B(s & ~d); }); return true;
    case NOTSRCERASE: RopLoop(d, s, p, n, [](B, B s, B d) { return B(~(s | d)); }); return true;
    case MERGECOPY: RopLoop(d, s, p, n, [](B p, B s, B) { return B(p & s); }); return true;
    case MERGEPAINT: RopLoop(d, s, p, n, [](B, B s, B d) { return B(~s | d); }); return true;
    case PATCOPY:
        if (p) std::memcpy(d, p, n);
        return p != nullptr;
    case PATPAINT: RopLoop(d, s, p, n, [](B p, B s, B d) { return B(p | ~s | d); }); return true;
    case PATINVERT: RopLoop(d, s, p, n, [](B p, B, B d) { return B(p ^ d); }); return true;
    case DSTINVERT: RopLoop(d, s, p, n, [](B, B, B d) { return B(~d); }); return true;
    case BLACKNESS: std::memset(d, 0, n); return true;
    case WHITENESS: std::memset(d, 0xFF, n); return true;
    default: {
        if (!IsKnownRop(rop))
            return false;
        const unsigned table = (rop >> 16) & 0xFF;
        RopLoop(d, s, p, n, [table](B p, B s, B d) { return TernaryByte(table, p, s, d); });
        return true;
    }
    }
}

void ApplyRop2(int rop2, std::uint8_t* d, const std::uint8_t* pen, int stride, std::size_t n) {
    if (rop2 < 1 || rop2 > 16 || stride <= 0)
        return;
    // The modes are numbered so that the code less 1 is the truth table itself. R2_COPYPEN is 13,
    // giving 12 = binary 1100: both rows with the pen bit set yield 1, so the result is the pen.
    // R2_XORPEN gives 6 = binary 0110, set where pen and destination differ.
    const unsigned table = unsigned(rop2 - 1);  // bit (pen << 1 | dest)
    for (std::size_t i = 0; i < n; ++i) {
        // The pen pattern restarts at d[0], so with several bytes a pixel d must begin on a pixel
        // boundary or the colour channels shift.
        const std::uint8_t p = pen[i % std::size_t(stride)];
        const std::uint8_t t = d[i];
        std::uint8_t r = 0;
        if (table & 1) r |= std::uint8_t(~p & ~t);
        if (table & 2) r |= std::uint8_t(~p & t);
        if (table & 4) r |= std::uint8_t(p & ~t);
        if (table & 8) r |= std::uint8_t(p & t);
        d[i] = r;
    }
}

void UnpackMono(const std::uint8_t* row, int x, int count, std::uint8_t* out) {
    for (int i = 0; i < count; ++i) {
        const int p = x + i;
        // The leftmost pixel is the highest bit of its byte: pixel 10 lies in byte 1 under the
        // mask 0x80 >> 2 = 0x20.
        out[i] = (row[p >> 3] & (0x80 >> (p & 7))) ? 0xFF : 0x00;
    }
}

void PackMono(const std::uint8_t* in, int count, std::uint8_t* row, int x) {
    for (int i = 0; i < count; ++i) {
        const int p = x + i;
        const std::uint8_t bit = std::uint8_t(0x80 >> (p & 7));
        // Only the top bit of the input byte decides. The row is changed bit by bit, so pixels
        // outside [x, x + count) that share a byte with the segment keep their values.
        if (in[i] & 0x80)
            row[p >> 3] |= bit;
        else
            row[p >> 3] &= std::uint8_t(~bit);
    }
}

void ColorToUnpacked(COLORREF color, const TTargetForm& target, std::uint8_t* out) {
    const std::uint8_t r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    switch (target.bitsPerPixel) {
    case 1:
        // A palette index gives its lowest bit directly; a true colour is split by its grey level.
        // Pure green averages 85 and becomes 0x00, yellow averages 170 and becomes 0xFF.
        if (IsPaletteIndex(color))
            out[0] = (color & 1) ? 0xFF : 0x00;
        else
            out[0] = GrayOf(r, g, b) > 127 ? 0xFF : 0x00;
        break;
    case 8:
        // An explicit index is taken as it stands, without a search, so it survives even if the
        // palette holds the same colour twice.
        out[0] = IsPaletteIndex(color) ? std::uint8_t(color) : NearestIndex(target.palette, target.paletteCount, r, g, b);
        break;
    case 24:
    case 32:
        if (IsPaletteIndex(color) && target.palette) {
            const RGBQUAD& q = target.palette[color & 0xFF];
            out[0] = q.rgbBlue; out[1] = q.rgbGreen; out[2] = q.rgbRed;
        } else {
            out[0] = b; out[1] = g; out[2] = r;
        }
        if (target.bitsPerPixel == 32)
            out[3] = 0xFF;
        break;
    default:
        break;
    }
}

namespace {

// The colour of source pixel `col` as BGR, or its index for indexed depths.
struct TSourcePixel {
    const TSourceRow& s;
    inline int Index(int col) const {
        switch (s.bitsPerPixel) {
        case 1: return (s.row[col >> 3] >> (7 - (col & 7))) & 1;
        // Two pixels share a byte, the even column in the high half: column 5 is the low half of
        // byte 2.
        case 4: return (col & 1) ? (s.row[col >> 1] & 0x0F) : (s.row[col >> 1] >> 4);
        default: return s.row[col];
        }
    }
    inline const std::uint8_t* Bgr(int col) const {
        return s.row + std::size_t(col) * (s.bitsPerPixel / 8);
    }
};

// Does the conversion for both ways of choosing columns; as columnOf is a template parameter, its
// call can be inlined into each loop. A depth pair that is refused returns false before anything
// is written to out.
template <class ColumnOf>
bool FetchWith(const TSourceRow& source, ColumnOf columnOf, int count, const TTargetForm& target, std::uint8_t* out) {
    const TSourcePixel px{source};
    const int sBits = source.bitsPerPixel;
    const bool indexed = sBits == 1 || sBits == 4 || sBits == 8;
    // Colour of each index of an indexed source (mono without palette: black/white).
    RGBQUAD entry[2];
    auto colorOfIndex = [&](int index) -> RGBQUAD {
        // A 1-bit source takes the two mono colours unless the target asks for the palette and the
        // source has one; both conditions are needed.
        if (sBits == 1 && !(target.monoUsesPalette && source.palette)) {
            entry[0] = ToRgbQuad(target.mono.zero);
            entry[1] = ToRgbQuad(target.mono.one);
            return entry[index & 1];
        }
        if (source.palette)
            return source.palette[index & 0xFF];
        // An index without a palette stands for the grey of the same value.
        return RGBQUAD{std::uint8_t(index), std::uint8_t(index), std::uint8_t(index), 0};
    };
    switch (target.bitsPerPixel) {
    case 24:
    case 32: {
        const int unit = target.bitsPerPixel / 8;
        if (sBits == 24 || sBits == 32) {
            for (int i = 0; i < count; ++i) {
                const std::uint8_t* p = px.Bgr(columnOf(i));
                std::uint8_t* o = out + std::size_t(i) * unit;
                o[0] = p[0]; o[1] = p[1]; o[2] = p[2];
                if (unit == 4) o[3] = 0xFF;
            }
            return true;
        }
        if (indexed) {
            RGBQUAD lut[256];
            // Every index of the depth is resolved up front, 2, 16 or 256 of them, so a palette in
            // use must hold that many entries even if the row uses few.
            const int entries = 1 << sBits;
            for (int k = 0; k < entries; ++k)
                lut[k] = colorOfIndex(k);
            for (int i = 0; i < count; ++i) {
                const RGBQUAD& q = lut[px.Index(columnOf(i))];
                std::uint8_t* o = out + std::size_t(i) * unit;
                o[0] = q.rgbBlue; o[1] = q.rgbGreen; o[2] = q.rgbRed;
                if (unit == 4) o[3] = 0xFF;
            }
            return true;
        }
        return false;
    }
    case 8:
        // Indices are carried over unchanged: the source and target palettes are not compared, so
        // the colours hold only if the two agree.
        if (sBits == 8 || sBits == 4) {
            for (int i = 0; i < count; ++i)
                out[i] = std::uint8_t(px.Index(columnOf(i)));
            return true;
        }
        if (sBits == 1) {
            std::uint8_t lut[2];
            for (int k = 0; k < 2; ++k) {
                const RGBQUAD q = colorOfIndex(k);
                lut[k] = NearestIndex(target.palette, target.paletteCount, q.rgbRed, q.rgbGreen, q.rgbBlue);
            }
            for (int i = 0; i < count; ++i)
                out[i] = lut[px.Index(columnOf(i))];
            return true;
        }
        if (sBits == 24 || sBits == 32) {
            // Remembers the last colour so that a run of equal pixels costs one palette search. A
            // key has only 24 bits, so this start value matches no pixel and the first one is
            // looked up.
            std::uint32_t lastKey = 0xFFFFFFFF;
            std::uint8_t lastIndex = 0;
            for (int i = 0; i < count; ++i) {
                const std::uint8_t* p = px.Bgr(columnOf(i));
                const std::uint32_t key = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
                if (key != lastKey) {
                    lastKey = key;
                    lastIndex = NearestIndex(target.palette, target.paletteCount, p[2], p[1], p[0]);
                }
                out[i] = lastIndex;
            }
            return true;
        }
        return false;
    case 1:
        // Bits pass straight through here and the mono colours are not consulted, so swapping zero
        // and one does not invert a mono-to-mono copy.
        if (sBits == 1 && !(target.monoUsesPalette && source.palette)) {
            for (int i = 0; i < count; ++i)
                out[i] = px.Index(columnOf(i)) ? 0xFF : 0x00;
            return true;
        }
        // The threshold is applied once per index, not per pixel; a 1-bit source that uses its
        // palette also comes this way, and comes out inverted if its entry 0 is light and entry 1
        // dark.
        if (indexed) {
            std::uint8_t lut[256];
            const int entries = 1 << sBits;
            for (int k = 0; k < entries; ++k) {
                const RGBQUAD q = colorOfIndex(k);
                lut[k] = GrayOf(q.rgbRed, q.rgbGreen, q.rgbBlue) > 127 ? 0xFF : 0x00;
            }
            for (int i = 0; i < count; ++i)
                out[i] = lut[px.Index(columnOf(i))];
            return true;
        }
        if (sBits == 24 || sBits == 32) {
            for (int i = 0; i < count; ++i) {
                const std::uint8_t* p = px.Bgr(columnOf(i));
                out[i] = GrayOf(p[2], p[1], p[0]) > 127 ? 0xFF : 0x00;
            }
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

bool FetchPixels(const TSourceRow& source, int sx, const std::int32_t* columns, int count, const TTargetForm& target,
                 std::uint8_t* out) {
    // An empty request succeeds before the depths are looked at, even for a pair that would
    // otherwise be refused.
    if (count <= 0)
        return true;
    const int sBits = source.bitsPerPixel;
    // Equal depths with consecutive columns need no conversion. Depth 1 is left out because its
    // packed bits still have to become a byte each, and a column list because it may skip or
    // repeat pixels.
    if (!columns && sBits == target.bitsPerPixel && (sBits == 8 || sBits == 24 || sBits == 32)) {
        const std::size_t bpp = std::size_t(sBits / 8);
        std::memcpy(out, source.row + std::size_t(sx) * bpp, std::size_t(count) * bpp);
        return true;
    }
    if (columns)
        return FetchWith(source, [columns](int i) { return int(columns[i]); }, count, target, out);
    return FetchWith(source, [sx](int i) { return sx + i; }, count, target, out);
}

} // namespace platform
