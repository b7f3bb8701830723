#include "foundation/core/TexVersion.h"

#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

TEST(TexVersion, WordBytesInFileOrder) {
    const std::uint32_t word = TexVersion('S', 'V', 303);
    EXPECT_EQ(word, 0x012F5653u);
    // The header record holds the same four bytes as the word stored little-endian.
    TTexVersion record;
    record.Selvan = 'S';
    record.Method = 'V';
    record.Number = qToLittleEndian<std::uint16_t>(303);
    std::uint8_t bytes[4];
    std::memcpy(bytes, &record, sizeof bytes);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(bytes), word);
}
