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
// Strings are copied in chunks of this size, two at least, so a copy may
// write up to two chunks less a byte beyond its string; only where that
// much room is left.
constexpr std::size_t Chunk = 16;
constexpr std::size_t Overshoot = 2 * Chunk;

// The one-byte strings, padded so that two chunks can be read from any of them.
struct TLiteralBytes {
    std::array<std::uint8_t, 256 + Overshoot> bytes{};
    constexpr TLiteralBytes() {
        for (int i = 0; i < 256; ++i)
            bytes[std::size_t(i)] = std::uint8_t(i);
    }
};
constexpr TLiteralBytes kLiterals;

inline std::uint64_t LoadLE64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    return v;
}

inline void CopyChunk(std::uint8_t* to, const std::uint8_t* from) {
    std::uint8_t chunk[Chunk];
    std::memcpy(chunk, from, Chunk);
    std::memcpy(to, chunk, Chunk);
}

// A run of payload bytes that lie together in the read-ahead buffer: the
// part of one sub-block the buffer holds. Empty at the end of the input.
struct TWindow {
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* end = nullptr;
};

// Every code's string is a run of bytes already in the destination: a code
// defined from the previous string and one more byte is the previous
// string's own place in the output, one byte longer. Writing a code is then
// one copy from earlier output (for a single byte, from kLiterals), with no
// string stack and no allocation.
//
// The hot state (bit reserve, input window, output position, previous
// string) lives in locals of Decode: stores into the destination may alias any
// member, so members would be reloaded after every string.
class TLzwDecoder {
public:
    TLzwDecoder(platform::TFile& file, std::uint8_t* out, std::size_t capacity, std::int64_t allowance)
        : file_(file), out_(out), capacity_(capacity), limited_(allowance >= 0), allowance_(allowance) {
        for (int c = 0; c < 256; ++c) {
            length_[std::size_t(c)] = 1;
            source_[std::size_t(c)] = kLiterals.bytes.data() + c;
        }
        // Zero length marks the clear and end codes in the code path.
        length_[ClearCode] = length_[EndCode] = 0;
    }

