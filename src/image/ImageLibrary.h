#pragma once
// Set-up of the picture-file library: started once, with limits on width,
// height, pixel count and memory in place before any outside file is read.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace imagelib {

constexpr std::int64_t MaxSide = 100000;
constexpr std::int64_t MaxPixels = 600LL * 1000 * 1000;
constexpr std::int64_t MaxMemoryBytes = 4LL * 1024 * 1024 * 1024;

void EnsureStarted();
// The library's format name for one of our format codes, empty when unknown.
const char* FormatName(std::int32_t formatCode);
// Our format code for a library format name, 0 when not one of ours.
std::int32_t FormatCode(const char* libraryName);
// The raster format of a file's bytes when it is one we read, else null.
// Formats without a signature (TGA, PICT) are taken from the extension, and
// only when the bytes do not look like a script the library would hand to an
// outside program.
const char* ReadableFormat(const unsigned char* bytes, std::size_t size, const QString& fileName);
// Whether the bytes begin as a PostScript document does (an EPS file among
// them, its binary form too): a program, which the library would run.
bool IsPostScript(const unsigned char* bytes, std::size_t size);
// Whether a file of `fileBytes` bytes in the library format `format` can hold
// a picture of columns x rows at all: formats stored raw or run-length coded
// cannot hold more pixels than their longest run gives per byte, so a header
// claiming more is refused before the library allocates for it. Formats of
// stronger compression are bounded by the library's own limits only.
bool FileCanHold(const char* format, std::int64_t fileBytes, std::int64_t columns, std::int64_t rows);
// FileCanHold for the size the header of a TGA, PCX or Sun raster file
// declares, read from the bytes themselves: the library sets aside the pixels
// of the declared size even when it is only asked for the header. True for
// the other formats.
bool DeclaredSizeFits(const char* format, const unsigned char* bytes, std::size_t size);

// The memory a picture of width x height at `bits` takes to be written in
// the format `formatCode` through TSelvanBitmap::SaveToFile: the bitmap
// handed over, the library's own pixels (up to its memory limit, past which
// it keeps them on disk), the one buffer the BMP writer codes the whole
// picture in, and the file built in memory before it is written. Counted in
// 64 bits, before anything is allocated.
std::int64_t WriteBytesNeeded(std::int32_t formatCode, std::int64_t width, std::int64_t height, int bits);
// Whether the memory free now (platform::FreeMemoryBytes) holds that; true
// when the free memory cannot be told.
bool WriteFitsInMemory(std::int32_t formatCode, std::int64_t width, std::int64_t height, int bits);
struct TDeclaredSize {
    std::int64_t columns = 0, rows = 0;
};
// The size the header of a PNG, BMP, JPEG, TGA, PCX or Sun raster file
// declares, read from its first bytes; zero when it cannot be told.
TDeclaredSize DeclaredSize(const char* format, const unsigned char* bytes, std::size_t size);
// Whether that size is more pixels than the library reads (MaxPixels).
// Divided, not multiplied: a header's sizes may be any 32-bit numbers.
inline bool BeyondPixelLimit(const TDeclaredSize& s) {
    return s.columns > 0 && s.rows > 0 && s.columns > std::int64_t(MaxPixels) / s.rows;
}

} // namespace imagelib
