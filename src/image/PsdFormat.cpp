/*
 * Turns the merged image of a Photoshop file into a bitmap, and a bitmap into such a file. Reading
 * goes through one bounds-checked cursor: ReadHeader walks the sections in file order and leaves
 * the cursor at the compression word, where Read takes up the planes. ReadInfo makes the same
 * header walk and stops there, so both accept the same modes and depths. Write lays down the same
 * sections in one pass, with no layers and no packing.
 */
#include "image/PsdFormat.h"

#include "image/ImageLibrary.h"
#include "image/SelvanBitmapInternal.h"

#include <vector>

namespace psdformat {

namespace {

// Big-endian cursor over bytes it does not own; they must outlive it.
class TReader {
public:
    TReader(const std::uint8_t* b, std::size_t n) : b_(b), n_(n) {}
    // pos_ never passes n_, so the subtraction cannot wrap, whereas pos_ + k could for a huge k
    // taken from the file.
    bool Has(std::size_t k) const { return k <= n_ - pos_; }
    bool U16(std::uint32_t& v) {
        if (!Has(2)) return false;
        v = std::uint32_t(b_[pos_]) << 8 | b_[pos_ + 1];
        pos_ += 2;
        return true;
    }
    // When only the second half is missing, the first two bytes are already consumed, so a caller
    // gives up on false rather than trying again.
    bool U32(std::uint32_t& v) {
        std::uint32_t hi = 0, lo = 0;
        if (!U16(hi) || !U16(lo)) return false;
        v = hi << 16 | lo;
        return true;
    }
    bool Skip(std::size_t k) {
        if (!Has(k)) return false;
        pos_ += k;
        return true;
    }
    std::size_t Pos() const { return pos_; }
    // Takes an offset from the start of the data and checks nothing; call Has for the bytes first.
    const std::uint8_t* At(std::size_t p) const { return b_ + p; }
    std::size_t Size() const { return n_; }

private:
    const std::uint8_t* b_;
    std::size_t n_;
    std::size_t pos_ = 0;
};

// Colour modes of the header that are read, and those refused by name.
constexpr std::uint32_t kBitmapMode = 0, kGreyMode = 1, kIndexedMode = 2, kRgbMode = 3, kCmykMode = 4,
                        kDuotoneMode = 8;
constexpr std::uint32_t kMultichannelMode = 7, kLabMode = 9;
// The format's own limit on channels.
constexpr std::uint32_t kMaxChannels = 56;

// colorData is an offset from the start of the file. channels is the file's own count and may
// exceed the planes that are read. resolution stays 0 when no resolution record is found.
struct THeader {
    std::uint32_t channels = 0, height = 0, width = 0, depth = 0, mode = 0;
    std::size_t colorData = 0, colorDataLength = 0;
    std::int32_t resolution = 0;
};

// The mode is tested before the depth, so a 32-bit Lab file is reported as Lab. Other causes, such
// as too few channels, give None.
TPictureRefusal RefusalOf(const THeader& h) {
    if (h.mode == kLabMode) return TPictureRefusal::PsdLab;
    if (h.mode == kMultichannelMode) return TPictureRefusal::PsdMultichannel;
    if (h.depth == 32) return TPictureRefusal::PsdFloat;
    return TPictureRefusal::None;
}

// Writes `refusal` only when mode, depth or channel count is turned down; a truncated or oversized
// file leaves it as the caller set it.
bool ReadHeader(TReader& r, THeader& h, TPictureRefusal* refusal = nullptr) {
    std::uint32_t signature = 0, version = 0;
    if (!r.U32(signature) || signature != 0x38425053 || !r.U16(version) || version != 1 || !r.Skip(6) ||
        !r.U16(h.channels) || !r.U32(h.height) || !r.U32(h.width) || !r.U16(h.depth) || !r.U16(h.mode))
        return false;
    // The product is taken in 64 bits, since two allowed sides could overflow 32 bits when
    // multiplied.
    if (h.width == 0 || h.height == 0 || h.width > imagelib::MaxSide || h.height > imagelib::MaxSide ||
        std::int64_t(h.width) * h.height > imagelib::MaxPixels)
        return false;
    // Bitmap mode is 1 bit deep; the others are read at 8 and 16 bits (32-bit
    // float, Lab and multichannel files are not).
    const bool depthOk = h.mode == kBitmapMode ? h.depth == 1
                         : h.mode == kIndexedMode ? h.depth == 8
                                                  : h.depth == 8 || h.depth == 16;
    const bool modeOk = h.mode == kBitmapMode || h.mode == kGreyMode || h.mode == kIndexedMode || h.mode == kRgbMode ||
                        h.mode == kCmykMode || h.mode == kDuotoneMode;
    // The fewest channels that make a picture in this mode. More are accepted, such as an alpha
    // channel in an RGB file, and Read leaves them out.
    const std::uint32_t needed = h.mode == kRgbMode ? 3 : h.mode == kCmykMode ? 4 : 1;
    if (!depthOk || !modeOk || h.channels < needed || h.channels > kMaxChannels) {
        if (refusal) *refusal = RefusalOf(h);
        return false;
    }
    std::uint32_t length = 0;
    if (!r.U32(length) || !r.Has(length))
        return false;
    h.colorData = r.Pos();
    h.colorDataLength = length;
    // Read takes the palette from three tables of 256 bytes here without checking again.
    if (h.mode == 2 && length < 768)
        return false;
    r.Skip(length);
    // Image resources: only the resolution record is looked at.
    if (!r.U32(length) || !r.Has(length))
        return false;
    const std::size_t end = r.Pos() + length;
    // The second reader ends where the resource section ends, so a record with a false length
    // cannot run into the layers. It starts from the file's first byte to keep offsets the same in
    // both readers.
    TReader res(r.At(0), end);
    res.Skip(r.Pos());
    // 12 bytes is the smallest record: signature 4, id 2, empty name 2, size 4. A malformed record
    // ends the search but does not refuse the file.
    while (res.Pos() + 12 <= end) {
        std::uint32_t type = 0, id = 0, nameLength = 0, size = 0;
        if (!res.U32(type) || type != 0x3842494D || !res.U16(id) || !res.Has(1))
            break;
        nameLength = *res.At(res.Pos());
        // The length byte and the name together are padded to an even count: a name of 0 takes 2
        // bytes, 3 takes 4, 4 takes 6.
        if (!res.Skip((nameLength + 2) & ~1u) || !res.U32(size) || !res.Has(size))
            break;
        if (id == 0x03ED && size >= 16) {
            // 16.16 fixed point: 71.99998 dpi is 72.
            const std::uint8_t* f = res.At(res.Pos());
            const std::uint32_t fixed = std::uint32_t(f[0]) << 24 | std::uint32_t(f[1]) << 16 | std::uint32_t(f[2]) << 8 | f[3];
            // Adding half before the shift rounds to the nearest whole dpi; the 64-bit sum keeps
            // the largest values from wrapping.
            h.resolution = std::int32_t((std::uint64_t(fixed) + 0x8000) >> 16);
        }
        // Record data is padded to an even length too: 5 bytes occupy 6.
        res.Skip((size + 1) & ~1u);
    }
    // r stood still while res walked the records, so this one skip passes the whole section.
    r.Skip(length);
    if (!r.U32(length) || !r.Skip(length))  // layers and masks
        return false;
    return true;
}

// PackBits: one row of `width` bytes from `count` packed bytes.
bool Unpack(const std::uint8_t* in, std::size_t count, std::uint8_t* out, std::size_t width) {
    // A control byte n from 0 to 127 is followed by n + 1 literal bytes, one from -127 to -1 by a
    // byte repeated 1 - n times, and -128 does nothing. So FE AA 01 10 20 unpacks to AA AA AA 10
    // 20.
    std::size_t i = 0, o = 0;
    while (i < count && o < width) {
        const int n = static_cast<std::int8_t>(in[i++]);
        if (n >= 0) {
            const std::size_t k = std::size_t(n) + 1;
            if (i + k > count || o + k > width) return false;
            for (std::size_t j = 0; j < k; ++j) out[o++] = in[i++];
        } else if (n != -128) {
            const std::size_t k = std::size_t(1 - n);
            if (i >= count || o + k > width) return false;
            const std::uint8_t v = in[i++];
            for (std::size_t j = 0; j < k; ++j) out[o++] = v;
        }
    }
    // A row that ends short is a failure; packed bytes left over after a full row are ignored.
    return o == width;
}

} // namespace

// BitsPerPixel is the depth of the bitmap Read would make, not the file's: a 16-bit RGB file
// reports 24. The pixel data is not looked at, so Read can still fail on a file accepted here.
bool ReadInfo(const std::uint8_t* bytes, std::size_t size, TFileInfo& info, TPictureRefusal* refusal) {
    TReader r(bytes, size);
    THeader h;
    if (!ReadHeader(r, h, refusal))
        return false;
    info = TFileInfo{};
    info.Format = FILE_PSD;
    info.Width = std::int32_t(h.width);
    info.Height = std::int32_t(h.height);
    info.BitsPerPixel = h.mode == kRgbMode || h.mode == kCmykMode ? 24 : 8;
    info.XResolution = info.YResolution = h.resolution;
    return true;
}

// A false return before NewPixels leaves `handle` untouched; one from the plane loop leaves it
// partly filled, so its pixels count only when the result is true.
bool Read(const std::uint8_t* bytes, std::size_t size, TBitmapHandle& handle) {
    TReader r(bytes, size);
    THeader h;
    std::uint32_t compression = 0;
    if (!ReadHeader(r, h) || !r.U16(compression) || compression > 1)
        return false;
    const bool rgb = h.mode == kRgbMode, cmyk = h.mode == kCmykMode;
    const std::uint32_t planes = rgb ? 3 : cmyk ? 4 : 1;
    const std::size_t width = h.width;
    // Bytes of one unpacked row of one plane: 10 pixels take 2 bytes at 1 bit, 10 at 8 bits and 20
    // at 16 bits.
    const std::size_t rowBytes = h.depth == 1 ? (width + 7) / 8 : width * (h.depth / 8);
    // The planes must be in the file before pixels are made for them.
    std::vector<std::uint32_t> counts;
    if (compression == 1) {
        // Row lengths of every channel come first; only the planes read are kept.
        const std::uint64_t listed = std::uint64_t(h.channels) * h.height;
        if (!r.Has(std::size_t(listed * 2)))
            return false;
        // ReadHeader made sure that channels is at least planes, so this is never more than
        // `listed` and the subtraction below cannot wrap.
        counts.resize(std::size_t(planes) * h.height);
        // PackBits needs two bytes for every run of up to 128 bytes.
        const std::uint32_t shortestRow = std::uint32_t((rowBytes + 127) / 128 * 2);
        std::uint64_t packed = 0;
        for (auto& c : counts) {
            r.U16(c);
            if (c < shortestRow)
                return false;
            packed += c;
        }
        // Passes the row lengths of the channels not read: with 4 channels, 3 planes and 100 rows,
        // that is 200 bytes.
        r.Skip(std::size_t((listed - counts.size()) * 2));
        if (!r.Has(std::size_t(packed)))
            return false;
    } else if (!r.Has(std::size_t(std::uint64_t(planes) * h.height * rowBytes))) {
        return false;
    }
    if (!selvanbitmap::NewPixels(handle, std::int32_t(h.width), std::int32_t(h.height), rgb || cmyk ? 24 : 8))
        return false;
    handle.XResolution = handle.YResolution = h.resolution;
    if (h.mode == kIndexedMode) {
        // The file holds 256 reds, then 256 greens, then 256 blues, while RGBQUAD starts with
        // blue.
        const std::uint8_t* c = r.At(h.colorData);
        for (int i = 0; i < 256; ++i)
            handle.Palette[i] = RGBQUAD{c[512 + i], c[256 + i], c[i], 0};
    } else if (!rgb && !cmyk) {
        // Grey, duotone (its grey channel) and bitmap mode are read as grey.
        for (int i = 0; i < 256; ++i)
            handle.Palette[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    }
    std::vector<std::uint8_t> line(rowBytes), samples(width);
    // Planes lie one after another in the file, so the rows are gone through once per plane, each
    // pass filling one byte of the colour pixels.
    for (std::uint32_t plane = 0; plane < planes; ++plane) {
        for (std::uint32_t y = 0; y < h.height; ++y) {
            const std::uint8_t* src = nullptr;
            if (compression == 0) {
                if (!r.Has(rowBytes)) return false;
                src = r.At(r.Pos());
                r.Skip(rowBytes);
            } else {
                const std::uint32_t n = counts[std::size_t(plane) * h.height + y];
                if (!r.Has(n) || !Unpack(r.At(r.Pos()), n, line.data(), rowBytes)) return false;
                r.Skip(n);
                src = line.data();
            }
            // One 8-bit sample a pixel; bitmap mode's set bits are black.
            if (h.depth == 16) {
                // Scales 0..65535 to 0..255 with rounding: 32768 becomes 128 and 65535 becomes
                // 255. The largest product still fits 32 bits.
                for (std::size_t x = 0; x < width; ++x)
                    samples[x] = std::uint8_t(((std::uint32_t(src[2 * x]) << 8 | src[2 * x + 1]) * 255u + 32767u) / 65535u);
                src = samples.data();
            } else if (h.depth == 1) {
                // The leftmost pixel is the highest bit: x = 9 reads bit 6 of byte 1.
                for (std::size_t x = 0; x < width; ++x)
                    samples[x] = (src[x >> 3] >> (7 - (x & 7))) & 1 ? 0 : 255;
                src = samples.data();
            }
            std::uint8_t* row = handle.Row(int(y));
            // Works on the three colours already in the row, so black has to come as the last
            // plane. A colour of 200 under a black sample of 128 becomes 100.
            if (cmyk && plane == 3) {
                // Stored inverted (255 is no ink): black darkens the three others.
                for (std::size_t x = 0; x < width; ++x)
                    for (int c = 0; c < 3; ++c)
                        row[x * 3 + c] = std::uint8_t((row[x * 3 + c] * src[x] + 127u) / 255u);
            } else if (rgb || cmyk) {
                // Planes come red, green, blue, but rows hold blue first, so plane 0 goes to byte
                // 2. Inverted cyan, magenta and yellow serve directly as red, green and blue.
                for (std::size_t x = 0; x < width; ++x)
                    row[x * 3 + (2 - plane)] = src[x];
            } else {
                std::copy(src, src + width, row);
            }
        }
    }
    return true;
}

// Images of up to 8 bits become one indexed plane with a byte per pixel, deeper ones three colour
// planes. The numbers go out high byte first, as TReader expects them.
QByteArray Write(const TBitmapHandle& h, std::uint16_t resolution) {
    QByteArray out;
    auto u8 = [&](unsigned v) { out.append(char(v & 0xFF)); };
    auto u16 = [&](unsigned v) { u8(v >> 8); u8(v); };
    auto u32 = [&](std::uint32_t v) { u16(v >> 16); u16(v & 0xFFFF); };
    const bool indexed = h.BitsPerPixel <= 8;
    out.append("8BPS", 4);
    u16(1);
    out.append(6, '\0');
    u16(indexed ? 1 : 3);
    u32(std::uint32_t(h.Height));
    u32(std::uint32_t(h.Width));
    u16(8);
    u16(indexed ? 2 : 3);
    if (indexed) {
        u32(768);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i)
                u8(c == 0 ? h.Palette[i].rgbRed : c == 1 ? h.Palette[i].rgbGreen : h.Palette[i].rgbBlue);
    } else {
        u32(0);
    }
    // One record: 12 bytes of signature, id, empty name and size, then 16 of data.
    u32(12 + 16);
    out.append("8BIM", 4);
    u16(0x03ED);
    u16(0);
    u32(16);
    // Horizontal, then vertical: the value in 16.16 fixed point and two unit words, 8 bytes per
    // axis. 72 is written as 0x00480000.
    for (int axis = 0; axis < 2; ++axis) {
        u32(std::uint32_t(resolution) << 16);
        u16(1);
        u16(1);
    }
    // An empty layer section, then compression 0 for raw planes.
    u32(0);
    u16(0);
    const int channels = indexed ? 1 : 3;
    QByteArray plane(h.Width, '\0');
    for (int c = 0; c < channels; ++c) {
        for (int y = 0; y < h.Height; ++y) {
            // Colour pixels are stepped by BitsPerPixel / 8 bytes, with red at byte 2. In 4-bit
            // rows the even pixel is the high half of the byte; in 1-bit rows the first pixel is
            // the top bit.
            const std::uint8_t* row = h.Row(y);
            for (int x = 0; x < h.Width; ++x) {
                if (!indexed)
                    plane[x] = char(row[std::size_t(x) * (h.BitsPerPixel / 8) + (2 - c)]);
                else if (h.BitsPerPixel == 8)
                    plane[x] = char(row[x]);
                else if (h.BitsPerPixel == 4)
                    plane[x] = char((x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4));
                else
                    plane[x] = char((row[x >> 3] >> (7 - (x & 7))) & 1);
            }
            out.append(plane);
        }
    }
    return out;
}

} // namespace psdformat
