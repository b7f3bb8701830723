// TUnionBitmap: whole-image and rectangle transfers between the image and a
// caller's buffer.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "platform/ParallelBands.h"
#include "platform/StreamingCopy.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// Whole rows of a large image: the tiles of a few tile rows are opened on
// the calling thread (the tile cache is not shared), then their rows are
// copied. Far beyond the caches the rows go with streaming stores (nothing
// reads them again soon) on the calling thread alone: one thread so copies
// about as fast as eight with plain stores did, at a third of their
// processor time, and more threads only wait on each other for the memory.
// Between those sizes, the rows are copied in bands by a crew, each band its
// own rows: bands are many, so that a band whose thread the machine holds up
// is a small share; tile rows are taken a few at a time, as many as stay open
// together, so that the crew waits for its slowest band less often.
class TRowCopies {
public:
    TRowCopies(std::int64_t bytes, TUnionBitmap::TRowTraffic traffic)
        : streaming_(traffic == TUnionBitmap::TRowTraffic::Streamed ||
                     std::uint64_t(bytes) >= platform::kStreamingCopyFrom),
          crew_(bytes >= kWorthIt && !streaming_ ? platform::BandHelpers(kMostTakers) : 0) {}

    // copy(from, to) for rows from .. to - 1 of `rows`, in bands.
    template <class F>
    void Rows(int rows, const F& copy) {
        const int bands = std::min(rows, crew_.Slots() == 1 ? 1 : 4 * crew_.Slots());
        crew_.Start(bands, [&copy, rows, bands, streaming = streaming_](int band, int) {
            copy(int(std::int64_t(rows) * band / bands), int(std::int64_t(rows) * (band + 1) / bands));
            if (streaming)
                platform::StreamFence();  // before the band counts as done
        });
        crew_.Finish();
    }

    // One row's bytes.
    void Copy(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) const {
        if (streaming_)
            platform::StreamCopy(to, from, bytes);
        else
            std::memcpy(to, from, bytes);
    }

private:
    static constexpr std::int64_t kWorthIt = 8 << 20;  // bytes: below, a few milliseconds on one thread
    static constexpr int kMostTakers = 8;               // memory, not the cores, bounds a copy beyond
    bool streaming_;
    platform::TBandCrew crew_;
};

} // namespace

// Tile rows whose tiles stay open together: the open list keeps its most
// recent `Limit()` tiles open, and a tile row or so more may be open already.
int TUnionBitmap::TileRowsOpenTogether() const {
    return std::max(1, active_->Limit() / std::max(layout_.across, 1) - 1);
}

void TUnionBitmap::SetAllScanLines(const std::uint8_t* buffer, std::int32_t stride, bool bottomUp) {
    LOG_SCOPE("");
    if (!IsCreated())
        return;
    if (bottomUp)
        WriteWholeRows(buffer + std::int64_t(Height - 1) * stride, -std::int64_t(stride), stride, 0, Height,
                       TRowTraffic::BySize);
    else
        WriteWholeRows(buffer, stride, stride, 0, Height, TRowTraffic::BySize);
}

void TUnionBitmap::SetScanLineRows(const std::uint8_t* buffer, std::int32_t stride, std::int32_t top,
                                   std::int32_t bottom, TRowTraffic traffic) {
    LOG_SCOPE("");
    if (!IsCreated() || top < 0 || bottom > Height || top >= bottom)
        return;
    WriteWholeRows(buffer, stride, stride, top, bottom, traffic);
}

// Rows `top` to `bottom` - 1, row `top` at `first`, each next one `step`
// bytes on, `rowBytes` bytes of each.
void TUnionBitmap::WriteWholeRows(const std::uint8_t* first, std::int64_t step, std::int32_t rowBytes,
                                  std::int32_t top, std::int32_t bottom, TRowTraffic traffic) {
    const int bits = BitsPerPixel;
    TRowCopies copies(std::int64_t(std::abs(rowBytes)) * (bottom - top), traffic);
    const int group = TileRowsOpenTogether();
    std::vector<int> open;
    for (std::int32_t from = top; from < bottom;) {
        std::int32_t to = from;
        open.clear();
        for (int k = 0; k < group && to < bottom; ++k) {
            const int firstTile = FirstTileOfRow(to);
            for (int t = firstTile; t < firstTile + layout_.across; ++t)
                if (AccessTile(t)) {
                    open.push_back(t);
                    MarkWritten(t);
                }
            to = std::min(bottom, layout_.rects[0][std::size_t(firstTile)].bottom);
        }
        copies.Rows(to - from, [&](int a, int b) {
            for (std::int32_t y = from + a; y < from + b; ++y) {
                const std::uint8_t* row = first + std::int64_t(y - top) * step;
                for (const int t : open) {
                    const TTileRect& r = layout_.rects[0][std::size_t(t)];
                    if (y < r.top || y >= r.bottom)
                        continue;
                    const TSelvanBitmap& tile = *tiles_[0][std::size_t(t)];
                    const std::int64_t offset = (std::int64_t(r.left) * bits) / 8;
                    // Never more than the tile's row, never past the caller's row.
                    const std::int64_t bytes = std::min<std::int64_t>(tile.Handle.BytesPerLine, rowBytes - offset);
                    if (bytes > 0)
                        copies.Copy(tile.PixelRow(y - r.top), row + offset, std::size_t(bytes));
                }
            }
        });
        from = to;
    }
    ReleaseTiles(0);
}

