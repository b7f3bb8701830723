#pragma once
// The level-0 tiles of one tiled image that are open for row transfers, for
// image rows, for before-image rows or both, in order of last use. Each use
// stamps the tile from a running clock, so marking a tile as most recently
// used is two stores on the row-transfer path; the oldest is looked for only
// when a tile has to be closed.
#include <cstdint>
#include <vector>

class TSvActiveList {
public:
    enum : std::int32_t { kClosed = 0, kImage = 1, kUndo = 2, kBoth = 3 };

    TSvActiveList() = default;
    void Init(std::int32_t across, std::int32_t down);

    bool IsActive(int tile) const { return (state_[tile] & kImage) != 0; }
    bool IsUndoActive(int tile) const { return (state_[tile] & kUndo) != 0; }
    std::int32_t State(int tile) const { return state_[tile]; }

    // True when the tile became open for that purpose, false when it already
    // was; either way it becomes the most recently used.
    bool SetActive(int tile) { return Open(tile, kImage); }
    bool SetUndoActive(int tile) { return Open(tile, kUndo); }
    bool Activate(int tile) { return SetActive(tile); }
    bool ActivateUndo(int tile) { return SetUndoActive(tile); }

    // The tile to close for image (before-image) rows, or -1: the least
    // recently used one open for that purpose once more than `limit` tiles are
    // listed (-1: the list's own limit, tiles across x 4 + 4).
    int Deactivate(int limit) { return Close(limit, kImage); }
    int DeactivateUndo(int limit) { return Close(limit, kUndo); }
    // The same as the row transfers name them: record a tile as opened, and
    // the next one to close for a keep count.
    void Add(int tile) { Open(tile, kImage); }
    int NextToRelease(int keep) { return Close(keep, kImage); }
    void AddUndo(int tile) { Open(tile, kUndo); }
    int NextUndoToRelease(int keep) { return Close(keep, kUndo); }

    std::int32_t Limit() const { return limit_; }
    int EntryCount() const { return int(listed_.size()); }

private:
    bool Open(int tile, std::int32_t purpose) {
        std::int32_t& s = state_[tile];
        const bool already = (s & purpose) != 0;
        if (s == kClosed) {
            slot_[tile] = std::int32_t(listed_.size());
            listed_.push_back(tile);
        }
        s |= purpose;
        stamp_[tile] = ++clock_;
        return !already;
    }
    int Close(int limit, std::int32_t purpose);

    std::int32_t across_ = 0;
    std::int32_t down_ = 0;
    std::vector<std::int32_t> state_;
    std::int32_t limit_ = 0;
    std::vector<std::uint64_t> stamp_;   // last use
    std::vector<std::int32_t> slot_;     // place in listed_
    std::vector<std::int32_t> listed_;   // tiles whose state is not 0, unordered
    std::uint64_t clock_ = 0;
};
