/*
 * Checks the stored form of an arrow cap in memory and in files. Memory calls handle the whole
 * record at once, while reading from a file takes two calls in order, the second one for the
 * inset. Input or space that is too short must be refused.
 */
#include "platform/File.h"
#include "vector/core/objects/ArrowCap.h"
#include "vector/core/objects/VecByteStream.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The expected record: two flag bytes and four doubles with no padding, 2 + 4 * 8 = 34 bytes.
std::vector<std::uint8_t> DefaultCapBytes() {
    std::vector<std::uint8_t> bytes = {1, 0};
    for (const double v : {1.0, 5.0, 5.0, 1.0}) {
        std::uint8_t b[8];
        std::memcpy(b, &v, 8);
        bytes.insert(bytes.end(), b, b + 8);
    }
    return bytes;
}

} // namespace

TEST(ArrowCap, StoredFormOfANewCap) {
    const TArrowCap cap;
    EXPECT_EQ(TArrowCap::GetDataSize(), 34);
    std::uint8_t memory[34] = {};
    ASSERT_TRUE(cap.SaveToMemory(memory, sizeof memory));
    EXPECT_EQ(std::vector<std::uint8_t>(memory, memory + 34), DefaultCapBytes());

    QTemporaryDir dir;
    const QString path = dir.filePath("cap");
    {
        // The inner scope closes the file before it is opened again for reading. The sink's bytes
        // reach it through Flush.
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        TVecByteSink sink;
        cap.SaveToFile(sink);
        ASSERT_TRUE(sink.Flush(file));
        EXPECT_EQ(file.Size(), 34);
    }
    platform::TFile file(path, platform::TFileMode::Read);
    TVecByteSource in(file);
    TArrowCap read;
    // Both values differ from a new cap's, which shows that the first load replaces Filled and
    // leaves Inset alone.
    read.Filled = false;
    read.Inset = 7.0;
    ASSERT_TRUE(read.LoadFromFile(in));
    EXPECT_EQ(in.Left(), 8) << "the file form leaves Inset to the block reader";
    EXPECT_TRUE(read.Filled);
    EXPECT_EQ(read.Inset, 7.0);
    ASSERT_TRUE(read.LoadInsetFromFile(in));
    EXPECT_EQ(read, cap);
}

TEST(ArrowCap, MemoryRoundTripIsExact) {
    TArrowCap cap;
    cap.Filled = false;
    cap.Both = true;
    cap.WidthScale = 0.1;
    cap.Width = 1e300;
    cap.Height = -3.25;
    cap.Inset = 0.0;
    std::uint8_t memory[40] = {};
    // From offset 3 there are 37 bytes left, and the doubles start at offset 5, so they cannot be
    // accessed as aligned values.
    ASSERT_TRUE(cap.SaveToMemory(memory + 3, 37)) << "unaligned";
    TArrowCap read;
    EXPECT_EQ(read.LoadFromMemory(memory + 3, 37), 34);
    EXPECT_EQ(read, cap);
}

// Every read and write checks the bytes there are.
TEST(ArrowCap, ShortBuffersAndFilesAreRefused) {
    const TArrowCap cap;
    std::uint8_t memory[34] = {0xAA};
    EXPECT_FALSE(cap.SaveToMemory(memory, 33));
    // A refused save writes nothing, not even the flags that would fit.
    EXPECT_EQ(memory[0], 0xAA);
    TArrowCap read;
    read.Width = 2.0;
    EXPECT_EQ(read.LoadFromMemory(DefaultCapBytes().data(), 33), 0);
    EXPECT_EQ(read.Width, 2.0);
    EXPECT_EQ(read.LoadFromMemory(nullptr, 34), 0);

    QTemporaryDir dir;
    const QString path = dir.filePath("short");
    {
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        const auto bytes = DefaultCapBytes();
        // One byte short of the 34 - 8 = 26 that LoadFromFile takes.
        ASSERT_TRUE(file.Write(bytes.data(), 25));
    }
    platform::TFile file(path, platform::TFileMode::Read);
    TVecByteSource in(file);
    EXPECT_FALSE(read.LoadFromFile(in));
    // After the failed read the inset is refused too, although the file's 25 bytes would hold its
    // 8.
    EXPECT_FALSE(read.LoadInsetFromFile(in));
}
