#pragma once
// The level-0 tiles of one tiled image that are open for row transfers, for
// image rows, for before-image rows or both, least recently used first.
// The order is an intrusive list over tile indices, so moving a tile to the
// most-recent end costs the same whatever the number of open tiles.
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

    bool Activate(int tile) { return SetActive(tile); }
    bool SetActive(int tile) { return Open(tile, kImage); }
    bool ActivateUndo(int tile) { return SetUndoActive(tile); }
    bool SetUndoActive(int tile) { return Open(tile, kUndo); }

    // The tile to close for image (before-image) rows, or -1: the oldest open
    // for that purpose once more than `limit` entries are listed (-1: own limit).
    int Deactivate(int limit) { return Close(limit, kImage); }
    int DeactivateUndo(int limit) { return Close(limit, kUndo); }

    std::int32_t Limit() const { return limit_; }
    int EntryCount() const { return count_; }
    // The listed tiles, least recently used first.
    std::vector<std::int32_t> Entries() const;

private:
    bool Open(int tile, std::int32_t purpose);
    int Close(int limit, std::int32_t purpose);
    void Unlink(int tile);
    void Append(int tile);

    std::int32_t across_ = 0;
    std::int32_t down_ = 0;
    std::vector<std::int32_t> state_;
    std::int32_t limit_ = 0;
    std::vector<std::int32_t> prev_, next_;
    std::int32_t head_ = -1, tail_ = -1;  // oldest, newest
    std::int32_t count_ = 0;
};
