/*
 * Turns clipboard content into a TFloatingImage for an 8-bit or full-colour design. Parsed blocks
 * go to the ReadSelvanFormat functions and ordinary pictures to the ReadGeneralFormat ones, which
 * expect the formats that PictureForPaste produces. The 8To8 readers also append the pasted
 * colours to the design's palette and shift the pixel values to match, with TPasteMemory recording
 * where those colours went. The 8To24 readers leave the image indexed and give it its own colour
 * table. Each reader returns 0 or an error code, and `out` is reset only after the checks that can
 * refuse the content.
 */
#include "image/layers/core/ClipboardReaders.h"
#include "platform/BgrPixel.h"

#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"

#include <algorithm>

namespace {

bool ScanForOne(const TClipboardBlock& block) {
    return std::find(block.Pixels.begin(), block.Pixels.end(), std::uint8_t(1)) != block.Pixels.end();
}

void DesignColours(const TPalette& palette, std::array<platform::RGBQUAD, 256>& colours) {
    palette.GetRGBQuads(colours.data(), 256);
}

void Start(TFloatingImage& out, int w, int h, int bits) {
    out.Reset();
    out.Width = w;
    out.Height = h;
    out.BitsPerPixel = bits;
    out.Pixels.assign(std::size_t(out.RowBytes()) * std::size_t(h), 0);
}

// Pixel pass of an 8-bit block: value 0 (and 1 when `oneIsBackground`) floats
// transparent when a mask is made; other values move by `base`.
void PixelPass8(const TClipboardBlock& block, int base, bool makeMask, bool oneIsBackground, TFloatingImage& out) {
    if (makeMask) out.Mask.assign(block.Pixels.size(), 0);
    for (std::size_t i = 0; i < block.Pixels.size(); ++i) {
        const int v = block.Pixels[i];
        if (v == 0 || (oneIsBackground && v == 1)) {
            out.Pixels[i] = 0;
            if (makeMask) out.Mask[i] = 0xFF;
        } else {
            out.Pixels[i] = std::uint8_t((v + base) & 0xFF);
        }
    }
}

// Entries past the end of the picture's colour table stay black.
std::array<platform::RGBQUAD, 256> QuadsOf(const QImage& image) {
    std::array<platform::RGBQUAD, 256> q{};
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < 256 && i < table.size(); ++i)
        q[std::size_t(i)] = {std::uint8_t(qBlue(table[i])), std::uint8_t(qGreen(table[i])), std::uint8_t(qRed(table[i])), 0};
    return q;
}

} // namespace

// Block value n becomes palette index base + n. When the colours of this same block already end
// the palette, they are used again, so repeated pastes do not fill it up.
std::uint32_t ReadSelvanFormat8To8(const TClipboardBlock& block, int displayMode, TPalette& palette,
                                   TPasteMemory& memory, TFloatingImage& out) {
    if (block.BitsPerPixel != 8 || block.Colours.empty()) return ERR_TOO_MANY_COLOURS;
    const int count = int(block.ColorCount());
    // f is 1 when colour 1 has to be carried along; otherwise the copying starts at colour 2.
    const int f = (displayMode == sdmOff || displayMode == sdmGauze) && ScanForOne(block) ? 1 : 0;
    const int used = palette.GetUseColor();
    auto colour = [&](int n) -> const TColorData& { return block.Colours[std::size_t(n - 1)]; };

    // The stamp alone is not enough: the palette must still end at the pasted colours, and each of
    // them is compared below in case it was edited.
    bool again = memory.Stamp == block.Stamp && memory.Stamp != 0 && used == memory.ColorBase + count &&
                 memory.ColorBase + count <= 255;
    for (int n = 2 - f; again && n <= count; ++n)
        again = palette.GetColorData(memory.ColorBase + n).IsEqual(colour(n));
    int base = memory.ColorBase;
    if (!again) {
        if (used + count + f - 1 >= 251) return ERR_TOO_MANY_COLOURS;
        // Checked before the palette is touched. ReadRawColour fills no tags, and raw colours with
        // any of these bits are refused.
        if (block.Kind == 0)
            for (const auto& c : block.Colours)
                if (c.Infor & (0x02 | 0x04 | 0x10)) return ERR_CLIPBOARD_DATA;
        // With 10 colours in use and 5 in the block, f = 0 gives base 9 and puts colours 2 to 5 at
        // 11 to 14. With f = 1 the base is 10, and colours 1 to 5 go to 11 to 15.
        base = used + f - 1;
        for (int n = 2 - f; n <= count; ++n) palette.SetColorData(base + n, colour(n));
        palette.SetUseColor(std::uint16_t(base + count));
        memory.ColorBase = base;
        memory.Stamp = block.Stamp;
    }
    Start(out, int(block.Width), int(block.Height), 8);
    // Read after the palette has grown, so the floating image shows the new colours too.
    DesignColours(palette, out.Colors);
    if (displayMode == sdmOff)
        PixelPass8(block, base, block.FromWorkArea == 1, false, out);
    else
        PixelPass8(block, base, true, true, out);
    return 0;
}

