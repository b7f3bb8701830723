#include "image/TileBuffers.h"

#include <condition_variable>
#include <cstdint>
#include <malloc.h>
#include <mutex>
#include <system_error>
#include <thread>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tilebuffers {

namespace {

// Eviction frees one tile for each tile it makes room for, so a few buffers
// cover the steady state; more would only be memory outside the budget.
constexpr std::size_t kKeptLimit = std::size_t(32) << 20;

struct TKept {
    std::size_t bytes;
    std::unique_ptr<std::uint8_t[]> buffer;
};

struct TPool {
    std::mutex lock;
    std::vector<TKept> kept;  // oldest first
    std::size_t bytes = 0;
};

TPool& Pool() {
    static TPool pool;
    return pool;
}

// Tiles of levels 0 to 2 get pages of their own, given back to the system
// when the tile is freed. The allocator would otherwise raise its threshold
// after the first large free and carve later tiles out of its heap, where the
// holes evictions leave between tiles of other sizes stay resident: a design
// streamed through a 256 MB budget then grew to 590 MB.
constexpr int kOwnPagesFrom = 32 * 1024;

void KeepLargeBlocksOnTheirOwnPages() {
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom); });
}

// The thread that frees what FreeLater is given, started on first use.
struct TFreeing {
    std::mutex lock;
    std::condition_variable wake;
    std::vector<std::vector<std::unique_ptr<std::uint8_t[]>>> waiting;
    bool started = false;

    void Run() {
        for (;;) {
            std::vector<std::vector<std::unique_ptr<std::uint8_t[]>>> batches;
            {
                std::unique_lock guard(lock);
                wake.wait(guard, [this] { return !waiting.empty(); });
                batches.swap(waiting);
            }
            batches.clear();
        }
    }
};

// Never destroyed: its thread may still be freeing while the process ends.
TFreeing& Freeing() {
    static TFreeing* freeing = new TFreeing;
    return *freeing;
}

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// Maps the pages of a fresh buffer in one call. A page first touched by a
// write faults on its own, and a fault costs far more than mapping the page
// in a batch (on a virtual machine measured here 25 to 35 us a fault against
// about 1 us a page). Advice only: where the kernel does not know it, the
// pages fault in as before.
void MapPages(std::uint8_t* buffer, std::size_t bytes) {
    static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(buffer) & ~(page - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(buffer) + bytes;
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

} // namespace

std::unique_ptr<std::uint8_t[]> Take(std::size_t bytes) {
    KeepLargeBlocksOnTheirOwnPages();
    {
        TPool& pool = Pool();
        std::lock_guard guard(pool.lock);
        for (std::size_t i = pool.kept.size(); i-- > 0;)
            if (pool.kept[i].bytes == bytes) {
                std::unique_ptr<std::uint8_t[]> buffer = std::move(pool.kept[i].buffer);
                pool.kept.erase(pool.kept.begin() + std::ptrdiff_t(i));
                pool.bytes -= bytes;
                return buffer;
            }
    }
    // Not value-initialised: whoever fills the buffer writes every byte.
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[bytes == 0 ? 1 : bytes]);
    if (buffer)
        MapPages(buffer.get(), bytes);
    return buffer;
}

void Give(std::unique_ptr<std::uint8_t[]> buffer, std::size_t bytes) {
    if (!buffer || bytes == 0 || bytes > kKeptLimit)
        return;
    TPool& pool = Pool();
    std::vector<TKept> dropped;  // freed outside the lock
    std::lock_guard guard(pool.lock);
    while (!pool.kept.empty() && pool.bytes + bytes > kKeptLimit) {
        pool.bytes -= pool.kept.front().bytes;
        dropped.push_back(std::move(pool.kept.front()));
        pool.kept.erase(pool.kept.begin());
    }
    pool.kept.push_back(TKept{bytes, std::move(buffer)});
    pool.bytes += bytes;
}

void FreeLater(std::vector<std::unique_ptr<std::uint8_t[]>> buffers) {
    if (buffers.empty())
        return;
    TFreeing& freeing = Freeing();
    std::lock_guard guard(freeing.lock);
    if (!freeing.started) {
        try {
            std::thread([&freeing] { freeing.Run(); }).detach();
        } catch (const std::system_error&) {
            return;  // no thread: `buffers` are freed here, on leaving
        }
        freeing.started = true;
    }
    freeing.waiting.push_back(std::move(buffers));
    freeing.wake.notify_one();
}

} // namespace tilebuffers
