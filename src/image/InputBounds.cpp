/*
 * Checks sizes claimed by a file against the bytes that remain in it, and computes the largest
 * size a tiled block can have. The two block checks peek ahead under a guard that puts the
 * position back on every return, so a reader can start right after them.
 */
#include "image/InputBounds.h"

#include "image/CompressedBlock.h"
#include "image/TileLayout.h"
#include "platform/File.h"

#include <vector>

namespace inputbounds {

namespace {

// Smallest stored tile: a mode-2 length word, or one padded raw row.
constexpr std::uint64_t kSmallestTile = 4;

// Restores the file position when it goes.
class TPositionGuard {
public:
    // A negative position means it could not be told; the guard is then invalid and does not seek.
    explicit TPositionGuard(platform::TFile& file) : file_(file), at_(file.Position()) {}
    ~TPositionGuard() { if (at_ >= 0) file_.Seek(at_); }
    bool Valid() const { return at_ >= 0; }

private:
    platform::TFile& file_;
    std::int64_t at_;
};

} // namespace

std::int64_t BytesLeft(platform::TFile& file)
{
    const std::int64_t at = file.Position(), size = file.Size();
    // A position past the end also gives 0, so the result is never negative and callers may cast
    // it to unsigned.
    return at < 0 || size < at ? 0 : size - at;
}

bool CompressedBlockFits(platform::TFile& file, std::uint64_t size, std::uint8_t mode)
{
    const std::uint64_t left = std::uint64_t(BytesLeft(file));
    if (mode == kBlockModeRefused) return false;
    if (mode != kBlockModeCompressed) return size <= left;
    // Must come before the subtractions below, which would wrap around with fewer than four bytes
    // left.
    if (left < 4) return false;
    TPositionGuard guard(file);
    std::uint32_t length = 0;
    if (!guard.Valid() || !file.ReadU32(length)) return false;
    // A length of at least the size stores the bytes raw.
    if (length >= size) return size <= left - 4;
    // A length of 100 can decode to at most 100 * 1032 + 64 = 103264 bytes; a larger claimed size
    // is refused.
    return length <= left - 4 && size <= MaxDecoded(length, kZlibMaxExpansion);
}

bool TiledBlockFits(platform::TFile& file, std::int32_t width, std::int32_t height, std::uint8_t mode)
{
    if (width <= 0 || height <= 0) return false;
    const TTileCounts counts = GetTileCounts(width, height);
    const std::uint64_t n = std::uint64_t(counts.across) * std::uint64_t(counts.down);
    const std::uint64_t left = std::uint64_t(BytesLeft(file));
    // Bounds the flag count by the file before the vector is allocated; testing for 8 first keeps
    // the subtraction from wrapping.
    if (left < 8 || n > left - 8) return false;
    TPositionGuard guard(file);
    std::vector<std::uint8_t> flags(n);
    if (!guard.Valid() || !file.Seek(8, platform::TSeekOrigin::Current) || (n > 0 && !file.Read(flags.data(), n)))
        return false;
    std::uint64_t drawn = 0;
    // A zero flag marks a tile that is drawn, any other value a blank one.
    for (std::uint8_t f : flags) drawn += f == 0 ? 1 : 0;
    // Mode 1 stores no tile; a block whose tiles are all blank is still whole.
    if (mode == kBlockModeRefused) return drawn == 0;
    // A lower bound only: with four levels, ten drawn tiles need at least 10 * 4 * 4 = 160 bytes
    // after the flags.
    return drawn * kLevelCount * kSmallestTile <= left - 8 - n;
}

std::uint64_t MaxTiledBlockBytes(std::int32_t width, std::int32_t height, int bits)
{
    if (width <= 0 || height <= 0 || bits <= 0) return 0;
    const TTileCounts counts = GetTileCounts(width, height);
    const std::uint64_t n = std::uint64_t(counts.across) * std::uint64_t(counts.down);
    std::uint64_t total = 8 + n;
    for (int level = 0; level < kLevelCount; ++level) {
        const std::int32_t side = LevelTileSize(level);
        std::uint64_t rowBytes = 0, rows = 0;
        for (std::int32_t c = 0; c < counts.across; ++c)
            rowBytes += std::uint64_t(RowBytes(TileWidthAt(width >> level, c, counts.across, side), bits));
        for (std::int32_t r = 0; r < counts.down; ++r)
            rows += std::uint64_t(TileHeightAt(height >> level, r, counts.down, side));
        // Tiles in a column share a width and tiles in a row share a height, so the product of the
        // sums equals the sum over all tiles: row bytes 8 and 4 with heights 100 and 50 give 12 *
        // 150 = 1800. The n * 4 is one length word per tile.
        total += n * 4 + rowBytes * rows;
    }
    return total;
}

} // namespace inputbounds
