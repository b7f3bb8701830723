// Joining the kept pieces of a combine into outlines: one open piece added
// to another at a junction, the chaining of the pieces through the crossing
// points, and the shared edges joined in.
#include "vector/core/edit/VecDraw.h"

#include "foundation/core/CallTrace.h"
#include "vector/core/geometry/PathEdit.h"
#include "vector/core/geometry/SegmentSampling.h"
#include "vector/core/edit/VecListEdit.h"

#include <algorithm>
#include <cmath>

namespace {

// Ends nearer than this meet at a junction.
constexpr double kJunctionReach = 2.0;

bool IsOpenPath(const TVecData& p) { return !p.Closed && p.Count > 0 && p.PathPointsHeld() >= 4; }

// The first piece of the list with an end at p; -1 when none has.
std::int32_t PieceAt(const TVecDataList& list, const tagDPOINT& p) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && TVecDraw::TouchesEnd(p, *list[i])) return std::int32_t(i);
    return -1;
}

// Closes an outline whose ends now meet.
void CloseWhenEndsMeet(TVecData& r, bool moveLastPoint) {
    if (r.Closed || r.PathPointsHeld() < 4) return;
    r.Closed = true;
    if (moveLastPoint) r.Points[r.PathPointsHeld() - 1] = FirstPoint(r);
}

} // namespace

bool TVecDraw::JoinPieces(TVecData& target, const TVecData& added, double x, double y) {
    if (!IsOpenPath(target) || !IsOpenPath(added)) return false;
    const tagDPOINT junction{x, y};
    std::vector<tagDPOINT> t(target.Points.begin(), target.Points.begin() + std::ptrdiff_t(target.PathPointsHeld()));
    std::vector<tagDPOINT> a(added.Points.begin(), added.Points.begin() + std::ptrdiff_t(added.PathPointsHeld()));
    const bool targetStarts = PointDistance(t.front(), junction) < kJunctionReach;
    const bool addedStarts = PointDistance(a.front(), junction) < kJunctionReach;
    if (targetStarts) t.front() = junction;
    if (addedStarts) a.front() = junction;
    if (targetStarts) std::reverse(t.begin(), t.end());
    if (!addedStarts) std::reverse(a.begin(), a.end());
    const bool continuous = Within1(t.back(), a.front());
    const std::int32_t nT = target.Count, nA = std::int32_t((a.size() - 1) / 3);
    if (!continuous) {
        const tagDPOINT from = t.back(), to = a.front();
        t.insert(t.end(), {from, to, to});
    }
    t.insert(t.end(), a.begin() + 1, a.end());
    target.Points = std::move(t);
    ResizePath(target, nT + nA + (continuous ? 0 : 1));
    if (Within1(FirstPoint(target), LastPoint(target))) CloseWhenEndsMeet(target, true);
    CalcObjectRect(target);
    return true;
}

void TVecDraw::FreeObjectList(TVecDataList& list) {
    // The last first, as the pieces were made.
    while (!list.empty()) list.pop_back();
}

namespace {

// Joins piece `a` (of list A) and an open result at one of a's ends: the
// result becomes a with the result's points added, carrying a's settings.
bool ContinueWithA(std::unique_ptr<TVecData>& result, TVecDataList& listA, std::int32_t ia) {
    TVecData& a = *listA[std::size_t(ia)];
    for (const tagDPOINT end : {FirstPoint(a), LastPoint(a)}) {
        if (!TVecDraw::TouchesEnd(end, *result)) continue;
        if (!TVecDraw::JoinPieces(a, *result, end.x, end.y)) return false;
        result = TakeAt(listA, ia);
        return true;
    }
    return false;
}

bool ContinueWithB(TVecData& result, TVecDataList& listB, std::int32_t ib) {
    const TVecData& b = *listB[std::size_t(ib)];
    for (const tagDPOINT end : {FirstPoint(b), LastPoint(b)}) {
        if (!TVecDraw::TouchesEnd(end, result)) continue;
        if (!TVecDraw::JoinPieces(result, b, end.x, end.y)) return false;
        TakeAt(listB, ib);
        return true;
    }
    return false;
}

} // namespace

void TVecDraw::JoinSegments(TVecDataList& results, const TPointVector& points, TVecDataList& listA,
                            TVecDataList& listB, TVecDataList& shared, int mode) {
    LOG_SCOPE("");
    for (const tagDPOINT& p : points) {
        const std::int32_t ia = PieceAt(listA, p), ib = PieceAt(listB, p);
        if (ia < 0 && ib < 0) continue;
        bool continued = false;
        for (auto& result : results) {
            if (!result || !IsOpenPath(*result)) continue;
            continued = ia >= 0 ? ContinueWithA(result, listA, ia) : ContinueWithB(*result, listB, ib);
            if (continued) break;
        }
        if (continued) continue;
        // A refused join keeps the piece in its list: no geometry is lost.
        std::unique_ptr<TVecData> outline = TakeAt(ia >= 0 ? listA : listB, ia >= 0 ? ia : ib);
        if (ia >= 0 && ib >= 0 && JoinPieces(*outline, *listB[std::size_t(ib)], p.x, p.y)) TakeAt(listB, ib);
        results.push_back(std::move(outline));
    }
    if (shared.empty() || results.empty()) return;
    for (auto& result : results) {
        if (!result || !IsOpenPath(*result)) continue;
        for (std::size_t i = 0; i < shared.size();) {
            const TVecData& s = *shared[i];
            bool joined = false;
            for (const tagDPOINT end : {FirstPoint(s), LastPoint(s)})
                if (!joined && TouchesEnd(end, *result)) joined = JoinPieces(*result, s, end.x, end.y);
            if (joined) {
                TakeAt(shared, std::int32_t(i));
                if (mode == 0 || !IsOpenPath(*result)) break;
            } else {
                ++i;
            }
        }
        if (!IsOpenPath(*result)) continue;
        const QPoint d = DPointToPoint(FirstPoint(*result)) - DPointToPoint(LastPoint(*result));
        if (mode == 0 && std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1)
            CloseWhenEndsMeet(*result, true);
        else if (mode != 0 && Within1(FirstPoint(*result), LastPoint(*result)))
            CloseWhenEndsMeet(*result, false);
    }
}
