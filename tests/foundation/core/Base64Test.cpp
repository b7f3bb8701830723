#include "foundation/core/Base64.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
std::string Encode(const std::string& bytes, int* count = nullptr) {
    std::vector<char> out((bytes.size() + 2) / 3 * 4 + 1, '#');
    const int n = Base64Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), int(bytes.size()), out.data());
    if (count)
        *count = n;
    return out.data();
}
// Decoded bytes, or "ERR" for -1.
std::string Decode(const std::string& text) {
    std::vector<std::uint8_t> out((text.size() + 3) / 4 * 3 + 1, 0xEE);
    const int n = Base64Decode(text.data(), int(text.size()), out.data());
    if (n < 0)
        return "ERR";
    return std::string(out.begin(), out.begin() + n);
}
} // namespace

TEST(Base64, EncodeCountsWithoutPadding) {
    struct Case { std::string bytes, text; int count; };
    const Case cases[] = {
        {"", "", 0}, {"M", "TQ==", 2}, {"Ma", "TWE=", 3}, {"Man", "TWFu", 4},
        {std::string("\xff\xfe\x00\x01", 4), "//4AAQ==", 6}, {"hello world", "aGVsbG8gd29ybGQ=", 15},
    };
    for (const Case& c : cases) {
        int count = -2;
        EXPECT_EQ(Encode(c.bytes, &count), c.text);
        EXPECT_EQ(count, c.count) << c.text;
        EXPECT_EQ(Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, DecodeGivesTheTrueByteCount) {
    EXPECT_EQ(Decode("TWE="), "Ma") << "padding is not data";
    EXPECT_EQ(Decode("TWE"), "Ma") << "missing padding is accepted";
    EXPECT_EQ(Decode("TQ"), "M");
    EXPECT_EQ(Decode("TW\r\nFu\n TQ=="), "ManM") << "white space is skipped";
    EXPECT_EQ(Decode(""), "");
}

TEST(Base64, DecodeRejectsWhatIsNotBase64) {
    for (const char* bad : {"TW!u", "TWFu\x80", "T", "TWFuT", "=TWE", "TW=E", "TWE==", "TQ==TQ==", "TWFu-_"})
        EXPECT_EQ(Decode(bad), "ERR") << bad;
    std::uint8_t out[4] = {};
    EXPECT_EQ(Base64Decode("TWFu", -4, out), -1) << "a negative length";
}

// The byte-array forms round-trip every length (padding of 0, 1 and 2) and
// take the text of other programs, which breaks its lines.
TEST(Base64, ByteArraysRoundTripAndLineBrokenTextDecodes) {
    for (int n = 0; n < 7; ++n) {
        QByteArray bytes;
        for (int k = 0; k < n; ++k) bytes.append(char(0xF0 + k));
        const QByteArray text = Base64Text(bytes);
        EXPECT_EQ(text, bytes.toBase64()) << n;
        ASSERT_TRUE(Base64Bytes(text)) << n;
        EXPECT_EQ(*Base64Bytes(text), bytes) << n;
    }
    EXPECT_EQ(Base64Bytes("aGVs\nbG8=").value_or("?"), QByteArray("hello"));
    EXPECT_FALSE(Base64Bytes("aGV*bG8="));
}

TEST(Base64, ANativeBuildIsNeverAThirtyTwoBitProcessOnASixtyFourBitHost) {
    EXPECT_FALSE(IsRunningOnWow64());
}
