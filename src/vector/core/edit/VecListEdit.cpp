#include "vector/core/edit/VecListEdit.h"

#include "vector/core/geometry/ObjectTests.h"

#include <algorithm>
#include <new>

bool InList(const TVecDataList& list, std::int32_t i) { return i >= 0 && std::size_t(i) < list.size(); }

TVecData* At(const TVecDataList& list, std::int32_t i) { return InList(list, i) ? list[std::size_t(i)].get() : nullptr; }

std::int32_t IndexOf(const TVecDataList& list, const TVecData* object) {
    if (!object) return -1;
    const auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
    return it == list.end() ? -1 : std::int32_t(it - list.begin());
}

std::unique_ptr<TVecData> CopyOf(const TVecData* source, std::int32_t windowNumber) {
    if (!source) return nullptr;
    try {
        auto copy = std::make_unique<TVecData>(windowNumber);
        if (!copy->Copy(*source)) return nullptr;
        return copy;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

TVecData* InsertAt(TVecDataList& list, std::int32_t index, std::unique_ptr<TVecData> object) {
    TVecData* placed = object.get();
    const std::size_t at = std::min(std::size_t(std::max(index, 0)), list.size());
    list.insert(list.begin() + std::ptrdiff_t(at), std::move(object));
    return placed;
}

namespace {

// Cuts the links between an object leaving the list and those that stay.
void Detach(const TVecDataList& list, TVecData& object) {
    if (TVecData* text = object.TextLink; text && PathOf(*text) == &object && IndexOf(list, text) >= 0)
        text->Lines->Path = nullptr;
    if (TVecData* path = PathOf(object); path && path->TextLink == &object && IndexOf(list, path) >= 0)
        path->TextLink = nullptr;
}

// Slots 0 .. n-1, each free or taken, with the k-th free slot found in
// O(log n): a Fenwick tree over the free counts.
class TFreeSlots {
public:
    explicit TFreeSlots(std::size_t n) : tree_(n + 1, 0) {
        for (std::size_t i = 1; i <= n; ++i) {
            tree_[i] += 1;
            if (const std::size_t up = i + (i & (~i + 1)); up <= n) tree_[up] += tree_[i];
        }
        for (top_ = 1; top_ * 2 <= n; top_ *= 2) {}
    }
    // The slot of the free one that k (0-based) free slots precede; takes it.
    std::size_t Take(std::size_t k) {
        std::size_t pos = 0;
        for (std::size_t step = top_; step > 0; step /= 2)
            if (pos + step < tree_.size() && tree_[pos + step] <= k) {
                pos += step;
                k -= tree_[pos];
            }
        for (std::size_t i = pos + 1; i < tree_.size(); i += i & (~i + 1)) --tree_[i];
        return pos;
    }

private:
    std::vector<std::size_t> tree_;
    std::size_t top_ = 1;
};

} // namespace

// Each insertion's final place: the last one made keeps its index, each
// earlier one takes the free place its index names among those the later
// ones leave; the list's own objects fill the rest in order.
void InsertAll(TVecDataList& list, std::vector<TVecInsertion> insertions) {
    const std::size_t base = list.size(), total = base + insertions.size();
    std::vector<std::size_t> at(insertions.size());
    for (std::size_t k = 0; k < insertions.size(); ++k)
        at[k] = std::min(std::size_t(std::max(insertions[k].index, 0)), base + k);
    TFreeSlots free(total);
    TVecDataList result(total);
    for (std::size_t k = insertions.size(); k-- > 0;) result[free.Take(at[k])] = std::move(insertions[k].object);
    std::size_t next = 0;
    for (auto& slot : result)
        if (!slot && next < base) slot = std::move(list[next++]);
    list = std::move(result);
}

// Each removal's object among the list's own: the position names the one
// that k objects still in the list precede.
std::vector<bool> RemoveAll(TVecDataList& list, const std::vector<std::int32_t>& positions) {
    TFreeSlots present(list.size());
    std::size_t remaining = list.size();
    std::vector<bool> removed(list.size(), false), named(positions.size(), false);
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const std::int32_t p = positions[k];
        if (p < 0 || std::size_t(p) >= remaining) continue;
        removed[present.Take(std::size_t(p))] = true;
        named[k] = true;
        --remaining;
    }
    TVecDataList kept, gone;
    kept.reserve(remaining);
    for (std::size_t i = 0; i < list.size(); ++i) (removed[i] ? gone : kept).push_back(std::move(list[i]));
    list = std::move(kept);
    for (auto& object : gone)
        if (object) Detach(list, *object);
    return named;
}

std::unique_ptr<TVecData> TakeAt(TVecDataList& list, std::int32_t index) {
    if (!InList(list, index)) return nullptr;
    auto object = std::move(list[std::size_t(index)]);
    list.erase(list.begin() + index);
    if (object) Detach(list, *object);
    return object;
}

// The higher position goes first, so that the lower one still names its
// object whichever of the two stands first.
void TakeTextOut(TVecDataList& list, std::int32_t index, std::int32_t pathIndex) {
    TVecData* text = At(list, index);
    if (!text) return;
    TVecData* path = PathOf(*text);
    std::int32_t p = -1;
    if (path && pathIndex >= 0) p = At(list, pathIndex) == path ? pathIndex : IndexOf(list, path);
    if (p > index) {
        TakeAt(list, p);
        TakeAt(list, index);
    } else {
        TakeAt(list, index);
        if (p >= 0) TakeAt(list, p);
    }
}

void MoveEntry(TVecDataList& list, std::int32_t from, std::int32_t to) {
    if (!InList(list, from) || !InList(list, to) || from == to) return;
    const auto b = list.begin();
    if (from < to) std::rotate(b + from, b + from + 1, b + to + 1);
    else std::rotate(b + to, b + from, b + from + 1);
}
