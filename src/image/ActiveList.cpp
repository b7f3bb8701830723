/*
 * Sizes the per-tile tables and picks the tile to give up when too many are listed. A tile stays
 * listed while either purpose bit is set.
 */
#include "image/ActiveList.h"

#include <algorithm>

void TSvActiveList::Init(std::int32_t across, std::int32_t down) {
    across_ = across;
    down_ = down;
    limit_ = across * 4 + 4;
    const std::size_t n = std::size_t(across) * std::size_t(down);
    state_.assign(n, kClosed);
    stamp_.assign(n, 0);
    slot_.assign(n, -1);
    listed_.clear();
    clock_ = 0;
}

int TSvActiveList::Close(int limit, std::int32_t purpose) {
    const int effective = limit == -1 ? limit_ : limit;
    // Tiles open for the other purpose count here too.
    if (int(listed_.size()) <= effective)
        return -1;
    int oldest = -1;
    for (const std::int32_t tile : listed_)
        if ((state_[tile] & purpose) && (oldest < 0 || stamp_[tile] < stamp_[oldest]))
            oldest = tile;
    if (oldest < 0)
        return -1;
    std::int32_t& s = state_[oldest];
    s &= ~purpose;
    // A tile still open for the other purpose stays listed, so the count does not drop.
    if (s == kClosed) {
        // Swap-remove from the unordered list.
        const std::int32_t at = slot_[oldest];
        const std::int32_t moved = listed_.back();
        listed_[std::size_t(at)] = moved;
        slot_[moved] = at;
        listed_.pop_back();
        // Must come last: when the tile is itself the list's end, the line for the moved tile has
        // just set this slot.
        slot_[oldest] = -1;
    }
    return oldest;
}
