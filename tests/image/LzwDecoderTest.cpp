#include "image/LzwDecoder.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

using platform::TFile;
using platform::TFileMode;
using testsupport::TScratchDir;

namespace {

// Coder of the stream layout, for fixtures: codes least significant bit
// first, widths 9 to 12, a clear code when the table is full, sub-blocks of
// `blockSize` bytes (the last one shorter).
class TLzwWriter {
public:
    QByteArray Encode(const std::vector<std::uint8_t>& data, std::size_t clearAfter = 0, std::size_t blockSize = 255) {
        Put(256);
        Reset();
        if (!data.empty()) {
            std::string w(1, char(data[0]));
            for (std::size_t i = 1; i < data.size(); ++i) {
                const std::string wc = w + char(data[i]);
                if (table_.count(wc) && !(clearAfter && i == clearAfter)) {
                    w = wc;
                    continue;
                }
                Put(CodeOf(w));
                if (clearAfter && i == clearAfter) {
                    Put(256);
                    Reset();
                } else {
                    Grow(wc);
                }
                w = std::string(1, char(data[i]));
            }
            Put(CodeOf(w));
            if (next_ == 4096) {
                Put(256);
                Reset();
            } else if (next_ == (1 << width_) && width_ < 12) {
                ++width_;
            }
        }
        Put(257);
        if (bitCount_ > 0)
            bytes_.push_back(std::uint8_t(bits_));
        QByteArray out;
        for (std::size_t i = 0; i < bytes_.size(); i += blockSize) {
            const std::size_t n = std::min(blockSize, bytes_.size() - i);
            out.append(char(n));
            out.append(reinterpret_cast<const char*>(bytes_.data() + i), int(n));
        }
        out.append(char(0));
        return out;
    }
    // The raw code bits without sub-blocks, for hand-made faults.
    void Put(int code) {
        bits_ |= std::uint32_t(code) << bitCount_;
        bitCount_ += width_;
        while (bitCount_ >= 8) {
            bytes_.push_back(std::uint8_t(bits_));
            bits_ >>= 8;
            bitCount_ -= 8;
        }
    }
    std::vector<std::uint8_t> bytes_;
    int width_ = 9;

private:
    void Reset() {
        table_.clear();
        for (int c = 0; c < 256; ++c)
            table_[std::string(1, char(c))] = c;
        next_ = 258;
        width_ = 9;
    }
    int CodeOf(const std::string& s) { return table_.at(s); }
    void Grow(const std::string& wc) {
        // Width follows the table size the reader will have at the next code.
        if (next_ == 4096) {
            Put(256);
            Reset();
            return;
        }
        if (next_ == (1 << width_) && width_ < 12)
            ++width_;
        table_[wc] = next_++;
    }
    std::map<std::string, int> table_;
    int next_ = 258;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
};

std::vector<std::uint8_t> Decode(const QByteArray& stream, std::size_t capacity, std::int32_t* result,
                                 bool withLength) {
    TScratchDir dir;
    const QString path = dir.file("lzw.bin");
    EXPECT_TRUE(testsupport::WriteAll(path, stream));
    TFile file(path, TFileMode::Read);
    std::vector<std::uint8_t> out(capacity + 8, 0xEE);
    *result = withLength ? LZWdecoder_1(file, out.data(), capacity, std::int32_t(stream.size()))
                         : LZWdecoder(file, out.data(), capacity);
    // Nothing beyond the capacity is touched.
    for (std::size_t i = capacity; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE);
    // Counting without a destination tells the same outcome.
    const std::int64_t coded = withLength ? stream.size() : -1;
    TFile first(path, TFileMode::Read), second(path, TFileMode::Read);
    std::vector<std::uint8_t> scratch(capacity);
    const TLzwResult decoded = DecodeLzw(first, scratch.data(), capacity, coded);
    const TLzwResult measured = MeasureLzw(second, capacity, coded);
    EXPECT_EQ(measured.ok, decoded.ok);
    EXPECT_EQ(measured.outputBytes, decoded.outputBytes);
    EXPECT_EQ(measured.inputBytes, decoded.inputBytes);
    out.resize(capacity);
    return out;
}

std::vector<std::uint8_t> Pattern(std::size_t n, int alphabet, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v)
        b = std::uint8_t('a' + rng() % unsigned(alphabet));
    return v;
}

} // namespace

