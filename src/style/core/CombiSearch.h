#pragma once
// The search conditions of the combination window's three part grids: how
// the year, season and comment boxes of a search group are read into a
// condition, the style cache's search of a condition, and whether a style
// header meets one (the same season window the cache filters with).
#include "style/core/CombiChoice.h"
#include "style/core/StyleCache.h"
#include "vector/core/files/StyleFile.h"

#include <QString>

namespace combi {

// The season boxes list "All", "Spring", "Summer", "Fall", "Winter".
constexpr int kSeasonEntries = 5;
// Season bits of a season box position: the "from" box gives 0 for "All",
// the "to" box 15; no position (-1) gives 15 in both.
std::uint8_t SeasonFromBox(int position);
std::uint8_t SeasonToBox(int position);

// What a search group's boxes hold.
struct TSearchBoxes {
    QString yearFrom, yearTo;           // editable: "All", a year or anything typed
    QString seasonFrom, seasonTo;       // the shown text ("All" or a season)
    int seasonFromIndex = -1, seasonToIndex = -1;
    QString comment;
};

enum class TSearchRead {
    Ok,
    // A year box holds no whole number: the condition is left as far as it was
    // read and the grid is not reloaded.
    NotANumber,
    // The first year is negative: it stays as it was, the rest is read and the
    // grid is reloaded.
    NegativeYearFrom
};
// Reads the boxes into `cond`; an empty box leaves its field as it is.
TSearchRead ReadSearchBoxes(const TSearchBoxes& boxes, TSearchCond& cond);

// The cache search of a condition for a category, kind and cache kind; every
// part type filter is any but `typeFilter` at `typeIndex` (0 .. 4) when given.
stylecache::TStyleSearch CacheSearch(const TSearchCond& cond, int category, int kind, int cacheKind,
                                     int typeIndex = -1, int typeFilter = -1);
// Whether a style header meets the condition.
bool MatchSearchCondition(const stylefile::TStyleDataFileHeader& header, const TSearchCond& cond);

} // namespace combi
