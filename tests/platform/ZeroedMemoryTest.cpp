#include "platform/ZeroedMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

using platform::TZeroedMemory;

// Small blocks come from the heap, large ones are mapped (on a huge-page
// boundary, or on ordinary pages mapped at once): all zeroed over their
// whole size, writable to their last byte, and handed over whole by a move;
// a size no system can give is refused with nothing held.
TEST(ZeroedMemory, BlocksOfEverySizeAreZeroedWritableAndMoveWhole)
{
    for (const TZeroedMemory::TPages pages : {TZeroedMemory::TPages::Huge, TZeroedMemory::TPages::MappedAtOnce})
    for (const std::size_t bytes : {std::size_t(1), std::size_t(4096), (std::size_t(2) << 20) - 1,
                                    std::size_t(2) << 20, (std::size_t(5) << 20) + 123}) {
        SCOPED_TRACE(pages == TZeroedMemory::TPages::Huge ? "huge pages" : "mapped at once");
        TZeroedMemory block;
        ASSERT_TRUE(block.Reset(bytes, pages)) << bytes;
        ASSERT_EQ(block.Size(), bytes);
        std::uint8_t* const data = block.Data();
        EXPECT_TRUE(std::all_of(data, data + bytes, [](std::uint8_t b) { return b == 0; })) << bytes;
        data[0] = 1;
        data[bytes - 1] = 2;
        TZeroedMemory moved(std::move(block));
        EXPECT_TRUE(block.Empty());
        EXPECT_EQ(block.Data(), nullptr);
        ASSERT_EQ(moved.Data(), data);
        EXPECT_EQ(moved.Data()[bytes - 1], 2);
        // A new block in place of the old one is zeroed again.
        ASSERT_TRUE(moved.Reset(bytes, pages));
        EXPECT_EQ(moved.Data()[0], 0);
        EXPECT_EQ(moved.Data()[bytes - 1], 0);
    }
    TZeroedMemory none;
    EXPECT_TRUE(none.Reset(0));
    EXPECT_TRUE(none.Empty());
    for (const TZeroedMemory::TPages pages : {TZeroedMemory::TPages::Huge, TZeroedMemory::TPages::MappedAtOnce}) {
        EXPECT_FALSE(none.Reset(SIZE_MAX - 100, pages));
        EXPECT_TRUE(none.Empty());
        EXPECT_EQ(none.Data(), nullptr);
    }
}
