// The add-point, delete-point and knife tools: a click on the outline of the
// first selected path splits its segment there (one change step, only when a
// point is really inserted); a click on a hovered anchor of a selected path
// of more than one segment removes it and merges its two segments; the knife
// on a hovered anchor opens a closed path there or cuts an open one in two.
#include "foundation/core/CallTrace.h"
#include "platform/MessagePresenter.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecPointEdit.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/geometry/PathEdit.h"
#include "vector/core/edit/VecListEdit.h"

#include <algorithm>
#include <utility>

using namespace vecedit;

namespace {

constexpr int kTextKnifeAtEnd = 2;

// The points, marks, count, closing and box of a path: what a point command
// changes. A command that may fail changes the path first and, when it did,
// swaps the old state back for the undo record (so a failed command records
// no step).
struct TPathPoints {
    std::vector<tagDPOINT> points;
    std::vector<std::uint8_t> flags;
    std::int32_t count = 0;
    bool closed = false;
    TVecRect bounds;
    explicit TPathPoints(const TVecData& o)
        : points(o.Points), flags(o.PointFlags), count(o.Count), closed(o.Closed), bounds(o.Bounds) {}
    void SwapWith(TVecData& o) {
        std::swap(points, o.Points);
        std::swap(flags, o.PointFlags);
        std::swap(count, o.Count);
        std::swap(closed, o.Closed);
        std::swap(bounds, o.Bounds);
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

void TVecPointEdit::AddPoint(std::int32_t x, std::int32_t y) {
    TNVector* const layer = engine_.CurrentNVector();
    LOG_SCOPE("");
    if (!layer) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecDataList& list = layer->ObjectList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!IsSelectedIn(list[i], window) || !IsPath(*list[i])) continue;
        TVecData& o = *list[i];
        if (engine_.Selection.HitTestObject(o, x, y, 0, 0, -1, 1.0) < 0.0) return;
        TPathPoints before(o);
        if (AddPointInVecData(o, x, y) < 0 || o.Count == before.count) return;
        // The change step records the path as it was before the split.
        before.SwapWith(o);
        engine_.UndoSave(vuModify, std::int32_t(i), true, 0);
        before.SwapWith(o);
        engine_.RepaintRect(Widened(o.Bounds, o.PenWidth));
        return;
    }
}

std::int32_t TVecPointEdit::NearestSelectedPath(std::int32_t x, std::int32_t y, std::int32_t minSegments) const {
    const TNVector* const layer = engine_.CurrentNVector();
    const std::int32_t window = engine_.ActiveWindowNumber();
    const TVecDataList& list = layer->ObjectList;
    std::int32_t chosen = -1;
    double best = 2147483647.0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!IsSelectedIn(list[i], window) || !IsPath(*list[i]) || list[i]->Count < minSegments) continue;
        const double d = engine_.Selection.HitTestObject(*list[i], x, y, 0, 0, -1, 1.0);
        if (d >= 0.0 && d < best) best = d, chosen = std::int32_t(i);
    }
    return chosen;
}

void TVecPointEdit::DeletePoint(std::int32_t x, std::int32_t y) {
    TNVector* const layer = engine_.CurrentNVector();
    LOG_SCOPE("");
    if (!layer || engine_.Selection.HitPoint < 0 || engine_.Selection.HitPoint % 3 != 0) return;
    TVecDataList& list = layer->ObjectList;
    const std::int32_t chosen = NearestSelectedPath(x, y, 2);
    const std::int32_t k = engine_.Selection.HitPoint;
    engine_.Selection.HitPoint = -1;
    if (chosen < 0) return;
    TVecData& o = *list[std::size_t(chosen)];
    if (k > 3 * o.Count) return;
    engine_.UndoSave(vuModify, chosen, true, 0);
    TVecRect repaint = Widened(o.Bounds, o.PenWidth);
    RemoveAnchor(o, std::size_t(k));
    o.CalcBoundRect(false);
    if (o.PatternFill) o.Modified = true;  // its pattern bitmaps follow the new outline
    if (o.Children) {
        const std::int32_t halfW = (repaint.right - repaint.left) / 2, halfH = (repaint.bottom - repaint.top) / 2;
        repaint = {repaint.left - halfW, repaint.top - halfH, repaint.right + halfW, repaint.bottom + halfH};
    }
    engine_.RepaintRect(repaint);
}

void TVecPointEdit::Knife(std::int32_t x, std::int32_t y) {
    TNVector* const layer = engine_.CurrentNVector();
    LOG_SCOPE("");
    if (!layer || engine_.Selection.HitPoint < 0 || engine_.Selection.HitPoint % 3 != 0) return;
    const std::int32_t chosen = NearestSelectedPath(x, y, 1);
    if (chosen < 0) return;
    TVecDataList& list = layer->ObjectList;
    TVecData& o = *list[std::size_t(chosen)];
    const std::int32_t k = engine_.Selection.HitPoint;
    if (o.TextLink || k > 3 * o.Count) return;  // a curve text's path stays whole
    if (o.Closed) {
        engine_.UndoSave(vuModify, chosen, true, 0);
        KnifeInVecData(o, k);
        engine_.Selection.HitPoint = 0;
        if (!o.PointFlags.empty()) {
            std::fill(o.PointFlags.begin(), o.PointFlags.end(), std::uint8_t(0));
            o.PointFlags[0] = 1;
        }
        return;
    }
    if (k == 0 || k == 3 * o.Count) {
        platform::TMessageRequest request;
        request.type = platform::mtInformation;
        request.caption = QStringLiteral("Information");
        request.text = engine_.Texts.GetString(kTextKnifeAtEnd);
        platform::PresentMessage(request);
        return;
    }
    TPathPoints before(o);
    std::unique_ptr<TVecData> tail = KnifeInVecData(o, k);
    if (!tail) return;  // the new object could not be made: the path is as it was
    before.SwapWith(o);
    engine_.UndoSave(vuModify, chosen, true, 0);
    before.SwapWith(o);
    list.insert(list.begin() + chosen + 1, std::move(tail));
    engine_.UndoSave(vuCreate, chosen + 1, false, 0);
}

