// The add-point and delete-point tools: a click on the outline of the first
// selected path splits its segment there (one change step, only when a point
// is really inserted); a click on a hovered anchor of a selected path of more
// than one segment removes it and merges its two segments.
#include "foundation/core/CallTrace.h"
#include "vector/core/NVector.h"
#include "vector/core/VecDraw.h"
#include "vector/core/VecEditCommon.h"

#include <utility>

using namespace vecedit;

namespace {

TVecRect Widened(const TVecRect& r, double by) {
    return {Trunc(r.left - by), Trunc(r.top - by), Trunc(r.right + by), Trunc(r.bottom + by)};
}

// The points, marks and count of a path: what a point command changes.
struct TPathPoints {
    std::vector<tagDPOINT> points;
    std::vector<std::uint8_t> flags;
    std::int32_t count = 0;
    void SwapWith(TVecData& o) {
        std::swap(points, o.Points);
        std::swap(flags, o.PointFlags);
        std::swap(count, o.Count);
    }
};

// Removes anchor k (a multiple of 3) of a path of n > 1 segments, joining
// the segments on either side into one.
void RemoveAnchor(TVecData& o, std::size_t k) {
    std::vector<tagDPOINT>& p = o.Points;
    const std::size_t last = std::size_t(3 * o.Count);
    p.resize(last + 1);
    if (k == 0 && o.Closed) {
        // The closing segment keeps its first control point, takes the
        // removed segment's second one and ends on the old second anchor.
        p[last - 1] = p[2];
        p.erase(p.begin(), p.begin() + 3);
        p.back() = p.front();
    } else if (k == 0) {
        p.erase(p.begin(), p.begin() + 3);
    } else if (k == last) {
        p.resize(last - 2);
    } else {
        p.erase(p.begin() + std::ptrdiff_t(k - 1), p.begin() + std::ptrdiff_t(k + 2));
    }
    o.Count -= 1;
    o.PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(p.size()))), 0);
}

} // namespace

void TVecDraw::AddPoint(std::int32_t x, std::int32_t y) {
    LOG_SCOPE("");
    if (!current_) return;
    const std::int32_t window = ActiveWindowNumber();
    TVecDataList& list = current_->ObjectList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!IsSelectedIn(list[i], window) || !IsPath(*list[i])) continue;
        TVecData& o = *list[i];
        if (HitTestObject(o, x, y, 0, 0, -1, 1.0) < 0.0) return;
        TPathPoints before{o.Points, o.PointFlags, o.Count};
        if (AddPointInVecData(o, x, y) < 0 || o.Count == before.count) return;
        // The change step records the path as it was before the split.
        before.SwapWith(o);
        UndoSave(vuModify, std::int32_t(i), true, 0);
        before.SwapWith(o);
        RepaintRect(Widened(o.Bounds, o.PenWidth));
        return;
    }
}

void TVecDraw::DeletePoint(std::int32_t x, std::int32_t y) {
    LOG_SCOPE("");
    if (!current_ || HitPoint < 0 || HitPoint % 3 != 0) return;
    const std::int32_t window = ActiveWindowNumber();
    TVecDataList& list = current_->ObjectList;
    std::int32_t chosen = -1;
    double best = 2147483647.0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!IsSelectedIn(list[i], window) || !IsPath(*list[i]) || list[i]->Count <= 1) continue;
        const double d = HitTestObject(*list[i], x, y, 0, 0, -1, 1.0);
        if (d >= 0.0 && d < best) best = d, chosen = std::int32_t(i);
    }
    const std::int32_t k = HitPoint;
    HitPoint = -1;
    if (chosen < 0) return;
    TVecData& o = *list[std::size_t(chosen)];
    if (k > 3 * o.Count) return;
    UndoSave(vuModify, chosen, true, 0);
    TVecRect repaint = Widened(o.Bounds, o.PenWidth);
    RemoveAnchor(o, std::size_t(k));
    o.CalcBoundRect(false);
    if (o.PatternFill) o.Modified = true;  // its pattern bitmaps follow the new outline
    if (o.Children) {
        const std::int32_t halfW = (repaint.right - repaint.left) / 2, halfH = (repaint.bottom - repaint.top) / 2;
        repaint = {repaint.left - halfW, repaint.top - halfH, repaint.right + halfW, repaint.bottom + halfH};
    }
    RepaintRect(repaint);
}
