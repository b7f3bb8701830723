/*
 * Turns the text and positions of the search boxes into a condition, and a condition into the
 * cache's search form. MatchSearchCondition goes through the same CacheSearch, so a single header
 * is tested with the season window built for the cache.
 */
#include "style/core/CombiSearch.h"

#include "platform/TextCodec.h"

#include <cstring>

namespace combi {

namespace {

// Indexed by box position; the four seasons are separate bits that add up to 15.
const std::uint8_t kSeasonBits[kSeasonEntries] = {0, 1, 2, 4, 8};

bool IsAll(const QString& text) { return text.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0; }

// A year box: "All" gives `all`; a number itself; false for anything else.
bool ReadYear(const QString& text, std::int32_t all, std::int32_t& year) {
    if (IsAll(text)) {
        year = all;
        return true;
    }
    bool ok = false;
    // The caller's year is written only when the whole text parses, so a failed read leaves it
    // alone.
    const int value = text.trimmed().toInt(&ok);
    if (ok) year = value;
    return ok;
}

} // namespace

std::uint8_t SeasonFromBox(int position) {
    return position >= 0 && position < kSeasonEntries ? kSeasonBits[position] : 15;
}

std::uint8_t SeasonToBox(int position) {
    return position == 0 ? 15 : SeasonFromBox(position);
}

TSearchRead ReadSearchBoxes(const TSearchBoxes& boxes, TSearchCond& cond) {
    TSearchRead result = TSearchRead::Ok;
    if (!boxes.yearFrom.isEmpty()) {
        // Read into a local first, so that a negative year can be reported without reaching the
        // condition.
        std::int32_t year = cond.YearFrom;
        if (!ReadYear(boxes.yearFrom, 0, year)) return TSearchRead::NotANumber;
        if (year < 0) result = TSearchRead::NegativeYearFrom;
        else cond.YearFrom = year;
    }
    if (!boxes.seasonFrom.isEmpty())
        cond.SeasonFrom = IsAll(boxes.seasonFrom) ? 0 : SeasonFromBox(boxes.seasonFromIndex);
    // By now the first year and season may be stored already; returning here leaves the last
    // season and the comment untouched.
    if (!boxes.yearTo.isEmpty() && !ReadYear(boxes.yearTo, 9999, cond.YearTo))
        return TSearchRead::NotANumber;
    if (!boxes.seasonTo.isEmpty())
        cond.SeasonTo = IsAll(boxes.seasonTo) ? 15 : SeasonToBox(boxes.seasonToIndex);
    // Taken even when empty, so clearing the box clears the condition's comment.
    cond.Comment = boxes.comment;
    return result;
}

stylecache::TStyleSearch CacheSearch(const TSearchCond& cond, int category, int kind, int cacheKind, int typeIndex,
                                     int typeFilter) {
    stylecache::TStyleSearch s;
    s.mainItem = std::int8_t(category);
    s.itemCode = std::int8_t(kind);
    s.kind = std::int8_t(cacheKind);
    s.yearFrom = cond.YearFrom;
    s.yearTo = cond.YearTo;
    s.seasonFrom = cond.SeasonFrom;
    s.seasonTo = cond.SeasonTo;
    s.comment = cond.Comment;
    if (typeIndex >= 0 && typeIndex < 5) s.partCodes[std::size_t(typeIndex)] = std::int8_t(typeFilter);
    return s;
}

bool MatchSearchCondition(const stylefile::TStyleDataFileHeader& header, const TSearchCond& cond) {
    const stylecache::TStyleSearch search = CacheSearch(cond, -1, -1, -1);
    // The length is bounded by the array because a comment that fills it has no terminating zero.
    const std::size_t n = strnlen(header.Comment.data(), header.Comment.size());
    return stylecache::InSeasonWindow(header.Year, header.Seasons, search) &&
           stylecache::CommentMatches(platform::DecodeLegacy(header.Comment.data(), qsizetype(n)), cond.Comment);
}

} // namespace combi
