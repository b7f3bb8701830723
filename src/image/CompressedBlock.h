#pragma once
// Bitmap blocks inside our files, swap files and undo files. Mode 0 (and 3 to
// 255): the bytes alone. Mode 2: a 32-bit length word L, then L bytes that are
// a zlib stream when L is below the data size, else the data itself. Mode 1 is
// refused. Both work at the file's current position and leave it after the block.
#include <cstdint>
#include <vector>

namespace platform { class TFile; }

// The modes a block's mode byte may name that are read otherwise than as its bytes.
constexpr std::uint8_t kBlockModeRefused = 1;
constexpr std::uint8_t kBlockModeCompressed = 2;

// The level of libdeflate a mode-2 block is deflated at: the quick level,
// zlib's default, or for a block of flat colour (most bytes sampled repeat
// the one or the three before them) the thorough level, where the quick
// level's search falls far behind zlib's own and a thorough one costs little.
constexpr int kQuickCompressionLevel = 6;
constexpr int kThoroughCompressionLevel = 8;
int BlockCompressionLevel(const void* data, std::uint32_t size);

bool WriteCompressedBlock(platform::TFile& file, const void* data, std::uint32_t size, std::uint8_t mode);
// A short read is a failure; a raw mode-2 block longer than expected is
// skipped to its end.
bool ReadCompressedBlock(platform::TFile& file, void* destination, std::uint32_t size, std::uint8_t mode);

// The two halves of the above without the file, safe to run on several
// threads at once (each thread keeps its own coder), for writers and readers
// that code many blocks in parallel and keep the file work in order.
//
// EncodeBlock: `block` becomes the exact bytes the writer puts in the file.
bool EncodeBlock(const void* data, std::uint32_t size, std::uint8_t mode, std::vector<std::uint8_t>& block);
// StartBlockCoders: starts the shared workers with each one's coders made and
// their pages touched, once per process and without waiting. A new tiled image
// calls it, so that its first save (or open) finds the workers as ready as a
// save after an open does.
void StartBlockCoders();
// InflateBlock: a mode-2 zlib stream of `length` bytes (below `size`) that
// must inflate to exactly `size` bytes.
bool InflateBlock(const std::uint8_t* packed, std::uint32_t length, void* destination, std::uint32_t size);
