#pragma once
// Byte streams of the vector records: a sink that gathers a record's
// little-endian fields before they go to the file in one write, and a
// buffered source over a file that knows how many bytes are left, so every
// count read is checked against them before anything is allocated.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform { class TFile; }

class TVecByteSink {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void I32(std::int32_t v) { U32(std::uint32_t(v)); }
    void U32(std::uint32_t v);
    void F32(float v);
    void F64(double v);
    void Bytes(const void* data, std::size_t size);
    void Zeros(std::size_t size) { bytes_.insert(bytes_.end(), size, 0); }

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Gathered() const { return bytes_; }
    // Writes what was gathered and empties the sink; false when the write fails.
    bool Flush(platform::TFile& file);

private:
    std::vector<std::uint8_t> bytes_;
};

class TVecByteSource {
public:
    // Reads from the file's position up to its end.
    explicit TVecByteSource(platform::TFile& file);
    // Leaves the file right after the last byte taken.
    ~TVecByteSource();
    TVecByteSource(const TVecByteSource&) = delete;
    TVecByteSource& operator=(const TVecByteSource&) = delete;

    // Each true only when all the bytes asked for were there.
    bool Bytes(void* data, std::size_t size);
    bool Skip(std::size_t size);
    bool U8(std::uint8_t& v) { return Bytes(&v, 1); }
    bool Bool(bool& v);
    bool I32(std::int32_t& v);
    bool U32(std::uint32_t& v);
    bool F32(float& v);
    bool F64(double& v);

    std::int64_t Left() const { return end_ - position_; }
    // Whether `count` elements of at least `each` bytes can still follow.
    bool Holds(std::int64_t count, std::int64_t each) const {
        return count >= 0 && each > 0 && count <= Left() / each;
    }

private:
    bool Fill();
    platform::TFile& file_;
    std::int64_t position_ = 0;  // of the next byte to take
    std::int64_t end_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::size_t taken_ = 0;      // bytes of buffer_ already taken
};
