// TUnionBitmap: whole-image and rectangle transfers between the image and a
// caller's buffer.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"

#include <algorithm>
#include <cstring>

namespace {

struct TSpan {
    std::int64_t offset = 0;
    std::int64_t bytes = 0;
};

// Whole bytes of a rectangle row: for 1 bit the bits beside it in the first
// and last byte travel with it.
TSpan SpanOf(const TTileRect& rect, int bits) {
    const std::int64_t n = rect.right - rect.left;
    switch (bits) {
    case 1: return {rect.left / 8, (n + 7) / 8};
    case 16: return {2 * std::int64_t(rect.left), 2 * n};
    case 24: return {3 * std::int64_t(rect.left), 3 * n};
    default: return {rect.left, n};
    }
}

// Copies the rectangle's bytes of each row that row(y, x, count) gives out to
// the buffer, stride apart.
template <class TRowSource>
void CopyRowsOut(std::uint8_t* buffer, std::int32_t stride, const TTileRect& rect, int bits, TRowSource row) {
    const TSpan span = SpanOf(rect, bits);
    const std::int32_t n = rect.right - rect.left;
    for (std::int32_t y = rect.top; y < rect.bottom; ++y, buffer += stride)
        std::memcpy(buffer, row(y, rect.left, n) + span.offset, std::size_t(span.bytes));
}

} // namespace

void TUnionBitmap::SetAllScanLines(const std::uint8_t* buffer, std::int32_t stride, bool bottomUp) {
    LOG_SCOPE("");
    if (!IsCreated())
        return;
    const int bits = BitsPerPixel;
    std::int32_t y = bottomUp ? Height - 1 : 0;
    const std::int32_t step = bottomUp ? -1 : 1;
    for (; y >= 0 && y < Height; y += step, buffer += stride) {
        const int first = FirstTileOfRow(y);
        for (int t = first; t < first + layout_.across; ++t) {
            if (!AccessTile(t))
                continue;
            const TTileRect& r = layout_.rects[0][std::size_t(t)];
            TSelvanBitmap& tile = *tiles_[0][std::size_t(t)];
            const std::int64_t offset = (std::int64_t(r.left) * bits) / 8;
            // Never more than the tile's row, never past the caller's row.
            const std::int64_t bytes = std::min<std::int64_t>(tile.Handle.BytesPerLine, stride - offset);
            if (bytes > 0)
                std::memcpy(tile.PixelRow(y - r.top), buffer + offset, std::size_t(bytes));
            MarkWritten(t);
        }
    }
    ReleaseTiles(0);
}

bool TUnionBitmap::WriteRowSegment(const std::uint8_t* buffer, std::int32_t stride, const TTileRect& rect) {
    LOG_SCOPE("");
    if (!BeginScanLine())
        return false;
    const TSpan span = SpanOf(rect, BitsPerPixel);
    const std::int32_t n = rect.right - rect.left;
    for (std::int32_t y = rect.top; y < rect.bottom; ++y, buffer += stride) {
        std::uint8_t* row = GetScanLineRange(y, rect.left, n);
        std::memcpy(row + span.offset, buffer, std::size_t(span.bytes));
        SetScanLineRange(y, rect.left, n);
    }
    EndScanLine();
    return true;
}

bool TUnionBitmap::ReadRowSegment(std::uint8_t* buffer, std::int32_t stride, const TTileRect& rect) {
    LOG_SCOPE("");
    if (!BeginScanLine())
        return false;
    const int bits = BitsPerPixel;
    const bool inside = rect.left >= 0 && rect.top >= 0 && rect.right <= Width && rect.bottom <= Height;
    if ((bits == 8 || bits == 16 || bits == 24) && inside && rect.left < rect.right) {
        // Whole pixels inside the image: each tile's share of a row goes
        // straight into the caller's row, without the row buffer between.
        const std::int64_t bytes = bits / 8;
        for (std::int32_t y = rect.top; y < rect.bottom; ++y, buffer += stride)
            for (int t = TileIndexOf(rect.left, y), last = TileIndexOf(rect.right - 1, y); t <= last; ++t) {
                if (!AccessTile(t))
                    continue;
                const TTileRect& r = layout_.rects[0][std::size_t(t)];
                const std::int32_t from = std::max(rect.left, r.left), to = std::min(rect.right, r.right);
                std::memcpy(buffer + (from - rect.left) * bytes,
                            tiles_[0][std::size_t(t)]->PixelRow(y - r.top) + (from - r.left) * bytes,
                            std::size_t((to - from) * bytes));
            }
        EndScanLine();
        return true;
    }
    CopyRowsOut(buffer, stride, rect, BitsPerPixel,
                [this](std::int32_t y, std::int32_t x, std::int32_t n) { return GetScanLineRange(y, x, n); });
    EndScanLine();
    return true;
}

bool TUnionBitmap::ReadUndoRowSegment(std::uint8_t* buffer, std::int32_t stride, const TTileRect& rect) {
    LOG_SCOPE("");
    if (!BeginScanLine())
        return false;
    if (!BeginUndoScanLine()) {
        EndScanLine();
        return false;
    }
    CopyRowsOut(buffer, stride, rect, BitsPerPixel,
                [this](std::int32_t y, std::int32_t x, std::int32_t n) { return GetUndoScanLineRange(y, x, n); });
    EndUndoScanLine();
    EndScanLine();
    return true;
}
