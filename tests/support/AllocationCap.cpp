/*
 * Replaces the program's global new and delete with versions over malloc and free that can refuse
 * large requests. Every form of new goes through Allocate, which checks the size against a limit
 * that a TAllocationCap sets and its destructor lifts. Limit and counters are shared by the whole
 * process, so one cap should live at a time.
 */
#include "support/AllocationCap.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_limit{0};  // 0: no cap
std::atomic<int> g_refused{0};
std::atomic<std::size_t> g_largest{0};

// An allocation refused as the standard allocator refuses one: its
// new-handler hears of it first, once.
void* Refuse(bool nothrow)
{
    if (const std::new_handler handler = std::get_new_handler()) {
        try {
            handler();
        } catch (const std::bad_alloc&) {
        }
    }
    if (nothrow) return nullptr;
    throw std::bad_alloc();
}

void* Allocate(std::size_t size, bool nothrow)
{
    const std::size_t limit = g_limit.load(std::memory_order_relaxed);
    if (limit != 0) {
        std::size_t seen = g_largest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once another thread has stored a larger
        // size. Refused requests count towards the largest as well.
        while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {}
        // A request of exactly the limit passes: with 1000, 1000 goes on to malloc and 1001 is
        // refused.
        if (size > limit) {
            g_refused.fetch_add(1);
            return Refuse(nothrow);
        }
    }
    // malloc(0) may return null, which would look like a failure here.
    void* p = std::malloc(size == 0 ? 1 : size);
    return p ? p : Refuse(nothrow);
}

} // namespace

namespace testsupport {

TAllocationCap::TAllocationCap(std::size_t limit)
{
    g_refused = 0;
    g_largest = 0;
    // Set last, so that counting starts from zeroed counters.
    g_limit = limit;
}

TAllocationCap::~TAllocationCap() { g_limit = 0; }

int TAllocationCap::Refused() const { return g_refused.load(); }
std::size_t TAllocationCap::Largest() const { return g_largest.load(); }

} // namespace testsupport

// Linked into a test program only when it uses a cap.
void* operator new(std::size_t size) { return Allocate(size, false); }
void* operator new[](std::size_t size) { return Allocate(size, false); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, true); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
