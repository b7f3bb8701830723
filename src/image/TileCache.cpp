/*
 * Keeps one count of resident tile bytes for the whole process and evicts tiles, oldest use first
 * across the registered images, until a new one fits the budget. Images report their bytes through
 * Charge and Release; MakeRoom only reads the count, so its loop depends on evictions lowering it.
 * The shortfall counters run beside this: a caller compares two snapshots to learn what ran short
 * in between.
 */
#include "image/TileCache.h"

#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "platform/FreeMemory.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace tilecache {

namespace {

// Zero or less means not set: Budget then works out the default and stores it here.
std::atomic<std::int64_t> g_budget{0};
std::atomic<std::int64_t> g_resident{0};

std::mutex& ImagesLock() {
    static std::mutex lock;
    return lock;
}

std::vector<TUnionBitmap*>& Images() {
    static std::vector<TUnionBitmap*> images;
    return images;
}

// Under an address-space limit tile pixels take no more than half of what
// they hold and what the limit leaves: beyond it they go to the swap file,
// where their memory could not be had at all past the limit. Taken anew each
// time, as the stacks and heaps of threads started later take room too.
std::int64_t WithinAddressRoom(std::int64_t bytes) {
    const std::int64_t room = platform::AddressSpaceRoomBytes();
    if (room < 0) return bytes;
    // With 300 MB resident and 100 MB of room the cap is 200 MB, so a budget of 256 MB comes back
    // as 200 MB. The floor of 1 keeps the result positive when no room is left.
    return std::max<std::int64_t>(1, std::min(bytes, (g_resident.load() + room) / 2));
}

} // namespace

std::int64_t DefaultBudget() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::int64_t(1) << 30;
    // The cast comes first so the product is formed in 64 bits even where long has 32.
    return std::int64_t(pages) * pageSize / 4;
}

void SetBudget(std::int64_t bytes) { g_budget = bytes > 0 ? bytes : DefaultBudget(); }

std::int64_t Budget() {
    std::int64_t budget = g_budget.load();
    if (budget <= 0) {
        budget = DefaultBudget();
        g_budget = budget;
    }
    // The cap applies to the answer only; g_budget keeps the full figure, so the budget grows back
    // once room returns.
    return WithinAddressRoom(budget);
}

std::int64_t ResidentBytes() { return g_resident.load(); }

std::int64_t Ceiling() {
    const std::int64_t room = platform::AddressSpaceRoomBytes();
    if (room < 0) {
        const std::int64_t budget = g_budget.load() > 0 ? g_budget.load() : DefaultBudget();
        // A budget above half the int64 range is returned undoubled, since doubling would
        // overflow.
        return budget > INT64_MAX / 2 ? budget : 2 * budget;
    }
    return (g_resident.load() + room) / 4 * 3;
}

void Register(TUnionBitmap& image) {
    std::lock_guard guard(ImagesLock());
    Images().push_back(&image);
}

void Unregister(TUnionBitmap& image) {
    std::lock_guard guard(ImagesLock());
    std::erase(Images(), &image);
}

void Charge(std::int64_t bytes) { g_resident += bytes; }
void Release(std::int64_t bytes) { g_resident -= bytes; }

namespace {
std::atomic<std::uint64_t> g_memoryShortfalls{0};
std::atomic<std::uint64_t> g_diskShortfalls{0};
std::atomic<std::uint64_t> g_fileSizeShortfalls{0};
std::atomic<std::uint64_t> g_unreadTiles{0};
} // namespace

void NoteUnreadTile() { g_unreadTiles.fetch_add(1, std::memory_order_relaxed); }
std::uint64_t UnreadTilesNow() { return g_unreadTiles.load(std::memory_order_relaxed); }

void NoteShortfall(TShortOf what) {
    std::atomic<std::uint64_t>& count = what == TShortOf::Memory ? g_memoryShortfalls
                                        : what == TShortOf::Disk ? g_diskShortfalls
                                                                 : g_fileSizeShortfalls;
    count.fetch_add(1, std::memory_order_relaxed);
}

void NoteWriteShortfall(int error) { NoteShortfall(error == EFBIG ? TShortOf::FileSize : TShortOf::Disk); }

TShortfalls ShortfallsNow() {
    return {g_memoryShortfalls.load(std::memory_order_relaxed), g_diskShortfalls.load(std::memory_order_relaxed),
            g_fileSizeShortfalls.load(std::memory_order_relaxed)};
}

TRoom MakeRoom(std::int64_t bytes) {
    const std::int64_t budget = Budget();
    while (ResidentBytes() + bytes > budget) {
        TUnionBitmap* oldestImage = nullptr;
        int oldestLevel = 0;
        std::uint64_t oldestUse = 0;
        {
            // The lock covers the search only. The eviction below runs without it, so the chosen
            // image must not be destroyed meanwhile.
            std::lock_guard guard(ImagesLock());
            for (TUnionBitmap* image : Images()) {
                int level = 0;
                std::uint64_t use = 0;
                if (image->LeastRecentlyUsedTile(level, use) && (!oldestImage || use < oldestUse)) {
                    oldestImage = image;
                    oldestLevel = level;
                    oldestUse = use;
                }
            }
        }
        // Also reached when the bytes asked for exceed the budget on their own and every tile that
        // can go has gone.
        if (!oldestImage)
            return TRoom::Busy;
        // A failed eviction ends the search at once; no other image is tried.
        if (!oldestImage->EvictLeastRecentlyUsed(oldestLevel))
            return TRoom::Unwritten;
    }
    return TRoom::Made;
}

} // namespace tilecache

std::uint32_t ShortfallCode(const tilecache::TShortfalls& since, const tilecache::TShortfalls& now) {
    if (now.fileSize != since.fileSize) return ERR_SWAP_TOO_LARGE;
    if (now.disk != since.disk) return ERR_DISK_FULL;
    return now.memory != since.memory ? ERR_MEMORY : 0;
}
