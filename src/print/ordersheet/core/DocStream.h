#pragma once
// The byte streams of the order-sheet file: little-endian numbers, counted
// 8-bit texts and picture records. Reading works on the whole file in memory
// and checks every count against the bytes left before it allocates.
#include <QByteArray>
#include <cstdint>
#include <memory>

class TSelvanBitmap;

namespace ordersheet {

class TDocReader {
public:
    explicit TDocReader(const QByteArray& bytes)
        : data_(reinterpret_cast<const std::uint8_t*>(bytes.constData())), size_(bytes.size()) {}

    std::int64_t Left() const { return size_ - pos_; }
    bool Bytes(void* target, std::int64_t count);
    bool Skip(std::int64_t count);
    bool U8(std::uint8_t& v) { return Bytes(&v, 1); }
    bool U16(std::uint16_t& v);
    bool I32(std::int32_t& v);
    bool U32(std::uint32_t& v);
    const std::uint8_t* Here() const { return data_ + pos_; }

private:
    const std::uint8_t* data_;
    std::int64_t size_;
    std::int64_t pos_ = 0;
};

class TDocWriter {
public:
    bool Bytes(const void* data, std::int64_t count);
    bool U8(std::uint8_t v) { return Bytes(&v, 1); }
    bool U16(std::uint16_t v);
    bool I32(std::int32_t v);
    bool U32(std::uint32_t v) { return I32(std::int32_t(v)); }
    const QByteArray& Data() const { return bytes_; }

private:
    QByteArray bytes_;
};

// A counted text: int32 N, then N bytes. N <= 0 leaves `text` as it was; a
// zero byte among the bytes ends the text.
bool ReadText(TDocReader& in, QByteArray& text);
bool WriteText(TDocWriter& out, const QByteArray& text);

// Limits of a picture record, beside the attack each stops: a header that
// claims a huge picture (pixel bytes), and a small zlib stream that claims to
// inflate to one (deflate packs at most about 1032 to 1).
inline constexpr std::int64_t kMaxPictureBytes = 64ll * 1024 * 1024;
inline constexpr std::int64_t kMaxInflateRatio = 1032;

// A picture record: uint16 depth (0: none), width, height, the palette for
// 8 bits, then the pixel block (uint32 L and L bytes, zlib when below the
// rows' length). Depth 0 leaves `picture` as it was; a failure empties it.
bool ReadBitmap(TDocReader& in, std::unique_ptr<TSelvanBitmap>& picture);
bool WriteBitmap(TDocWriter& out, const TSelvanBitmap* picture);
std::int64_t PaddedRowBytes(std::int32_t width, std::int32_t bitsPerPixel);

} // namespace ordersheet
