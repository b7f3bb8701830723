#include "platform/FreeMemory.h"

#include <algorithm>
#include <atomic>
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

std::int64_t AddressSpaceRoomBytes() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
    std::FILE* file = std::fopen("/proc/self/statm", "re");
    if (!file) return -1;
    long long pages = 0;
    const bool read = std::fscanf(file, "%lld", &pages) == 1;
    std::fclose(file);
    if (!read) return -1;
    const std::int64_t held = std::int64_t(pages) * std::int64_t(::sysconf(_SC_PAGESIZE));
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
