#pragma once
// How much memory the process can still take, read in one place.
#include <cstdint>

namespace platform {

// The bytes of memory free for this process now: the machine's available
// memory (MemAvailable), no more than what the process's own address-space
// limit leaves above what it holds, when such a limit is set. -1 when
// neither can be told.
std::int64_t FreeMemoryBytes();

// What the process's address-space limit leaves above what the process
// holds now; -1 without a limit or when the process's size cannot be read.
std::int64_t AddressSpaceRoomBytes();
// How often the process's size has been read from the system (for tests:
// AddressSpaceRoomBytes reads it at most every few milliseconds).
std::uint64_t ProcessSizeReads();

// How many allocations found no memory since the first call, which begins
// the count: a read that failed while the count rose failed for want of
// memory, not through its file.
std::uint64_t MemoryShortfalls();

// A figure FreeMemoryBytes gives in place of the machine's (for tests, which
// must not take gigabytes); a negative one gives the machine's again.
void SetFreeMemoryFigure(std::int64_t bytes);

} // namespace platform
