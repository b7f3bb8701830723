// Each tile of the sub image is written on its own: its rows are built from
// unit rows straight in the tile (whole runs of a unit row copied), the rules
// (when on) then decide pixel by pixel against the design's tile. The tiles
// are made resident and pinned on the calling thread, in order, and written
// on the worker pool; no two jobs share a tile, so the writes need no lock.
#include "tools/repeat/core/RepeatTiling.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "image/UnionBitmapCommit.h"
#include "platform/OrderedTasks.h"
#include "tools/repeat/core/PixelRect.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

namespace {

std::int64_t FloorDiv(std::int64_t v, std::int32_t m) { return (v - RepeatFloorMod(v, m)) / m; }

// Pixels [from, end) of a row piece from unit row `uy`, starting at unit column `ux`.
void CopyUnitRun(const TRepeatUnit& unit, std::int32_t uy, std::int32_t ux, std::int32_t from, std::int32_t end,
                 std::uint8_t* pixels, std::uint8_t* absent) {
    const std::size_t bytes = std::size_t(unit.PixelBytes());
    const std::uint8_t* row = unit.Row(uy);
    const std::uint8_t* gaps = unit.AbsentRow(uy);
    while (from < end) {
        const std::int32_t n = std::min(end - from, unit.Width - ux);
        std::memcpy(pixels + std::size_t(from) * bytes, row + std::size_t(ux) * bytes, std::size_t(n) * bytes);
        std::memcpy(absent + from, gaps + ux, std::size_t(n));
        from += n;
        ux = 0;
    }
}

// Design pixels [x0, x1) of row y of the repeat: their pixels and where the
// unit has none, the piece's first pixel at index 0.
void BuildRepeatRow(const TRepeatLayout& layout, const TRepeatUnit& unit, std::int32_t y, std::int32_t x0,
                    std::int32_t x1, std::uint8_t* pixels, std::uint8_t* absent) {
    const std::int32_t w = unit.Width, h = unit.Height, L = layout.Unit.left, T = layout.Unit.top;
    if (layout.Kind != rkHalfDropVertical) {
        const std::int64_t band = FloorDiv(std::int64_t(y) - T, h);
        const std::int64_t shift = layout.Kind == rkHalfDropHorizontal ? band * layout.HorzDivide : 0;
        CopyUnitRun(unit, RepeatFloorMod(std::int64_t(y) - T, h), RepeatFloorMod(std::int64_t(x0) - L - shift, w), 0,
                    x1 - x0, pixels, absent);
        return;
    }
    // Column by column of units, each dropped by its own multiple of the drop.
    for (std::int32_t x = x0; x < x1;) {
        const std::int64_t column = FloorDiv(std::int64_t(x) - L, w);
        const auto end = std::int32_t(std::min<std::int64_t>(x1, L + (column + 1) * w));
        const std::int32_t uy = RepeatFloorMod(std::int64_t(y) - T - column * layout.VertDivide, h);
        CopyUnitRun(unit, uy, RepeatFloorMod(std::int64_t(x) - L, w), x - x0, end - x0, pixels, absent);
        x = end;
    }
}

// Where the unit may not cover a design pixel, the design's pixel stays and
// the pixel counts as absent. Reads only: one rule serves every worker.
class TRuleRow {
public:
    TRuleRow(const TRepeatPixelRules& rules, const TRepeatDesignPixels& design, int bits)
        : rules_(rules), design_(design), bits_(bits), bytes_(bits == 24 ? 3 : 1),
          maskBits_(design.Mask ? design.Mask->BitsPerPixel : 0) {}

