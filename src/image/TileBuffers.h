#pragma once
// Pixel buffers of tiles. A tile made resident takes a buffer whose bytes are
// left as they were (its maker overwrites it whole), and a tile the budget
// sends to the swap file gives its buffer back for the next one: a design
// larger than the budget then streams through the same memory instead of
// faulting in fresh pages for every tile it reads.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tilebuffers {

// A buffer of `bytes`, its contents undefined; null when memory is short.
std::unique_ptr<std::uint8_t[]> Take(std::size_t bytes);
// Keeps `buffer` (of `bytes`) for a later Take of the same size while the
// kept buffers stay within a small bound; frees it otherwise.
void Give(std::unique_ptr<std::uint8_t[]> buffer, std::size_t bytes);
// Frees `buffers` on a thread of their own: an image closed with thousands of
// tiles does not wait while their pages go back to the system one tile at a
// time. Buffers still waiting when the process ends go with the process.
void FreeLater(std::vector<std::unique_ptr<std::uint8_t[]>> buffers);

} // namespace tilebuffers
