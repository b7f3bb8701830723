/*
 * Supplies byte arrays that tests join into container files, and checks the images read back from
 * them. Pix8 and Pix24 define one pixel pattern from x and y alone: Rows lays it out as file rows,
 * FillPattern copies it into an image, and MatchesPattern recomputes it to compare, so no expected
 * picture is stored. The other builders know nothing of each other, so the caller must join their
 * results in the order the format wants.
 */
#pragma once
// Byte-level building blocks of native container fixtures.
#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace fixtures {

// For coordinates from 0 up the value stays within 2 to 251, so a test can subtract 1 without
// wrapping. Pix8(5, 2) is (35 + 26) % 250 + 2 = 63.
inline std::uint8_t Pix8(int x, int y) { return std::uint8_t((x * 7 + y * 13) % 250 + 2); }
// Writes exactly three bytes at p, each wrapping at 256: x = 100, y = 0 gives 300, stored as 44,
// in the first.
inline void Pix24(int x, int y, std::uint8_t* p)
{
    p[0] = std::uint8_t(x * 3 + y);
    p[1] = std::uint8_t(x + y * 5);
    p[2] = std::uint8_t(x ^ y);
}

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
inline std::int32_t Stride(std::int32_t bytes) { return (bytes + 3) & ~3; }

// Rows of the test pattern: packed (no padding) or padded to 4 bytes.
inline QByteArray Rows(int w, int h, int bpp, bool padded, bool bottomUp = false)
{
    // bpp must be 8 or 24, because every depth but 8 is written as three bytes a pixel and has to
    // have room for them.
    const int B = bpp / 8;
    const int stride = padded ? Stride(w * B) : w * B;
    // The zero fill is what the padding bytes keep, since the loop writes only the first w * B
    // bytes of a row.
    QByteArray out(stride * h, '\0');
    for (int i = 0; i < h; ++i) {
        const int y = bottomUp ? h - 1 - i : i;
        auto* row = reinterpret_cast<std::uint8_t*>(out.data()) + i * stride;
        for (int x = 0; x < w; ++x) {
            if (bpp == 8) row[x] = Pix8(x, y);
            else Pix24(x, y, row + 3 * x);
        }
    }
    return out;
}

inline QByteArray Header(std::uint16_t version, std::int32_t w, std::int32_t h, std::uint16_t bpp, std::uint8_t mode,
                         char letter = 'V')
{
    testsupport::TBytes b;
    // The fields take 19 bytes and the fill of 13 brings the header to 32.
    b.u8('S').u8(std::uint8_t(letter)).u16(version);
    b.u8(5).u8(0).u16(300).i32(w).i32(h).u16(bpp).u8(mode).fill(0, 13);
    return b.data;
}

inline TPalette TestPalette()
{
    TPalette p;
    // The three components run differently, so swapped ones show: entry 100 is 100, 155 and 44
    // (300 wrapped).
    for (int i = 0; i < 256; ++i) p.SetNormal(i, std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 3));
    p.SetUseColor(40);
    return p;
}

// The palette section in a record layout, as the colour layer writes it.
inline QByteArray PaletteBytes(const TPalette& palette, int layout)
{
    testsupport::TScratchDir dir;
    const QString path = dir.file("p.bin");
    {
        // The inner block ends the file object's life before the path is read back.
        platform::TFile f(path, platform::TFileMode::CreateAlways);
        palette.SaveToHandle(f, layout);
    }
    return testsupport::ReadAll(path);
}

inline QByteArray TagBytes(int depth)
{
    const int rowBytes = depth == 8 ? 80 : 240;
    QByteArray out(rowBytes * 100, '\0');
    for (int y = 0; y < 100; ++y)
        for (int i = 0; i < rowBytes; ++i) out[y * rowBytes + i] = char((y * 3 + i) & 0xFF);
    return out;
}

// Compressed block in mode 2 stored raw (length word = size).
inline QByteArray RawMode2(const QByteArray& payload)
{
    testsupport::TBytes b;
    b.u32(std::uint32_t(payload.size())).raw(payload);
    return b.data;
}

