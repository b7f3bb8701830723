#pragma once
// The tile grid of a tiled image: four zoom levels cut into the same grid of
// tiles, one state record per tile and level, and each tile's fixed region in
// the swap file. Pure bookkeeping: no pixels live here.
#include "platform/PixelTypes.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr int kTileSize = 480;
constexpr int kLevelCount = 4;
constexpr std::uint32_t kFirstSlotOffset = 100;
constexpr std::uint32_t kDefaultBackColor = 0x00FFFFFF;

// Left, top, right, bottom; right and bottom exclusive.
struct TTileRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool operator==(const TTileRect&) const = default;
};

// State of one tile at one level. Offsets are 64-bit: a large 24-bit design
// needs a swap file beyond 4 GB.
struct TTileState {
    std::uint64_t Offset = 0;   // the tile's region in the swap file
    std::uint32_t Size = 0;     // tile bytes per row x tile rows
    std::uint32_t Packed = 0;   // bytes of the deflated copy in the swap region; 0: raw pixels
    std::uint8_t Blank = 1;     // only background colour, nothing in the swap file
    std::uint8_t Modified = 0;  // level 0: written since the reduced levels were made
    std::uint8_t Saved = 0;     // level 0: before-image stored in the current undo step
    std::uint8_t Refused = 0;   // level 0: its before-image could not be stored: not written in this step
    std::uint8_t Current = 0;   // this level's copy is up to date with level 0
    std::uint8_t SwapHeld = 0;  // the resident pixels are what the swap region holds
    // Level 0, blank: the tile reads as OwnBack, not as the image's background
    // (it kept the colour it had when the background changed, or came blank
    // from an image of another background), so no pixels need making for it.
    std::uint8_t HasOwnBack = 0;
    std::uint32_t OwnBack = 0;
};

struct TTileCounts {
    std::int32_t across = 0, down = 0;
};

// Bytes of one row of `width` pixels: whole bytes, rounded up to a multiple of 4.
inline std::int32_t RowBytes(std::int32_t width, int bits) {
    return std::int32_t(platform::PaddedRowBytes(width, bits));
}

// width div 480, plus 1 on a remainder; the same for height.
TTileCounts GetTileCounts(std::int32_t width, std::int32_t height);

// Tile size of a level: 480, 240, 120, 60.
inline std::int32_t LevelTileSize(int level) { return kTileSize >> level; }

// The extent of tile `index` of `count` along one axis of a level; the last one
// takes the rest, and 0 becomes 1.
std::int32_t TileWidthAt(std::int32_t levelExtent, std::int32_t index, std::int32_t count, std::int32_t levelTileSize);
inline std::int32_t TileHeightAt(std::int32_t levelExtent, std::int32_t index, std::int32_t count, std::int32_t levelTileSize) {
    return TileWidthAt(levelExtent, index, count, levelTileSize);
}

// Rectangles and states of every tile at every level.
// A process-wide count of tile changes that may alter pixels: tiles written,
// blanked or filled, read back from a file or an undo step, and layouts built
// or cleared. A picture drawn from tiles still shows them while the count
// stays the same; it only grows.
std::uint64_t TileChangesNoted();
void NoteTileChange();

struct TTileLayout {
    std::int32_t across = 0, down = 0;
    std::array<std::vector<TTileRect>, kLevelCount> rects;
    std::array<std::vector<TTileState>, kLevelCount> states;

    int Count() const { return across * down; }
    // Fills rects and states for an image of that size and depth; returns the
    // swap file length (the end of the last region).
    std::uint64_t Build(std::int32_t width, std::int32_t height, int bits);
    void Clear();

    // Level-0 state changes of whole-tile writers: not blank, modified, every
    // reduced copy out of date.
    // Every reduced level already waits to be made again from level 0.
    bool AllLevelsStale(int index) const {
        for (int level = 1; level < kLevelCount; ++level)
            if (states[level][std::size_t(index)].Current) return false;
        return true;
    }
    void MarkWritten(int index);
    void MarkAllModified();
    void MarkAllBlank();
    void MarkAllFilled();
    void ClearSaved();
    void ClearSwapHeld();
};
