/*
 * Prepares the picture-file library and answers questions about files and formats before that
 * library touches any pixels. Reading goes from leading bytes to a format name, then to the size
 * the header declares, which is weighed against the number of bytes present. Writing goes from a
 * format code to a memory estimate, compared with what is free. The format names returned by
 * ReadableFormat are the keys the size functions compare against. Apart from the one-time start-up
 * there is no changing state here.
 */
#include "image/ImageLibrary.h"

#include "image/SelvanBitmap.h"
#include "platform/FreeMemory.h"

#include <Magick++.h>
#include <magick/resource.h>

#include <QFileInfo>
#include <cstring>
#include <mutex>

namespace imagelib {

// The once flag makes concurrent first callers wait until the limits are set as well, so none
// returns to a library that is started but still unlimited.
void EnsureStarted() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, MaxSide);
        MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, MaxSide);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, MaxPixels);
        MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, MaxMemoryBytes);
    });
}

namespace {
struct TFormatName {
    std::int32_t code;
    const char* name;
};
// Order matters for the way back: FormatCode takes the first match, so "JPEG" gives FILE_JPEG and
// not one of its two variants.
constexpr TFormatName Formats[] = {
    {FILE_PCX, "PCX"},  {FILE_TIF, "TIFF"}, {FILE_TGA, "TGA"},  {FILE_BMP, "BMP3"}, {FILE_JPEG, "JPEG"},
    {FILE_JPEG_411, "JPEG"}, {FILE_JPEG_422, "JPEG"}, {FILE_EPS, "EPS"}, {FILE_RAS, "SUN"}, {FILE_PCT, "PICT"},
    {FILE_PNG, "PNG"},  {FILE_PSD, "PSD"},
};
} // namespace

bool FileCanHold(const char* format, std::int64_t fileBytes, std::int64_t columns, std::int64_t rows) {
    // The most pixels one byte of the file can stand for:
    // TGA: a packet of a count byte and one value byte repeats it 128 times;
    // PCX: a run of two bytes repeats a byte 63 times, 8 pixels in a 1-bit plane;
    // Sun raster: an escape of three bytes repeats a byte 256 times, 8 pixels a byte.
    struct TRunBound {
        const char* format;
        std::int64_t pixelsPerByte;
    };
    // Per byte: TGA 128 / 2 = 64; PCX 63 * 8 / 2 = 252, rounded up to 256; Sun 256 * 8 / 3 =
    // 682.7, rounded up to 683. Rounding up keeps a valid file from being refused.
    static constexpr TRunBound Bounds[] = {{"TGA", 64}, {"PCX", 256}, {"SUN", 683}};
    if (columns <= 0 || rows <= 0 || fileBytes <= 0 || columns > MaxSide || rows > MaxSide)
        return false;
    const std::int64_t pixels = columns * rows;  // both at most MaxSide: no overflow
    if (pixels > MaxPixels)
        return false;
    // The division rounds down, so doubt favours the file: a 1000 x 1000 TGA passes from 15625
    // bytes on. Formats without a bound answer only to the side and pixel limits above.
    for (const TRunBound& bound : Bounds)
        if (format && std::strcmp(format, bound.format) == 0)
            return pixels / bound.pixelsPerByte <= fileBytes;
    return true;
}

