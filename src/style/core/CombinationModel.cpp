#include "style/core/CombinationModel.h"

#include "style/core/PatternLibrary.h"

#include <algorithm>
#include <utility>

namespace combi {

namespace {
// The group of `colour` in `table`, appended when new.
std::int32_t GroupOf(std::vector<platform::COLORREF>& table, platform::COLORREF colour) {
    const auto found = std::find(table.begin(), table.end(), colour);
    if (found != table.end()) return std::int32_t(found - table.begin());
    table.push_back(colour);
    return std::int32_t(table.size() - 1);
}
} // namespace

TGroupCounts GroupStyleParts(TVecDataList& objects, const std::function<void()>& step) {
    std::vector<platform::COLORREF> colours, patterns;
    for (auto& object : objects) {
        if (step) step();
        if (!object) continue;
        if (object->Fill) object->ColorGroupIndex = GroupOf(colours, object->FillColor);
        if (object->PatternFill) object->PatternGroupIndex = GroupOf(patterns, object->FillColor);
    }
    return {std::int32_t(patterns.size()), std::int32_t(colours.size())};
}

TLibraryIndexes MakeLibraryIndexes(const TPatternLibraryModel& library) {
    TLibraryIndexes indexes;
    for (int i = 0; i < library.Count(); ++i) {
        const std::int32_t kind = library.Item(i).Kind;
        if (kind == 0) indexes.patterns.push_back(i);
        else if (kind == 1) indexes.colors.push_back(i);
    }
    return indexes;
}

std::uint64_t CountArrangements(std::int64_t n, std::int64_t k) {
    if (k < 0 || n < k) return 0;
    std::uint64_t count = 1;
    for (std::int64_t f = n; f > n - k; --f) {
        if (count > kArrangementBound / std::uint64_t(f)) return kArrangementBound;
        count *= std::uint64_t(f);
    }
    return std::min(count, kArrangementBound);
}

std::vector<std::int32_t> ArrangementRow(std::span<const std::int32_t> entries, std::int32_t k, std::uint64_t row) {
    const auto n0 = std::int64_t(entries.size());
    if (k < 0 || row >= CountArrangements(n0, k)) return {};
    std::vector<std::int32_t> a(entries.begin(), entries.end());
    std::vector<std::int32_t> out(static_cast<std::size_t>(k));
    // Level by level: the branch of the enumeration `row` lies in picks which
    // entry is swapped to the back and taken for the highest open group.
    for (std::int64_t n = n0, g = k; g > 0; --n, --g) {
        // A branch bigger than the bound holds every row below it.
        const std::uint64_t branch = CountArrangements(n - 1, g - 1);
        const auto b = std::int64_t(row / branch);
        row %= branch;
        std::swap(a[std::size_t(n - 1)], a[std::size_t(n - 1 - b)]);
        out[std::size_t(g - 1)] = a[std::size_t(n - 1)];
    }
    return out;
}

std::uint64_t TArrangementPager::RowOfCell(std::uint64_t runCount, std::int32_t pageFactor, std::int32_t cell) const {
    if (count == 0) return 0;
    const std::uint64_t c = std::uint64_t(std::max(0, cell)), f = std::uint64_t(std::max(0, pageFactor));
    // Each product is taken modulo the count first, so nothing wraps in 64 bits.
    const auto mulmod = [this](std::uint64_t x, std::uint64_t y) {
        return std::uint64_t((unsigned __int128)(x % count) * (y % count) % count);
    };
    if (step >= 5) return (runCount % count + mulmod(step, c)) % count;
    return (mulmod(runCount, f) + c % count) % count;
}

} // namespace combi
