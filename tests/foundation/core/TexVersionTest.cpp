#include "foundation/core/TexVersion.h"

#include <gtest/gtest.h>

TEST(TexVersion, WordBytesInFileOrder) {
    const std::uint32_t word = TexVersion('S', 'V', 303);
    EXPECT_EQ(word, 0x012F5653u);
    std::uint8_t bytes[4];
    PutTexVersion(bytes, word);
    EXPECT_EQ(bytes[0], 'S');
    EXPECT_EQ(bytes[1], 'V');
    EXPECT_EQ(bytes[2], 0x2F);
    EXPECT_EQ(bytes[3], 0x01);
}
