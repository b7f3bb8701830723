/*
 * Turns a TClipboardBlock into bytes and back. The parser sends its reads through TReader, whose
 * position runs from the header over the colours to the pixel rows and the optional mask, so each
 * part must be read or skipped in full before the next. ReadColours picks one of three colour
 * layouts by the block's kind, while the writer produces tagged records. Sizes are checked before
 * memory is allocated for rows, and a failure at any stage ends the parse with ERR_CLIPBOARD_DATA.
 */
#include "image/layers/core/ClipboardBlock.h"

#include "foundation/core/ErrorLog.h"

#include <QString>
#include <cstdint>
#include <cstring>

namespace {

void PutU32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// Little-endian reads that fail instead of running past the end.
class TReader {
public:
    // Keeps a pointer into the array and no copy, so the array must outlive the reader and stay
    // unchanged.
    TReader(const QByteArray& b) : p_(reinterpret_cast<const std::uint8_t*>(b.constData())), n_(std::size_t(b.size())) {}
    std::size_t Left() const { return n_ - pos_; }
    std::size_t Pos() const { return pos_; }
    const std::uint8_t* Here() const { return p_ + pos_; }
    bool Skip(std::size_t k) {
        // Comparing with Left() rather than adding k to the position cannot overflow, however
        // large k is.
        if (k > Left()) return false;
        pos_ += k;
        return true;
    }
    bool U8(std::uint8_t& v) {
        if (Left() < 1) return false;
        v = p_[pos_++];
        return true;
    }
    bool U16(std::uint16_t& v) {
        if (Left() < 2) return false;
        v = std::uint16_t(p_[pos_] | (p_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (Left() < 4) return false;
        v = std::uint32_t(p_[pos_]) | (std::uint32_t(p_[pos_ + 1]) << 8) | (std::uint32_t(p_[pos_ + 2]) << 16) |
            (std::uint32_t(p_[pos_ + 3]) << 24);
        pos_ += 4;
        return true;
    }
    bool Bytes(std::size_t k, std::vector<std::uint8_t>& out) {
        if (k > Left()) return false;
        out.assign(p_ + pos_, p_ + pos_ + k);
        pos_ += k;
        return true;
    }

private:
    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t pos_ = 0;
};

std::uint16_t Le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Kind 0: the memory image of a colour object.
void ReadRawColour(const std::uint8_t* r, TColorData& c) {
    c.ValueKind = r[4];
    c.Infor = Le16(r + 6);
    c.Page = Le16(r + 8);
    c.Number = r[10];
    c.Reserved = r[11];
    c.Reserved1 = Le16(r + 12);
    c.Reserved2 = Le16(r + 14);
    c.Reserved3 = Le16(r + 16);
    c.Blue = r[18];
    c.Green = r[19];
    c.Red = r[20];
    c.ColorReserved = r[21];
    for (int i = 0; i < 4; ++i) std::memcpy(&c.Values[i], r + 24 + 8 * i, 8);
}

// A text of the colour list: 4-byte length and 8-bit text in the system code
// page; absent when the length is 0 or below.
bool ReadListText(TReader& in, std::optional<QString>& text) {
    std::uint32_t raw = 0;
    if (!in.U32(raw)) return false;
    const auto length = std::int32_t(raw);
    text.reset();
    if (length <= 0) return true;
    if (std::size_t(length) > in.Left()) return false;
    const char* s = reinterpret_cast<const char*>(in.Here());
    // The text ends at its first zero byte, but the position moves by the full stored length: a
    // length of 8 holding "Red" and zeros gives "Red" and skips all 8 bytes. A text that starts
    // with a zero is present but empty, unlike an absent one.
    const std::size_t n = strnlen(s, std::size_t(length));
    text = QString::fromLocal8Bit(s, qsizetype(n));
    return in.Skip(std::size_t(length));
}

// The stored size counts the closing zero byte.
void AddTextTag(TColorData& c, std::uint16_t id, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    data.push_back(0);
    c.GetAdditional().AddTag(id, 2, std::uint32_t(data.size()), data.data());
}

// Kind 1: one record of the colour list.
bool ReadListColour(TReader& in, TColorData& c) {
    std::uint16_t code = 0, page = 0;
    std::uint8_t number = 0;
    std::uint32_t colour = 0;
    if (!in.U16(code) || !in.U16(page) || !in.U8(number) || !in.U32(colour)) return false;
    std::optional<QString> file, name, tag101, tag104;
    // The four texts follow each other without markers, so all are read in this order even when
    // some are absent.
    if (!ReadListText(in, file) || !ReadListText(in, name) || !ReadListText(in, tag101) || !ReadListText(in, tag104))
        return false;
    // Codes below 16 are kept, those up to 127 gain 0x4000 and higher ones 0xC000: 20 becomes
    // 0x4014 and 200 becomes 0xC0C8.
    std::uint16_t infor = code < 16 ? code : code < 128 ? std::uint16_t(code | 0x4000) : std::uint16_t(code | 0xC000);
    c.Infor = infor;
    c.Page = page;
    c.Number = number;
    c.SetRGBQuad(colour);
    if (file) {
        c.FileName = *file;
        c.Infor |= 0x4000;
    }
    if (name) c.ColorName = *name;
    if (tag101) {
        AddTextTag(c, 101, *tag101);
        c.Infor |= 0x0006;
    }
    if (tag104) {
        AddTextTag(c, 104, *tag104);
        c.Infor |= 0x4000;
    }
    return true;
}

bool ReadColours(TReader& in, std::uint8_t kind, std::uint32_t count, std::vector<TColorData>& out) {
    out.assign(count, TColorData());
    if (kind == 0) {
        // Multiplied in 64 bits, so a large count cannot wrap round and pass the check.
        if (std::uint64_t(count) * kRawColourRecordSize > in.Left()) return false;
        for (auto& c : out) {
            ReadRawColour(in.Here(), c);
            in.Skip(kRawColourRecordSize);
        }
        return true;
    }
    std::uint32_t colourBytes = 0;
    if (!in.U32(colourBytes) || colourBytes > in.Left()) return false;
    if (kind == 1) {
        // The list is read inside its own length; the rows start after it.
        QByteArray part(reinterpret_cast<const char*>(in.Here()), qsizetype(colourBytes));
        TReader list(part);
        for (auto& c : out)
            if (!ReadListColour(list, c)) return false;
        // Moves by the stated length, whatever the records used of it, so padding after the list
        // does not shift the rows.
        return in.Skip(colourBytes);
    }
    for (auto& c : out) {
        // Tagged records report their own size, and the pixel rows begin where the last one ends.
        // A size of 0 means the record could not be read.
        const std::size_t used = c.ReadFromBuffer(in.Here(), in.Left());
        if (used == 0) return false;
        in.Skip(used);
    }
    return true;
}

} // namespace

// Offsets in the header: kind 0, stamp 4, depth 8, width 12, height 16, colour count 20, work-area
// flag 24. Kind is written as it stands although the colours are written with WriteToBuffer, so an
// 8-bit block must have kind 2.
QByteArray WriteClipboardBlock(const TClipboardBlock& block) {
    QByteArray b;
    b.append(char(block.Kind));
    b.append(3, '\0');
    PutU32(b, block.Stamp);
    PutU32(b, block.BitsPerPixel);
    PutU32(b, block.Width);
    PutU32(b, block.Height);
    PutU32(b, block.BitsPerPixel == 8 ? block.ColorCount() : 0);
    b.append(char(block.FromWorkArea));
    b.append(3, '\0');
    if (block.BitsPerPixel == 8) {
        std::uint32_t colourBytes = 0;
        for (const auto& c : block.Colours) colourBytes += c.GetDataSize();
        PutU32(b, colourBytes);
        for (const auto& c : block.Colours) {
            // An offset is kept instead of a pointer because resize() may move the buffer.
            const qsizetype at = b.size();
            b.resize(at + qsizetype(c.GetDataSize()));
            c.WriteToBuffer(reinterpret_cast<std::uint8_t*>(b.data()) + at);
        }
    } else {
        PutU32(b, block.BackgroundColor);
    }
    b.append(reinterpret_cast<const char*>(block.Pixels.data()), qsizetype(block.Pixels.size()));
    if (block.BitsPerPixel != 8 && block.FromWorkArea == 1)
        b.append(reinterpret_cast<const char*>(block.MaskRows.data()), qsizetype(block.MaskRows.size()));
    return b;
}

std::uint32_t ParseClipboardBlock(const QByteArray& bytes, TClipboardBlock& out) {
    TReader in(bytes);
    std::uint32_t colourCount = 0;
    if (!in.U8(out.Kind) || !in.Skip(3) || !in.U32(out.Stamp) || !in.U32(out.BitsPerPixel) || !in.U32(out.Width) ||
        !in.U32(out.Height) || !in.U32(colourCount) || !in.U8(out.FromWorkArea) || !in.Skip(3))
        return ERR_CLIPBOARD_DATA;
    const std::uint32_t bpp = out.BitsPerPixel;
    if ((bpp != 8 && bpp != 24 && bpp != 15) || out.Width == 0 || out.Height == 0) return ERR_CLIPBOARD_DATA;
    // Sides are image coordinates (32-bit signed) for every reader.
    if (out.Width > std::uint32_t(INT32_MAX) || out.Height > std::uint32_t(INT32_MAX)) return ERR_CLIPBOARD_DATA;
    out.Colours.clear();
    out.MaskRows.clear();
    const std::uint64_t pixels = std::uint64_t(out.Width) * out.Height;
    if (bpp == 8) {
        // Entry 0 is never carried: at most 255 colours, and at least the background.
        if (out.Kind > 2 || colourCount == 0 || colourCount > 255) return ERR_CLIPBOARD_DATA;
        if (!ReadColours(in, out.Kind, colourCount, out.Colours)) return ERR_CLIPBOARD_DATA;
        // Compared in 64 bits before the count is narrowed to size_t.
        if (pixels > in.Left()) return ERR_CLIPBOARD_DATA;
        if (!in.Bytes(std::size_t(pixels), out.Pixels)) return ERR_CLIPBOARD_DATA;
        // A value above the colour count names a colour the block does not carry.
        for (std::uint8_t v : out.Pixels)
            if (v > colourCount) return ERR_CLIPBOARD_DATA;
        return 0;
    }
    if (!in.U32(out.BackgroundColor)) return ERR_CLIPBOARD_DATA;
    // Width times height may come near 2^64: compare the count with what the
    // block holds before multiplying it by the bytes a pixel takes.
    if (pixels > in.Left()) return ERR_CLIPBOARD_DATA;
    const std::uint64_t inBytes = pixels * (bpp == 15 ? 2 : 3);
    if (inBytes > in.Left()) return ERR_CLIPBOARD_DATA;
    if (bpp == 24) {
        in.Bytes(std::size_t(inBytes), out.Pixels);
    } else {
        // Five bits per channel, blue lowest, and the top bit is ignored: 0x7C00 has red 31 and
        // becomes the bytes 0, 0, 255.
        out.Pixels.resize(std::size_t(pixels) * 3);
        const std::uint8_t* s = in.Here();
        for (std::size_t i = 0; i < std::size_t(pixels); ++i) {
            const std::uint32_t v = std::uint32_t(s[2 * i] | (s[2 * i + 1] << 8));
            out.Pixels[3 * i] = Expand5(v & 31);
            out.Pixels[3 * i + 1] = Expand5((v >> 5) & 31);
            out.Pixels[3 * i + 2] = Expand5((v >> 10) & 31);
        }
        in.Skip(std::size_t(inBytes));
        // The rows now take three bytes a pixel, so the depth must say 24 for RowBytes() and the
        // paste readers.
        out.BitsPerPixel = 24;
    }
    if (out.FromWorkArea == 1) {
        // Mask rows are padded to 4 bytes: a width of 33 takes 8 bytes a row. Bytes left after the
        // last row are ignored.
        const std::uint64_t maskBytes = (std::uint64_t(out.Width) + 31) / 32 * 4 * out.Height;
        if (maskBytes > in.Left() || !in.Bytes(std::size_t(maskBytes), out.MaskRows)) return ERR_CLIPBOARD_DATA;
    }
    return 0;
}
