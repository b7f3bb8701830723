// The combine command of the cutting panel: merge, cut the front object out
// of the back one or the back out of the front, or the common area of the
// two selected closed objects. One combine is one undo step; anything that
// fails before the object list changes leaves it as it was and says why.
#include "vector/core/edit/VecDraw.h"

#include "foundation/core/CallTrace.h"
#include "platform/MessagePresenter.h"
#include "platform/Region.h"
#include "vector/core/geometry/PathEdit.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/geometry/SegmentSampling.h"
#include "vector/core/edit/VecListEdit.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Texts of the "VecDraw" section.
constexpr int kTextNotTwoClosed = 7;
constexpr int kTextTooFewCrossings = 8;
constexpr int kTextNoOutline = 10;

void Inform(const TStringTable& texts, int number) {
    platform::TMessageRequest request;
    request.type = platform::mtInformation;
    request.caption = QStringLiteral("Information");
    request.text = texts.GetString(number);
    request.buttons = platform::mbOKOnly;
    platform::PresentMessage(request);
}

bool IsCandidate(const TVecData& o, std::int32_t window) {
    return o.BelongsTo(window) && o.Selected && o.Kind != 4 && o.Kind != 5 && !o.TextLink;
}

void GrowRepaint(TVecRect& r, const TVecData& o) {
    const double w = 2 * o.PenWidth;
    const TVecRect& b = o.Bounds;
    r.top = TruncCoord(std::min<double>(r.top, std::min(b.top, b.bottom)) - w);
    r.bottom = TruncCoord(std::max<double>(r.bottom, std::max(b.top, b.bottom)) + w);
    r.left = TruncCoord(std::min<double>(r.left, std::min(b.left, b.right)) - w);
    r.right = TruncCoord(std::max<double>(r.right, std::max(b.left, b.right)) + w);
}

// The pieces each mode joins: list A (whose settings the results take) and list B.
struct TModeLists {
    TVecDataList inner1, outer1, inner2, outer2, shared;
    std::pair<TVecDataList*, TVecDataList*> For(std::int32_t mode) {
        switch (mode) {
        case 0: return {&outer1, &outer2};
        case 1: return {&outer1, &inner2};
        case 2: return {&outer2, &inner1};
        default: return {&inner2, &inner1};
        }
    }
};

// Where the results go in the list after the sources changed.
std::int32_t InsertPosition(std::int32_t mode, std::int32_t firstIndex, std::int32_t secondIndex) {
    return mode == 0 || mode == 1 ? firstIndex : mode == 2 ? secondIndex : secondIndex + 1;
}

// The length that ranks merged outlines: node to node, truncated as it grows.
double NodeLength(const TVecData& o) {
    double length = 0.0;
    for (std::size_t k = 0; k + 3 < o.PathPointsHeld(); k += 3)
        length = std::trunc(length + PointDistance(o.Points[k], o.Points[k + 3]));
    return length;
}


} // namespace

TVecDraw::TCombineResult TVecDraw::CuttingObjects(std::int32_t mode) {
    LOG_SCOPE("");
    TCombineResult result;
    result.repaint = {INT_MAX, INT_MAX, 0, 0};
    if (!current_) return result;
    const TVecDataList& list = current_->ObjectList;
    const std::int32_t window = ActiveWindowNumber();
    std::vector<std::int32_t> candidates;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i] || !IsCandidate(*list[i], window)) continue;
        if (candidates.size() < 2) GrowRepaint(result.repaint, *list[i]);
        candidates.push_back(std::int32_t(i));
    }
    if (candidates.size() != 2 || !list[std::size_t(candidates[0])]->Closed ||
        !list[std::size_t(candidates[1])]->Closed || mode < 0 || mode > 3) {
        Inform(Texts, kTextNotTwoClosed);
        result.outcome = TCombineOutcome::NotTwoClosed;
        return result;
    }
    result.outcome = CombinePair(mode, candidates[0], candidates[1]);
    return result;
}

