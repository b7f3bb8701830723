/*
 * Lets a one-colour fill take whole blank tiles in one step instead of pixel by pixel.
 * LayBlankTiles walks the tiles that the area touches, and AllMarked and ClearMarks test and clear
 * a tile's bits in the shared mask. Both split a row's columns once through TRowBits and reuse
 * that split for each row, since the byte layout is the same in all of them.
 */
#include "tools/fill/core/BlankTiles.h"

#include "image/UnionBitmap.h"

#include <cstring>

namespace fillblank {

namespace {

// The bits of columns c0 to c1 - 1 of a mask row: the partial bytes at the
// ends as masks, the whole bytes between them.
struct TRowBits {
    std::int32_t firstWhole, endWhole;  // bytes [firstWhole, endWhole) are whole
    std::uint8_t headByte = 0, tailByte = 0;
    std::int32_t head = -1, tail = -1;  // the partial bytes, -1 when none
    // Columns 3 to 20 (c0 = 3, c1 = 21) give head byte 0 with 0x1F, whole byte 1, and tail byte 2
    // with 0xF8.
    TRowBits(std::int32_t c0, std::int32_t c1)
    {
        const std::int32_t b0 = c0 >> 3, b1 = c1 >> 3;  // c1 exclusive
        const std::uint8_t from = std::uint8_t(0xFFu >> (c0 & 7)), upto = std::uint8_t(0xFF00u >> (c1 & 7));
        // Both ends in one byte: columns 2 to 4 (c1 = 5) give 0x3F & 0xF8 = 0x38, with no whole
        // bytes.
        if (b0 == b1) {
            head = b0, headByte = std::uint8_t(from & upto);
            firstWhole = endWhole = b0;
            return;
        }
        firstWhole = b0, endWhole = b1;
        if (c0 & 7) head = b0, headByte = from, ++firstWhole;
        // When c1 is a multiple of 8 there is no tail, so byte b1, which may lie past the row's
        // end, is not touched.
        if (c1 & 7) tail = b1, tailByte = upto;
    }
};

bool Inside(const TAreaMask& mask, const TTileRect& r)
{
    // Right and bottom are exclusive, so the last pixel is tested; an empty rectangle counts as
    // not inside.
    return r.left < r.right && r.top < r.bottom && mask.Contains(r.left, r.top) &&
           mask.Contains(r.right - 1, r.bottom - 1);
}

bool WholeBytesSet(const std::uint8_t* bytes, std::int32_t count)
{
    std::int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t w;
        // Copied rather than cast, as the row's bytes need not be aligned for a 64-bit read.
        std::memcpy(&w, bytes + i, sizeof w);
        if (w != ~std::uint64_t(0)) return false;
    }
    for (; i < count; ++i)
        if (bytes[i] != 0xFF) return false;
    return true;
}

} // namespace

bool AllMarked(const TAreaMask& mask, const TTileRect& r)
{
    if (!Inside(mask, r)) return false;
    const TRowBits bits(mask.Column(r.left), mask.Column(r.right));
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* row = mask.Row(y);
        if (bits.head >= 0 && (row[bits.head] & bits.headByte) != bits.headByte) return false;
        if (bits.tail >= 0 && (row[bits.tail] & bits.tailByte) != bits.tailByte) return false;
        if (!WholeBytesSet(row + bits.firstWhole, bits.endWhole - bits.firstWhole)) return false;
    }
    return true;
}

void ClearMarks(TAreaMask& mask, const TTileRect& r)
{
    if (!Inside(mask, r)) return;
    const TRowBits bits(mask.Column(r.left), mask.Column(r.right));
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        std::uint8_t* row = mask.Row(y);
        if (bits.head >= 0) row[bits.head] &= std::uint8_t(~bits.headByte);
        if (bits.tail >= 0) row[bits.tail] &= std::uint8_t(~bits.tailByte);
        if (bits.endWhole > bits.firstWhole)
            std::memset(row + bits.firstWhole, 0, std::size_t(bits.endWhole - bits.firstWhole));
    }
}

void LayBlankTiles(TUnionBitmap& layer, TAreaMask& mask, const TTileRect& area, std::uint32_t colour)
{
    if (area.left >= area.right || area.top >= area.bottom) return;
    const std::int32_t across = layer.TilesAcross();
    const std::int32_t c0 = layer.TileColumnOf(area.left), c1 = layer.TileColumnOf(area.right - 1);
    const std::int32_t r0 = layer.TileRowOf(area.top), r1 = layer.TileRowOf(area.bottom - 1);
    for (std::int32_t row = r0; row <= r1; ++row)
        for (std::int32_t column = c0; column <= c1; ++column) {
            const int index = int(row * across + column);
            const TTileRect& r = layer.TileRect(index);
            const bool whole = r.left >= area.left && r.right <= area.right && r.top >= area.top && r.bottom <= area.bottom;
            if (!whole || !layer.State(index).Blank || !AllMarked(mask, r)) continue;
            // Marks go only once the tile has been laid; on failure they stay, so the painter
            // still paints it.
            if (layer.PaintBlankTile(index, colour)) ClearMarks(mask, r);
        }
}

} // namespace fillblank
