// Commands of the vector window on whole paths: closing a path back to its
// first point, the user dash of the selection and outline copies at a margin.
#include "vector/core/edit/VecDraw.h"

#include "foundation/core/CallTrace.h"
#include "platform/MessagePresenter.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/geometry/PathEdit.h"
#include "vector/core/edit/VecListEdit.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <type_traits>
#include <cmath>
#include <cstdlib>

namespace {

// Closes paths, restyles dashes and makes outline copies on the current layer's object list. For
// the outlines, ScalingOf measures a source, ScaleCopy applies the result to a fresh copy, and
// that copy is the source of the next round. JoinFirstPoint also resets the drawing state, which
// JoinItself leaves alone. The dash and outline commands record their changes through one
// TUndoStep each; the two closing methods open none.
constexpr std::int32_t kCurveTool = 2;
constexpr int kTextMarginTooLarge = 9;

} // namespace

// Returns false without touching the fill or drawing state when there is no path to close, or when
// the curve tool stands at DrawIndex 2. Otherwise a path that is already closed still takes the
// new fill and the result is true.
bool TVecDraw::JoinFirstPoint(std::int32_t toolCode, std::optional<platform::COLORREF> fillColour) {
    LOG_SCOPE("");
    if (!current_ || current_->ObjectList.empty()) return false;
    if (toolCode == kCurveTool && current_->DrawIndex == 2) return false;
    TVecData* last = DrawnPath();
    if (!last) return false;
    // A closed path is not grown again: a second closing segment would have no length.
    if (last->Kind != 5 && !last->TextLink && !last->Closed && last->PathPointsHeld() >= 1) {
        AppendStraightSegment(*last, FirstPoint(*last));
        last->Closed = true;
    }
    last->Fill = fillColour.has_value();
    if (fillColour) last->FillColor = *fillColour;
    current_->DrawIndex = 0;
    current_->Begin2 = true;
    ModeFlags[2] = false;
    current_->MoveMode2 = false;
    return true;
}

void TVecDraw::JoinItself(TVecData& object) {
    // Set before the early return, so a path with no points, or with both ends on one pixel,
    // counts as closed without gaining a segment.
    object.Closed = true;
    if (object.PathPointsHeld() == 0 || DPointToPoint(FirstPoint(object)) == DPointToPoint(LastPoint(object))) return;
    AppendStraightSegment(object, FirstPoint(object));
}

void TVecDraw::ApplyUserDashPattern(std::int32_t count) {
    LOG_SCOPE("");
    if (!current_) return;
    const std::int32_t window = ActiveWindowNumber();
    // Any other count brings no new lengths: objects that already hold a pattern are switched back
    // to it through DashStyle 5.
    const bool lengthsGiven = count == 2 || count == 4 || count == 6;
    // The objects it changes are one undo step.
    TUndoStep step(*this);
    TVecDataList& list = current_->ObjectList;
    for (std::size_t k = 0; k < list.size(); ++k) {
        TVecData* object = list[k].get();
        if (!object || !object->BelongsTo(window) || !object->Selected) continue;
        const double had = object->UserDash[0];
        // Without lengths an object keeps its style unless it has a pattern of its own.
        if (!lengthsGiven && had != 2 && had != 4 && had != 6) continue;
        // A pen of width 0 has no lengths in multiples of its width.
        const bool lengths = lengthsGiven && object->PenWidth != 0;
        double dash[std::extent_v<decltype(TVecData::UserDash)>];
        std::copy(std::begin(object->UserDash), std::end(object->UserDash), dash);
        if (lengths) {
            dash[0] = count;
            // Stored as multiples of the pen width: lengths 12 and 6 with a pen 3 wide become {2,
            // 4, 2}, the count first. Entries past the count keep their earlier values.
            for (std::int32_t i = 1; i <= count; ++i) dash[i] = DashLengths[std::size_t(i - 1)] / object->PenWidth;
        }
        if (object->DashStyle == 5 && std::equal(std::begin(dash), std::end(dash), std::begin(object->UserDash))) continue;
        step.Save(vuModify, std::int32_t(k));
        object->DashStyle = 5;
        std::copy(std::begin(dash), std::end(dash), std::begin(object->UserDash));
    }
}