TVecDraw::TCombineOutcome TVecDraw::CombinePair(std::int32_t mode, std::int32_t firstIndex, std::int32_t secondIndex) {
    LOG_SCOPE("");
    const TVecDataList& list = current_->ObjectList;
    const TVecData& first = *list[std::size_t(firstIndex)];
    const TVecData& second = *list[std::size_t(secondIndex)];
    TPointVector points;
    FindCrossingPoints(first, second, points);
    const bool crossed = points.size() >= 2;
    TVecDataList results;
    if (crossed && Cutting(results, points, first, second, mode) && !results.empty()) {
        MakeResult(results, firstIndex, secondIndex, mode);
        if (results.empty()) return TCombineOutcome::Done;
    }
    // Identical shapes and shared edges leave the crossings no clean outline:
    // a merge takes their union from the painter paths.
    FreeObjectList(results);
    if (mode == 0 && CoincidentUnion(results, first, second)) {
        MakeResult(results, firstIndex, secondIndex, mode);
        if (results.empty()) return TCombineOutcome::Done;
    }
    // Nothing was changed: say why.
    Inform(Texts, crossed ? kTextNoOutline : kTextTooFewCrossings);
    return crossed ? TCombineOutcome::NoOutline : TCombineOutcome::TooFewCrossings;
}

bool TVecDraw::Cutting(TVecDataList& results, const TPointVector& points, const TVecData& first,
                       const TVecData& second, std::int32_t mode) {
    LOG_SCOPE("");
    auto copy1 = CopyOf(&first, ActiveWindowNumber());
    auto copy2 = CopyOf(&second, ActiveWindowNumber());
    if (!copy1 || !copy2) return false;
    std::vector<std::int32_t> nodes1, nodes2;
    if (!AddPointObjects(*copy1, *copy2, points, nodes1, nodes2)) return false;
    const platform::TRegion area1 = GetRegion(*copy1, false), area2 = GetRegion(*copy2, false);
    const platform::TRegion overlap = area1.Intersected(area2);
    TModeLists lists;
    if (!MakeSegments(std::move(copy1), std::move(copy2), std::int32_t(points.size()), nodes1, nodes2, area1, area2,
                      overlap, lists.inner1, lists.outer1, lists.inner2, lists.outer2, lists.shared, first.Closed,
                      second.Closed))
        return false;
    const auto [listA, listB] = lists.For(mode);
    JoinSegments(results, points, *listA, *listB, lists.shared, mode);
    return true;
}

namespace {

// Outlines whose ends meet other open outlines are joined into them, and
// closed where their own ends meet.
void CloseOutlines(TVecDataList& results) {
    for (std::size_t r = 0; r < results.size(); ++r) {
        TVecData& outline = *results[r];
        if (outline.Closed) continue;
        for (std::size_t q = results.size(); q-- > 0;) {
            if (q == r || results[q]->Closed || outline.Closed) continue;
            const TVecData& other = *results[q];
            const tagDPOINT start = outline.Points[0], end = LastPoint(outline);
            bool joined = false;
            if (TVecDraw::TouchesEnd(start, other))
                joined = TVecDraw::JoinPieces(outline, other, start.x, start.y);
            else if (TVecDraw::TouchesEnd(end, other))
                joined = TVecDraw::JoinPieces(outline, other, end.x, end.y);
            if (!joined) continue;
            results.erase(results.begin() + std::ptrdiff_t(q));
            if (q < r) --r;
        }
        TVecData& o = *results[r];
        if (!o.Closed && PointDistance(o.Points[0], LastPoint(o)) < 2.0) {
            o.Closed = true;
            o.Points[o.PathPointsHeld() - 1] = o.Points[0];
        }
    }
}

// A merge that left several outlines: those inside the longest go, and
// outlines that still cross are merged again.
void MergeLeftovers(TVecDraw& engine, TVecDataList& results) {
    std::size_t keeper = 0;
    double longest = -1.0;
    for (std::size_t i = 0; i < results.size(); ++i)
        if (const double l = NodeLength(*results[i]); l > longest) longest = l, keeper = i;
    for (std::size_t i = results.size(); i-- > 0;) {
        if (i == keeper || !TVecDraw::AllStartsInside(*results[keeper], *results[i])) continue;
        results.erase(results.begin() + std::ptrdiff_t(i));
        if (i < keeper) --keeper;
    }
    for (std::size_t r = 0; r < results.size() && results.size() > 1; ++r)
        for (std::size_t q = results.size(); q-- > 0;) {
            if (q == r) continue;
            TVecDraw::TPointVector points;
            TVecDraw::FindBezierIntersection(*results[r], *results[q], points);
            if (points.empty()) continue;
            TVecDataList merged;
            if (!engine.Cutting(merged, points, *results[r], *results[q], 0) || merged.empty()) continue;
            if (results.size() == 2 && merged.size() != 1) continue;
            const std::size_t low = std::min(r, q), high = std::max(r, q);
            results.erase(results.begin() + std::ptrdiff_t(high));
            results[low] = std::move(merged.front());
            r = low;
            q = results.size();
        }
}

} // namespace

