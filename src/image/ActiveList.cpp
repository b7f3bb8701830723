#include "image/ActiveList.h"

void TSvActiveList::Init(std::int32_t across, std::int32_t down) {
    across_ = across;
    down_ = down;
    limit_ = across * 4 + 4;
    const std::size_t n = std::size_t(across) * std::size_t(down);
    state_.assign(n, kClosed);
    prev_.assign(n, -1);
    next_.assign(n, -1);
    head_ = tail_ = -1;
    count_ = 0;
}

void TSvActiveList::Unlink(int tile) {
    const int p = prev_[tile], n = next_[tile];
    (p >= 0 ? next_[p] : head_) = n;
    (n >= 0 ? prev_[n] : tail_) = p;
    prev_[tile] = next_[tile] = -1;
    --count_;
}

void TSvActiveList::Append(int tile) {
    prev_[tile] = tail_;
    next_[tile] = -1;
    (tail_ >= 0 ? next_[tail_] : head_) = tile;
    tail_ = tile;
    ++count_;
}

bool TSvActiveList::Open(int tile, std::int32_t purpose) {
    std::int32_t& s = state_[tile];
    const bool listed = s != kClosed;
    const bool already = (s & purpose) != 0;
    s |= purpose;
    if (tail_ != tile) {
        if (listed)
            Unlink(tile);
        Append(tile);
    }
    return !already;
}

int TSvActiveList::Close(int limit, std::int32_t purpose) {
    const int effective = limit == -1 ? limit_ : limit;
    if (count_ <= effective)
        return -1;
    for (int tile = head_; tile >= 0; tile = next_[tile]) {
        std::int32_t& s = state_[tile];
        if (!(s & purpose))
            continue;
        s &= ~purpose;
        if (s == kClosed)
            Unlink(tile);
        return tile;
    }
    return -1;
}

std::vector<std::int32_t> TSvActiveList::Entries() const {
    std::vector<std::int32_t> out;
    out.reserve(std::size_t(count_));
    for (int tile = head_; tile >= 0; tile = next_[tile])
        out.push_back(tile);
    return out;
}
