#include "image/LzwDecoder.h"

#include "foundation/core/CallTrace.h"
#include "platform/File.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace {

constexpr int ClearCode = 256;
constexpr int EndCode = 257;
constexpr int FirstFreeCode = 258;
constexpr int TableSize = 4096;
constexpr int MaxWidth = 12;
constexpr std::size_t ReadAhead = 64 * 1024;

// Every code's string is a run of bytes already in the destination: a code
// defined from the previous string and one more byte is the previous
// string's own place in the output, one byte longer. Writing a code is then
// one copy from earlier output, with no string stack and no allocation.
class TLzwDecoder {
public:
    TLzwDecoder(platform::TFile& file, std::uint8_t* out, std::size_t capacity, std::int64_t allowance)
        : file_(file), out_(out), capacity_(capacity), limited_(allowance >= 0), allowance_(allowance) {}

    TLzwResult Run() {
        TLzwResult result;
        int width = 9, widthLimit = 512, nextCode = FirstFreeCode, previous = -1;
        std::size_t previousAt = 0;
        bool tableReady = false;
        for (;;) {
            const int code = ReadCode(width);
            if (code < 0)
                break;  // input ended before the end code
            if (code == ClearCode) {
                length_.fill(0);
                tableReady = true;
                nextCode = FirstFreeCode;
                width = 9;
                widthLimit = 512;
                previous = -1;
                continue;
            }
            if (code == EndCode) {
                SkipToTerminator();
                result.ok = true;
                break;
            }
            if (!tableReady || code > nextCode || code >= TableSize)
                break;
            if (code >= FirstFreeCode && length_[code] == 0) {
                // The code the coder defined just before using it.
                if (previous < 0 || code != nextCode)
                    break;
            }
            if (previous >= 0) {
                if (nextCode >= TableSize)
                    break;  // table overflow without a clear code
                start_[nextCode] = previousAt;
                length_[nextCode] = std::uint16_t(LengthOf(previous) + 1);
                ++nextCode;
                if (nextCode == widthLimit && width < MaxWidth) {
                    ++width;
                    widthLimit *= 2;
                }
            }
            previousAt = written_;
            if (!WriteString(code))
                break;
            previous = code;
        }
        result.inputBytes = taken_;
        result.outputBytes = std::int64_t(written_);
        return result;
    }

private:
    int LengthOf(int code) const { return code < 256 ? 1 : length_[code]; }

    bool Refill() {
        std::size_t want = buffer_.size();
        if (limited_)
            want = std::size_t(std::min<std::int64_t>(std::int64_t(want), allowance_));
        const std::int64_t got = want ? file_.ReadSome(buffer_.data(), want) : 0;
        if (got <= 0)
            return false;
        if (limited_)
            allowance_ -= got;
        bufferPos_ = 0;
        bufferLeft_ = std::size_t(got);
        return true;
    }

    int FileByte() {
        if (bufferLeft_ == 0 && !Refill())
            return -1;
        --bufferLeft_;
        ++taken_;
        return buffer_[bufferPos_++];
    }

    int DataByte() {
        if (blockLeft_ == 0) {
            const int length = FileByte();
            if (length <= 0)
                return -1;  // end of input, or the terminator before the end code
            blockLeft_ = length;
        }
        --blockLeft_;
        return FileByte();
    }

