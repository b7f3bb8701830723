#include "image/CompressedBlock.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

#include <random>
#include <thread>
#include <vector>

using platform::TFile;
using platform::TFileMode;
using testsupport::TBytes;
using testsupport::TScratchDir;

namespace {

QByteArray WriteBlock(const TScratchDir& dir, const std::vector<std::uint8_t>& data, std::uint8_t mode, bool* ok) {
    const QString path = dir.file("block.bin");
    TFile file(path, TFileMode::CreateAlways);
    *ok = WriteCompressedBlock(file, data.data(), std::uint32_t(data.size()), mode);
    file.Close();
    return testsupport::ReadAll(path);
}

std::vector<std::uint8_t> RandomBytes(std::size_t n) {
    std::mt19937 rng(42);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v)
        b = std::uint8_t(rng());
    return v;
}

// The data deflated by a new compressor at `level`.
std::vector<std::uint8_t> FreshlyDeflated(const std::vector<std::uint8_t>& data, int level) {
    libdeflate_compressor* fresh = libdeflate_alloc_compressor(level);
    if (!fresh) return {};
    std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(fresh, data.size()));
    out.resize(libdeflate_zlib_compress(fresh, data.data(), data.size(), out.data(), out.size()));
    libdeflate_free_compressor(fresh);
    return out;
}

} // namespace

// Rows of a photo: a smooth ramp with a little noise, as a tile of a scan.
static std::vector<std::uint8_t> PhotoLikeBytes(std::size_t n) {
    std::mt19937 rng(7);
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = std::uint8_t((i % 1440) / 8 + rng() % 6);
    return v;
}

// A tile of a woven-looking design: blocks of a dozen colours with thin
// stripes, one byte (an index) or three (blue, green, red) a pixel.
static std::vector<std::uint8_t> FlatDesignTile(int left, int top, int bytesPerPixel) {
    constexpr int kSide = 480;
    std::vector<std::uint8_t> tile;
    tile.reserve(std::size_t(kSide) * kSide * std::size_t(bytesPerPixel));
    for (int y = top; y < top + kSide; ++y)
        for (int x = left; x < left + kSide; ++x) {
            const auto v = std::uint8_t(((x / 37) ^ (y / 53)) % 12 + 2 + (x % 97 == 0));
            if (bytesPerPixel == 1) tile.push_back(v);
            else tile.insert(tile.end(), {std::uint8_t(v * 19), std::uint8_t(v * 41), std::uint8_t(v * 7)});
        }
    return tile;
}

// Flat designs' tiles, at 8 and at 24 bits, take no more than 1 % beyond
// what zlib's default level makes of them, the size files had before tiles
// moved to libdeflate (whose own level 6 made them half again as large).
TEST(CompressedBlock, FlatDesignTilesTakeNoMoreThanZlibsDefaultLevelMakes) {
    for (const int bytesPerPixel : {1, 3}) {
        SCOPED_TRACE(testing::Message() << 8 * bytesPerPixel << " bits");
        std::size_t ours = 0, zlibs = 0;
        for (const auto& [left, top] : {std::pair(0, 0), std::pair(480, 0), std::pair(960, 1440), std::pair(4320, 2880)}) {
            const std::vector<std::uint8_t> tile = FlatDesignTile(left, top, bytesPerPixel);
            std::vector<std::uint8_t> block;
            ASSERT_TRUE(EncodeBlock(tile.data(), std::uint32_t(tile.size()), 2, block));
            ours += block.size() - 4;
            uLongf n = compressBound(uLong(tile.size()));
            std::vector<Bytef> packed(n);
            ASSERT_EQ(compress2(packed.data(), &n, tile.data(), uLong(tile.size()), 6), Z_OK);
            zlibs += n;
        }
        EXPECT_LE(ours, zlibs + zlibs / 100) << "zlib's level 6: " << zlibs;
    }
}

