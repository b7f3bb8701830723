/*
 * Recognises a binary drawing by its sentinel and rewrites its groups as the code and value lines
 * of the text form. IsBinaryDxf has to accept the bytes first, because BinaryDxfAsText skips the
 * sentinel without looking at it. From there one cursor moves through the bytes: each code decides
 * the form of its value, and the value decides how far the cursor goes on. A single wrong width
 * would therefore misread all that follows.
 */
#include "vector/core/dxf/DxfBinary.h"

#include "vector/core/dxf/DxfLimits.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace dxf {

namespace {

constexpr char kSentinel[] = "AutoCAD Binary DXF\r\n\x1a";  // and its terminating zero: 22 bytes
constexpr std::size_t kSentinelBytes = sizeof kSentinel;

enum class TValue { Text, Real, Int16, Int32, Int64, Byte, Chunk };

bool In(int code, int from, int to) { return code >= from && code <= to; }

// The binary form of a code's value, by the ranges of the DXF reference.
TValue ValueOf(int code) {
    if (In(code, 310, 319) || code == 1004) return TValue::Chunk;
    if (In(code, 10, 59) || In(code, 110, 149) || In(code, 210, 239) || In(code, 460, 469) || In(code, 1010, 1059))
        return TValue::Real;
    if (In(code, 60, 79) || In(code, 170, 179) || In(code, 270, 289) || In(code, 370, 389) || In(code, 400, 409) ||
        In(code, 1060, 1070))
        return TValue::Int16;
    if (In(code, 90, 99) || In(code, 420, 459) || code == 1071) return TValue::Int32;
    if (In(code, 160, 169)) return TValue::Int64;
    if (In(code, 290, 299)) return TValue::Byte;
    // Codes outside the ranges above, such as 0 to 9, are read as zero-terminated strings.
    return TValue::Text;
}

// A cursor over bytes it does not own, which must outlive it. Byte, Value and Skip do not check
// the end themselves: ask Left for the size first. Text does its own check.
class TBinaryReader {
public:
    explicit TBinaryReader(const QByteArray& bytes) : p_(bytes.constData()), end_(bytes.constData() + bytes.size()) {}
    bool Left(std::size_t n) const { return std::size_t(end_ - p_) >= n; }
    std::uint8_t Byte() { return std::uint8_t(*p_++); }
    template <class T> T Value() {
        T v;
        // Values lie at any offset in the file, so they are copied out rather than read through a
        // cast pointer, which could be misaligned.
        std::memcpy(&v, p_, sizeof v);  // the files are little-endian, as this machine is
        p_ += sizeof v;
        return v;
    }
    // A zero-terminated string; false when the bytes end first.
    bool Text(const char*& from, std::size_t& size) {
        const void* zero = std::memchr(p_, 0, std::size_t(end_ - p_));
        if (!zero) return false;
        from = p_;
        size = std::size_t(static_cast<const char*>(zero) - p_);
        // The size leaves out the terminating zero, but the cursor must step over it to reach the
        // next code.
        p_ += size + 1;
        return true;
    }
    void Skip(std::size_t n) { p_ += n; }
    bool AtEnd() const { return p_ >= end_; }
    const char* At() const { return p_; }

private:
    const char* p_;
    const char* end_;
};

void Number(QByteArray& out, double v) {
    char buffer[32];
    // Without a precision to_chars writes the shortest digits that read back as the same double,
    // whatever the locale. The longest takes 24 characters, so the buffer holds any.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, r.ptr - buffer);
}

template <class T> void Integer(QByteArray& out, T v) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, r.ptr - buffer);
}

} // namespace

bool IsBinaryDxf(const QByteArray& bytes) {
    // The size is compared first, as memcmp would otherwise read past the end of a short file.
    return bytes.size() >= qsizetype(kSentinelBytes) && std::memcmp(bytes.constData(), kSentinel, kSentinelBytes) == 0;
}

// On a refusal `text` is left holding the groups written so far, so use it only after true.
bool BinaryDxfAsText(const QByteArray& bytes, QByteArray& text, TDxfRefusal* why) {
    const auto refuse = [why](TDxfRefusal r) {
        if (why) *why = r;
        return false;
    };
    TBinaryReader in(bytes);
    in.Skip(kSentinelBytes);
    // The first group is 0 SECTION: a zero byte and then its text in release
    // 12's one-byte codes, two zero bytes in the later two-byte codes.
    const bool wide = in.Left(2) && in.At()[0] == 0 && in.At()[1] == 0;
    text.clear();
    // Twice the input is a guess to save reallocations; the limit itself is enforced in the loop.
    text.reserve(std::min<qsizetype>(bytes.size() * 2, kMaxFileBytes));
    while (!in.AtEnd()) {
        int code = 0;
        if (wide) {
            if (!in.Left(2)) return refuse(TDxfRefusal::CutOff);
            code = in.Value<std::int16_t>();
        } else {
            // The loop's own test has shown that one byte is left.
            code = in.Byte();
            // In the one-byte form the bytes FF EC 03 give code 1004: 255 announces it, then
            // 0x03EC follows low byte first.
            if (code == 255) {
                if (!in.Left(2)) return refuse(TDxfRefusal::CutOff);
                code = in.Value<std::int16_t>();
            }
        }
        Integer(text, code);
        text += '\n';
        switch (ValueOf(code)) {
        case TValue::Real:
            if (!in.Left(8)) return refuse(TDxfRefusal::CutOff);
            Number(text, in.Value<double>());
            break;
        case TValue::Int16:
            if (!in.Left(2)) return refuse(TDxfRefusal::CutOff);
            Integer(text, in.Value<std::int16_t>());
            break;
        case TValue::Int32:
            if (!in.Left(4)) return refuse(TDxfRefusal::CutOff);
            Integer(text, in.Value<std::int32_t>());
            break;
        case TValue::Int64:
            if (!in.Left(8)) return refuse(TDxfRefusal::CutOff);
            Integer(text, in.Value<std::int64_t>());
            break;
        case TValue::Byte:
            if (!in.Left(1)) return refuse(TDxfRefusal::CutOff);
            Integer(text, int(in.Byte()));
            break;
        case TValue::Chunk: {
            if (!in.Left(1)) return refuse(TDxfRefusal::CutOff);
            const std::size_t n = in.Byte();
            // The length byte allows up to 255 bytes, which become 510 hexadecimal digits.
            if (!in.Left(n)) return refuse(TDxfRefusal::CutOff);
            text += QByteArray(in.At(), qsizetype(n)).toHex().toUpper();
            in.Skip(n);
            break;
        }
        case TValue::Text: {
            const char* from = nullptr;
            std::size_t size = 0;
            if (!in.Text(from, size)) return refuse(TDxfRefusal::CutOff);
            // A line break inside a value would end its line in the text form.
            const qsizetype at = text.size();
            text.append(from, qsizetype(size));
            // Only the new value is searched, and one character replaces one, so its length stays
            // the same and the group keeps to its two lines.
            for (qsizetype i = at; i < text.size(); ++i)
                if (text[i] == '\n' || text[i] == '\r') text[i] = ' ';
            break;
        }
        }
        text += '\n';
        // Tested after each group, so the text passes the limit by one group at most before it is
        // refused.
        if (text.size() > kMaxFileBytes) return refuse(TDxfRefusal::TooLarge);
    }
    return true;
}

} // namespace dxf