    // Codes come from a 64-bit reserve topped up a word at a time from the
    // sub-block in the read-ahead buffer; the byte-wise path only crosses a
    // sub-block's length byte or refills the buffer. Only bytes of the
    // sub-block already entered are taken early, and the end code skips
    // that sub-block anyway, so the stream bytes taken stay the same.
    int ReadCode(int width) {
        if (bitCount_ < width) {
            TopUp();
            while (bitCount_ < width) {
                const int b = DataByte();
                if (b < 0)
                    return -1;
                bits_ |= std::uint64_t(b) << bitCount_;
                bitCount_ += 8;
            }
        }
        const int code = int(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        bitCount_ -= width;
        return code;
    }

    void TopUp() {
        std::size_t n = std::min<std::size_t>({std::size_t(blockLeft_), bufferLeft_, std::size_t(64 - bitCount_) / 8});
        if (n == 0)
            return;
        const std::uint8_t* from = buffer_.data() + bufferPos_;
        if (std::endian::native == std::endian::little && n == 8 && bitCount_ == 0) {
            std::memcpy(&bits_, from, 8);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                bits_ |= std::uint64_t(from[i]) << (bitCount_ + 8 * int(i));
        }
        bitCount_ += 8 * int(n);
        bufferPos_ += n;
        bufferLeft_ -= n;
        blockLeft_ -= int(n);
        taken_ += std::int64_t(n);
    }

    void SkipToTerminator() {
        while (blockLeft_ > 0) {
            if (FileByte() < 0)
                return;
            --blockLeft_;
        }
        for (;;) {
            const int length = FileByte();
            if (length <= 0)
                return;
            for (int i = 0; i < length; ++i)
                if (FileByte() < 0)
                    return;
        }
    }

    // Writes as much of the string as fits; false when it did not all fit.
    // Without a destination only the length is counted.
    bool WriteString(int code) {
        const std::size_t room = capacity_ - written_;
        if (room == 0)
            return false;
        if (!out_) {
            const std::size_t length = std::size_t(LengthOf(code));
            written_ += std::min(length, room);
            return length <= room;
        }
        if (code < 256) {
            out_[written_++] = std::uint8_t(code);
            return true;
        }
        const std::size_t length = length_[code];
        const std::size_t n = std::min(length, room);
        std::uint8_t* to = out_ + written_;
        const std::uint8_t* from = out_ + start_[code];
        if (from + n <= to) {
            CopyEarlier(to, from, n);
        } else {
            // The code defined just before its use ends with its own first byte.
            for (std::size_t i = 0; i < n; ++i)
                to[i] = from[i];
        }
        written_ += n;
        return n == length;
    }

    // Strings are mostly short: two fixed-size copies that meet or overlap
    // in the middle write exactly n bytes without a call into memcpy.
    static void CopyEarlier(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
        if (n >= 16 && n <= 32) {
            CopyFixed<16>(to, from);
            CopyFixed<16>(to + n - 16, from + n - 16);
        } else if (n >= 8 && n < 16) {
            CopyFixed<8>(to, from);
            CopyFixed<8>(to + n - 8, from + n - 8);
        } else if (n >= 4 && n < 8) {
            CopyFixed<4>(to, from);
            CopyFixed<4>(to + n - 4, from + n - 4);
        } else if (n < 4) {
            for (std::size_t i = 0; i < n; ++i)
                to[i] = from[i];
        } else {
            std::memcpy(to, from, n);
        }
    }
    template <std::size_t N>
    static void CopyFixed(std::uint8_t* to, const std::uint8_t* from) {
        std::uint8_t chunk[N];
        std::memcpy(chunk, from, N);
        std::memcpy(to, chunk, N);
    }

    platform::TFile& file_;
    std::uint8_t* out_;
    std::size_t capacity_;
    std::size_t written_ = 0;
    bool limited_;
    std::int64_t allowance_;
    std::int64_t taken_ = 0;
    std::array<std::uint8_t, ReadAhead> buffer_{};
    std::size_t bufferPos_ = 0, bufferLeft_ = 0;
    int blockLeft_ = 0;
    std::uint64_t bits_ = 0;
    int bitCount_ = 0;
    std::array<std::size_t, TableSize> start_{};     // where the code's string sits in the output
    std::array<std::uint16_t, TableSize> length_{};  // its length; 0: not defined yet
};

} // namespace
TLzwResult DecodeLzw(platform::TFile& file, std::uint8_t* destination, std::size_t capacity, std::int64_t codedLength) {
    LOG_SCOPE("");
    auto decoder = std::make_unique<TLzwDecoder>(file, destination, destination ? capacity : 0, codedLength);
    return decoder->Run();
}

TLzwResult MeasureLzw(platform::TFile& file, std::size_t capacity, std::int64_t codedLength) {
    LOG_SCOPE("");
    auto decoder = std::make_unique<TLzwDecoder>(file, nullptr, capacity, codedLength);
    return decoder->Run();
}

std::int32_t LZWdecoder(platform::TFile& file, std::uint8_t* destination, std::size_t capacity) {
    const TLzwResult r = DecodeLzw(file, destination, capacity, -1);
    return r.ok ? std::int32_t(r.inputBytes) : -1;
}

std::int32_t LZWdecoder_1(platform::TFile& file, std::uint8_t* destination, std::size_t capacity,
                          std::int32_t codedLength) {
    const TLzwResult r = DecodeLzw(file, destination, capacity, std::max<std::int32_t>(codedLength, 0));
    return r.ok ? std::int32_t(r.outputBytes) : -1;
}