std::uint32_t ReadSelvanFormat8To24(const TClipboardBlock& block, int displayMode, const TPalette& palette,
                                    TFloatingImage& out) {
    if (block.BitsPerPixel != 8) return ERR_CLIPBOARD_DATA;
    Start(out, int(block.Width), int(block.Height), 8);
    DesignColours(palette, out.Colors);
    // The block's colours replace the palette's from entry 1 on, so pixel values need no shift
    // (base 0). Entry 0 keeps the palette's colour.
    for (std::size_t n = 1; n <= block.Colours.size() && n < 256; ++n) {
        const TColorData& c = block.Colours[n - 1];
        out.Colors[n] = {c.Blue, c.Green, c.Red, 0};
    }
    if (displayMode == sdmOff)
        PixelPass8(block, 0, block.FromWorkArea == 1, false, out);
    else
        PixelPass8(block, 0, true, true, out);
    return 0;
}

std::uint32_t ReadSelvanFormat24To24(const TClipboardBlock& block, int displayMode, TFloatingImage& out) {
    if (block.BitsPerPixel == 8) return ERR_CLIPBOARD_DATA;
    const int w = int(block.Width), h = int(block.Height);
    Start(out, w, h, 24);
    out.Pixels = block.Pixels;
    // A block that claims a work area but has no mask rows is treated as a plain copy, since
    // MaskBit would read past the empty vector.
    const bool workArea = block.FromWorkArea == 1 && !block.MaskRows.empty();
    if (displayMode == sdmOff && !workArea) return 0;
    out.Mask.assign(std::size_t(w) * std::size_t(h), 0);
    const std::uint32_t bg = block.BackgroundColor;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            std::uint8_t* p = &out.Pixels[3 * i];
            const std::uint32_t colour = platform::BgrToColorRef(p);
            const bool outside = workArea && block.MaskBit(std::uint32_t(x), std::uint32_t(y));
            // Outside pixels are masked in every mode; pixels of the background colour only when
            // the mode is not sdmOff.
            if (outside || (displayMode != sdmOff && colour == bg)) {
                p[0] = p[1] = p[2] = 0;
                out.Mask[i] = 0xFF;
            }
        }
    }
    return 0;
}

// Numbers the used indices from 1 in order of appearance, 0 meaning unused: pixels 7, 7, 3 give
// table[7] = 1, table[3] = 2 and return 2. Entries are 16 bits wide because the count can reach
// 256. The image must have one byte per pixel.
int BuildIndexTable(const QImage& image, std::array<std::uint16_t, 256>& table) {
    table.fill(0);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (table[row[x]] == 0) table[row[x]] = std::uint16_t(++count);
    }
    return count;
}

std::uint32_t ReadGeneralFormat8To8(const QImage& image, TPalette& palette, TPasteMemory& memory,
                                    TFloatingImage& out) {
    if (image.format() != QImage::Format_Indexed8) return ERR_TOO_MANY_COLOURS;
    std::array<std::uint16_t, 256> table{};
    const int count = BuildIndexTable(image, table);
    const int used = palette.GetUseColor();
    // Tested before any SetNormal, so a refused picture leaves the palette alone. The last new
    // index is at most 252.
    if (used + count - 1 >= 252) return ERR_TOO_MANY_COLOURS;
    const auto colours = QuadsOf(image);
    const int base = used;
    int next = base;
    for (int i = 0; i < 256; ++i) {
        if (table[std::size_t(i)] == 0) continue;
        ++next;
        const auto& q = colours[std::size_t(i)];
        palette.SetNormal(next, q.rgbRed, q.rgbGreen, q.rgbBlue);
        // The number of appearance is replaced by the palette index, given in order of source
        // index: with 10 colours in use, source indices 3 and 7 become 11 and 12.
        table[std::size_t(i)] = std::uint16_t(next);
    }
    palette.SetUseColor(std::uint16_t(base + count));
    memory.ColorBase = base;
    Start(out, image.width(), image.height(), 8);
    DesignColours(palette, out.Colors);
    for (int y = 0; y < out.Height; ++y) {
        const uchar* row = image.constScanLine(y);
        std::uint8_t* dst = &out.Pixels[std::size_t(y) * std::size_t(out.Width)];
        for (int x = 0; x < out.Width; ++x) dst[x] = std::uint8_t(table[row[x]]);
    }
    return 0;
}

