// TUnionBitmap: row and pixel access over the tiles.
#include "image/UnionBitmap.h"
#include "image/TileCache.h"

#include "foundation/core/CallTrace.h"
#include "image/RowFill.h"
#include "image/SelvanBitmap.h"

#include <algorithm>
#include <cstring>

namespace {
// Row blocks up to this size stay with the image between openings.
constexpr std::size_t kKeptRowBlock = std::size_t(1) << 20;
} // namespace

bool TUnionBitmap::BeginScanLines(int n) {
    if (n > MaxRowBuffers || !IsCreated())
        return false;
    ++scanNest_;
    if (rowBuffer_[0])
        return true;
    // The outermost open makes every buffer, so a nested open asking for
    // more rows never meets a missing or stale one. Large blocks come as
    // fresh zero pages and cost nothing until touched.
    const std::size_t bpl = std::size_t(bytesPerLine_);
    const std::size_t bytes = bpl * (MaxRowBuffers + 1);
    if (!rowBlock_ || rowBlockBytes_ != bytes) {
        rowBlock_.reset(static_cast<std::uint8_t*>(std::calloc(bytes, 1)));
        rowBlockBytes_ = rowBlock_ ? bytes : 0;
        rowsUsed_ = 0;
        if (!rowBlock_) {
            EndScanLine();
            return false;
        }
    }
    rowsServed_ = 0;
    for (int k = 0; k < MaxRowBuffers; ++k)
        rowBuffer_[k] = rowBlock_.get() + std::size_t(k) * bpl;
    scratchRow_ = rowBlock_.get() + std::size_t(MaxRowBuffers) * bpl;
    return true;
}

std::uint8_t* TUnionBitmap::Row(int k) {
    std::uint8_t* buffer = rowBuffer_[k];
    const std::uint32_t bit = 1u << k;
    if (buffer && !(rowsServed_ & bit)) {
        if (rowsUsed_ & bit)
            std::memset(buffer, 0, std::size_t(bytesPerLine_));
        rowsServed_ |= bit;
        rowsUsed_ |= bit;
    }
    return buffer;
}

void TUnionBitmap::EndScanLine() {
    if (--scanNest_ > 0)
        return;
    scanNest_ = 0;
    if (active_)
        ReleaseTiles(0);
    if (rowBlockBytes_ > kKeptRowBlock) {
        rowBlock_.reset();
        rowBlockBytes_ = 0;
        rowsUsed_ = 0;
    }
    std::fill(std::begin(rowBuffer_), std::end(rowBuffer_), nullptr);
    scratchRow_ = nullptr;
    // The tiles held open for the rows may have taken the cache past its budget.
    tilecache::MakeRoom(0);
}

bool TUnionBitmap::LockTile(int t) {
    TSelvanBitmap& tile = *tiles_[0][std::size_t(t)];
    if (!tile.IsOpen) {
        if (!tile.IsAllocated()) {
            LoadTile(t, 0);
            if (!tile.IsAllocated())
                return false;
        }
        tile.IsOpen = 1;
    }
    active_->Activate(t);
    lastActivated_ = t;
    return true;
}

void TUnionBitmap::ReleaseTiles(int limit) {
    lastActivated_ = -1;
    for (int t; (t = active_->Deactivate(limit)) != -1;)
        tiles_[0][std::size_t(t)]->IsOpen = 0;
}

bool TUnionBitmap::AccessTile(int t) {
    // The tile opened last is open and already the most recently used: rows
    // and spans along one tile skip the list.
    if (t == lastActivated_ && tiles_[0][std::size_t(t)]->IsOpen)
        return true;
    if (active_->EntryCount() > active_->Limit())
        ReleaseTiles(-1);
    return LockTile(t);
}

// A row outside the image reaches no tile: reads leave the buffer as it is,
// writes change nothing, rather than touching memory beside the tiles.
std::uint8_t* TUnionBitmap::ReadRow(std::int32_t y, int first, int last, int k) {
    std::uint8_t* buffer = Row(k);
    if (y < 0 || y >= Height)
        return buffer;
    const int bits = BitsPerPixel;
    for (int t = first; t <= last; ++t) {
        const TTileRect& r = layout_.rects[0][std::size_t(t)];
        // A blank tile reads as its colour without being made: a search over
        // a blank canvas costs no tile memory.
        if (ReadBlankShare(t, buffer + (std::int64_t(r.left) * bits) / 8))
            continue;
        if (!AccessTile(t))
            continue;
        const TSelvanBitmap& tile = *tiles_[0][std::size_t(t)];
        std::memcpy(buffer + (std::int64_t(r.left) * bits) / 8, tile.PixelRow(y - r.top),
                    std::size_t(tile.Handle.BytesPerLine));
    }
    return buffer;
}

