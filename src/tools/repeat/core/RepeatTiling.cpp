// Each design row is built from unit rows in a row buffer: whole runs of a
// unit row are copied, the rules (when on) then decide pixel by pixel against
// the design's row, and the row goes to the tiles once.
#include "tools/repeat/core/RepeatTiling.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "tools/repeat/core/PixelRect.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace {

std::int64_t FloorDiv(std::int64_t v, std::int32_t m) { return (v - RepeatFloorMod(v, m)) / m; }

// Pixels [x, end) of a design row from unit row `uy`, starting at unit column `ux`.
void CopyUnitRun(const TRepeatUnit& unit, std::int32_t uy, std::int32_t ux, std::int32_t x, std::int32_t end,
                 std::uint8_t* pixels, std::uint8_t* absent) {
    const std::size_t bytes = std::size_t(unit.PixelBytes());
    const std::uint8_t* row = unit.Row(uy);
    const std::uint8_t* gaps = unit.AbsentRow(uy);
    while (x < end) {
        const std::int32_t n = std::min(end - x, unit.Width - ux);
        std::memcpy(pixels + std::size_t(x) * bytes, row + std::size_t(ux) * bytes, std::size_t(n) * bytes);
        std::memcpy(absent + x, gaps + ux, std::size_t(n));
        x += n;
        ux = 0;
    }
}

// Design row y of the repeat: its pixels and where the unit has none.
void BuildRepeatRow(const TRepeatLayout& layout, const TRepeatUnit& unit, std::int32_t y, std::int32_t width,
                    std::uint8_t* pixels, std::uint8_t* absent) {
    const std::int32_t w = unit.Width, h = unit.Height, L = layout.Unit.left, T = layout.Unit.top;
    if (layout.Kind != rkHalfDropVertical) {
        const std::int64_t band = FloorDiv(std::int64_t(y) - T, h);
        const std::int64_t shift = layout.Kind == rkHalfDropHorizontal ? band * layout.HorzDivide : 0;
        CopyUnitRun(unit, RepeatFloorMod(std::int64_t(y) - T, h), RepeatFloorMod(-std::int64_t(L) - shift, w), 0,
                    width, pixels, absent);
        return;
    }
    // Column by column of units, each dropped by its own multiple of the drop.
    for (std::int32_t x = 0; x < width;) {
        const std::int64_t column = FloorDiv(std::int64_t(x) - L, w);
        const auto end = std::int32_t(std::min<std::int64_t>(width, L + (column + 1) * w));
        const std::int32_t uy = RepeatFloorMod(std::int64_t(y) - T - column * layout.VertDivide, h);
        CopyUnitRun(unit, uy, RepeatFloorMod(std::int64_t(x) - L, w), x, end, pixels, absent);
        x = end;
    }
}

// Where the unit may not cover a design pixel, the design's pixel stays and
// the pixel counts as absent.
class TRuleRow {
public:
    TRuleRow(const TRepeatPixelRules& rules, const TRepeatDesignPixels& design, int bits)
        : rules_(rules), design_(design), bits_(bits), bytes_(bits == 24 ? 3 : 1),
          maskBits_(design.Mask ? design.Mask->BitsPerPixel : 0) {}

    void Apply(std::int32_t y, std::int32_t width, std::uint8_t* pixels, std::uint8_t* absent) {
        const std::uint8_t* existing = design_.Source->GetScanLineBuffer(y, 0);
        const std::uint8_t* mask = rules_.Mask ? design_.Mask->GetScanLineBuffer(y, 0) : nullptr;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t* e = existing + std::size_t(x) * std::size_t(bytes_);
            if (absent[x] || !Covers(x, y, e, mask)) {
                std::memcpy(pixels + std::size_t(x) * std::size_t(bytes_), e, std::size_t(bytes_));
                absent[x] = 0xFF;
            }
        }
    }

private:
    bool Covers(std::int32_t x, std::int32_t y, const std::uint8_t* e, const std::uint8_t* mask) const {
        if (mask && (maskBits_ == 1 ? (mask[x >> 3] >> (7 - (x & 7))) & 1 : mask[x] != 0))
            return false;
        if (rules_.Protect && bits_ == 8 && design_.Protected[e[0]])
            return false;
        if (rules_.Gauze && ((x + y) & 1) == 0 && !IsBackgroundPixel(e, bits_, design_.Background))
            return false;
        return true;
    }

    const TRepeatPixelRules& rules_;
    const TRepeatDesignPixels& design_;
    int bits_, bytes_, maskBits_;
};

// Absent bytes (0 or 0xFF) to mask bits, most significant first, set where absent.
void PackMaskBits(const std::uint8_t* absent, std::int32_t width, std::uint8_t* bits) {
    static_assert(std::endian::native == std::endian::little, "eight bytes are read as one word");
    std::int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t v;
        std::memcpy(&v, absent + x, 8);
        // One bit of each byte gathered into the top byte, the first byte's bit highest.
        v &= 0x0102040810204080ull;
        bits[x >> 3] = std::uint8_t((v * 0x0101010101010101ull) >> 56);
    }
    if (x < width) {
        std::uint8_t b = 0;
        for (std::int32_t i = x; i < width; ++i)
            if (absent[i])
                b = std::uint8_t(b | (0x80u >> (i & 7)));
        bits[x >> 3] = b;
    }
}

