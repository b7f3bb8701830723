#pragma once
// Copies of rows that nothing reads again soon: a whole design's rows read
// into a work buffer or written back into its tiles, hundreds of megabytes.
// A plain store first reads its destination's line into the cache (a third
// of such a copy's memory traffic) and pushes out lines the cache still
// needed; a streaming store writes whole lines straight to memory. Stores
// made so are weakly ordered: the copying thread calls StreamFence before
// another thread may read what it copied.
#include <cstddef>
#include <cstdint>

namespace platform {

// Transfers of at least this many bytes are far larger than the caches:
// streaming pays off; smaller ones keep their rows in the cache for the
// next reader.
constexpr std::size_t kStreamingCopyFrom = std::size_t(64) << 20;

// Copies `bytes` from `from` to `to` (not overlapping) with streaming stores
// where the processor has them; short copies go through memcpy.
void StreamCopy(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes);

// Orders the calling thread's streaming stores before its later stores.
void StreamFence();

} // namespace platform
