#pragma once
// FNV-1a over the bytes of plain values: the digests that tell whether
// objects have changed since something was made from them.
#include <cstddef>
#include <cstdint>

class TByteDigest {
public:
    template <class T> void Add(const T& value) { Bytes(&value, sizeof value); }
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001B3ull;
    }
    std::uint64_t Value() const { return h_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};