namespace {

struct TScaling {
    double cx, cy, sx, sy;
};

// The box over every control point (kept values truncated) and the centre of
// the on-curve points but the last; nullopt for a path with no segment.
std::optional<TScaling> ScalingOf(const TVecData& source, std::int32_t margin, bool keepProportions) {
    const std::size_t held = source.PathPointsHeld();
    std::int64_t sumX = 0, sumY = 0, nodes = 0;
    double minX = 99999, minY = 99999, maxX = 0, maxY = 0;
    for (std::size_t i = 0; i < held; ++i) {
        const tagDPOINT& p = source.Points[i];
        minX = std::trunc(std::min(minX, p.x));
        maxX = std::trunc(std::max(maxX, p.x));
        minY = std::trunc(std::min(minY, p.y));
        maxY = std::trunc(std::max(maxY, p.y));
        // Anchors sit at 0, 3, 6 and so on. On a closed path the last repeats the first and would
        // weigh twice in the centre: of 13 points, 0, 3, 6 and 9 are averaged.
        if (i % 3 == 0 && i + 1 < held) {
            sumX = std::int64_t(std::trunc(double(sumX) + p.x));
            sumY = std::int64_t(std::trunc(double(sumY) + p.y));
            ++nodes;
        }
    }
    TScaling s{};
    if (nodes > 0) {
        s.cx = double(sumX / nodes);
        s.cy = double(sumY / nodes);
    } else if (source.Kind == 2 || source.Kind == 3) {
        const TVecRect& b = source.Bounds;
        s.cx = double((std::int64_t(b.left) + b.right) / 2);
        s.cy = double((std::int64_t(b.top) + b.bottom) / 2);
        minX = std::min(b.left, b.right), maxX = std::max(b.left, b.right);
        minY = std::min(b.top, b.bottom), maxY = std::max(b.top, b.bottom);
    } else {
        return std::nullopt;
    }
    // An axis without extent has no factor to grow it by: it keeps its size.
    const double w = std::abs(maxX - minX), h = std::abs(maxY - minY);
    if (w == 0 && h == 0) return std::nullopt;
    // The margin counts on both sides: 100 wide with margin 10 gives 120 / 100 = 1.2, with margin
    // -10 it gives 0.8. Shrinking by more than half the width turns the factor negative.
    s.sx = w > 0 ? (w + 2.0 * margin) / w : 1.0;
    s.sy = h > 0 ? (h + 2.0 * margin) / h : 1.0;
    if (keepProportions) {
        // The smaller factor serves both axes: 100 by 50 with margin 10 has 1.2 and 1.4, so both
        // become 1.2. An axis without extent is passed over, or its 1.0 would win and stop the
        // growth.
        const double uniform = w == 0 ? std::abs(s.sy) : h == 0 ? std::abs(s.sx) : std::min(std::abs(s.sx), std::abs(s.sy));
        s.sx = s.sy = uniform;
    }
    return s;
}

// Widens the box on all four sides by half the diagonal of the children's common box: 60 by 80
// gives halves of 30 and 40, so r is 50. It adds to Bounds as they stand, so ScaleCopy
// recalculates them first.
void GrowByChildren(TVecData& copy) {
    if (!copy.Children || copy.Children->empty()) return;
    std::int64_t left = INT_MAX, top = INT_MAX, right = 0, bottom = 0;
    for (const auto& child : *copy.Children) {
        if (!child) continue;
        const TVecRect& b = child->Bounds;
        left = std::min<std::int64_t>({left, b.left, b.right});
        right = std::max<std::int64_t>({right, b.left, b.right});
        top = std::min<std::int64_t>({top, b.top, b.bottom});
        bottom = std::max<std::int64_t>({bottom, b.top, b.bottom});
    }
    const double hw = double((right - left) / 2), hh = double((bottom - top) / 2);
    const std::int32_t r = TruncCoord(std::sqrt(hw * hw + hh * hh));
    copy.Bounds = {copy.Bounds.left - r, copy.Bounds.top - r, copy.Bounds.right + r, copy.Bounds.bottom + r};
}

void ScaleCopy(TVecData& copy, const TScaling& s) {
    const auto x = [&](double v) { return s.cx + (v - s.cx) * s.sx; };
    const auto y = [&](double v) { return s.cy + (v - s.cy) * s.sy; };
    if (copy.Kind == 0 || copy.Kind == 1) {
        for (std::size_t i = 0; i < copy.PathPointsHeld(); ++i) copy.Points[i] = {x(copy.Points[i].x), y(copy.Points[i].y)};
        TVecDraw::CalcObjectRect(copy);
        GrowByChildren(copy);
    } else if (copy.Kind == 2 || copy.Kind == 3) {
        // A negative factor would swap the edges, so they are put back in order after scaling.
        TVecRect& b = copy.Bounds;
        const std::int32_t l = TruncCoord(x(b.left)), r = TruncCoord(x(b.right));
        const std::int32_t t = TruncCoord(y(b.top)), d = TruncCoord(y(b.bottom));
        b = {std::min(l, r), std::min(t, d), std::max(l, r), std::max(t, d)};
    }
}

} // namespace