    TLzwResult Run() { return out_ ? Decode<true>() : Decode<false>(); }

private:
    // With Write false nothing is written: the lengths are only counted.
    template <bool Write>
    TLzwResult Decode() {
        std::uint8_t* const out = out_;
        const std::size_t capacity = capacity_;
        std::size_t written = 0;
        std::uint64_t bits = 0;
        int bitCount = 0;
        const std::uint8_t* p = nullptr;
        const std::uint8_t* end = nullptr;

        // Sets `code` to the next `width` bits; false when the input ends.
        // Inside a window with a word left, the reserve is topped up to 56 or
        // more bits with one load. The load leaves the next byte's low bits
        // above the count, and that byte, still inside the window, is the one
        // either path puts there next: or-ing the same bits again changes
        // nothing. The byte-wise path crosses a sub-block's length byte or
        // refills.
        // Inlined by force: a call would keep the state in memory.
        auto next = [&](int width, int& code) __attribute__((always_inline)) {
            if (bitCount < width) {
                if (end - p >= 8) {
                    bits |= LoadLE64(p) << bitCount;
                    p += (63 - bitCount) >> 3;
                    bitCount |= 56;
                } else {
                    do {
                        if (p == end) {
                            const TWindow w = NextWindow();
                            if (!w.begin)
                                return false;
                            p = w.begin;
                            end = w.end;
                        }
                        bits |= std::uint64_t(*p++) << bitCount;
                        bitCount += 8;
                    } while (bitCount < width);
                }
            }
            code = int(bits & ((1u << width) - 1));
            bits >>= width;
            bitCount -= width;
            return true;
        };

        int code = 0;
        if (!next(9, code) || (code != ClearCode && code != EndCode))
            return Finish(written, false);
        while (code != EndCode) {
            // After a clear code: an empty table, then a single byte (or
            // another clear code, or the end).
            int width = 9, nextCode = FirstFreeCode;
            if (!next(width, code))
                return Finish(written, false);
            if (code == ClearCode || code == EndCode)
                continue;
            if (code >= FirstFreeCode || written == capacity)
                return Finish(written, false);
            if constexpr (Write)
                out[written] = std::uint8_t(code);
            std::size_t previousAt = written++, previousLength = 1;

            // Every code from here on defines the next table entry.
            for (;;) {
                if (!next(width, code))
                    return Finish(written, false);
                std::size_t length;
                const std::uint8_t* from = nullptr;
                const bool selfDefined = code == nextCode;
                if (code < nextCode) {
                    length = length_[std::size_t(code)];
                    if (length == 0)
                        break;  // clear or end code
                    if constexpr (Write)
                        from = source_[std::size_t(code)];
                } else if (selfDefined) {
                    // The code the coder defined just before using it: the
                    // previous string and its own first byte.
                    length = previousLength + 1;
                    if constexpr (Write)
                        from = out + previousAt;
                } else {
                    return Finish(written, false);
                }
                if (nextCode == TableSize)
                    return Finish(written, false);  // table overflow without a clear code
                length_[std::size_t(nextCode)] = std::uint16_t(previousLength + 1);
                if constexpr (Write)
                    source_[std::size_t(nextCode)] = out + previousAt;
                if (++nextCode == (1 << width) && width < MaxWidth)
                    ++width;

                const std::size_t room = capacity - written;
                if constexpr (Write) {
                    std::uint8_t* const to = out + written;
                    if (length + Overshoot <= room) {
                        // Chunks read only bytes before `to` or kLiterals
                        // as far as the string goes; what they write past
                        // its end stays inside the destination, and the
                        // next strings overwrite it.
                        CopyChunk(to, from);
                        CopyChunk(to + Chunk, from + Chunk);
                        for (std::size_t i = 2 * Chunk; i < length; i += Chunk)
                            CopyChunk(to + i, from + i);
                        if (selfDefined)
                            to[previousLength] = from[0];
                    } else {
                        // Near the end of the destination: byte by byte, which
                        // also repeats the first byte of a self-defined code.
                        const std::size_t n = std::min(length, room);
                        for (std::size_t i = 0; i < n; ++i)
                            to[i] = from[i];
                    }
                }
                if (length > room)
                    return Finish(capacity, false);  // filled as far as it goes
                previousAt = written;
                previousLength = length;
                written += length;
            }
        }
        SkipToTerminator();
        return Finish(written, true);
    }

    TLzwResult Finish(std::size_t written, bool ok) const {
        TLzwResult result;
        result.ok = ok;
        result.inputBytes = taken_;
        result.outputBytes = std::int64_t(written);
        return result;
    }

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

    // The next window after the last one was used up: the rest of the
    // sub-block in the buffer, or the next sub-block after its length byte.
    // A window counts as taken whole when it is handed out; the end code
    // skips the rest of its sub-block anyway, so the stream bytes taken stay
    // those up to the terminator.
    TWindow NextWindow() {
        if (blockLeft_ == 0) {
            const int length = FileByte();
            if (length <= 0)
                return {};  // end of input, or the terminator before the end code
            blockLeft_ = length;
        }
        if (bufferLeft_ == 0 && !Refill())
            return {};
        const std::size_t n = std::min(std::size_t(blockLeft_), bufferLeft_);
        const TWindow w{buffer_.data() + bufferPos_, buffer_.data() + bufferPos_ + n};
        bufferPos_ += n;
        bufferLeft_ -= n;
        blockLeft_ -= int(n);
        taken_ += std::int64_t(n);
        return w;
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

    platform::TFile& file_;
    std::uint8_t* out_;
    std::size_t capacity_;
    bool limited_;
    std::int64_t allowance_;
    std::int64_t taken_ = 0;
    std::array<std::uint8_t, ReadAhead> buffer_{};
    std::size_t bufferPos_ = 0, bufferLeft_ = 0;
    int blockLeft_ = 0;
    std::array<const std::uint8_t*, TableSize> source_{};  // where the code's string sits
    std::array<std::uint16_t, TableSize> length_{};        // its length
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
