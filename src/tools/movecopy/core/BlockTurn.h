#pragma once
// A turn by a multiple of 90 degrees of a plain rectangular selection, made
// band by band: for a quarter turn the strip of source columns a band of
// floating rows reads is fetched as row segments into one block and
// transposed across it in cache-sized tiles, and the band goes into the
// floating image as whole rows; for a half turn (or none) each floating row
// is its source row, reversed (or not), written straight into the floating
// tiles. Every pixel is covered.
//
// This is the per-pixel walk's result without its per-pixel decisions, so it
// is only taken where they could not differ: every pixel of the selection's
// rectangle selected (and painted in the layer mask), every floating pixel
// inside the rectangle, and no display mode that tells background apart.
// Otherwise it returns false, and the caller's walk (which rewrites every
// floating pixel) makes the image.
#include "image/UnionBitmap.h"
#include "platform/StreamingCopy.h"
#include "tools/workarea/core/WorkAreaItr.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

// Where floating pixel (x, y) reads the selection's rectangle: column
// column0[y] + x * stepColumn, row row0[y] + x * stepRow (steps -1, 0 or 1,
// flips already applied).
struct TBlockTurnRows {
    std::vector<long long> column0, row0;
    long long stepColumn = 0, stepRow = 0;
};

namespace blockturn {

// Floating rows a band: a quarter turn reads a strip of source columns a
// band, wide enough that each source row's share spans whole cache lines (one
// at 8 bits, three at 24) and no wider, since the strip and the band are held
// beside the design and its floating copy.
constexpr int kQuarterBand = 64;
constexpr int kTile = 64;  // floating columns a tile within a band

inline bool Inside(long long column, long long row, const MCWindow& w) {
    return column >= 0 && column < w.width && row >= 0 && row < w.height;
}

// The floating pixels of rows y0 .. y0 + rows - 1 from the block of source
// rows top.. and columns left.. (`blockWidth` pixels a row).
template <int Bytes>
void MoveBand(const TBlockTurnRows& walk, int y0, int rows, int width, const std::uint8_t* block, long long left,
              long long top, long long blockWidth, std::uint8_t* band) {
    const long long step = walk.stepRow * blockWidth + walk.stepColumn;
    for (int x0 = 0; x0 < width; x0 += kTile) {
        const int x1 = std::min(width, x0 + kTile);
        for (int y = 0; y < rows; ++y) {
            const std::size_t r = std::size_t(y0 + y);
            long long at = (walk.row0[r] + x0 * walk.stepRow - top) * blockWidth + (walk.column0[r] + x0 * walk.stepColumn - left);
            std::uint8_t* out = band + (std::size_t(y) * std::size_t(width) + std::size_t(x0)) * Bytes;
            for (int x = x0; x < x1; ++x, at += step, out += Bytes) std::memcpy(out, block + at * Bytes, Bytes);
        }
    }
}

// Row access held open on a bitmap for a scope (the span writes need it).
class TOpenRows {
public:
    explicit TOpenRows(TUnionBitmap& b) : bitmap_(b), open_(b.BeginScanLine()) {}
    ~TOpenRows() {
        if (open_) bitmap_.EndScanLine();
    }
    TOpenRows(const TOpenRows&) = delete;
    TOpenRows& operator=(const TOpenRows&) = delete;
    bool Open() const { return open_; }

private:
    TUnionBitmap& bitmap_;
    bool open_;
};

// Floating row y of a half turn (or none): one source row, forward or back.
// (`width` pixels of it from `first`, the source pixel of the first.)
template <int Bytes>
void MoveRow(const std::uint8_t* first, long long step, int width, std::uint8_t* out) {
    if (step > 0) {
        std::memcpy(out, first, std::size_t(width) * Bytes);
        return;
    }
    if constexpr (Bytes == 1) {
        // Eight bytes a step, byte-swapped: the library's reverse goes a byte at a time.
        const std::uint8_t* from = first + 1;
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            std::uint64_t word;
            std::memcpy(&word, from - (x + 8), 8);
            word = __builtin_bswap64(word);
            std::memcpy(out + x, &word, 8);
        }
        for (; x < width; ++x) out[x] = from[-1 - x];
    } else {
        for (int x = 0; x < width; ++x, first -= Bytes, out += Bytes) std::memcpy(out, first, Bytes);
    }
}

