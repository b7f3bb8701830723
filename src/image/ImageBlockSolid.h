#pragma once
// Tiles of one colour in a tiled image block. A blank tile of a colour its
// reader does not give blank tiles is stored as a drawn block, so that
// readers which know only the blank flags still show it; such a block is
// read back as a blank tile of its colour again, and costs no pixels.
#include "image/TileLayout.h"
#include "platform/PixelTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform { class TFile; }

namespace imageblock {

using platform::COLORREF;

// Two blank colours give the same pixels at that depth.
bool ReadAlike(int bitsPerPixel, COLORREF a, COLORREF b);

// The shape of a tile's pixels in a block: rows of bytesPerLine bytes.
struct TTileShape {
    std::int32_t width = 0, height = 0, bytesPerLine = 0;
    int bitsPerPixel = 0;
    std::uint32_t Bytes() const { return std::uint32_t(bytesPerLine) * std::uint32_t(height); }
};

// The colour every pixel reads as, when they are all of one; none
// otherwise. The padding after each row's pixels holds none and is not
// looked at.
std::optional<COLORREF> OneColour(const std::uint8_t* bits, const TTileShape& shape);

// Mode-2 blocks of one read, told apart as one colour or drawn. A block of
// one colour deflates to a few bytes in a thousand of its tile; only such
// short blocks are inflated here, and each distinct one once: the blocks of
// a design's blank tiles repeat, so a canvas of any size costs a look-up a
// tile.
class TOneColourBlocks {
public:
    // `packed`: a zlib stream of `length` bytes; else the tile's bytes as stored.
    std::optional<COLORREF> Of(const std::uint8_t* block, std::uint32_t length, bool packed, const TTileShape& shape);

private:
    std::unordered_map<std::string, std::optional<COLORREF>> seen_;
    std::vector<std::uint8_t> scratch_;
};

// Whether a stored block this long may be of one colour.
bool MayBeOneColour(std::uint32_t length, std::uint32_t tileBytes);

// Bytes of the pixels of the drawn tiles of a tiled block (their first
// level, as a canvas is weighed; a tile of one colour is read blank), the
// file left after the block; -1 when the block cannot be read. Only the
// short blocks are read, the others are passed over.
std::int64_t DrawnBytesOfBlock(platform::TFile& file, std::uint8_t mode, std::int32_t width,
                               std::int32_t height, int bitsPerPixel);

} // namespace imageblock
