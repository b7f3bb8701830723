#pragma once
// A tiled picture described by a fuzz input: depth, size and background,
// then one byte a tile saying what it holds (blank of the background,
// blank of another colour, a few pixels drawn, or filled whole with one
// colour). The round-trip targets build it, put it through a writer and the
// reader of that writer, and stop on any pixel or blank tile lost.
#include "FuzzSupport.h"

#include "image/ImageBlockSolid.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <vector>

namespace tiledfuzz {

using platform::COLORREF;

constexpr std::int32_t kMostWidth = 1500, kMostHeight = 1100;

inline COLORREF ColourOf(fuzzsupport::TInput& in, int bits) {
    if (bits == 24) return in.Bytes(3);
    if (bits == 1) return (in.Byte() & 1) ? 0xFFFFFF : 0;
    return in.Byte();
}

// The picture of the input's leading bytes; false when it cannot be made.
inline bool BuildPicture(fuzzsupport::TInput& in, TUnionBitmap& image, bool withOneBit = true) {
    const int depth = in.Byte() % (withOneBit ? 3 : 2);
    const int bits = depth == 0 ? 8 : depth == 1 ? 24 : 1;
    const std::int32_t width = 1 + std::int32_t(in.Bytes(2) % kMostWidth);
    const std::int32_t height = 1 + std::int32_t(in.Bytes(2) % kMostHeight);
    const COLORREF back = ColourOf(in, bits);
    image.SetBackColor(back);
    if (!image.Create(width, height, bits, nullptr)) return false;
    for (int k = 0; k < image.Layout().Count() && in.Size() > 0; ++k) {
        const TTileRect r = image.TileRect(k);
        switch (in.Byte() % 4) {
        case 1: image.RestoreBlankTile(k, ColourOf(in, bits)); break;
        case 2:
            for (int n = in.Byte() % 8; n >= 0; --n) {
                const std::int32_t x = r.left + std::int32_t(in.Bytes(2) % std::uint32_t(r.Width()));
                const std::int32_t y = r.top + std::int32_t(in.Bytes(2) % std::uint32_t(r.Height()));
                image.SetPixel(x, y, ColourOf(in, bits));
            }
            break;
        case 3: image.FillRect(ColourOf(in, bits), r); break;
        default: break;
        }
    }
    return true;
}

// The leading bytes of a picture of that shape, every tile blank but those
// given an op (a seed's description).
inline QByteArray Describe(int depthByte, std::int32_t width, std::int32_t height, const QByteArray& back,
                           const QByteArray& tiles) {
    QByteArray out(1, char(depthByte));
    out += char((width - 1) >> 8), out += char((width - 1) & 0xFF);
    out += char((height - 1) >> 8), out += char((height - 1) & 0xFF);
    return out + back + tiles;
}

// Whether level 0 of tile k holds pixels of one colour (blank, or drawn so).
inline bool OfOneColour(TUnionBitmap& image, int k) {
    if (image.State(k).Blank) return true;
    image.EnsureTile(k, 0);
    const TSelvanBitmap& tile = *image.Tile(k, 0);
    if (!tile.IsAllocated()) return false;
    const imageblock::TTileShape shape{tile.Width, tile.Height, tile.Handle.BytesPerLine, tile.BitsPerPixel};
    return imageblock::OneColour(tile.Handle.Bits.get(), shape).has_value();
}

// A tile read back blank was of one colour: never a drawn one taken for blank;
// stops the run otherwise. One of one colour may come back drawn: the reader
// weighs a block by its packed length, which stray row padding (painted rows,
// an outside file's) lengthens past what it looks into.
inline void CheckBlankTilesKept(TUnionBitmap& picture, TUnionBitmap& back) {
    for (int k = 0; k < picture.Layout().Count(); ++k)
        if (back.State(k).Blank && !OfOneColour(picture, k)) __builtin_trap();
}

// Every pixel of both the same (the rows' padding is none); stops the run otherwise.
inline void CheckSamePixels(TUnionBitmap& a, TUnionBitmap& b) {
    if (a.Width != b.Width || a.Height != b.Height || a.BitsPerPixel != b.BitsPerPixel) __builtin_trap();
    const std::size_t bits = std::size_t(a.Width) * std::size_t(a.BitsPerPixel);
    const std::size_t whole = bits / 8;
    const std::uint8_t lastMask = std::uint8_t(bits % 8 ? 0xFF << (8 - bits % 8) : 0);
    std::vector<std::uint8_t> row(std::size_t(a.GetBytesPerLine()));
    if (!a.BeginScanLine() || !b.BeginScanLine()) __builtin_trap();
    for (std::int32_t y = 0; y < a.Height; ++y) {
        std::copy_n(a.GetScanLine(y), row.size(), row.begin());
        const std::uint8_t* other = b.GetScanLine(y);
        if (std::memcmp(row.data(), other, whole) != 0 || (lastMask && ((row[whole] ^ other[whole]) & lastMask) != 0))
            __builtin_trap();
    }
    a.EndScanLine();
    b.EndScanLine();
}

} // namespace tiledfuzz