namespace {

std::int64_t Be16(const unsigned char* b) { return std::int64_t(b[0]) << 8 | b[1]; }
std::int64_t Be32(const unsigned char* b) { return Be16(b) << 16 | Be16(b + 2); }
std::int64_t Le16(const unsigned char* b) { return std::int64_t(b[1]) << 8 | b[0]; }
// The cast to 32 bits brings the sign back, which the 64-bit halves alone would lose.
std::int64_t Le32Signed(const unsigned char* b) { return std::int32_t(std::uint32_t(Le16(b + 2) << 16 | Le16(b))); }

// The first frame header of a JPEG stream: SOF0 to SOF15 but DHT, JPG and DAC.
TDeclaredSize JpegSize(const unsigned char* b, std::size_t size) {
    // Starts behind the two-byte start marker.
    std::size_t at = 2;
    // Nine bytes cover marker, length, precision, height and width, so every read below stays
    // inside the buffer. A header lying beyond the bytes given yields a zero size.
    while (at + 9 <= size && b[at] == 0xFF) {
        const unsigned char marker = b[at + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return {Be16(b + at + 7), Be16(b + at + 5)};
        // The segment length counts its own two bytes but not the marker: a segment at 2 with
        // length 16 leads to 20. Even a length of 0 moves on by two, so the loop ends.
        at += 2 + std::size_t(Be16(b + at + 2));
    }
    return {};
}

} // namespace

// Each size test covers the last header byte its branch reads; a shorter buffer falls through to
// the zero size.
TDeclaredSize DeclaredSize(const char* format, const unsigned char* b, std::size_t size) {
    if (!format) return {};
    const auto is = [format](const char* name) { return std::strcmp(format, name) == 0; };
    if (is("PNG") && size >= 24) return {Be32(b + 16), Be32(b + 20)};
    if (is("BMP") && size >= 26) {
        // BMP marks top-down rows with a negative height. Negating in 64 bits keeps even the
        // lowest 32-bit value in range.
        const std::int64_t rows = Le32Signed(b + 22);
        return {Le32Signed(b + 18), rows < 0 ? -rows : rows};
    }
    if (is("JPEG")) return JpegSize(b, size);
    if (is("TGA") && size >= 18) return {Le16(b + 12), Le16(b + 14)};
    // PCX stores inclusive corners: 0 to 639 is 640 columns.
    if (is("PCX") && size >= 12) return {Le16(b + 8) - Le16(b + 4) + 1, Le16(b + 10) - Le16(b + 6) + 1};
    if (is("SUN") && size >= 12) return {Be32(b + 4), Be32(b + 8)};
    return {};
}

bool DeclaredSizeFits(const char* format, const unsigned char* bytes, std::size_t size) {
    if (!format) return true;
    for (const char* runLength : {"TGA", "PCX", "SUN"})
        if (std::strcmp(format, runLength) == 0) {
            // A header too short to read gives zero columns, which FileCanHold refuses.
            const TDeclaredSize s = DeclaredSize(format, bytes, size);
            return FileCanHold(format, std::int64_t(size), s.columns, s.rows);
        }
    return true;
}

// Sums the buffers that exist at the same time. A 1000 x 1000 BMP at 24 bits counts its 3,000,000
// bytes three times (bitmap, coding buffer, file) plus the library's pixels.
std::int64_t WriteBytesNeeded(std::int32_t formatCode, std::int64_t width, std::int64_t height, int bits) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || bits <= 0) return 0;
    // Ten pixels of 24 bits are 240 bits, rounded up to 8 words, or 32 bytes a row.
    const std::int64_t picture = (width * bits + 31) / 32 * 4 * height;  // rows padded to 4 bytes
    // The layered format is built by our own writer: the picture and its file.
    if (formatCode == FILE_PSD) return 2 * picture;
    const std::int64_t packet =
        std::int64_t(sizeof(MagickLib::PixelPacket)) + (bits <= 8 ? std::int64_t(sizeof(MagickLib::IndexPacket)) : 0);
    std::int64_t need = picture + std::min(width * height * packet, MaxMemoryBytes);
    if (formatCode == FILE_BMP) need += picture;
    // Only these two compress; any other file is about the picture's size.
    const bool compressed = formatCode == FILE_PNG || formatCode == FILE_JPEG || formatCode == FILE_JPEG_411 ||
                            formatCode == FILE_JPEG_422;
    if (!compressed) need += picture;
    return need;
}

bool WriteFitsInMemory(std::int32_t formatCode, std::int64_t width, std::int64_t height, int bits) {
    const std::int64_t free = platform::FreeMemoryBytes();
    return free < 0 || WriteBytesNeeded(formatCode, width, height, bits) <= free;
}