// Every row of the bitmap is written: the tiles of a band of rows are made
// without the background fill that a first write would give them.
void MakeBandForOverwrite(TUnionBitmap& bitmap, std::int32_t y) {
    if (y % bitmap.GetTileSize() != 0)
        return;
    const int first = bitmap.TileIndexOf(0, y);
    for (int t = first; t < first + bitmap.TilesAcross(); ++t) {
        const TSelvanBitmap* tile = bitmap.TileIfMade(t);
        if (!tile || !tile->IsAllocated())
            bitmap.MakeTileForOverwrite(t, 0, nullptr);
    }
}

bool SameSize(const TUnionBitmap* a, const TUnionBitmap& b) {
    return a && a->IsCreated() && a->Width == b.Width && a->Height == b.Height;
}

// Row access held for the walk, closed on every way out.
class TOpenRows {
public:
    bool Open(TUnionBitmap* bitmap) {
        if (!bitmap)
            return true;
        if (!bitmap->BeginScanLine())
            return false;
        open_[count_++] = bitmap;
        return true;
    }
    ~TOpenRows() {
        while (count_ > 0)
            open_[--count_]->EndScanLine();
    }

private:
    TUnionBitmap* open_[4] = {};
    int count_ = 0;
};

bool Refuse(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

} // namespace

bool PrepareRepeatSubImage(const TUnionBitmap& design, const platform::RGBQUAD* palette, TUnionBitmap& subBitmap,
                           TUnionBitmap& subMask) {
    LOG_SCOPE("");
    if (!design.IsCreated())
        return false;
    if (design.BitsPerPixel == 8)
        return subBitmap.Create(design.Width, design.Height, 8, palette) &&
               subMask.Create(design.Width, design.Height, 8, palette);
    return subBitmap.Create(design.Width, design.Height, 24, nullptr) &&
           subMask.Create(design.Width, design.Height, 1, nullptr);
}

bool TileRepeatUnit(const TRepeatLayout& layout, const TRepeatUnit& unit, const TRepeatPixelRules& rules,
                    const TRepeatDesignPixels& design, TUnionBitmap& subBitmap, TUnionBitmap& subMask,
                    QString* error, TProgressSink* progress) {
    LOG_SCOPE("");
    if (!layout.IsValid())
        return true;
    const int bits = unit.BitsPerPixel;
    if (unit.Width != layout.Width() || unit.Height != layout.Height() || unit.Pixels.empty() ||
        !subBitmap.IsCreated() || subBitmap.BitsPerPixel != bits || !SameSize(&subMask, subBitmap) ||
        subMask.BitsPerPixel != (bits == 8 ? 8 : 1))
        return Refuse(error, QStringLiteral("The repeat's preview bitmaps do not fit its unit."));
    TRepeatPixelRules used = rules;
    used.Protect = used.Protect && bits == 8;
    const bool ruled = used.Mask || used.Protect || used.Gauze;
    if (ruled && (!SameSize(design.Source, subBitmap) || design.Source->BitsPerPixel != bits))
        return Refuse(error, QStringLiteral("The design's pixels are not there for the repeat's preview."));
    if (used.Mask && !SameSize(design.Mask, subBitmap))
        return Refuse(error, QStringLiteral("The design's mask is not there for the repeat's preview."));
    const std::int32_t width = subBitmap.Width, height = subBitmap.Height;
    std::vector<std::uint8_t> absentRow;
    try {
        absentRow.assign(std::size_t(width) + 8, 0);
    } catch (const std::bad_alloc&) {
        return Refuse(error, QStringLiteral("There is not enough memory for the repeat's preview."));
    }
    TOpenRows rows;
    if (!rows.Open(&subBitmap) || !rows.Open(&subMask) || !rows.Open(ruled ? design.Source : nullptr) ||
        !rows.Open(used.Mask ? design.Mask : nullptr))
        return Refuse(error, QStringLiteral("The repeat's preview rows could not be opened."));
    TRuleRow rule(used, design, bits);
    const bool eightBit = bits == 8;
    if (progress)
        progress->Start(height);
    for (std::int32_t y = 0; y < height; ++y) {
        if (progress)
            progress->Progress(y);
        MakeBandForOverwrite(subBitmap, y);
        MakeBandForOverwrite(subMask, y);
        std::uint8_t* pixels = subBitmap.RowBuffer(0);
        // An 8-bit mask takes the absent bytes as they are.
        std::uint8_t* absent = eightBit ? subMask.RowBuffer(0) : absentRow.data();
        BuildRepeatRow(layout, unit, y, width, pixels, absent);
        if (ruled)
            rule.Apply(y, width, pixels, absent);
        if (!eightBit)
            PackMaskBits(absent, width, subMask.RowBuffer(0));
        subBitmap.SetScanLineBuffer(y, 0);
        subMask.SetScanLineBuffer(y, 0);
    }
    if (progress)
        progress->Finish();
    return true;
}