// Bytes that LZW cannot shorten: a fixed pseudo-random sequence.
inline QByteArray NoiseBytes(int n)
{
    QByteArray out(n, '\0');
    std::uint32_t x = 12345;
    for (char& c : out) {
        x = x * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        c = char(x >> 24);
    }
    return out;
}

// Literal-only LZW stream: 9-bit codes, a clear code often enough that the
// code width never grows, length-prefixed sub-blocks and a terminator.
inline QByteArray Lzw(const QByteArray& data)
{
    std::vector<int> codes{256};
    int sinceClear = 0;
    for (char c : data) {
        // After a clear the first free code is 258, and each literal but the first adds one entry.
        // 200 literals reach 456, below the 512 at which codes would need 10 bits.
        if (sinceClear == 200) { codes.push_back(256); sinceClear = 0; }
        codes.push_back(std::uint8_t(c));
        ++sinceClear;
    }
    codes.push_back(257);
    QByteArray packed;
    std::uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        // Codes are packed lowest bit first: 256 then 5 gives the bytes 00 and 0B, with two bits
        // carried over. At most 7 bits wait here, so a code always fits.
        bits |= std::uint32_t(code) << count;
        count += 9;
        while (count >= 8) { packed.append(char(bits & 0xFF)); bits >>= 8; count -= 8; }
    }
    if (count > 0) packed.append(char(bits & 0xFF));
    QByteArray out;
    // A length byte holds at most 255, so 600 packed bytes become blocks of 255, 255 and 90.
    for (int i = 0; i < packed.size(); i += 255) {
        const int n = std::min<int>(255, int(packed.size()) - i);
        out.append(char(n));
        out.append(packed.mid(i, n));
    }
    out.append(char(0));
    return out;
}

// Every pixel of a tiled image against the pattern.
inline bool MatchesPattern(TUnionBitmap& image, int w, int h, int bpp, int add = 0)
{
    if (image.Width != w || image.Height != h || image.BitsPerPixel != bpp) return false;
    if (!image.BeginScanLine()) return false;
    bool ok = true;
    // A mismatch ends the loops through ok instead of returning, so that EndScanLine still runs.
    // The add value shifts 8-bit pixels only.
    for (int y = 0; y < h && ok; ++y) {
        const std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < w && ok; ++x) {
            if (bpp == 8) ok = row[x] == std::uint8_t(Pix8(x, y) + add);
            else {
                std::uint8_t p[3];
                Pix24(x, y, p);
                ok = row[3 * x] == p[0] && row[3 * x + 1] == p[1] && row[3 * x + 2] == p[2];
            }
        }
    }
    image.EndScanLine();
    return ok;
}

inline bool MatchesPattern(TSelvanBitmap& image, int w, int h, int bpp)
{
    if (image.Width != w || image.Height != h || image.BitsPerPixel != bpp) return false;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = image.PixelRow(y);
        for (int x = 0; x < w; ++x) {
            if (bpp == 8) { if (row[x] != Pix8(x, y)) return false; }
            else {
                std::uint8_t p[3];
                Pix24(x, y, p);
                if (row[3 * x] != p[0] || row[3 * x + 1] != p[1] || row[3 * x + 2] != p[2]) return false;
            }
        }
    }
    return true;
}

// Writes the pattern into a tiled image through row access.
inline void FillPattern(TUnionBitmap& image)
{
    const int w = image.Width, h = image.Height, bpp = image.BitsPerPixel;
    const QByteArray rows = Rows(w, h, bpp, false);
    const int rowBytes = w * bpp / 8;
    image.BeginScanLine();
    for (int y = 0; y < h; ++y) {
        std::memcpy(image.GetScanLine(y), rows.constData() + y * rowBytes, std::size_t(rowBytes));
        // Each changed row is handed back with its own y before the next one is fetched.
        image.SetScanLine(y);
    }
    image.EndScanLine();
}

} // namespace fixtures