bool TUnionBitmap::ReadBlankShare(int t, std::uint8_t* share) const {
    const TSelvanBitmap* made = TileIfMade(t);
    if (!layout_.states[0][std::size_t(t)].Blank || (made && made->IsAllocated()))
        return false;
    const std::int32_t width = layout_.rects[0][std::size_t(t)].Width();
    const COLORREF colour = BlankColor(t);
    if (BitsPerPixel == 8) {
        std::memset(share, int(colour & 0xFF), std::size_t(width));
    } else if (BitsPerPixel == 24) {
        rowfill::TTriples(platform::GetBValue(colour), platform::GetGValue(colour), platform::GetRValue(colour))
            .Fill(share, std::size_t(width));
    } else if (BitsPerPixel == 1) {
        rowfill::Bits(share, 0, width, (colour & 0xFF) != 0);
    } else {
        return false;
    }
    return true;
}

void TUnionBitmap::WriteRow(std::int32_t y, int first, int last, const std::uint8_t* buffer, bool detectChange) {
    if (y < 0 || y >= Height)
        return;
    const int bits = BitsPerPixel;
    for (int t = first; t <= last; ++t) {
        if (!AccessTile(t))
            continue;
        const TTileRect& r = layout_.rects[0][std::size_t(t)];
        TSelvanBitmap& tile = *tiles_[0][std::size_t(t)];
        const std::uint8_t* share = buffer + (std::int64_t(r.left) * bits) / 8;
        std::uint8_t* row = tile.PixelRow(y - r.top);
        const std::size_t bytes = std::size_t(tile.Handle.BytesPerLine);
        TTileState& st = layout_.states[0][std::size_t(t)];
        if (!st.Saved) {
            // Tiles a repeated stroke passes over unchanged stay out of the step.
            if (detectChange && std::memcmp(row, share, bytes) == 0)
                continue;
            // One whose before-image cannot be kept is not written.
            if (undo_ && !undo_->SaveTile(t))
                continue;
        }
        std::memcpy(row, share, bytes);
        layout_.MarkWritten(t);
    }
}

bool TUnionBitmap::PrepareTileWrite(int t) {
    const TTileState& st = layout_.states[0][std::size_t(t)];
    if (!st.Saved && undo_ && undo_->Recording() && !undo_->SaveTile(t))
        return false;
    // A stroke passes the same tiles again and again: mark them once.
    if (st.Blank || !st.Modified || st.Current || !layout_.AllLevelsStale(t))
        layout_.MarkWritten(t);
    return true;
}

bool TUnionBitmap::MakeOverwrittenTile(int t) {
    TSelvanBitmap& tile = *tiles_[0][std::size_t(t)];
    if (tile.IsAllocated() || (BitsPerPixel != 8 && BitsPerPixel != 24) || (undo_ && undo_->Recording()))
        return false;
    if (!MakeTileForOverwrite(t, 0, nullptr))
        return false;
    SetRowPadding(tile, BlankColor(t));
    return true;
}

std::uint8_t* TUnionBitmap::OverwrittenTile(int t, bool whole, std::ptrdiff_t& stride) {
    if (whole)
        MakeOverwrittenTile(t);
    if (!AccessTile(t))
        return nullptr;
    MarkWritten(t);
    return TopRow(t, stride);
}

std::uint8_t* TUnionBitmap::EditableTile(int t, std::ptrdiff_t& stride) {
    // Spans along one tile find it open and prepared: no call on their way.
    TSelvanBitmap& tile = *tiles_[0][std::size_t(t)];
    if (!(t == lastActivated_ && tile.IsOpen) && !AccessTile(t))
        return nullptr;
    const TTileState& st = layout_.states[0][std::size_t(t)];
    if ((!(st.Saved || !undo_ || !undo_->Recording()) || st.Blank || !st.Modified || st.Current ||
         !layout_.AllLevelsStale(t)) &&
        !PrepareTileWrite(t))
        return nullptr;
    return TopRow(t, stride);
}

