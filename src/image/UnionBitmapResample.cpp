// Nearest-pixel resampling copies between tiled images, combined with one of
// four raster operations, straight or mirrored.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"

#include <vector>

namespace {

enum class TMirror { None, Horizontal, Reflect };

bool IsHandled(std::uint32_t rop)
{
    return rop == platform::SRCCOPY || rop == platform::SRCAND || rop == platform::SRCPAINT ||
           rop == platform::NOTSRCCOPY;
}

inline bool Bit(const std::uint8_t* row, std::int32_t x) { return (row[x >> 3] & (0x80 >> (x & 7))) != 0; }
inline void PutBit(std::uint8_t* row, std::int32_t x, bool v)
{
    const std::uint8_t m = std::uint8_t(0x80 >> (x & 7));
    if (v) row[x >> 3] |= m;
    else row[x >> 3] &= std::uint8_t(~m);
}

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
    if (tBits == 8 && sBits == 8) {
        t[tx] = Combine(t[tx], s[sx], rop);
    } else if (tBits == 24 && sBits == 24) {
        for (int i = 0; i < 3; ++i) t[3 * tx + i] = Combine(t[3 * tx + i], s[3 * sx + i], rop);
    } else if (tBits == 24 && sBits == 1) {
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

bool StretchRows(TUnionBitmap& target, std::int32_t tx, std::int32_t ty, std::int32_t tw, std::int32_t th,
                 TUnionBitmap& source, std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh,
                 std::uint32_t rop, TMirror mirror)
{
    if (tw <= 0 || th <= 0) return true;
    if (!IsHandled(rop)) return true;
    std::vector<std::int32_t> columns(static_cast<std::size_t>(tw));
    std::vector<std::int32_t> rows(static_cast<std::size_t>(th));
    for (std::int32_t c = 0; c < tw; ++c) columns[std::size_t(c)] = std::int32_t(sx + double(c) * sw / tw);
    for (std::int32_t r = 0; r < th; ++r) rows[std::size_t(r)] = std::int32_t(sy + double(r) * sh / th);
    if (!target.BeginScanLine()) return false;
    if (!source.BeginScanLine()) {
        target.EndScanLine();
        return false;
    }
    const int tBits = target.BitsPerPixel, sBits = source.BitsPerPixel;
    for (std::int32_t r = 0; r < th; ++r) {
        const std::int32_t y = mirror == TMirror::Reflect ? ty + th - 1 - r : ty + r;
        std::uint8_t* t = target.GetScanLineRange(y, tx, tw);
        const std::uint8_t* s = source.GetScanLineRange(rows[std::size_t(r)], sx, std::max(sw, 1));
        for (std::int32_t c = 0; c < tw; ++c) {
            const std::int32_t x = mirror == TMirror::Horizontal ? tx + tw - 1 - c : tx + c;
            CombinePixel(t, tBits, x, s, sBits, columns[std::size_t(c)], rop);
        }
        target.SetScanLineRange(y, tx, tw);
    }
    source.EndScanLine();
    target.EndScanLine();
    return true;
}

} // namespace

bool TUnionBitmap::StretchDraw(std::int32_t tx, std::int32_t ty, std::int32_t tw, std::int32_t th,
                               TUnionBitmap& source, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                               std::int32_t sh, std::uint32_t rop)
{
    LOG_SCOPE("");
    return StretchRows(*this, tx, ty, tw, th, source, sx, sy, sw, sh, rop, TMirror::None);
}

bool TUnionBitmap::StretchDrawMirrorH(std::int32_t tx, std::int32_t ty, std::int32_t tw, std::int32_t th,
                                      TUnionBitmap& source, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                      std::int32_t sh, std::uint32_t rop)
{
    LOG_SCOPE("");
    return StretchRows(*this, tx, ty, tw, th, source, sx, sy, sw, sh, rop, TMirror::Horizontal);
}

bool TUnionBitmap::StretchDrawReflect(std::int32_t tx, std::int32_t ty, std::int32_t tw, std::int32_t th,
                                      TUnionBitmap& source, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                      std::int32_t sh, std::uint32_t rop)
{
    LOG_SCOPE("");
    return StretchRows(*this, tx, ty, tw, th, source, sx, sy, sw, sh, rop, TMirror::Reflect);
}
