/*
 * Serves numbered results with their thumbnails from two kinds of store. The composed set makes a
 * result on first request and drops the least recently asked one when full; the check list owns
 * deep copies whose window numbers follow their place. Both hand out pointers into their own
 * storage, so a caller must not hold one across calls that change the set.
 */
#include "style/core/CombiResultSet.h"

#include "style/core/CombiDrawing.h"

#include <algorithm>

namespace combiresult {

using combicompose::TComposedResult;

QImage ResultThumbnail(const TComposedResult& result) {
    // The renderer asks for a list it may lay motifs into; the result stays as it is.
    return combi::StyleThumbnail(const_cast<TVecDataList&>(result.front));
}

void TComposedSet::Reset(combicompose::TCombiParts parts, combicompose::TCombiPlan plan) {
    // Results kept from the old plan would otherwise be served under the new plan's numbers.
    Clear();
    parts_ = std::move(parts);
    plan_ = std::move(plan);
}

void TComposedSet::Clear() {
    kept_.clear();
    recent_.clear();
    parts_.Clear();
    plan_ = {};
}

TComposedSet::TKept* TComposedSet::Find(int number) {
    if (number < 1 || number > Count())
        return nullptr;
    if (const auto at = kept_.find(number); at != kept_.end()) {
        recent_.remove(number);
        recent_.push_front(number);
        return &at->second;
    }
    TKept made;
    // A failed composition is not remembered, so the next request for this number tries again.
    if (!plan_.Compose(parts_, number, made.result))
        return nullptr;
    made.thumbnail = ResultThumbnail(made.result);
    // Makes room before inserting: with keep_ at 48, asking for 1 to 48 and then 49 drops 1,
    // unless 1 was asked for again in between.
    while (kept_.size() >= keep_ && !recent_.empty()) {
        kept_.erase(recent_.back());
        recent_.pop_back();
    }
    recent_.push_front(number);
    return &kept_.emplace(number, std::move(made)).first->second;
}

const TComposedResult* TComposedSet::Result(int number) {
    TKept* k = Find(number);
    return k ? &k->result : nullptr;
}

const QImage* TComposedSet::Thumbnail(int number) {
    TKept* k = Find(number);
    return k ? &k->thumbnail : nullptr;
}

const TComposedResult* TCheckList::Result(int number) {
    return number >= 1 && number <= Count() ? &entries_[std::size_t(number - 1)].result : nullptr;
}

const QImage* TCheckList::Thumbnail(int number) {
    return number >= 1 && number <= Count() ? &entries_[std::size_t(number - 1)].thumbnail : nullptr;
}

bool TCheckList::Add(const TComposedResult& result) {
    if (result.front.empty())
        return false;
    TEntry entry;
    const auto number = std::int32_t(entries_.size() + 1);
    entry.result.header = result.header;
    for (const auto* side : {&result.front, &result.back}) {
        TVecDataList& target = side == &result.front ? entry.result.front : entry.result.back;
        for (const auto& o : *side) {
            auto copy = std::make_unique<TVecData>(number);
            // The entry is still local here, so a failed copy leaves the list unchanged.
            if (!copy->Copy(*o))
                return false;
            target.push_back(std::move(copy));
        }
    }
    entry.thumbnail = ResultThumbnail(entry.result);
    entries_.push_back(std::move(entry));
    return true;
}

bool TCheckList::Delete(int number) {
    if (number < 1 || number > Count())
        return false;
    entries_.erase(entries_.begin() + (number - 1));
    // Deleting 2 of 4 puts the old 3 and 4 at indexes 1 and 2, and their objects are renumbered 2
    // and 3.
    for (std::size_t i = std::size_t(number - 1); i < entries_.size(); ++i)
        for (auto* side : {&entries_[i].result.front, &entries_[i].result.back})
            for (auto& o : *side) o->SetWindowNumber(std::int32_t(i + 1));
    return true;
}

} // namespace combiresult