std::uint8_t* TUnionBitmap::TopRow(int t, std::ptrdiff_t& stride) const {
    const platform::TPixelBufferView rows = tiles_[0][std::size_t(t)]->View();
    stride = rows.bottomUp ? -rows.stride : rows.stride;
    return rows.Row(0);
}

void TUnionBitmap::MoveSpan(std::int32_t y, std::int32_t x, std::int32_t count, bool write) {
    std::int32_t end = 0;
    if (!ClipSpan(y, x, count, end))
        return;
    const std::int64_t bits = BitsPerPixel;
    for (int t = TileIndexOf(x, y), last = TileIndexOf(end - 1, y); t <= last; ++t) {
        if (!AccessTile(t))
            continue;
        const TTileRect& r = layout_.rects[0][std::size_t(t)];
        // Whole bytes around the span's part in this tile: a 1-bit row keeps its other bits.
        const std::int64_t from = std::max(x, r.left) - r.left, to = std::min(end, r.right) - r.left;
        const std::size_t first = std::size_t((from * bits) / 8);
        const std::size_t bytes = std::size_t((to * bits + 7) / 8) - first;
        std::uint8_t* share = Row(0) + (std::int64_t(r.left) * bits) / 8 + first;
        std::uint8_t* row = tiles_[0][std::size_t(t)]->PixelRow(y - r.top) + first;
        if (!write) {
            std::memcpy(share, row, bytes);
            continue;
        }
        if (PrepareTileWrite(t))
            std::memcpy(row, share, bytes);
    }
}

std::uint8_t* TUnionBitmap::TileRows(std::int32_t x, std::int32_t y, bool write, std::ptrdiff_t& stride,
                                     TTileRect& rect) {
    const int t = TileIndexOf(x, y);
    rect = layout_.rects[0][std::size_t(t)];
    if (scanNest_ < 1 || x < 0 || x >= Width || y < 0 || y >= Height)
        return nullptr;
    std::uint8_t* rows = nullptr;
    if (write) {
        rows = EditableTile(t, stride);
    } else if (AccessTile(t)) {
        rows = TopRow(t, stride);
    }
    // Tiles start on whole bytes at every depth, so the column offset is exact.
    return rows ? rows - (std::int64_t(rect.left) * BitsPerPixel) / 8 : nullptr;
}

void TUnionBitmap::FillSpan(std::int32_t y, std::int32_t x, std::int32_t count, COLORREF value) {
    std::int32_t end = 0;
    if (scanNest_ < 1 || !ClipSpan(y, x, count, end))
        return;
    const int bits = BitsPerPixel;
    const std::uint8_t low = std::uint8_t(value & 0xFF);
    const rowfill::TTriples triples(std::uint8_t((value >> 16) & 0xFF), std::uint8_t((value >> 8) & 0xFF), low);
    for (int t = TileIndexOf(x, y), last = TileIndexOf(end - 1, y); t <= last; ++t) {
        std::ptrdiff_t stride = 0;
        std::uint8_t* row = EditableTile(t, stride);
        if (!row)
            continue;
        const TTileRect& r = layout_.rects[0][std::size_t(t)];
        row += std::ptrdiff_t(y - r.top) * stride;
        const std::int64_t from = std::max(x, r.left) - r.left, to = std::min(end, r.right) - r.left;
        if (bits == 8) {
            std::memset(row + from, low, std::size_t(to - from));
        } else if (bits == 24) {
            triples.Fill(row + from * 3, std::size_t(to - from));
        } else if (bits == 1) {
            rowfill::Bits(row, from, to, low != 0);
        }
    }
}

// --- before-image rows ---

bool TUnionBitmap::BeginUndoScanLine() { return BeginUndoScanLines(1); }

bool TUnionBitmap::BeginUndoScanLines(int n) {
    return undo_ && undo_->BeginRowBuffers(n);
}

void TUnionBitmap::EndUndoScanLine() {
    if (!undo_)
        return;
    ReleaseUndoTiles(0);
    undo_->EndRowBuffer();
}

