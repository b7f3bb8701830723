#include "image/LzwDecoder.h"

#include "foundation/CallTrace.h"
#include "platform/File.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int ClearCode = 256;
constexpr int EndCode = 257;
constexpr int FirstFreeCode = 258;
constexpr int TableSize = 4096;
constexpr int MaxWidth = 12;
constexpr std::int16_t NoPrefix = -1;     // single-byte code
constexpr std::int16_t Undefined = -2;

class TLzwDecoder {
public:
    TLzwDecoder(platform::TFile& file, std::uint8_t* out, std::size_t capacity, std::int64_t allowance)
        : file_(file), out_(out), capacity_(capacity), limited_(allowance >= 0), allowance_(allowance) {
        prefix_.fill(Undefined);
    }

    TLzwResult Run() {
        TLzwResult result;
        int width = 9, widthLimit = 512, nextCode = FirstFreeCode, previous = -1;
        bool tableReady = false;
        for (;;) {
            const int code = ReadCode(width);
            if (code < 0)
                break;  // input ended before the end code
            if (code == ClearCode) {
                ResetTable();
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
            int firstOfNew;
            if (prefix_[code] == Undefined) {
                // The code the coder defined just before using it.
                if (previous < 0 || code != nextCode)
                    break;
                firstOfNew = first_[previous];
            } else {
                firstOfNew = first_[code];
            }
            if (previous >= 0) {
                if (nextCode >= TableSize)
                    break;  // table overflow without a clear code
                prefix_[nextCode] = std::int16_t(previous);
                last_[nextCode] = std::uint8_t(firstOfNew);
                first_[nextCode] = first_[previous];
                ++nextCode;
                if (nextCode == widthLimit && width < MaxWidth) {
                    ++width;
                    widthLimit *= 2;
                }
            }
            if (!WriteString(code))
                break;
            previous = code;
        }
        result.inputBytes = taken_;
        result.outputBytes = std::int64_t(written_);
        return result;
    }

private:
    void ResetTable() {
        for (int c = 0; c < 256; ++c) {
            prefix_[c] = NoPrefix;
            first_[c] = last_[c] = std::uint8_t(c);
        }
        std::fill(prefix_.begin() + 256, prefix_.end(), Undefined);
    }

    int FileByte() {
        if (bufferLeft_ == 0) {
            std::size_t want = buffer_.size();
            if (limited_)
                want = std::size_t(std::min<std::int64_t>(std::int64_t(want), allowance_));
            const std::int64_t got = want ? file_.ReadSome(buffer_.data(), want) : 0;
            if (got <= 0)
                return -1;
            if (limited_)
                allowance_ -= got;
            bufferPos_ = 0;
            bufferLeft_ = std::size_t(got);
        }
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

    int ReadCode(int width) {
        while (bitCount_ < width) {
            const int b = DataByte();
            if (b < 0)
                return -1;
            bits_ |= std::uint32_t(b) << bitCount_;
            bitCount_ += 8;
        }
        const int code = int(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        bitCount_ -= width;
        return code;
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

    bool WriteString(int code) {
        int depth = 0;
        for (int c = code; c >= 0; c = prefix_[c]) {
            if (depth >= TableSize || prefix_[c] == Undefined)
                return false;
            stack_[depth++] = last_[c];
        }
        const std::size_t room = capacity_ - written_;
        const std::size_t n = std::min<std::size_t>(std::size_t(depth), room);
        for (std::size_t i = 0; i < n; ++i)
            out_[written_ + i] = stack_[depth - 1 - int(i)];
        written_ += n;
        return n == std::size_t(depth);
    }

    platform::TFile& file_;
    std::uint8_t* out_;
    std::size_t capacity_;
    std::size_t written_ = 0;
    bool limited_;
    std::int64_t allowance_;
    std::int64_t taken_ = 0;
    std::array<std::uint8_t, 4096> buffer_{};
    std::size_t bufferPos_ = 0, bufferLeft_ = 0;
    int blockLeft_ = 0;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    std::array<std::int16_t, TableSize> prefix_{};
    std::array<std::uint8_t, TableSize> first_{};
    std::array<std::uint8_t, TableSize> last_{};
    std::array<std::uint8_t, TableSize> stack_{};
};

} // namespace

TLzwResult DecodeLzw(platform::TFile& file, std::uint8_t* destination, std::size_t capacity, std::int64_t codedLength) {
    LOG_SCOPE("");
    auto decoder = std::make_unique<TLzwDecoder>(file, destination, destination ? capacity : 0, codedLength);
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