bool TVecDraw::MakeOutlineByMarginFromCenter(std::int32_t count, std::int32_t margin, bool keepProportions) {
    LOG_SCOPE("");
    if (!current_) return false;
    TVecDataList& list = current_->ObjectList;
    const std::int32_t window = ActiveWindowNumber();
    std::int32_t at = -1;
    for (std::size_t i = 0; i < list.size() && at < 0; ++i)
        if (list[i] && list[i]->BelongsTo(window) && list[i]->Selected && list[i]->Kind != 4 && list[i]->Kind != 5)
            at = std::int32_t(i);
    if (at < 0) return false;
    TVecData& target = *list[std::size_t(at)];
    if (margin < 0) {
        const std::int64_t hw = std::abs(std::int64_t(target.Bounds.right) - target.Bounds.left) / 2;
        const std::int64_t hh = std::abs(std::int64_t(target.Bounds.bottom) - target.Bounds.top) / 2;
        // The copies together move in by margin times count, which must stay below half of each
        // side: for 100 by 60, margin -10 passes with count 2 (20 < 30) and is refused with count
        // 3.
        const std::int64_t inward = -std::int64_t(margin) * std::max(count, 0);
        if (!(inward < hw && inward < hh)) {
            platform::TMessageRequest request;
            request.type = platform::mtInformation;
            request.caption = QStringLiteral("Information");
            request.text = Texts.GetString(kTextMarginTooLarge);
            platform::PresentMessage(request);
            return false;
        }
    }
    TVecDataList copies;
    // Each copy is made from the one before, so copy k has been scaled k times. The pointer
    // survives growth of `copies`, since the vector moves the owning pointers and not the objects.
    const TVecData* source = &target;
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::optional<TScaling> scaling = ScalingOf(*source, margin, keepProportions);
        if (!scaling) break;  // nothing to scale about
        auto copy = CopyOf(source, window);
        if (!copy) break;
        list[std::size_t(at)]->Selected = false;
        for (auto& made : copies) made->Selected = false;
        copy->Selected = true;
        copy->GroupNumber = 0;
        ScaleCopy(*copy, *scaling);
        // The flag has UpdateModifiedObject rebuild the pattern bitmap for the new size.
        if (copy->PatternFill) copy->Modified = true;
        source = copy.get();
        copies.push_back(std::move(copy));
    }
    const bool made = !copies.empty();
    if (made) {
        target.Selected = false;
        current_->HasSelection = true;
    }
    // One step: the copies, and the group they form with whatever else was
    // selected besides the target.
    TUndoStep step(*this);
    for (auto& copy : copies) {
        copy->Selected = true;
        // Each copy goes in at the target's old index, ahead of the one before: two copies end up
        // in the order second, first, target.
        InsertAt(list, at, std::move(copy));
        step.Save(vuCreate, at);
    }
    MakeGroup(step);
    return made;
}
