/*
 * Hands out zero-filled blocks in one of three ways: from the heap below 2 MiB, as a mapping
 * populated at once, or as a mapping trimmed to a huge-page boundary. The mapped length doubles as
 * the record of the way taken, and Release reads it to choose between munmap and free. Pointer and
 * lengths therefore have to change together, as they do in the moves.
 */
#include "platform/ZeroedMemory.h"

#include <cstdlib>
#include <sys/mman.h>
#include <utility>

namespace platform {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
}

TZeroedMemory::TZeroedMemory(TZeroedMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0))
{
}

TZeroedMemory& TZeroedMemory::operator=(TZeroedMemory&& other) noexcept
{
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

bool TZeroedMemory::Reset(std::size_t bytes, TPages pages)
{
    // The old block goes first, so every failing return below leaves the object empty.
    Release();
    if (bytes == 0) return true;
    if (bytes < kHugePage) {
        data_ = static_cast<std::uint8_t*>(std::calloc(bytes, 1));
        if (!data_) return false;
        size_ = bytes;
        return true;
    }
    if (pages == TPages::MappedAtOnce) {
        constexpr std::size_t kPage = 4096;
        if (bytes > SIZE_MAX - kPage) return false;
        const std::size_t rounded = (bytes + kPage - 1) / kPage * kPage;
        void* p = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p == MAP_FAILED) return false;
        data_ = static_cast<std::uint8_t*>(p);
        mapped_ = rounded;
        size_ = bytes;
        return true;
    }
    if (bytes > SIZE_MAX - 2 * kHugePage) return false;
    // One huge page more than needed, so the block can start on a huge-page
    // boundary; the ends beyond it are given back.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    // For 3 MiB, rounded is 4 MiB and whole is 6 MiB. If the mapping starts 1 MiB past a boundary,
    // lead is 1 MiB and another 1 MiB is cut from the end.
    const std::size_t whole = rounded + kHugePage;
    void* p = mmap(nullptr, whole, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
    auto* const base = static_cast<std::uint8_t*>(p);
    const std::size_t lead = (kHugePage - reinterpret_cast<std::uintptr_t>(base) % kHugePage) % kHugePage;
    if (lead != 0) munmap(base, lead);
    if (whole - lead - rounded != 0) munmap(base + lead + rounded, whole - lead - rounded);
    data_ = base + lead;
    mapped_ = rounded;
    size_ = bytes;
    // Advice only: without huge pages the block works the same, page by page.
    madvise(data_, mapped_, MADV_HUGEPAGE);
    return true;
}

void TZeroedMemory::Release()
{
    // An empty object takes the free branch, where a null pointer does nothing, so repeated calls
    // are harmless.
    if (mapped_ != 0) munmap(data_, mapped_);
    else std::free(data_);
    data_ = nullptr;
    size_ = 0;
    mapped_ = 0;
}

} // namespace platform
