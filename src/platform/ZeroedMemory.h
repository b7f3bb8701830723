#pragma once
// Zero-filled working memory for large, short-lived buffers (a fill's area
// mask over a whole design). It is taken from the system as fresh pages,
// which come zeroed, so nothing is cleared twice; from 2 MiB up the kernel
// is asked to back it with huge pages, so that the first touch faults once
// per 2 MiB instead of once per 4 KiB (on a virtualised host each fault
// costs far more than clearing its page). Smaller blocks come from the heap.
// A block that is written whole at once (a design's rows read into it) can
// instead be asked for on ordinary pages mapped when it is taken: one call
// instead of a fault a page, and none of the huge pages' cost on a host
// that has taken them back.
#include <cstddef>
#include <cstdint>

namespace platform {

class TZeroedMemory {
public:
    TZeroedMemory() = default;
    ~TZeroedMemory() { Release(); }
    TZeroedMemory(const TZeroedMemory&) = delete;
    TZeroedMemory& operator=(const TZeroedMemory&) = delete;
    TZeroedMemory(TZeroedMemory&& other) noexcept;
    TZeroedMemory& operator=(TZeroedMemory&& other) noexcept;

    enum class TPages { Huge, MappedAtOnce };

    // A new block of `bytes` zero bytes in place of the old one; false
    // (nothing held) when the system has none to give.
    bool Reset(std::size_t bytes, TPages pages = TPages::Huge);
    void Release();

    std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;  // bytes mapped from the system; 0 for a heap block
};

} // namespace platform
