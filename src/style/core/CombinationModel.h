#pragma once
// The data of a style combination: the style's filled parts gathered into
// colour groups and pattern groups by their fill colour, the pattern
// library's entries indexed by kind, and the arrangements of distinct
// library entries over the groups. Arrangements are never stored: the n-th
// one is computed from its index in the fixed order of the enumeration (the
// last entry of the list is chosen first, each entry swapped to the back in
// turn from the last to the first), so a page of cells costs the same
// whatever n!/(n-k)! is.
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class TPatternLibraryModel;

namespace combi {

// Distinct fill colours one kind of group may hold: a style with more is refused.
constexpr int kMaxGroupsPerKind = 20;

struct TGroupCounts {
    std::int32_t patternGroups = 0, colorGroups = 0;
    // More than kMaxGroupsPerKind distinct colours among that kind of part.
    bool Overflow() const { return patternGroups > kMaxGroupsPerKind || colorGroups > kMaxGroupsPerKind; }
};

// Numbers the colour parts (Fill) and pattern parts (PatternFill) of the
// style by their FillColor, each kind from 0 in the order its first part
// occurs; other objects keep their numbers. `step` is called once per object.
TGroupCounts GroupStyleParts(TVecDataList& objects, const std::function<void()>& step = {});

// Library positions of the pattern entries and of the colour entries, in library order.
struct TLibraryIndexes {
    std::vector<std::int32_t> patterns, colors;
};
TLibraryIndexes MakeLibraryIndexes(const TPatternLibraryModel& library);

// Counts above this are held at it: the cells then sample the first
// kArrangementBound arrangements, which still is more than anyone can page through.
constexpr std::uint64_t kArrangementBound = std::uint64_t(1) << 62;
// n (n-1) ... (n-k+1), 0 when n < k, 1 when k = 0, at most kArrangementBound.
std::uint64_t CountArrangements(std::int64_t n, std::int64_t k);
// Row `row` of the enumeration of k of `entries` (row < the count): element g
// is the entry group g takes. Empty when there is no such row.
std::vector<std::int32_t> ArrangementRow(std::span<const std::int32_t> entries, std::int32_t k, std::uint64_t row);

// The arrangement a cell shows: with a step of 5 or more the cells sample
// the whole table at that stride and each run moves them one row on; with a
// smaller step each run shows the next page of `pageFactor` rows.
struct TArrangementPager {
    std::uint64_t count = 0, step = 0;
    TArrangementPager() = default;
    TArrangementPager(std::uint64_t arrangements, std::int32_t cells)
        : count(arrangements), step(cells > 0 ? arrangements / std::uint64_t(cells) : 0) {}
    std::uint64_t RowOfCell(std::uint64_t runCount, std::int32_t pageFactor, std::int32_t cell) const;
};

} // namespace combi
