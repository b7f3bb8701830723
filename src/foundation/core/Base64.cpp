/*
 * Converts between bytes and base64 text in two layers. The pointer functions work on buffers the
 * caller has sized, and the QByteArray functions allocate those buffers, call them and trim the
 * result. Both directions gather 24 bits at a time in an integer, as three bytes or four 6-bit
 * values.
 */
#include "foundation/core/Base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

} // namespace

bool IsRunningOnWow64() { return false; }

int Base64Encode(const std::uint8_t* source, int length, char* destination) {
    if (length < 0)
        length = 0;
    int out = 0;
    for (int i = 0; i < length; i += 3) {
        const int remaining = length - i;
        // Missing bytes count as zero bits: the single byte 65 gives the values 16, 16 and then
        // padding, so "QQ==".
        const std::uint32_t group = (std::uint32_t(source[i]) << 16) |
                                    (remaining > 1 ? std::uint32_t(source[i + 1]) << 8 : 0u) |
                                    (remaining > 2 ? std::uint32_t(source[i + 2]) : 0u);
        destination[out++] = kAlphabet[(group >> 18) & 63];
        destination[out++] = kAlphabet[(group >> 12) & 63];
        destination[out++] = remaining > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        destination[out++] = remaining > 2 ? kAlphabet[group & 63] : '=';
    }
    // The terminator needs one byte beyond the padded text.
    destination[out] = '\0';
    switch (length % 3) {
    case 1: return out - 2;
    case 2: return out - 1;
    default: return out;
    }
}

int Base64Decode(const char* source, int length, std::uint8_t* destination) {
    if (length < 0)
        return -1;
    std::uint32_t group = 0;
    int inGroup = 0;     // characters of the current group
    int padding = 0;     // '=' seen; only padding and white space may follow
    int out = 0;
    for (int i = 0; i < length; ++i) {
        const char c = source[i];
        if (IsSpace(c))
            continue;
        if (c == '=') {
            // Padding completes a group of two or three characters.
            if (inGroup + padding < 2 || inGroup + padding >= 4)
                return -1;
            ++padding;
            continue;
        }
        const int value = ValueOf(c);
        if (value < 0 || padding > 0)
            return -1;
        group = (group << 6) | std::uint32_t(value);
        if (++inGroup == 4) {
            destination[out++] = std::uint8_t(group >> 16);
            destination[out++] = std::uint8_t(group >> 8);
            destination[out++] = std::uint8_t(group);
            group = 0;
            inGroup = 0;
        }
    }
    // Handles a last group without four characters, whether or not padding followed it. Two
    // characters carry 12 bits, of which the low 4 are dropped: "QQ" is 1040, and 1040 >> 4 is 65.
    // Three carry 18 bits and drop 2. One carries too few for a byte.
    switch (inGroup) {
    case 0: return out;
    case 1: return -1;
    case 2:
        destination[out++] = std::uint8_t(group >> 4);
        return out;
    default:
        destination[out++] = std::uint8_t(group >> 10);
        destination[out++] = std::uint8_t(group >> 2);
        return out;
    }
}

QByteArray Base64Text(const QByteArray& bytes) {
    // Four bytes need 8 characters plus the terminator, so 9; the terminator is chopped off below.
    QByteArray text(qsizetype((bytes.size() + 2) / 3 * 4 + 1), '\0');
    Base64Encode(reinterpret_cast<const std::uint8_t*>(bytes.constData()), int(bytes.size()), text.data());
    text.chop(1);
    return text;
}

std::optional<QByteArray> Base64Bytes(const QByteArray& text) {
    // The extra 3 bytes leave room for a last group that is not a multiple of four characters.
    QByteArray bytes(qsizetype(text.size() / 4 * 3 + 3), '\0');
    const int n = Base64Decode(text.constData(), int(text.size()), reinterpret_cast<std::uint8_t*>(bytes.data()));
    if (n < 0) return std::nullopt;
    bytes.truncate(n);
    return bytes;
}