namespace {

std::int64_t PixelCount(const platform::TRegion& r) {
    std::int64_t n = 0;
    for (const platform::TRegionRect& q : r.Rects()) n += std::int64_t(q.right - q.left) * (q.bottom - q.top);
    return n;
}

// Whether the outlines cover the pixels the mode asks for, within the
// truncation of the nodes made at the crossings: a combine never commits
// outlines that pairs with shared or coincident edges got wrong.
bool CoverWhatTheModeAsks(const TVecDataList& results, const TVecData& first, const TVecData& second,
                          std::int32_t mode) {
    const platform::TRegion a = TVecDraw::GetRegion(first, false), b = TVecDraw::GetRegion(second, false);
    const platform::TRegion expected = mode == 0 ? a.United(b)
                                       : mode == 1 ? a.Subtracted(b)
                                       : mode == 2 ? b.Subtracted(a)
                                                   : a.Intersected(b);
    platform::TRegion got;
    for (const auto& r : results) got = got.United(TVecDraw::GetRegion(*r, false));
    const std::int64_t wrong = PixelCount(expected.Subtracted(got)) + PixelCount(got.Subtracted(expected));
    // Pixels along the outlines may fall either way.
    const std::int64_t edges = std::int64_t(NodeLength(first) + NodeLength(second)) / 2;
    // Nothing to cover (side by side, or a cut of an object by itself) gives no outline.
    const std::int64_t wanted = PixelCount(expected);
    return wanted > 0 && wrong <= wanted / 100 + edges;
}

} // namespace

void TVecDraw::MakeResult(TVecDataList& results, std::int32_t firstIndex, std::int32_t secondIndex,
                          std::int32_t mode) {
    LOG_SCOPE("");
    CloseOutlines(results);
    if (mode == 0 && results.size() > 1) MergeLeftovers(*this, results);
    TVecDataList& list = current_->ObjectList;
    // Checked before the list changes: a wrong result leaves it as it was,
    // the outlines still in `results`.
    if (!CoverWhatTheModeAsks(results, *list[std::size_t(firstIndex)], *list[std::size_t(secondIndex)], mode)) return;
    const std::int32_t high = std::max(firstIndex, secondIndex), low = std::min(firstIndex, secondIndex);
    switch (mode) {
    case 0:
        UndoSave(vuDelete, high, true, 0);
        UndoSave(vuDelete, low, false, 0);
        TakeAt(list, high);
        TakeAt(list, low);
        break;
    case 1:
    case 2: {
        const std::int32_t gone = mode == 1 ? firstIndex : secondIndex;
        UndoSave(vuDelete, gone, true, 0);
        TakeAt(list, gone);
        break;
    }
    default:
        // Kind 6 takes the place as given (kind 5 reads a place 0 as "the last").
        UndoSave(vuOrderBackward, high, true, low);
        UndoSave(vuOrderBackward, low + 1, false, high);
        MoveEntry(list, high, low);
        MoveEntry(list, low + 1, high);
        break;
    }
    const std::int32_t at = InsertPosition(mode, firstIndex, secondIndex);
    while (!results.empty()) {
        std::unique_ptr<TVecData> outline = std::move(results.back());
        results.pop_back();
        if (outline->PatternFill) outline->Modified = true;
        CalcObjectRect(*outline);
        InsertAt(list, at, std::move(outline));
        UndoSave(vuCreate, at, false, 0);
    }
}