const char* FormatName(std::int32_t formatCode) {
    for (const auto& f : Formats)
        if (f.code == formatCode)
            return f.name;
    return "";
}

std::int32_t FormatCode(const char* libraryName) {
    if (!libraryName)
        return 0;
    // The table holds only the name used for writing, "BMP3" for instance, so other spellings are
    // mapped before it is searched.
    if (std::strcmp(libraryName, "BMP") == 0 || std::strcmp(libraryName, "BMP2") == 0)
        return FILE_BMP;
    if (std::strcmp(libraryName, "TIF") == 0)
        return FILE_TIF;
    if (std::strcmp(libraryName, "RAS") == 0)
        return FILE_RAS;
    if (std::strcmp(libraryName, "PCT") == 0)
        return FILE_PCT;
    for (const auto& f : Formats)
        if (std::strcmp(f.name, libraryName) == 0)
            return f.code;
    return 0;
}

namespace {

bool StartsWith(const unsigned char* bytes, std::size_t size, const char* sig, std::size_t n) {
    return size >= n && std::memcmp(bytes, sig, n) == 0;
}

// Text formats (PostScript, PDF, SVG, drawing scripts) begin with printable
// characters; the binary forms of PostScript have their own marks.
bool LooksLikeScript(const unsigned char* b, std::size_t size) {
    // Too few bytes to judge count as a script, which makes ReadableFormat refuse them.
    if (size < 2)
        return true;
    auto printable = [](unsigned char c) { return c >= 0x20 && c < 0x7F; };
    return (printable(b[0]) && printable(b[1])) || IsPostScript(b, size);
}

} // namespace

bool IsPostScript(const unsigned char* b, std::size_t size) {
    return StartsWith(b, size, "%!", 2) || StartsWith(b, size, "\xC5\xD0\xD3\xC6", 4) ||
           StartsWith(b, size, "\x04%!", 3);
}

// Signatures are tried first, then the script test, and only then the extension. Moving the
// extension tests up would let a script named .tga through as a picture.
const char* ReadableFormat(const unsigned char* b, std::size_t size, const QString& fileName) {
    if (StartsWith(b, size, "BM", 2))
        return "BMP";
    if (StartsWith(b, size, "\x89PNG\r\n\x1A\n", 8))
        return "PNG";
    if (StartsWith(b, size, "\xFF\xD8\xFF", 3))
        return "JPEG";
    if (StartsWith(b, size, "II*\0", 4) || StartsWith(b, size, "MM\0*", 4))
        return "TIFF";
    if (StartsWith(b, size, "8BPS", 4))
        return "PSD";
    if (StartsWith(b, size, "\x59\xA6\x6A\x95", 4))
        return "SUN";
    if (size > 3 && b[0] == 0x0A && b[1] <= 5 && b[2] <= 1)
        return "PCX";
    if (LooksLikeScript(b, size))
        return nullptr;
    const QString ext = QFileInfo(fileName).suffix().toLower();
    // A colour-map byte of 0 or 1 is not printable, so a file meeting this test was not stopped by
    // the script test. Types 1 to 3 are raw, 9 to 11 run-length coded.
    if (ext == "tga" && size > 18 && b[1] <= 1 &&
        (b[2] == 1 || b[2] == 2 || b[2] == 3 || b[2] == 9 || b[2] == 10 || b[2] == 11))
        return "TGA";
    // A PICT file has 512 bytes of preamble, then a size word and a frame of 8 bytes, which puts
    // the version mark at 522, in its two-byte or one-byte form.
    if ((ext == "pct" || ext == "pict") && size > 524 &&
        ((b[522] == 0x00 && b[523] == 0x11 && b[524] == 0x02) || (b[522] == 0x11 && b[523] == 0x01)))
        return "PICT";
    return nullptr;
}

} // namespace imagelib