// A half turn (or none): each floating row is its source row, forward or
// back, written into the floating tiles a tile row at a time (the tiles the
// rows cover whole are not filled with the background first), then the mask
// cleared whole. False when a source row is not wholly selected. A tile's
// share of a row is turned in a small buffer and streamed into the tile,
// whose lines are then not read before they are written.
template <int Bytes, class Src>
bool TurnRows(Src& source, const TBlockTurnRows& walk, int width, int height) {
    const MCWindow& w = source.Window();
    if (w.image->BitsPerPixel != Bytes * 8) return false;
    bool selected = true;
    int fetched = -1;
    std::vector<std::uint8_t> share;
    w.image->OverwriteRows(0, height, [&](int y, int x, int count, std::uint8_t* out) {
        const long long c0 = walk.column0[std::size_t(y)];
        if (y != fetched) {
            fetched = y;
            const int left = int(std::min(c0, c0 + (width - 1) * walk.stepColumn));
            source.getScanLine(int(walk.row0[std::size_t(y)]), left, width);
            selected = selected && source.selectedRunEnd(left, left + width) == left + width;
        }
        if (!selected) return;
        share.resize(std::size_t(count) * Bytes);
        MoveRow<Bytes>(source.getPixel(int(c0 + x * walk.stepColumn)), walk.stepColumn, count, share.data());
        platform::StreamCopy(out, share.data(), share.size());
    });
    platform::StreamFence();
    if (!selected) return false;
    w.mask->FillRect(0, 0, 0, width, height);
    return true;
}

} // namespace blockturn

// False (the floating bitmaps perhaps partly written) when the turn is not
// one it makes or memory is short.
template <class Src, int Bytes>
bool TurnByBlocks(Src& source, const TBlockTurnRows& walk, int width, int height) {
    const MCWindow& w = source.Window();
    if (!w.image || !w.mask || w.image->Width != width || w.mask->Width < width || w.image->Height < height ||
        w.mask->Height < height)
        return false;
    const auto corner = [&](int x, int y) {
        return blockturn::Inside(walk.column0[std::size_t(y)] + x * walk.stepColumn,
                                 walk.row0[std::size_t(y)] + x * walk.stepRow, w);
    };
    if (!corner(0, 0) || !corner(width - 1, 0) || !corner(0, height - 1) || !corner(width - 1, height - 1))
        return false;
    const blockturn::TOpenRows imageRows(*w.image), maskRows(*w.mask);
    if (!imageRows.Open() || !maskRows.Open()) return false;
    if (walk.stepRow == 0) return blockturn::TurnRows<Bytes>(source, walk, width, height);
    const int bandRows = blockturn::kQuarterBand;
    std::vector<std::uint8_t> block, band;
    try {
        band.resize(std::size_t(bandRows) * std::size_t(width) * Bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // A band's rows into the floating image, every pixel covered.
    const auto writeBand = [&](int y0, int rows) {
        w.image->SetScanLineRows(band.data(), width * Bytes, y0, y0 + rows, TUnionBitmap::TRowTraffic::Streamed);
        for (int y = y0; y < y0 + rows; ++y) w.mask->FillSpan(y, 0, width, 0);
    };
    for (int y0 = 0; y0 < height; y0 += bandRows) {
        const int rows = std::min(bandRows, height - y0);
        // The source rectangle this band reads: the span of its corners.
        long long left = w.width, right = -1, top = w.height, bottom = -1;
        for (const int y : {y0, y0 + rows - 1})
            for (const int x : {0, width - 1}) {
                const long long c = walk.column0[std::size_t(y)] + x * walk.stepColumn;
                const long long r = walk.row0[std::size_t(y)] + x * walk.stepRow;
                left = std::min(left, c), right = std::max(right, c), top = std::min(top, r), bottom = std::max(bottom, r);
            }
        const int blockWidth = int(right - left + 1);
        try {
            block.resize(std::size_t(blockWidth) * std::size_t(bottom - top + 1) * Bytes);
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (long long r = top; r <= bottom; ++r) {
            source.getScanLine(int(r), int(left), blockWidth);
            if (source.selectedRunEnd(int(left), int(right) + 1) != int(right) + 1) return false;
            std::memcpy(block.data() + std::size_t(r - top) * std::size_t(blockWidth) * Bytes, source.getPixel(int(left)),
                        std::size_t(blockWidth) * Bytes);
        }
        blockturn::MoveBand<Bytes>(walk, y0, rows, width, block.data(), left, top, blockWidth, band.data());
        writeBand(y0, rows);
    }
    return true;
}
