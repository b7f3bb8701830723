#include "image/ImageBlockSolid.h"

#include "image/CompressedBlock.h"
#include "platform/File.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace imageblock {

namespace {

// Distinct short blocks remembered in one read; a hostile file of many
// distinct ones is still read, only without the look-up's saving.
constexpr std::size_t kMostRemembered = 4096;

// Bytes of a row that hold pixels, and the bits of its last byte that do;
// the padding after them is no pixel and is not looked at.
struct TPixelBytes {
    std::size_t whole = 0;
    std::uint8_t lastMask = 0;  // 1 bit a pixel: the pixels' bits of the byte after `whole`
};

TPixelBytes PixelBytesOf(const TTileShape& s) {
    const std::size_t w = std::size_t(s.width);
    switch (s.bitsPerPixel) {
    case 24: return {3 * w, 0};
    case 8: return {w, 0};
    case 1: return {w / 8, std::uint8_t(w % 8 ? 0xFF << (8 - w % 8) : 0)};
    default: return {};
    }
}

// The byte after the whole ones holds pixels only under a mask: without one
// it may lie past the block's end, and is not read.
bool SameLastBits(const std::uint8_t* a, const std::uint8_t* b, const TPixelBytes& p) {
    return p.lastMask == 0 || ((a[p.whole] ^ b[p.whole]) & p.lastMask) == 0;
}

bool SameRowPixels(const std::uint8_t* a, const std::uint8_t* b, const TPixelBytes& p) {
    return std::memcmp(a, b, p.whole) == 0 && SameLastBits(a, b, p);
}

bool RowsRepeat(const std::uint8_t* bits, const TTileShape& s, const TPixelBytes& p) {
    const std::size_t row = std::size_t(s.bytesPerLine);
    for (std::int32_t y = 1; y < s.height; ++y)
        if (!SameRowPixels(bits, bits + row * std::size_t(y), p)) return false;
    return true;
}

bool AllBytes(const std::uint8_t* first, std::size_t count, std::uint8_t value) {
    return std::all_of(first, first + count, [value](std::uint8_t b) { return b == value; });
}

// The colour of the first row when all its pixels are of it.
std::optional<COLORREF> RowColour(const std::uint8_t* row, const TTileShape& s, const TPixelBytes& p) {
    switch (s.bitsPerPixel) {
    case 24:
        for (std::size_t x = 3; x < p.whole; x += 3)
            if (std::memcmp(row, row + x, 3) != 0) return std::nullopt;
        return platform::RGB(row[2], row[1], row[0]);
    case 8:
        if (!AllBytes(row, p.whole, row[0])) return std::nullopt;
        return COLORREF(row[0]);
    case 1: {
        const bool set = (row[0] & 0x80) != 0;
        const std::uint8_t all = set ? 0xFF : 0x00;
        if (!AllBytes(row, p.whole, all) || (p.lastMask != 0 && ((row[p.whole] ^ all) & p.lastMask) != 0))
            return std::nullopt;
        return set ? COLORREF(0xFFFFFF) : COLORREF(0);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

bool ReadAlike(int bitsPerPixel, COLORREF a, COLORREF b) {
    switch (bitsPerPixel) {
    case 1: return ((a & 0xFF) != 0) == ((b & 0xFF) != 0);
    case 8: return (a & 0xFF) == (b & 0xFF);
    case 24: return (a & 0xFFFFFF) == (b & 0xFFFFFF);
    default: return a == b;
    }
}

std::optional<COLORREF> OneColour(const std::uint8_t* bits, const TTileShape& shape) {
    if (shape.width <= 0 || shape.height <= 0 || shape.bytesPerLine <= 0) return std::nullopt;
    const TPixelBytes pixels = PixelBytesOf(shape);
    if (pixels.whole + (pixels.lastMask ? 1 : 0) > std::size_t(shape.bytesPerLine)) return std::nullopt;
    const std::optional<COLORREF> colour = RowColour(bits, shape, pixels);
    if (!colour || !RowsRepeat(bits, shape, pixels)) return std::nullopt;
    return colour;
}

bool MayBeOneColour(std::uint32_t length, std::uint32_t tileBytes) { return length <= tileBytes / 256 + 64; }

std::optional<COLORREF> TOneColourBlocks::Of(const std::uint8_t* block, std::uint32_t length, bool packed,
                                             const TTileShape& shape) {
    const std::uint32_t bytes = shape.Bytes();
    if (!packed) return length >= bytes ? OneColour(block, shape) : std::nullopt;
    if (!MayBeOneColour(length, bytes)) return std::nullopt;
    std::string key(reinterpret_cast<const char*>(&shape), sizeof shape);
    key.append(reinterpret_cast<const char*>(block), length);
    if (const auto found = seen_.find(key); found != seen_.end()) return found->second;
    std::optional<COLORREF> colour;
    try {
        scratch_.resize(bytes);
        if (InflateBlock(block, length, scratch_.data(), bytes)) colour = OneColour(scratch_.data(), shape);
        if (seen_.size() < kMostRemembered) seen_.emplace(std::move(key), colour);
    } catch (const std::bad_alloc&) {
        // Taken as drawn: the tile's own inflating then tells what memory allows.
    }
    return colour;
}

namespace {

bool SkipBytes(platform::TFile& file, std::int64_t bytes) {
    const std::int64_t at = file.Position();
    return at >= 0 && file.Size() - at >= bytes && file.Seek(bytes, platform::TSeekOrigin::Current);
}

// One stored block of a tile: its colour when of one colour, else it is
// passed over; false when it cannot be read.
bool WeighStoredBlock(platform::TFile& file, std::uint8_t mode, const TTileShape& shape, TOneColourBlocks& blocks,
                      std::vector<std::uint8_t>& bytes, std::optional<COLORREF>& colour) {
    colour.reset();
    const std::uint32_t size = shape.Bytes();
    std::uint32_t length = size;
    if (mode == kBlockModeCompressed && !file.ReadU32(length)) return false;
    const bool packed = mode == kBlockModeCompressed && length < size;
    const std::uint32_t kept = packed ? length : size;
    if (!packed && length > size) {
        // Stored raw and longer than the tile: its end is not the tile's.
        if (!SkipBytes(file, length)) return false;
        return true;
    }
    if (packed ? !MayBeOneColour(length, size) : size > 4096) return SkipBytes(file, kept);
    bytes.resize(kept);
    if (kept && !file.Read(bytes.data(), kept)) return false;
    colour = blocks.Of(bytes.data(), kept, packed, shape);
    return true;
}

} // namespace

std::int64_t DrawnBytesOfBlock(platform::TFile& file, std::uint8_t mode, std::int32_t width, std::int32_t height,
                               int bitsPerPixel) {
    if (mode == kBlockModeRefused) return -1;
    std::uint32_t tileSize = 0, levels = 0;
    if (!file.ReadU32(tileSize) || !file.ReadU32(levels)) return -1;
    if (tileSize != std::uint32_t(kTileSize) || levels != std::uint32_t(kLevelCount)) return -1;
    TTileLayout layout;
    layout.Build(width, height, bitsPerPixel);
    const int n = layout.Count();
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(n));
    if (n > 0 && !file.Read(flags.data(), flags.size())) return -1;
    TOneColourBlocks blocks;
    std::vector<std::uint8_t> bytes;
    std::int64_t drawn = 0;
    for (int level = 0; level < kLevelCount; ++level)
        for (int k = 0; k < n; ++k) {
            if (flags[std::size_t(k)]) continue;
            // The reduced levels are passed over: they are not weighed.
            if (level > 0) {
                std::uint32_t length = layout.states[level][std::size_t(k)].Size;
                if (mode == kBlockModeCompressed && !file.ReadU32(length)) return -1;
                if (!SkipBytes(file, length)) return -1;
                continue;
            }
            const TTileRect& r = layout.rects[level][std::size_t(k)];
            const TTileShape shape{r.Width(), r.Height(), RowBytes(r.Width(), bitsPerPixel), bitsPerPixel};
            std::optional<COLORREF> colour;
            if (!WeighStoredBlock(file, mode, shape, blocks, bytes, colour)) return -1;
            if (!colour) drawn += std::int64_t(shape.Bytes());
        }
    return drawn;
}

} // namespace imageblock