TEST(LzwDecoder, ShortestStreamDecodesToNothing) {
    const QByteArray stream("\x03\x00\x03\x02\x00", 5);
    std::int32_t r = 0;
    Decode(stream + QByteArray("tail"), 16, &r, false);
    EXPECT_EQ(r, 5);  // the bytes after the terminator are not counted
    Decode(stream, 16, &r, true);
    EXPECT_EQ(r, 0);
    // Our writer makes the same bytes.
    EXPECT_EQ(TLzwWriter().Encode({}), stream);
}

TEST(LzwDecoder, RoundTripsThroughEveryCodeWidth) {
    struct TCase {
        const char* name;
        std::vector<std::uint8_t> data;
        std::size_t clearAfter;
        std::size_t blockSize = 255;
    };
    const TCase cases[] = {
        {"single byte", {42}, 0},
        {"repeated byte (code defined by its own use)", std::vector<std::uint8_t>(5000, 'x'), 0},
        {"widths up to 12 and a full table", Pattern(60000, 3, 1), 0},
        {"all byte values", Pattern(30000, 200, 2), 0},
        {"clear code in the middle", Pattern(3000, 4, 3), 1500},
        // Codes split across length bytes, and sub-blocks just shorter and
        // longer than the word the reader takes at a time.
        {"sub-blocks of 1 byte", Pattern(3000, 4, 4), 0, 1},
        {"sub-blocks of 7 bytes", Pattern(3000, 4, 5), 0, 7},
        {"sub-blocks of 9 bytes", std::vector<std::uint8_t>(3000, 'y'), 0, 9},
        // Longer than the decoder's read-ahead, in sub-blocks of a size that
        // does not divide it: refills inside sub-blocks.
        {"stream of several read-aheads", Pattern(150000, 200, 6), 0, 200},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray stream = TLzwWriter().Encode(c.data, c.clearAfter, c.blockSize);
        std::int32_t r = 0;
        EXPECT_EQ(Decode(stream, c.data.size(), &r, true), c.data);
        EXPECT_EQ(r, std::int32_t(c.data.size()));
        Decode(stream, c.data.size(), &r, false);
        EXPECT_EQ(r, stream.size());
    }
}

TEST(LzwDecoder, FaultyStreamsStopAndReportFailure) {
    const auto data = Pattern(4000, 3, 7);
    const QByteArray good = TLzwWriter().Encode(data);
    std::int32_t r = 0;

    // Cut short: no end code.
    Decode(good.left(good.size() / 2), data.size(), &r, false);
    EXPECT_EQ(r, -1);
    Decode(good.left(good.size() / 2), data.size(), &r, true);
    EXPECT_EQ(r, -1);
    // Coded length smaller than the stream.
    {
        TScratchDir dir;
        ASSERT_TRUE(testsupport::WriteAll(dir.file("s"), good));
        TFile file(dir.file("s"), TFileMode::Read);
        std::vector<std::uint8_t> out(data.size());
        EXPECT_EQ(LZWdecoder_1(file, out.data(), out.size(), good.size() - 10), -1);
    }
    // Destination smaller than the data: filled to its end, failure reported.
    const auto partial = Decode(good, 1000, &r, true);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(partial, std::vector<std::uint8_t>(data.begin(), data.begin() + 1000));

    // A code above the next free code, and a stream without a clear code.
    for (int firstCode : {256, 65}) {
        TLzwWriter raw;
        raw.Put(firstCode);
        raw.Put('a');
        raw.Put(300);
        raw.Put(257);
        raw.bytes_.push_back(0);
        QByteArray stream;
        stream.append(char(raw.bytes_.size()));
        stream.append(reinterpret_cast<const char*>(raw.bytes_.data()), int(raw.bytes_.size()));
        stream.append(char(0));
        Decode(stream, 16, &r, false);
        EXPECT_EQ(r, -1) << firstCode;
    }
}
