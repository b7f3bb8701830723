#pragma once
// What the bytes left in a file can hold: checked before a reader allocates
// for sizes the file only claims, so a few hostile bytes cannot cost gigabytes.
#include <cstdint>

namespace platform { class TFile; }

namespace inputbounds {

// zlib's deflate cannot expand beyond 1032:1; a little slack for the stream's
// header and trailer.
constexpr std::uint64_t kZlibMaxExpansion = 1032;
// LZW of 9- to 12-bit codes: a code since the last clear yields at most one
// byte more than the code before it, so a full table cycle yields about
// 1,400 bytes per input byte. Doubled for margin.
constexpr std::uint64_t kLzwMaxExpansion = 2800;

// Bytes from the current position to the end; 0 when that cannot be told.
std::int64_t BytesLeft(platform::TFile& file);

// Most bytes `coded` bytes of a stream can decode to with that ratio.
inline std::uint64_t MaxDecoded(std::uint64_t coded, std::uint64_t ratio) { return coded * ratio + 64; }

// Whether a compressed block (image block modes: 0 raw, 1 refused, 2 length
// word then zlib or raw) of `size` bytes can be at the current position.
// Looks at the length word and goes back: the position is unchanged.
bool CompressedBlockFits(platform::TFile& file, std::uint64_t size, std::uint8_t mode);

// Whether the tiled image block of a width x height image at the current
// position has its grid header and blank flags and room for the tiles it
// marks as drawn (under mode 1, which stores none, only a block of blank
// tiles). The position is unchanged.
bool TiledBlockFits(platform::TFile& file, std::int32_t width, std::int32_t height, std::uint8_t mode);

// The most bytes the tiled image block of a width x height image at `bits`
// per pixel takes: every tile stored raw on all four levels with its length
// word. 0 for an empty size.
std::uint64_t MaxTiledBlockBytes(std::int32_t width, std::int32_t height, int bits);

} // namespace inputbounds
