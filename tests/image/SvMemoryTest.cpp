/*
 * Checks that a lockable buffer shows Data only while locked, starts out zeroed, and takes its
 * contents from a compressed block or from another area. Both cases call Lock before reaching an
 * element through At, because Data is null outside a lock.
 */
#include "platform/SvMemory.h"

#include "image/CompressedBlock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using platform::TFile;
using platform::TFileMode;
using platform::TSvMemory;
using platform::TSvMemoryArea;

namespace {

TEST(SvMemory, OneLockLevelAndCompressedFill)
{
    TSvMemory<std::uint8_t> block(300);
    ASSERT_TRUE(block.IsAllocated());
    EXPECT_EQ(block.Data, nullptr);
    std::uint8_t* p = block.Lock();
    ASSERT_NE(p, nullptr);
    // A second Lock returns the same pointer and adds no level, so the single Unlock below already
    // makes Data null.
    EXPECT_EQ(block.Lock(), p);
    EXPECT_EQ(p[299], 0);  // zero-filled
    block.Unlock();
    EXPECT_EQ(block.Data, nullptr);

    testsupport::TScratchDir dir;
    const QString path = dir.file("b.bin");
    std::vector<std::uint8_t> data(300, 7);
    {
        TFile out(path, TFileMode::CreateAlways);
        ASSERT_TRUE(WriteCompressedBlock(out, data.data(), 300, 2));
    }
    TFile in(path, TFileMode::Read);
    block.Lock();
    ASSERT_TRUE(block.ReadCompressed(in, 2, ReadCompressedBlock));
    EXPECT_EQ(*block.At(150), 7);
    EXPECT_EQ(in.Position(), in.Size());
    TFile again(path, TFileMode::Read);
    // The file is reopened at its start, so the refusal comes from passing 1 where the block was
    // written with 2.
    EXPECT_FALSE(block.ReadCompressed(again, 1, ReadCompressedBlock));
}

TEST(SvMemoryArea, CopyKeepsTheLockState)
{
    struct TPoint3 {
        float x, y, z;
    };
    TSvMemoryArea<TPoint3> source(4, 3);
    ASSERT_EQ(source.Width, 4);
    source.Lock();
    source.At(3, 2)->z = 5.5f;

    TSvMemoryArea<TPoint3> unlocked(1, 1);
    ASSERT_TRUE(unlocked.Copy(source));
    EXPECT_EQ(unlocked.Data, nullptr);
    EXPECT_EQ(unlocked.Width, 4);
    unlocked.Lock();
    EXPECT_EQ(unlocked.At(3, 2)->z, 5.5f);

    TSvMemoryArea<TPoint3> locked(4, 3);
    locked.Lock();
    ASSERT_TRUE(locked.Copy(source));
    // Copy keeps the destination locked, so At works without another Lock.
    EXPECT_NE(locked.Data, nullptr);
    EXPECT_EQ(locked.At(3, 2)->z, 5.5f);

    // An unlocked source has no pixels to give.
    source.Unlock();
    TSvMemoryArea<TPoint3> fromUnlocked(4, 3);
    EXPECT_FALSE(fromUnlocked.Copy(source));

    // A refused size must leave the old extents in place.
    EXPECT_FALSE(locked.Resize(-1, 3));
    EXPECT_EQ(locked.Width, 4);
}

} // namespace
