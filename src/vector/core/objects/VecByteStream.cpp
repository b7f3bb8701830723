/*
 * Turns numbers into little-endian bytes and back, independent of the host's byte order. The sink
 * gathers in memory until Flush; the source reads ahead in chunks, and its typed reads all go
 * through Bytes. While a source lives, the file's own position runs ahead of position_, so nothing
 * else should read or move that file.
 */
#include "vector/core/objects/VecByteStream.h"

#include "platform/File.h"

#include <algorithm>
#include <cstring>

void TVecByteSink::U32(std::uint32_t v) {
    // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i) bytes_.push_back(std::uint8_t(v >> (8 * i)));
}

void TVecByteSink::F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
}

void TVecByteSink::F64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) bytes_.push_back(std::uint8_t(bits >> (8 * i)));
}

void TVecByteSink::Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
}

bool TVecByteSink::Flush(platform::TFile& file) {
    const bool ok = bytes_.empty() || file.Write(bytes_.data(), bytes_.size());
    // Emptied even when the write failed, so the same bytes are not sent again by a later Flush.
    bytes_.clear();
    return ok;
}

namespace {
constexpr std::size_t kChunk = 64 * 1024;
} // namespace

TVecByteSource::TVecByteSource(platform::TFile& file) : file_(file) {
    position_ = std::max<std::int64_t>(0, file.Position());
    // The end is never before the position, which keeps Left() from going negative.
    end_ = std::max(position_, file.Size());
}

TVecByteSource::~TVecByteSource() { file_.Seek(position_); }

// Overwrites the buffer, so it may run only once all its bytes are taken.
bool TVecByteSource::Fill() {
    buffer_.resize(kChunk);
    const std::int64_t got = file_.ReadSome(buffer_.data(), buffer_.size());
    buffer_.resize(got > 0 ? std::size_t(got) : 0);
    taken_ = 0;
    return got > 0;
}

bool TVecByteSource::Bytes(void* data, std::size_t size) {
    // Checked up front so that a request longer than the rest consumes nothing. A read that fails
    // later, inside the loop, has already moved position_.
    if (std::int64_t(size) > Left()) return false;
    auto* out = static_cast<std::uint8_t*>(data);
    while (size > 0) {
        if (taken_ == buffer_.size() && !Fill()) return false;
        const std::size_t n = std::min(size, buffer_.size() - taken_);
        // A null target means skipping: the bytes are still read, but not stored.
        if (out) {
            std::memcpy(out, buffer_.data() + taken_, n);
            out += n;
        }
        taken_ += n;
        position_ += std::int64_t(n);
        size -= n;
    }
    return true;
}

bool TVecByteSource::Skip(std::size_t size) { return Bytes(nullptr, size); }

bool TVecByteSource::Bool(bool& v) {
    std::uint8_t byte = 0;
    if (!U8(byte)) return false;
    v = byte != 0;
    return true;
}

bool TVecByteSource::U32(std::uint32_t& v) {
    std::uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    v = platform::GetLE32(b);
    return true;
}

bool TVecByteSource::I32(std::int32_t& v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = std::int32_t(u);
    return true;
}

bool TVecByteSource::F32(float& v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
}

bool TVecByteSource::F64(double& v) {
    std::uint8_t b[8];
    if (!Bytes(b, 8)) return false;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t(b[i]) << (8 * i);
    std::memcpy(&v, &bits, 8);
    return true;
}
