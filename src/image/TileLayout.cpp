/*
 * Cuts an image into one grid of tiles shared by all zoom levels and keeps each tile's rectangle,
 * state flags and swap file region. Build must come before MarkWritten, which indexes the vectors
 * it fills. Building, clearing and marking tiles can also raise a process-wide count, which lets a
 * drawn picture tell whether it is stale.
 */
#include "image/TileLayout.h"

#include <atomic>

namespace {
std::atomic<std::uint64_t> tileChanges{0};
} // namespace

std::uint64_t TileChangesNoted() { return tileChanges.load(std::memory_order_relaxed); }

void NoteTileChange() { tileChanges.fetch_add(1, std::memory_order_relaxed); }

TTileCounts GetTileCounts(std::int32_t width, std::int32_t height) {
    TTileCounts c;
    // 1000 pixels give 2 whole tiles and a remainder of 40, so 3; 960 give exactly 2.
    c.across = width / kTileSize + ((width % kTileSize) ? 1 : 0);
    c.down = height / kTileSize + ((height % kTileSize) ? 1 : 0);
    return c;
}

std::int32_t TileWidthAt(std::int32_t levelExtent, std::int32_t index, std::int32_t count, std::int32_t levelTileSize) {
    std::int32_t w = levelTileSize;
    if (index == count - 1)
        w = levelExtent - index * levelTileSize;
    // At 481 pixels wide, level 3 is 60 wide but still has 2 tiles of 60: the last would get 60 -
    // 60 = 0 and is made 1.
    return w <= 0 ? 1 : w;
}

std::uint64_t TTileLayout::Build(std::int32_t width, std::int32_t height, int bits) {
    NoteTileChange();
    const TTileCounts c = GetTileCounts(width, height);
    across = c.across;
    down = c.down;
    std::uint64_t offset = kFirstSlotOffset;
    for (int level = 0; level < kLevelCount; ++level) {
        const std::int32_t s = LevelTileSize(level);
        const std::int32_t lw = width >> level;
        const std::int32_t lh = height >> level;
        rects[level].assign(std::size_t(Count()), TTileRect{});
        states[level].assign(std::size_t(Count()), TTileState{});
        for (std::int32_t r = 0; r < down; ++r) {
            const std::int32_t th = TileHeightAt(lh, r, down, s);
            for (std::int32_t col = 0; col < across; ++col) {
                const std::int32_t tw = TileWidthAt(lw, col, across, s);
                const int index = r * across + col;
                TTileRect& rect = rects[level][index];
                rect.left = col * s;
                rect.top = r * s;
                rect.right = rect.left + tw;
                rect.bottom = rect.top + th;
                TTileState& st = states[level][index];
                // The region has room for the raw pixels: a full 480 x 480 tile at 24 bits takes
                // 1440 x 480 = 691,200 bytes. Regions follow one another without gaps, level after
                // level.
                st.Size = std::uint32_t(RowBytes(tw, bits)) * std::uint32_t(th);
                st.Offset = offset;
                offset += st.Size;
            }
        }
    }
    return offset;
}

void TTileLayout::Clear() {
    NoteTileChange();
    across = down = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        rects[level].clear();
        states[level].clear();
    }
}

void TTileLayout::MarkWritten(int index) {
    TTileState& s0 = states[0][index];
    // Writers mark a tile row by row or pixel by pixel: only the first write
    // after the tile settled needs noting, since no picture is stamped over a
    // tile written since its reduced copies were made.
    if (s0.Blank || !s0.Modified) NoteTileChange();
    s0.Blank = 0;
    s0.Modified = 1;
    for (int level = 0; level < kLevelCount; ++level)
        states[level][index].Current = 0;
}

void TTileLayout::MarkAllModified() {
    NoteTileChange();
    for (int i = 0; i < Count(); ++i) {
        // Blank is left alone, so a tile that holds only background stays blank.
        states[0][i].Modified = 1;
        for (int level = 0; level < kLevelCount; ++level)
            states[level][i].Current = 0;
    }
}

void TTileLayout::MarkAllBlank() {
    NoteTileChange();
    for (int level = 0; level < kLevelCount; ++level)
        for (TTileState& s : states[level]) {
            // Clearing HasOwnBack as well makes the tile read as the image's own background again.
            s.Blank = 1;
            s.HasOwnBack = 0;
        }
}

void TTileLayout::MarkAllFilled() {
    NoteTileChange();
    for (TTileState& s : states[0])
        s.Blank = 0;
}

void TTileLayout::ClearSwapHeld() {
    for (auto& level : states)
        for (TTileState& s : level)
            s.SwapHeld = 0;
}

// Refused goes with Saved, so a tile whose before-image could not be stored in one step gets a new
// try in the next.
void TTileLayout::ClearSaved() {
    for (TTileState& s : states[0])
        s.Saved = s.Refused = 0;
}