bool TUnionBitmap::WriteRowSegment(const std::uint8_t* buffer, std::int32_t stride, const TTileRect& rect) {
    LOG_SCOPE("");
    if (!BeginScanLine())
        return false;
    const int bits = BitsPerPixel;
    if ((bits == 8 || bits == 16 || bits == 24) && rect.left >= 0 && rect.top >= 0 && rect.right <= Width &&
        rect.bottom <= Height && rect.left < rect.right) {
        // Whole pixels inside the image: each tile's share of the rows goes
        // straight from the caller's rows into the tile (which first goes
        // into the open undo step, as a row written back does), without the
        // row buffer read and written around it.
        const std::int64_t bytes = bits / 8;
        for (std::int32_t top = rect.top; top < rect.bottom;) {
            const std::int32_t bottom = std::min(rect.bottom, layout_.rects[0][std::size_t(TileIndexOf(rect.left, top))].bottom);
            for (int t = TileIndexOf(rect.left, top), last = TileIndexOf(rect.right - 1, top); t <= last; ++t) {
                const TTileRect& r = layout_.rects[0][std::size_t(t)];
                std::ptrdiff_t step = 0;
                std::uint8_t* rows = EditableTile(t, step);
                if (!rows) {
                    EndScanLine();
                    return false;
                }
                const std::int32_t x0 = std::max(rect.left, r.left), x1 = std::min(rect.right, r.right);
                for (std::int32_t y = top; y < bottom; ++y)
                    std::memcpy(rows + std::ptrdiff_t(y - r.top) * step + (x0 - r.left) * bytes,
                                buffer + std::int64_t(y - rect.top) * stride + (x0 - rect.left) * bytes,
                                std::size_t((x1 - x0) * bytes));
            }
            top = bottom;
        }
        EndScanLine();
        return true;
    }
    const TSpan span = SpanOf(rect, bits);
    const std::int32_t n = rect.right - rect.left;
    for (std::int32_t y = rect.top; y < rect.bottom; ++y, buffer += stride) {
        std::uint8_t* row = GetScanLineRange(y, rect.left, n);
        std::memcpy(row + span.offset, buffer, std::size_t(span.bytes));
        SetScanLineRange(y, rect.left, n);
    }
    EndScanLine();
    return true;
}

bool TUnionBitmap::ReadRowSegment(std::uint8_t* buffer, std::int32_t stride, const TTileRect& rect,
                                  TRowTraffic traffic) {
    LOG_SCOPE("");
    if (!BeginScanLine())
        return false;
    const int bits = BitsPerPixel;
    const bool inside = rect.left >= 0 && rect.top >= 0 && rect.right <= Width && rect.bottom <= Height;
    if ((bits == 8 || bits == 16 || bits == 24) && inside && rect.left < rect.right) {
        // Whole pixels inside the image: each tile's share of a row goes
        // straight into the caller's row, without the row buffer between.
        const std::int64_t bytes = bits / 8;
        TRowCopies copies(std::int64_t(rect.Width()) * rect.Height() * bytes, traffic);
        const int group = TileRowsOpenTogether();
        std::vector<int> open;
        for (std::int32_t top = rect.top; top < rect.bottom;) {
            std::int32_t bottom = top;
            open.clear();
            for (int k = 0; k < group && bottom < rect.bottom; ++k) {
                for (int t = TileIndexOf(rect.left, bottom), last = TileIndexOf(rect.right - 1, bottom); t <= last; ++t)
                    if (AccessTile(t))
                        open.push_back(t);
                bottom = std::min(rect.bottom, layout_.rects[0][std::size_t(TileIndexOf(rect.left, bottom))].bottom);
            }
            copies.Rows(bottom - top, [&](int from, int to) {
                // Tile by tile, each tile's rows one after another in its memory.
                for (const int t : open) {
                    const TTileRect& r = layout_.rects[0][std::size_t(t)];
                    const std::int32_t x0 = std::max(rect.left, r.left), x1 = std::min(rect.right, r.right);
                    const std::int32_t y0 = std::max(top + from, r.top), y1 = std::min(top + to, r.bottom);
                    const TSelvanBitmap& tile = *tiles_[0][std::size_t(t)];
                    for (std::int32_t y = y0; y < y1; ++y)
                        copies.Copy(buffer + std::int64_t(y - rect.top) * stride + (x0 - rect.left) * bytes,
                                    tile.PixelRow(y - r.top) + (x0 - r.left) * bytes, std::size_t((x1 - x0) * bytes));
                }
            });
            top = bottom;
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

void TUnionBitmap::MirrorRows() {
    LOG_SCOPE("");
    if (!BeginScanLines(2))
        return;
    for (std::int32_t y = 0; y < Height; ++y) {
        const std::uint8_t* source = GetScanLineBuffer(y, 1);
        std::uint8_t* target = GetScanLine(y);
        for (std::int32_t x = 0; x < Width; ++x)
            target[x] = source[Width - 1 - x];
        SetScanLine(y);
    }
    EndScanLine();
}
