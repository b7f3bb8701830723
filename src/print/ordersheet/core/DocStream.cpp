/*
 * Turns numbers, texts and pictures into the bytes of a sheet file and back. The reader walks one
 * cursor over memory it doesn't own, so the byte array given to it must outlive it; the writer
 * appends to an array of its own. Every multi-byte number is put together from single bytes, which
 * keeps the format the same on any processor. Texts and pictures build on these calls, and a false
 * result travels up to the caller.
 */
#include "print/ordersheet/core/DocStream.h"

#include "image/CompressedBlock.h"
#include "image/SelvanBitmap.h"
#include "platform/PixelTypes.h"

#include <cstring>
#include <vector>

namespace ordersheet {

// All or nothing: when fewer than `count` bytes are left, neither the target nor the position
// changes.
bool TDocReader::Bytes(void* target, std::int64_t count) {
    if (count < 0 || count > Left())
        return false;
    // A count of 0 may come with a null target, which memcpy doesn't allow even for no bytes.
    if (count)
        std::memcpy(target, data_ + pos_, std::size_t(count));
    pos_ += count;
    return true;
}

bool TDocReader::Skip(std::int64_t count) {
    if (count < 0 || count > Left())
        return false;
    pos_ += count;
    return true;
}

bool TDocReader::U16(std::uint16_t& v) {
    std::uint8_t b[2];
    if (!Bytes(b, 2))
        return false;
    v = std::uint16_t(b[0] | (b[1] << 8));
    return true;
}

bool TDocReader::U32(std::uint32_t& v) {
    std::uint8_t b[4];
    if (!Bytes(b, 4))
        return false;
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    v = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
    return true;
}

bool TDocReader::I32(std::int32_t& v) {
    std::uint32_t u = 0;
    if (!U32(u))
        return false;
    v = std::int32_t(u);
    return true;
}

// Appending reports no failure, so a false from the numeric writers can't arise here; callers
// chain the results only for the shape of their code.
bool TDocWriter::Bytes(const void* data, std::int64_t count) {
    bytes_.append(static_cast<const char*>(data), qsizetype(count));
    return true;
}

bool TDocWriter::U16(std::uint16_t v) {
    const std::uint8_t b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
    return Bytes(b, 2);
}

bool TDocWriter::I32(std::int32_t v) {
    // Going through the unsigned type gives negative numbers their two's complement bytes: -1 is
    // written as FF FF FF FF, which I32 of the reader turns back into -1.
    const std::uint32_t u = std::uint32_t(v);
    const std::uint8_t b[4] = {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
    return Bytes(b, 4);
}

bool ReadText(TDocReader& in, QByteArray& text) {
    std::int32_t count = 0;
    if (!in.I32(count))
        return false;
    if (count <= 0)
        return true;
    // Checked before the text is allocated, so a false count costs no memory.
    if (count > in.Left())
        return false;
    const char* bytes = reinterpret_cast<const char*>(in.Here());
    const void* zero = std::memchr(bytes, 0, std::size_t(count));
    text = QByteArray(bytes, zero ? qsizetype(static_cast<const char*>(zero) - bytes) : qsizetype(count));
    // Moves over all counted bytes, also those behind a zero byte. With N = 5 and the bytes A B 0
    // C D the text is "AB" and the next record starts after D.
    return in.Skip(count);
}

bool WriteText(TDocWriter& out, const QByteArray& text) {
    return out.I32(std::int32_t(text.size())) && out.Bytes(text.constData(), text.size());
}

// Rows are rounded up to whole 4-byte units. Width 5 at 24 bits: (120 + 31) / 32 = 4 units, so 16
// bytes, of which 15 hold pixels.
std::int64_t PaddedRowBytes(std::int32_t width, std::int32_t bitsPerPixel) {
    return ((std::int64_t(width) * bitsPerPixel + 31) / 32) * 4;
}

namespace {

constexpr std::uint8_t kCompressedMode = 2;

// The pixel block into `rows` (exactly `size` bytes), checked against the
// bytes the record still holds.
bool ReadPixelBlock(TDocReader& in, std::vector<std::uint8_t>& rows, std::int64_t size) {
    std::uint32_t length = 0;
    if (!in.U32(length) || std::int64_t(length) > in.Left())
        return false;
    // A block at least as long as the rows is stored uncompressed; its surplus bytes are skipped
    // so that the next record is met at its start.
    if (std::int64_t(length) >= size) {
        rows.resize(std::size_t(size));
        return in.Bytes(rows.data(), size) && in.Skip(std::int64_t(length) - size);
    }
    // Tested before the buffer grows to `size`. A block of 10 bytes may claim at most 10 * 1032 +
    // 64 = 10384 bytes.
    if (size > std::int64_t(length) * kMaxInflateRatio + 64)
        return false;
    rows.resize(std::size_t(size));
    if (!InflateBlock(in.Here(), length, rows.data(), std::uint32_t(size)))
        return false;
    // InflateBlock got only a pointer, so the reader still stands at the start of the block.
    return in.Skip(length);
}

} // namespace

bool ReadBitmap(TDocReader& in, std::unique_ptr<TSelvanBitmap>& picture) {
    std::uint16_t depth = 0;
    if (!in.U16(depth))
        return false;
    if (depth == 0)
        return true;
    auto fail = [&picture] {
        picture.reset();
        return false;
    };
    std::int32_t width = 0, height = 0;
    if (!in.I32(width) || !in.I32(height) || (depth != 8 && depth != 24) || width <= 0 || height <= 0)
        return fail();
    // Row length times height checked without the product overflowing.
    const std::int64_t rowBytes = PaddedRowBytes(width, depth);
    // With 24 bits and width 4000 a row takes 12000 bytes, so the height may be 67108864 / 12000 =
    // 5592 at most. The width is above 0 here, so the divisor is too.
    if (rowBytes > kMaxPictureBytes || height > kMaxPictureBytes / rowBytes)
        return fail();
    const std::int64_t size = rowBytes * height;
    platform::RGBQUAD palette[256];
    if (depth == 8 && !in.Bytes(palette, sizeof palette))
        return fail();
    std::vector<std::uint8_t> rows;
    if (!ReadPixelBlock(in, rows, size))
        return fail();
    auto made = std::make_unique<TSelvanBitmap>();
    if (!made->Create(width, height, depth, depth == 8 ? palette : nullptr))
        return fail();
    // Only the bytes that hold pixels are copied, row by row, so the padding of the file and the
    // row layout of the bitmap needn't agree.
    const std::size_t used = std::size_t(std::int64_t(width) * depth / 8);
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(made->PixelRow(y), rows.data() + y * rowBytes, used);
    picture = std::move(made);
    return true;
}

bool WriteBitmap(TDocWriter& out, const TSelvanBitmap* picture) {
    if (!picture || picture->Handle.Width <= 0 || picture->Handle.Height <= 0)
        return out.U16(0);
    const std::int32_t width = picture->Handle.Width, height = picture->Handle.Height;
    const std::uint16_t depth = picture->Handle.BitsPerPixel;
    // Refused before anything is written. A later failure leaves part of the record in `out`, so
    // the caller must drop that output.
    if (depth != 8 && depth != 24)
        return false;
    if (!out.U16(depth) || !out.I32(width) || !out.I32(height))
        return false;
    if (depth == 8) {
        platform::RGBQUAD palette[256];
        const_cast<TSelvanBitmap*>(picture)->GetColors(0, 256, palette);
        out.Bytes(palette, sizeof palette);
    }
    const std::int64_t rowBytes = PaddedRowBytes(width, depth);
    const std::int64_t size = rowBytes * height;
    if (size > std::int64_t(UINT32_MAX))
        return false;
    // Zero-filled so that the padding at the row ends has a fixed value in the file.
    std::vector<std::uint8_t> rows(std::size_t(size), 0);
    const std::size_t used = std::size_t(std::int64_t(width) * depth / 8);
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(rows.data() + y * rowBytes, picture->PixelRow(y), used);
    std::vector<std::uint8_t> block;
    // The encoded block is appended as it is, so it must already begin with the 32-bit length that
    // ReadPixelBlock expects.
    return EncodeBlock(rows.data(), std::uint32_t(size), kCompressedMode, block) &&
           out.Bytes(block.data(), std::int64_t(block.size()));
}

} // namespace ordersheet