// Rearranges the colours so that index 0 is black and index 255 is white, then renumbers the
// pixels so that the picture looks the same.
std::uint32_t ReadGeneralFormat8To24(const QImage& image, TFloatingImage& out) {
    if (image.format() != QImage::Format_Indexed8) return ERR_CLIPBOARD_DATA;
    std::array<std::uint16_t, 256> table{};
    BuildIndexTable(image, table);
    auto colours = QuadsOf(image);
    auto is = [&](int i, std::uint8_t v) {
        const auto& q = colours[std::size_t(i)];
        return q.rgbRed == v && q.rgbGreen == v && q.rgbBlue == v;
    };
    // Where black (0) and white (255) are found, or an unused slot that takes them.
    auto find = [&](int home, std::uint8_t v) -> int {
        if (is(home, v)) return home;
        for (int i = 1; i <= 254; ++i)
            if (is(i, v)) return i;
        for (int i = 1; i <= 254; ++i)
            if (table[std::size_t(i)] == 0) {
                colours[std::size_t(i)] = {v, v, v, 0};
                // Keeps the search for white from overwriting the slot just made black.
                table[std::size_t(i)] = 1;  // now in use
                return i;
            }
        return -1;
    };
    const int z = find(0, 0);
    if (z < 0) return ERR_TOO_MANY_COLOURS;
    const int w = find(255, 255);
    if (w < 0) return ERR_TOO_MANY_COLOURS;
    std::array<std::uint8_t, 256> move{};
    for (int i = 0; i < 256; ++i) move[std::size_t(i)] = std::uint8_t(i);
    // With black found at 5, entries 0 and 5 change places, and pixels of value 5 become 0 and
    // those of value 0 become 5.
    std::swap(colours[0], colours[std::size_t(z)]);
    std::swap(move[0], move[std::size_t(z)]);
    std::swap(colours[255], colours[std::size_t(w)]);
    std::swap(move[255], move[std::size_t(w)]);
    // move[] now says which old index lands at each place; invert it for the pixels.
    std::array<std::uint8_t, 256> to{};
    for (int i = 0; i < 256; ++i) to[move[std::size_t(i)]] = std::uint8_t(i);
    Start(out, image.width(), image.height(), 8);
    out.Colors = colours;
    for (int y = 0; y < out.Height; ++y) {
        const uchar* row = image.constScanLine(y);
        std::uint8_t* dst = &out.Pixels[std::size_t(y) * std::size_t(out.Width)];
        for (int x = 0; x < out.Width; ++x) dst[x] = to[row[x]];
    }
    return 0;
}

std::uint32_t ReadGeneralFormat24To24(const QImage& picture, TFloatingImage& out) {
    const QImage image = picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
    // A null picture, or one that could not be converted, ends here.
    if (image.isNull()) return ERR_CONVERT_PICTURE;
    Start(out, image.width(), image.height(), 24);
    for (int y = 0; y < out.Height; ++y) {
        const uchar* row = image.constScanLine(y);
        std::uint8_t* dst = &out.Pixels[std::size_t(y) * std::size_t(out.RowBytes())];
        for (int x = 0; x < out.Width; ++x) {
            // RGB888 rows hold red first, the floating image blue first. Rows are fetched one by
            // one because QImage pads them to 4 bytes.
            dst[3 * x] = row[3 * x + 2];
            dst[3 * x + 1] = row[3 * x + 1];
            dst[3 * x + 2] = row[3 * x];
        }
    }
    return 0;
}

QImage PictureForPaste(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage::Format f = picture.format();
    if (f == QImage::Format_Indexed8) return picture;
    // One-bit pictures become indexed, so they take the palette path like other indexed ones.
    // Every remaining format becomes RGB888, which drops any alpha channel.
    if (f == QImage::Format_Mono || f == QImage::Format_MonoLSB) return picture.convertToFormat(QImage::Format_Indexed8);
    return picture.convertToFormat(QImage::Format_RGB888);
}