namespace {

// The pieces of a path cut at the anchors (ascending point indices): a
// closed path opens at the first and each piece between two anchors closes
// along the knife's line (both its ends lie on it); an open path gives the
// pieces between its ends and the anchors. Null pieces: a copy could not be made.
std::vector<std::unique_ptr<TVecData>> CutAtAnchors(const TVecData& path, const std::vector<std::int32_t>& anchors) {
    std::vector<std::int32_t> at = anchors;
    const std::int32_t n = path.Count;
    std::vector<std::unique_ptr<TVecData>> pieces;
    const auto piece = [&](std::int32_t from, std::int32_t to) {
        auto p = CopyOf(&path, path.WindowNumber);
        if (!p) return;
        p->Closed = false;
        p->GroupNumber = p->GroupNumber / 10000 * 10000;
        p->Points.clear();
        // Segments from anchor `from` to anchor `to`, round the closing point of a closed path.
        const std::int32_t total = 3 * n;
        const std::int32_t length = (to - from + total) % total == 0 ? total : (to - from + total) % total;
        for (std::int32_t i = 0; i <= (path.Closed ? length : to - from); ++i)
            p->Points.push_back(path.Points[std::size_t(path.Closed ? (from + i) % total : from + i)]);
        ResizePath(*p, std::int32_t((p->Points.size() - 1) / 3));
        std::fill(p->PointFlags.begin(), p->PointFlags.end(), std::uint8_t(0));
        if (path.Closed && at.size() > 1) {
            AppendStraightSegment(*p, p->Points.front());
            p->Closed = true;
        }
        TVecDraw::CalcObjectRect(*p);
        if (p->PatternFill) p->Modified = true;
        pieces.push_back(std::move(p));
    };
    if (path.Closed) {
        for (std::size_t i = 0; i < at.size(); ++i) piece(at[i], at[(i + 1) % at.size()]);
        return pieces;
    }
    at.erase(std::remove_if(at.begin(), at.end(), [&](std::int32_t a) { return a <= 0 || a >= 3 * n; }), at.end());
    std::int32_t from = 0;
    for (std::int32_t a : at) piece(from, a), from = a;
    piece(from, 3 * n);
    return pieces;
}

} // namespace

bool TVecPointEdit::KnifeLine(QPoint from, QPoint to) {
    TNVector* const layer = engine_.CurrentNVector();
    LOG_SCOPE("");
    if (!layer || from == to) return false;
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecDataList& list = layer->ObjectList;
    const auto cuttable = [&](const TVecData* o) {
        return o && o->BelongsTo(window) && o->Kind == 1 && !o->Locked && !o->TextLink;
    };
    // The selected paths the line crosses; when it crosses none of them
    // (another object is selected), the paths it crosses.
    const bool onlySelected = std::any_of(list.begin(), list.end(), [&](const auto& o) {
        return IsSelectedIn(o, window) && cuttable(o.get()) &&
               !LineCrossings(*o, tagDPOINT(from), tagDPOINT(to)).empty();
    });
    TVecDraw::TUndoStep step(engine_);
    bool cut = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        TVecData* o = list[i].get();
        if (!cuttable(o) || (onlySelected && !o->Selected)) continue;
        const std::vector<TPathCrossing> crossings = LineCrossings(*o, tagDPOINT(from), tagDPOINT(to));
        if (crossings.empty()) continue;
        TVecData split(o->WindowNumber);
        if (!split.Copy(*o)) continue;
        const std::vector<std::int32_t> anchors = AnchorsAtCrossings(split, crossings);
        std::vector<std::unique_ptr<TVecData>> pieces = CutAtAnchors(split, anchors);
        // An open path crossed only at its ends keeps its one piece: nothing is cut.
        if (pieces.empty() || (pieces.size() == 1 && !o->Closed) ||
            std::any_of(pieces.begin(), pieces.end(), [](const auto& p) { return !p; }))
            continue;
        const TVecRect before = Widened(o->Bounds, o->PenWidth);
        step.Save(vuModify, std::int32_t(i));
        pieces.front()->Selected = o->Selected;
        list[i] = std::move(pieces.front());
        for (std::size_t k = 1; k < pieces.size(); ++k) {
            pieces[k]->Selected = list[i]->Selected;
            list.insert(list.begin() + std::ptrdiff_t(i + k), std::move(pieces[k]));
            step.Save(vuCreate, std::int32_t(i + k));
        }
        engine_.RepaintRect(before);
        i += pieces.size() - 1;
        cut = true;
    }
    return cut;
}