// Earlier builds inflate blocks with zlib: what this build writes must be a
// stream zlib itself inflates to the same bytes.
TEST(CompressedBlock, CompressibleDataIsALengthWordAndAZlibStream) {
    TScratchDir dir;
    const std::vector<std::uint8_t> inputs[] = {std::vector<std::uint8_t>(4000, 0), PhotoLikeBytes(1440 * 40)};
    for (const auto& data : inputs) {
        const std::uint32_t size = std::uint32_t(data.size());
        bool ok = false;
        const QByteArray block = WriteBlock(dir, data, 2, &ok);
        ASSERT_TRUE(ok);
        const std::uint32_t length = platform::GetLE32(reinterpret_cast<const std::uint8_t*>(block.data()));
        EXPECT_LT(length, size);
        EXPECT_EQ(block.size(), 4 + int(length));
        EXPECT_EQ(std::uint8_t(block[4]), 0x78);  // zlib header

        std::vector<std::uint8_t> inflated(size, 0xEE);
        uLongf n = inflated.size();
        ASSERT_EQ(uncompress(inflated.data(), &n, reinterpret_cast<const Bytef*>(block.data() + 4), length), Z_OK);
        EXPECT_EQ(n, size);
        EXPECT_EQ(inflated, data);

        TFile file(dir.file("block.bin"), TFileMode::Read);
        std::vector<std::uint8_t> back(size, 0xEE);
        ASSERT_TRUE(ReadCompressedBlock(file, back.data(), size, 2));
        EXPECT_EQ(back, data);
        EXPECT_EQ(file.Position(), block.size());
    }
}

TEST(CompressedBlock, IncompressibleDataIsStoredRawBehindItsSize) {
    TScratchDir dir;
    const auto data = RandomBytes(1000);
    bool ok = false;
    const QByteArray block = WriteBlock(dir, data, 2, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(block.size(), 1004);
    EXPECT_EQ(platform::GetLE32(reinterpret_cast<const std::uint8_t*>(block.data())), 1000u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data.data()), 1000), block.mid(4));

    TFile file(dir.file("block.bin"), TFileMode::Read);
    std::vector<std::uint8_t> back(1000);
    ASSERT_TRUE(ReadCompressedBlock(file, back.data(), 1000, 2));
    EXPECT_EQ(back, data);
}

TEST(CompressedBlock, RawModesAndTheRefusedMode) {
    TScratchDir dir;
    const std::vector<std::uint8_t> data = {1, 2, 3, 4, 5};
    for (std::uint8_t mode : {0, 3, 255}) {
        bool ok = false;
        EXPECT_EQ(WriteBlock(dir, data, mode, &ok), QByteArray("\x01\x02\x03\x04\x05", 5));
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_TRUE(WriteBlock(dir, data, 1, &ok).isEmpty());
    EXPECT_FALSE(ok);

    TFile file(dir.file("block.bin"), TFileMode::Read);
    std::vector<std::uint8_t> back(5, 0xEE);
    EXPECT_FALSE(ReadCompressedBlock(file, back.data(), 5, 1));
    EXPECT_EQ(back, std::vector<std::uint8_t>(5, 0xEE));
}

TEST(CompressedBlock, ReaderFaults) {
    TScratchDir dir;
    const QString path = dir.file("f.bin");
    struct TCase {
        const char* name;
        QByteArray bytes;
        std::uint32_t expected;
        std::uint8_t mode;
        bool ok;
    };
    std::vector<std::uint8_t> zeros(64, 0);
    std::vector<std::uint8_t> packed(128);
    uLongf packedLength = packed.size();
    ASSERT_EQ(compress(packed.data(), &packedLength, zeros.data(), zeros.size()), Z_OK);
    const QByteArray stream(reinterpret_cast<const char*>(packed.data()), int(packedLength));
    QByteArray corrupt = stream;
    corrupt[3] = char(corrupt[3] ^ 0x5A);
    const TCase cases[] = {
        {"short raw block", TBytes().bytes({1, 2, 3}).data, 5, 0, false},
        {"short length word", TBytes().bytes({1, 0}).data, 5, 2, false},
        {"short stored block", TBytes().u32(5).bytes({1, 2}).data, 5, 2, false},
        {"short compressed block", TBytes().u32(std::uint32_t(packedLength)).raw(stream.left(4)).data, 64, 2, false},
        {"corrupt stream", TBytes().u32(std::uint32_t(packedLength)).raw(corrupt).data, 64, 2, false},
        {"stream shorter than expected", TBytes().u32(std::uint32_t(packedLength)).raw(stream).data, 100, 2, false},
        {"whole stream", TBytes().u32(std::uint32_t(packedLength)).raw(stream).data, 64, 2, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testsupport::WriteAll(path, c.bytes));
        TFile file(path, TFileMode::Read);
        std::vector<std::uint8_t> back(c.expected, 0xEE);
        EXPECT_EQ(ReadCompressedBlock(file, back.data(), c.expected, c.mode), c.ok);
    }
}

TEST(CompressedBlock, LongerRawBlockIsSkippedToItsEnd) {
    TScratchDir dir;
    const QString path = dir.file("f.bin");
    ASSERT_TRUE(testsupport::WriteAll(path, TBytes().u32(10).bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}).u8(0xAB).data));
    TFile file(path, TFileMode::Read);
    std::vector<std::uint8_t> back(6);
    ASSERT_TRUE(ReadCompressedBlock(file, back.data(), 6, 2));
    EXPECT_EQ(back, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5}));
    std::uint8_t next = 0;
    ASSERT_TRUE(file.ReadU8(next));
    EXPECT_EQ(next, 0xAB);
}