    // Pixels [x0, x0 + count) of row y; `existing` and `mask` are the design's
    // and its mask's rows from x0 on (x0 on a byte of the mask).
    void Apply(std::int32_t y, std::int32_t x0, std::int32_t count, const std::uint8_t* existing,
               const std::uint8_t* mask, std::uint8_t* pixels, std::uint8_t* absent) const {
        for (std::int32_t i = 0; i < count; ++i) {
            const std::uint8_t* e = existing + std::size_t(i) * std::size_t(bytes_);
            if (absent[i] || !Covers(i, x0 + i, y, e, mask)) {
                std::memcpy(pixels + std::size_t(i) * std::size_t(bytes_), e, std::size_t(bytes_));
                absent[i] = 0xFF;
            }
        }
    }

private:
    bool Covers(std::int32_t i, std::int32_t x, std::int32_t y, const std::uint8_t* e,
                const std::uint8_t* mask) const {
        if (mask && (maskBits_ == 1 ? (mask[i >> 3] >> (7 - (i & 7))) & 1 : mask[i] != 0))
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

bool SameSize(const TUnionBitmap* a, const TUnionBitmap& b) {
    return a && a->IsCreated() && a->Width == b.Width && a->Height == b.Height && a->SameTiling(b);
}

bool Refuse(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

// The tiles of one job: made resident on the calling thread and pinned
// against eviction until the job is finished or dropped.
class TPinnedTiles {
public:
    // A tile written whole: made without reading it back or filling it,
    // unless an open undo step has to keep what it holds first.
    bool Overwrite(TUnionBitmap& bitmap, int k) {
        TUndoManager* undo = bitmap.UndoManager();
        const bool keep = undo && undo->Recording() && !bitmap.State(k).Saved;
        const TSelvanBitmap* made = bitmap.TileIfMade(k);
        if (keep || (made && made->IsAllocated())) {
            bitmap.EnsureTile(k, 0);
            // A tile whose before-image cannot be kept is not written.
            if (keep && !undo->SaveTile(k))
                return false;
        } else if (!bitmap.MakeTileForOverwrite(k, 0, nullptr)) {
            return false;
        }
        return Pin(bitmap, k);
    }
    bool Read(TUnionBitmap& bitmap, int k) {
        bitmap.EnsureTile(k, 0);
        return Pin(bitmap, k);
    }
    void Release() {
        for (int i = 0; i < count_; ++i)
            held_[i].bitmap->UnpinTile(held_[i].index, 0, held_[i].previous);
        count_ = 0;
    }

private:
    bool Pin(TUnionBitmap& bitmap, int k) {
        THeld& h = held_[count_++];
        h.bitmap = &bitmap;
        h.index = k;
        bitmap.PinTile(k, 0, h.previous);
        return bitmap.Tile(k, 0)->IsAllocated();
    }
    struct THeld {
        TUnionBitmap* bitmap = nullptr;
        int index = 0;
        std::int8_t previous = -1;
    };
    THeld held_[4];
    int count_ = 0;
};

// The bytes of a tile row past its pixels: written, as every byte of a tile
// made for overwriting must be.
void ClearRowPadding(TSelvanBitmap& tile, std::int32_t y, std::size_t used) {
    const std::size_t line = std::size_t(tile.Handle.BytesPerLine);
    if (used < line)
        std::memset(tile.PixelRow(y) + used, 0, line - used);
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

namespace {

bool SamePalette(const platform::RGBQUAD* kept, const platform::RGBQUAD* wanted) {
    if (!kept || !wanted)
        return !kept && !wanted;
    return std::equal(kept, kept + 256, wanted);
}

bool KeptAsMade(const TUnionBitmap& bitmap, const TUnionBitmap& design, int bits, const platform::RGBQUAD* palette) {
    const TSelvanBitmap* region = bitmap.MaskIfMade();
    const TUndoManager* undo = bitmap.UndoManager();
    return bitmap.IsCreated() && bitmap.Width == design.Width && bitmap.Height == design.Height &&
           bitmap.BitsPerPixel == bits && SamePalette(bitmap.PaletteCopy(), palette) &&
           !(undo && undo->Recording()) && !(region && region->HasRegion());
}

} // namespace

bool RepeatSubImageFits(const TUnionBitmap& design, const platform::RGBQUAD* palette, const TUnionBitmap& subBitmap,
                        const TUnionBitmap& subMask) {
    if (!design.IsCreated())
        return false;
    const bool eight = design.BitsPerPixel == 8;
    const platform::RGBQUAD* table = eight ? palette : nullptr;
    return KeptAsMade(subBitmap, design, eight ? 8 : 24, table) && KeptAsMade(subMask, design, eight ? 8 : 1, table);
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
    const int tiles = subBitmap.Layout().Count();
    const int window = platform::DefaultWindow();
    struct TSlot {
        TPinnedTiles pinned;
        std::vector<std::uint8_t> absent;  // a tile row's absent bytes, for a 1-bit mask
    };
    std::vector<TSlot> held;
    try {
        held.resize(std::size_t(window));
        if (bits != 8)
            for (TSlot& slot : held)
                slot.absent.assign(std::size_t(subBitmap.GetTileSize()) + 8, 0);
    } catch (const std::bad_alloc&) {
        return Refuse(error, QStringLiteral("There is not enough memory for the repeat's preview."));
    }
    const TRuleRow rule(used, design, bits);
    TUnionBitmap* const ruleMask = used.Mask ? design.Mask : nullptr;
    const std::size_t pixelBytes = bits == 24 ? 3 : 1;

    auto prepare = [&](int k, int s) {
        TPinnedTiles& pinned = held[std::size_t(s)].pinned;
        return pinned.Overwrite(subBitmap, k) && pinned.Overwrite(subMask, k) &&
               (!ruled || pinned.Read(*design.Source, k)) && (!ruleMask || pinned.Read(*ruleMask, k));
    };
    auto work = [&](int k, int s) {
        const TTileRect& r = subBitmap.TileRect(k);
        const std::int32_t width = r.Width();
        TSelvanBitmap& pixelTile = *subBitmap.Tile(k, 0);
        TSelvanBitmap& maskTile = *subMask.Tile(k, 0);
        const TSelvanBitmap* existingTile = ruled ? design.Source->Tile(k, 0) : nullptr;
        const TSelvanBitmap* maskRuleTile = ruleMask ? ruleMask->Tile(k, 0) : nullptr;
        std::uint8_t* absentRow = held[std::size_t(s)].absent.data();
        for (std::int32_t ly = 0; ly < r.Height(); ++ly) {
            const std::int32_t y = r.top + ly;
            std::uint8_t* pixels = pixelTile.PixelRow(ly);
            // An 8-bit mask takes the absent bytes as they are.
            std::uint8_t* absent = bits == 8 ? maskTile.PixelRow(ly) : absentRow;
            BuildRepeatRow(layout, unit, y, r.left, r.right, pixels, absent);
            if (ruled)
                rule.Apply(y, r.left, width, existingTile->PixelRow(ly),
                           maskRuleTile ? maskRuleTile->PixelRow(ly) : nullptr, pixels, absent);
            if (bits != 8)
                PackMaskBits(absent, width, maskTile.PixelRow(ly));
            ClearRowPadding(pixelTile, ly, std::size_t(width) * pixelBytes);
            ClearRowPadding(maskTile, ly, bits == 8 ? std::size_t(width) : (std::size_t(width) + 7) / 8);
        }
        return true;
    };
    auto release = [&](int, int s) {
        held[std::size_t(s)].pinned.Release();
        return true;
    };
    auto finish = [&](int k, int s) {
        release(k, s);
        unioncommit::MarkTileWritten(subBitmap, k);
        unioncommit::MarkTileWritten(subMask, k);
        if (progress && k % subBitmap.TilesAcross() == 0)
            progress->Progress(subBitmap.TileRect(k).top);
        return true;
    };
    if (progress)
        progress->Start(subBitmap.Height);
    const bool done = platform::RunOrdered(tiles, window, prepare, work, finish, release);
    if (progress)
        progress->Finish();
    return done || Refuse(error, QStringLiteral("The repeat's preview tiles could not be made."));
}