bool TUnionBitmap::LockUndoTile(int t) {
    TSelvanBitmap& before = *undo_->BeforeTile(t);
    if (before.UndoEmpty || !undo_->EnsureBeforeTile(t) || before.UndoEmpty)
        return LockTile(t);  // the live tile is its own before-image
    if (!before.IsOpen)
        before.IsOpen = 1;
    active_->ActivateUndo(t);
    lastActivated_ = -1;
    return true;
}

void TUnionBitmap::ReleaseUndoTiles(int limit) {
    lastActivated_ = -1;
    for (int t; (t = active_->DeactivateUndo(limit)) != -1;) {
        // A tile still open for image rows stays busy for them.
        if (!active_->IsActive(t))
            tiles_[0][std::size_t(t)]->IsOpen = 0;
        undo_->BeforeTile(t)->IsOpen = 0;
    }
}

bool TUnionBitmap::AccessUndoTile(int t) {
    if (active_->EntryCount() > active_->Limit())
        ReleaseUndoTiles(-1);
    return LockUndoTile(t);
}

std::uint8_t* TUnionBitmap::ReadUndoRow(std::int32_t y, int first, int last, int k) {
    if (y < 0 || y >= Height)
        return undo_->RowBuffer(k);
    for (int t = first; t <= last; ++t)
        if (AccessUndoTile(t))
            undo_->GetBeforeRowInBuffer(y, t, k);
    return undo_->RowBuffer(k);
}

bool TUnionBitmap::RevertStep(const RGBQUAD* palette) {
    LOG_SCOPE("");
    if (!undo_)
        return false;
    // The before-row buffers and their nesting stay as the caller had them.
    if (active_)
        ReleaseUndoTiles(0);
    const bool ok = undo_->RevertTiles();
    if (palette)
        SetColors(0, 256, palette);
    return ok;
}

// --- single pixels ---

// 1-bit images keep bits: a colour whose low byte is not 0 sets the bit, as
// the fills do, and a pixel reads back as 0 or 1.
COLORREF TUnionBitmap::GetPixel(std::int32_t x, std::int32_t y) {
    if (!IsCreated() || x < 0 || y < 0 || x >= Width || y >= Height)
        return 0;  // outside the image: no tile to read
    const int t = TileIndexOf(x, y);
    const TSelvanBitmap* made = TileIfMade(t);
    if (layout_.states[0][std::size_t(t)].Blank && !(made && made->IsAllocated())) {
        const COLORREF blank = BlankColor(t);
        if (BitsPerPixel == 1)
            return (blank & 0xFF) ? 1 : 0;
        return BitsPerPixel == 24 ? blank : (blank & 0xFF);
    }
    EnsureTile(t, 0);
    const TTileRect& r = layout_.rects[0][std::size_t(t)];
    TSelvanBitmap& tile = *tiles_[0][std::size_t(t)];
    if (BitsPerPixel == 1 && tile.IsAllocated()) {
        const std::int32_t lx = x - r.left;
        return (tile.PixelRow(y - r.top)[lx >> 3] >> (7 - (lx & 7))) & 1;
    }
    return tile.GetPixel(x - r.left, y - r.top);
}

void TUnionBitmap::SetPixel(std::int32_t x, std::int32_t y, COLORREF color) {
    if (!IsCreated() || x < 0 || y < 0 || x >= Width || y >= Height)
        return;
    const int t = TileIndexOf(x, y);
    EnsureTile(t, 0);
    if (!layout_.states[0][std::size_t(t)].Saved && undo_ && !undo_->SaveTile(t))
        return;
    const TTileRect& r = layout_.rects[0][std::size_t(t)];
    TSelvanBitmap& tile = *tiles_[0][std::size_t(t)];
    if (!tile.IsAllocated())
        return;
    if (BitsPerPixel == 1 && tile.IsAllocated()) {
        const std::int32_t lx = x - r.left;
        std::uint8_t& byte = tile.PixelRow(y - r.top)[lx >> 3];
        const std::uint8_t bit = std::uint8_t(0x80 >> (lx & 7));
        byte = (color & 0xFF) ? std::uint8_t(byte | bit) : std::uint8_t(byte & ~bit);
    } else {
        tile.SetPixel(x - r.left, y - r.top, color);
    }
    layout_.MarkWritten(t);
}
