// Joining marked end points (one open path closed, or two open paths made
// one) and averaging the marked anchors onto a line or a point. Both check
// the marks first: a refused command tells why and records no undo step.
#include "foundation/core/CallTrace.h"
#include "platform/MessagePresenter.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/geometry/PathEdit.h"
#include "vector/core/edit/VecPointEdit.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"

#include <algorithm>
#include <optional>

using namespace vecedit;

namespace {

constexpr int kTextCannotJoin = 0, kTextTooFewPoints = 1;

bool Marked(const TVecData& o, std::size_t j) { return j / 8 < o.PointFlags.size() && (o.PointFlags[j / 8] >> (j % 8)) & 1; }

void Tell(const TStringTable& texts, int number) {
    platform::TMessageRequest request;
    request.type = platform::mtInformation;
    request.caption = QStringLiteral("Information");
    request.text = texts.GetString(number);
    platform::PresentMessage(request);
}

// The objects a join works on and the ends marked on them.
struct TJoinPlan {
    std::vector<std::int32_t> objects;  // list indices, at most two
    std::vector<bool> atStart;           // per mark: the mark is the path's first anchor
    std::vector<std::int32_t> owner;     // per mark: which of `objects` holds it
};

// The checks of the join: open paths only, at most two, marks on end
// anchors only, exactly two marks, one on each path when there are two.
std::optional<TJoinPlan> PlanJoin(const TVecDataList& list, std::int32_t window) {
    TJoinPlan plan;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& o = list[i];
        if (!IsSelectedIn(o, window) || o->TextLink || IsCurveText(*o)) continue;
        if (o->Closed || plan.objects.size() == 2) return std::nullopt;
        plan.objects.push_back(std::int32_t(i));
        const std::size_t last = std::size_t(3 * o->Count);
        for (std::size_t j = 0; j <= last && j < o->Points.size(); j += 3) {
            if (!Marked(*o, j)) continue;
            if ((j != 0 && j != last) || plan.atStart.size() == 2) return std::nullopt;
            plan.atStart.push_back(j == 0);
            plan.owner.push_back(std::int32_t(plan.objects.size() - 1));
        }
    }
    if (plan.atStart.size() < 2) return std::nullopt;
    if (plan.objects.size() == 2 && plan.owner[0] == plan.owner[1]) return std::nullopt;
    return plan;
}

// The points of `o` from its marked end to its other one, or to the marked end.
std::vector<tagDPOINT> Ordered(const TVecData& o, bool reverse) {
    std::vector<tagDPOINT> p(o.Points.begin(), o.Points.begin() + std::ptrdiff_t(3 * o.Count + 1));
    if (reverse) std::reverse(p.begin(), p.end());
    return p;
}

} // namespace

void TVecPointEdit::InitJoin() {
    TNVector* const layer = engine_.CurrentNVector();
    LOG_SCOPE("");
    if (!layer) return;
    TVecDataList& list = layer->ObjectList;
    const std::optional<TJoinPlan> plan = PlanJoin(list, engine_.ActiveWindowNumber());
    if (!plan) return Tell(engine_.Texts, kTextCannotJoin);
    TVecRect repaint;
    if (plan->objects.size() == 1) {
        const std::int32_t index = plan->objects[0];
        TVecData& o = *list[std::size_t(index)];
        engine_.UndoSave(vuModify, index, true, 0);
        TVecDraw::JoinItself(o);
        o.PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o.Points.size()))), 0);
        o.CalcBoundRect();
        repaint = Widened(o.Bounds, 2 * o.PenWidth + 15);
    } else {
        const std::int32_t indexA = plan->objects[0];
        const bool aStart = plan->atStart[0], bStart = plan->atStart[1];
        // A runs to its marked end; B runs on from its marked end.
        const std::vector<tagDPOINT> a = Ordered(*list[std::size_t(indexA)], aStart);
        engine_.UndoSave(vuDelete, indexA, true, 0);
        list.erase(list.begin() + indexA);
        const std::int32_t indexB = plan->objects[1] - 1;
        TVecData& b = *list[std::size_t(indexB)];
        engine_.UndoSave(vuModify, indexB, false, 0);
        const std::vector<tagDPOINT> rest = Ordered(b, !bStart);
        const bool same = DPointToPoint(a.back()) == DPointToPoint(rest.front());
        std::vector<tagDPOINT> joined = a;
        if (same) {
            joined.insert(joined.end(), rest.begin() + 1, rest.end());
        } else {
            joined.push_back(a.back());
            joined.push_back(rest.front());
            joined.insert(joined.end(), rest.begin(), rest.end());
        }
        b.Points = std::move(joined);
        b.Count = std::int32_t((b.Points.size() - 1) / 3);
        b.PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(b.Points.size()))), 0);
        b.CalcBoundRect();
        repaint = Widened(b.Bounds, 2 * b.PenWidth + 5);
    }
    for (auto& o : list)
        if (o && o->PatternFill) o->Modified = true;  // their pattern bitmaps follow the outlines
    engine_.RepaintRect(repaint);
}

void TVecPointEdit::InitAverage(bool alignHorizontal, bool alignVertical) {
    TNVector* const layer = engine_.CurrentNVector();
    LOG_SCOPE("");
    if (!layer) return;
    if (!layer->HasSelection) return Tell(engine_.Texts, kTextTooFewPoints);
    TVecDataList& list = layer->ObjectList;
    const std::int32_t window = engine_.ActiveWindowNumber();
    std::int64_t sumX = 0, sumY = 0, count = 0;
    for (const auto& o : list) {
        if (!IsSelectedIn(o, window)) continue;
        // A closed path's last anchor lies on its first: it counts once.
        const std::size_t last = std::size_t(3 * o->Count) - (o->Closed ? 3 : 0);
        for (std::size_t j = 0; j <= last && j < o->Points.size(); j += 3)
            if (Marked(*o, j)) sumX += Trunc(o->Points[j].x), sumY += Trunc(o->Points[j].y), ++count;
    }
    if (count < 2) return Tell(engine_.Texts, kTextTooFewPoints);
    const double ax = double(sumX / count), ay = double(sumY / count);
    bool first = true;
    TVecRect repaint = kNoRect;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!IsSelectedIn(list[i], window)) continue;
        TVecData& o = *list[i];
        engine_.UndoSave(vuModify, std::int32_t(i), first, 0);
        first = false;
        const std::size_t last = std::size_t(3 * o.Count);
        bool moved = false;
        for (std::size_t j = 0; j <= last && j < o.Points.size(); j += 3) {
            if (!Marked(o, j)) continue;
            const double dx = alignVertical ? ax - o.Points[j].x : 0.0;
            const double dy = alignHorizontal ? ay - o.Points[j].y : 0.0;
            // The handles keep their offsets from their anchor.
            for (std::size_t h : {j - 1, j, j + 1}) {
                if ((h == j - 1 && j == 0) || (h == j + 1 && j == last)) continue;
                o.Points[h].x += dx;
                o.Points[h].y += dy;
            }
            moved = true;
        }
        if (!moved) continue;
        Join(repaint, Widened(o.Bounds, 2 * o.PenWidth + 5));
        o.CalcBoundRect();
        Join(repaint, Widened(o.Bounds, 2 * o.PenWidth + 5));
    }
    for (auto& o : list)
        if (o && o->PatternFill) o->Modified = true;
    if (repaint.left <= repaint.right) engine_.RepaintRect(repaint);
}