TEST(CompressedBlock, AThreadThatCodesLeavesNoCoderBehindWhenItEnds) {
    // Each thread keeps its own deflate and inflate state; a thread that ends
    // frees them (the leak checker of the sanitizer build sees any left).
    const std::vector<std::uint8_t> data(4000, 7);
    bool ok = false;
    std::thread coder([&] {
        std::vector<std::uint8_t> block;
        std::vector<std::uint8_t> back(data.size());
        ok = EncodeBlock(data.data(), std::uint32_t(data.size()), 2, block) && block.size() < data.size() &&
             InflateBlock(block.data() + 4, std::uint32_t(block.size() - 4), back.data(), std::uint32_t(back.size())) &&
             back == data;
    });
    coder.join();
    EXPECT_TRUE(ok);
}

// One thread's blocks of sizes up and down, into one reused vector as a save's
// slot reuses it: each holds exactly what a fresh zlib `compress` writes (or
// the raw bytes), nothing of a larger block coded before it.
TEST(CompressedBlock, BlocksOfChangingSizesOnOneThreadAreEachExact) {
    struct TCase {
        std::size_t size;
        bool noise;
    };
    std::vector<std::uint8_t> block;
    for (const TCase& c : {TCase{300, false}, TCase{400000, false}, TCase{50, false}, TCase{70000, true},
                           TCase{900000, false}, TCase{2000, true}, TCase{10, false}}) {
        SCOPED_TRACE(testing::Message() << c.size << (c.noise ? " bytes of noise" : " bytes of stripes"));
        std::vector<std::uint8_t> data = RandomBytes(c.size);
        if (!c.noise)
            for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t((i / 37) % 5 + (i % 1001 == 0));
        ASSERT_TRUE(EncodeBlock(data.data(), std::uint32_t(data.size()), 2, block));
        ASSERT_GE(block.size(), 4u);
        const std::uint32_t length = platform::GetLE32(block.data());
        ASSERT_EQ(block.size(), 4 + std::size_t(length));
        // Stored raw where deflating does not make it shorter (noise, and
        // the 10 bytes).
        // Compressors kept on the thread write what fresh ones write; the
        // stripes are flat colour and take the thorough level.
        const int level = BlockCompressionLevel(data.data(), std::uint32_t(data.size()));
        if (c.size > 100) {
            EXPECT_EQ(level, c.noise ? kQuickCompressionLevel : kThoroughCompressionLevel);
        }
        std::vector<std::uint8_t> expected = FreshlyDeflated(data, level);
        const std::size_t n = expected.size();
        ASSERT_GT(n, 0u);
        if (n >= c.size) expected = data;
        EXPECT_EQ(n >= c.size, c.noise || c.size == 10);
        EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 4, block.end()), expected);
        if (n < c.size) {
            std::vector<std::uint8_t> inflated(c.size);
            uLongf out = uLongf(c.size);
            ASSERT_EQ(uncompress(inflated.data(), &out, block.data() + 4, length), Z_OK);
            EXPECT_EQ(inflated, data);
        }
    }
}
