#include "platform/FreeMemory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <cstdio>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<std::int64_t>& Figure() {
    static std::atomic<std::int64_t> figure{-1};
    return figure;
}

// MemAvailable of /proc/meminfo in bytes, -1 when it cannot be read.
std::int64_t AvailableOnMachine() {
    std::FILE* file = std::fopen("/proc/meminfo", "re");
    if (!file) return -1;
    std::int64_t bytes = -1;
    char line[256];
    long long kib = 0;
    while (std::fgets(line, sizeof line, file))
        if (std::sscanf(line, "MemAvailable: %lld kB", &kib) == 1) {
            bytes = std::int64_t(kib) * 1024;
            break;
        }
    std::fclose(file);
    return bytes;
}

std::atomic<std::uint64_t> g_shortfalls{0};
std::atomic<std::uint64_t> g_sizeReads{0};

// Called by the allocator when it finds no memory: counted, then the
// allocation fails as it would have (null for a nothrow one).
void CountShortfall() {
    g_shortfalls.fetch_add(1, std::memory_order_relaxed);
    throw std::bad_alloc();
}

} // namespace

std::uint64_t MemoryShortfalls() {
    static const bool counting = (std::set_new_handler(&CountShortfall), true);
    (void)counting;
    return g_shortfalls.load(std::memory_order_relaxed);
}

namespace {

// The process's size in bytes from /proc/self/statm; -1 when it cannot be read.
std::int64_t HeldBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "re");
    if (!file) return -1;
    long long pages = 0;
    const bool read = std::fscanf(file, "%lld", &pages) == 1;
    std::fclose(file);
    if (!read) return -1;
    g_sizeReads.fetch_add(1, std::memory_order_relaxed);
    return std::int64_t(pages) * std::int64_t(::sysconf(_SC_PAGESIZE));
}

// The size read last and when: the tile cache asks for every tile it makes,
// and reading the file each time cost more than the tiles of a blank canvas.
// A few milliseconds old it still stands; a change of the limit reads anew.
constexpr auto kSizeFresh = std::chrono::milliseconds(10);
std::mutex g_sizeLock;
std::chrono::steady_clock::time_point g_sizeAt{};
std::int64_t g_size = -1;
rlim_t g_sizeLimit = RLIM_INFINITY;

std::int64_t RecentHeldBytes(rlim_t limit) {
    std::lock_guard guard(g_sizeLock);
    const auto now = std::chrono::steady_clock::now();
    if (g_size < 0 || limit != g_sizeLimit || now - g_sizeAt >= kSizeFresh) {
        g_size = HeldBytes();
        g_sizeAt = now;
        g_sizeLimit = limit;
    }
    return g_size;
}

} // namespace

std::uint64_t ProcessSizeReads() { return g_sizeReads.load(std::memory_order_relaxed); }

std::int64_t AddressSpaceRoomBytes() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
    const std::int64_t held = RecentHeldBytes(limit.rlim_cur);
    if (held < 0) return -1;
    return std::max<std::int64_t>(0, std::int64_t(limit.rlim_cur) - held);
}

std::int64_t FreeMemoryBytes() {
    if (const std::int64_t figure = Figure().load(); figure >= 0) return figure;
    const std::int64_t machine = AvailableOnMachine(), left = AddressSpaceRoomBytes();
    if (machine < 0) return left;
    return left < 0 ? machine : std::min(machine, left);
}

void SetFreeMemoryFigure(std::int64_t bytes) { Figure().store(bytes < 0 ? -1 : bytes); }

} // namespace platform
