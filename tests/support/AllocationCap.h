#pragma once
// While a cap is alive, every single C++ allocation larger than its limit
// fails (nothrow forms give null, the others throw std::bad_alloc; the
// new-handler is told first, as by the standard allocator) and is counted:
// a test shows that a reader refuses a hostile file before asking for what
// the file only claims, without the memory ever being taken.
#include <cstddef>

namespace testsupport {

class TAllocationCap {
public:
    explicit TAllocationCap(std::size_t limit);
    ~TAllocationCap();
    TAllocationCap(const TAllocationCap&) = delete;
    TAllocationCap& operator=(const TAllocationCap&) = delete;

    // Allocations refused since the cap was set, and the largest request seen.
    int Refused() const;
    std::size_t Largest() const;
};

} // namespace testsupport
