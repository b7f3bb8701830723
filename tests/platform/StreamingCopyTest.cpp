#include "platform/StreamingCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// Every length up to a few hundred bytes past the plain copy's limit, from
// and to every alignment: the bytes arrive in order, and the bytes beside
// the destination stay as they were (the aligned middle is cut from both
// ends).
TEST(StreamingCopy, EveryLengthAndAlignmentCopiesItsBytesAndNothingBeside)
{
    std::vector<std::uint8_t> from(1024 + 64), to(1024 + 64);
    for (std::size_t i = 0; i < from.size(); ++i)
        from[i] = std::uint8_t(i * 7 + 3);
    std::size_t wrong = 0;
    for (std::size_t bytes = 0; bytes <= 700; ++bytes)
        for (std::size_t target = 0; target < 16; ++target)
            for (std::size_t source = 0; source < 4; ++source) {
                std::fill(to.begin(), to.end(), std::uint8_t(0xEE));
                platform::StreamCopy(to.data() + 16 + target, from.data() + source, bytes);
                platform::StreamFence();
                for (std::size_t i = 0; i < to.size(); ++i) {
                    const bool inside = i >= 16 + target && i < 16 + target + bytes;
                    wrong += to[i] != (inside ? from[i - 16 - target + source] : 0xEE);
                }
            }
    EXPECT_EQ(wrong, 0u);
}
