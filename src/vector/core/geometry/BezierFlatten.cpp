/*
 * Turns a path of cubic segments into sampled points and places new points at chosen distances
 * along it. CalculateCurvePoints clears the old lists and fills input_; both Calculate overloads
 * then walk those samples, add up the chord lengths and, in the step where a target distance
 * falls, interpolate a curve parameter. ResultAdd evaluates the curve again at that parameter and
 * stores the point in result_. Sampling must therefore come before measuring or placing. Internal
 * walks share one input cursor with the public In methods, so measuring or calculating disturbs a
 * walk in progress.
 */
#include "vector/core/geometry/BezierFlatten.h"

#include "foundation/core/CallTrace.h"
#include "vector/core/objects/VecData.h"

#include <algorithm>
#include <cmath>

namespace bezier_flatten {

constexpr int kStepsPerLeg = 40;
// The extra sample is number 120, the end point of the segment.
constexpr int kSamplesPerSegment = 3 * kStepsPerLeg + 1;
// Where a vanishing derivative looks for a direction instead.
constexpr double kTangentLow = 0.0001;
constexpr double kTangentHigh = 0.9999;
constexpr double kTangentStep = 0.00001;
// A cubic's derivative has at most two zeros unless it is zero throughout,
// so a few steps find a direction whenever there is one.
constexpr int kTangentAttempts = 4;

tagDPOINT Difference(const tagDPOINT& a, const tagDPOINT& b) {
    return tagDPOINT(a.x - b.x, a.y - b.y);
}

double LegLength(const tagDPOINT& a, const tagDPOINT& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Parameter of sample j: three runs of 40 steps, one per leg of the control
// polygon, each run's step in proportion to its leg.
double SampleParameter(int j, double d1, double d2, double d3, double total) {
    // The total passed in is already multiplied by 40. With legs 1, 2 and 1 it is 160: sample 40
    // gets 40 / 160 = 0.25, sample 60 gets (40 + 20 * 2) / 160 = 0.5 and sample 80 gets 120 / 160
    // = 0.75.
    const int run = j / kStepsPerLeg;
    const int r = j % kStepsPerLeg;
    switch (run) {
    case 0:
        return j * d1 / total;
    case 1:
        return (d1 * kStepsPerLeg + r * d2) / total;
    case 2:
        return (d1 * kStepsPerLeg + d2 * kStepsPerLeg + r * d3) / total;
    // Only sample 120 lands here, and it gets exactly 1 with no rounding.
    default:
        return 1.0;
    }
}

double RecordDistance(const TCurvePoint& a, const TCurvePoint& b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    // A NaN coordinate counts as no distance, so it cannot turn the running sum into NaN and hide
    // all later targets.
    if (std::isnan(dx) || std::isnan(dy))
        return 0.0;
    return std::sqrt(dx * dx + dy * dy);
}

// Reports through ok whether there was a direction. A NaN length also fails the test and gives the
// zero vector.
tagDPOINT Unit(const tagDPOINT& v, bool* ok) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    *ok = length > 0.0;
    return *ok ? tagDPOINT(v.x / length, v.y / length) : tagDPOINT(0.0, 0.0);
}

// Keeps away from the ends, where the derivative is zero whenever a control point lies on its end
// point.
double ClampForAngle(double t) {
    if (t <= 0.0)
        return 0.001;
    if (t >= 1.0)
        return 0.999;
    return t;
}

} // namespace bezier_flatten

tagDPOINT BezierDerivative(const tagDPOINT* p, double t) {
    // In differences of the control points, so equal points give exactly 0.
    const double s = 1.0 - t;
    // The three weights add up to 3 for any t, so evenly spaced control points give the same
    // derivative along the whole segment.
    const double c0 = 3.0 * s * s;
    const double c1 = 6.0 * s * t;
    const double c2 = 3.0 * t * t;
    return tagDPOINT(c0 * (p[1].x - p[0].x) + c1 * (p[2].x - p[1].x) + c2 * (p[3].x - p[2].x),
                     c0 * (p[1].y - p[0].y) + c1 * (p[2].y - p[1].y) + c2 * (p[3].y - p[2].y));
}

tagDPOINT BezierUnitTangent(const tagDPOINT* p, double t) {
    using namespace bezier_flatten;
    bool ok = false;
    double u = t;
    for (int attempt = 0; attempt < kTangentAttempts; ++attempt) {
        const tagDPOINT tangent = Unit(BezierDerivative(p, u), &ok);
        if (ok)
            return tangent;
        // From 0 the search tries 0.0001 and then stops, from 1 it tries 0.9999 and stops, because
        // the next value equals the current one. From 0.5 it moves down through 0.49999 and
        // 0.49998 until the attempts run out.
        const double next = u <= kTangentLow ? kTangentLow : u >= kTangentHigh ? kTangentHigh : u - kTangentStep;
        if (next == u)
            break;
        u = next;
    }
    // No derivative anywhere near: the path's own direction, or the x axis.
    for (const tagDPOINT& leg : {Difference(p[3], p[0]), Difference(p[2], p[1]), Difference(p[1], p[0]),
                                 Difference(p[3], p[2])}) {
        // The chord from start to end comes first, so the single legs count only when the path
        // closes on itself.
        const tagDPOINT tangent = Unit(leg, &ok);
        if (ok)
            return tangent;
    }
    return tagDPOINT(1.0, 0.0);
}

double GetBezierAngle(const tagDPOINT* p, double t) {
    const tagDPOINT d = BezierDerivative(p, bezier_flatten::ClampForAngle(t));
    return std::atan2(d.y, d.x);
}

tagDPOINT GetBezierOffsetPoint(const tagDPOINT* p, bool side, double t, double distance) {
    const double u = bezier_flatten::ClampForAngle(t);
    bool ok = false;
    tagDPOINT d = bezier_flatten::Unit(BezierDerivative(p, u), &ok);
    if (!ok)
        d = BezierUnitTangent(p, u);
    d = tagDPOINT(d.x * distance, d.y * distance);
    const tagDPOINT at = BezierPoint(p, u);
    // For a tangent of (1, 0) and distance 5, side true gives y - 5 and side false gives y + 5. A
    // negative distance swaps the sides.
    return side ? tagDPOINT(at.x + d.y, at.y - d.x) : tagDPOINT(at.x - d.y, at.y + d.x);
}

void TBezierPointList::CalculateCurvePoints(std::span<const tagDPOINT> points, int segments) {
    using namespace bezier_flatten;
    Clear();
    // Counts the complete segments present: 7 points hold 2, 6 points hold 1. The empty case is
    // separate because size() - 1 would wrap around.
    const int held = points.empty() ? 0 : int(std::min<std::size_t>((points.size() - 1) / 3, std::size_t(INT32_MAX)));
    segments_ = std::clamp(segments, 0, held);
    // Keeps a view and not a copy, cut to the points in use; ResultAdd reads them again later.
    points_ = points.first(segments_ > 0 ? std::size_t(segments_) * 3 + 1 : 0);
    input_.reserve(std::size_t(segments_));
    for (int i = 0; i < segments_; ++i) {
        input_.push_back(TakeSpareList());
        const tagDPOINT* p = points_.data() + std::size_t(i) * 3;
        const double d1 = LegLength(p[0], p[1]);
        const double d2 = LegLength(p[1], p[2]);
        const double d3 = LegLength(p[2], p[3]);
        double total = (d1 + d2 + d3) * kStepsPerLeg;
        // When all control points coincide this avoids 0 / 0: the samples get parameter 0, and the
        // last one gets 1.
        if (total == 0.0)
            total = 1.0;
        TPointList& samples = input_[std::size_t(i)];
        samples.Reserve(kSamplesPerSegment);
        for (int j = 0; j < kSamplesPerSegment; ++j) {
            const double t = SampleParameter(j, d1, d2, d3, total);
            const tagDPOINT at = BezierPoint(p, t);
            // Tangent and normal stay zero in samples; only placed points carry them.
            samples.Add(i, t, at.x, at.y, 0.0, 0.0, 0.0, 0.0);
        }
    }
}

// Calls step(previous, current, length) for each pair of neighbouring samples,
// segment after segment, until it returns true.
template <typename Step>
void TBezierPointList::WalkSamples(Step&& step) {
    // The samples' own walk: each step goes from one sample to the next,
    // across the segments' lists.
    InFirst();
    const TCurvePoint* current = InCurrentPt();
    if (!current)
        return;
    // The step from the last sample of one segment to the first of the next is walked too; both
    // stand for the same control point.
    for (InNext(); !InIsDone(); InNext()) {
        const TCurvePoint* previous = current;
        current = InCurrentPt();
        if (!current || step(*previous, *current, bezier_flatten::RecordDistance(*previous, *current)))
            return;
    }
}

double TBezierPointList::GetCurveLength() {
    LOG_SCOPE("");
    double length = 0.0;
    WalkSamples([&](const TCurvePoint&, const TCurvePoint&, double step) {
        // The count overload of Calculate relies on adding the same steps in the same order, so
        // the two sums have to change together.
        length = step + length;
        return false;
    });
    return length;
}

void TBezierPointList::PlaceInStep(const TCurvePoint& previous, const TCurvePoint& current, double step,
                                   double overshoot) {
    // The overshoot is how far the step ran past the target. A step of 2.0 with overshoot 0.5
    // gives 0.75, so parameters 0.2 and 0.3 yield 0.275. The step must be above zero, which both
    // callers check.
    const double fraction = (step - overshoot) / step;
    if (previous.Segment == current.Segment) {
        ResultAdd(current.Segment, previous.T + fraction * (current.T - previous.T));
        return;
    }
    // Across a join the parameter runs on past 1: from 0.9 to 0.1 in the next segment at fraction
    // 0.75 gives 0.9 + 0.75 * 0.2 = 1.05, which is 0.05 in that next segment.
    const double u = previous.T + fraction * (1.0 + current.T - previous.T);
    if (u >= 1.0)
        ResultAdd(current.Segment, u - 1.0);
    else
        ResultAdd(previous.Segment, u);
}

TBezierPointList::TSegmentLists& TBezierPointList::Calculate(std::span<const tagDPOINT> points, int segments,
                                                             std::span<const double> spacings) {
    LOG_SCOPE("spacings");
    CalculateCurvePoints(points, segments);
    if (spacings.empty())
        return result_;
    double accumulated = 0.0;
    double target = spacings[0];
    std::size_t next = 1;
    WalkSamples([&](const TCurvePoint& previous, const TCurvePoint& current, double step) {
        accumulated += step;
        // Steps without length are passed over because PlaceInStep divides by the length; a target
        // due there is placed in the next real step.
        if (!(step > 0.0))
            return false;
        // Several targets inside one step all get their point in it.
        while (accumulated >= target) {
            // Spacings 10 and 5 make targets 10 and 15. If one step takes the sum from 9 to 16,
            // both fall in it, with overshoots 6 and 1.
            PlaceInStep(previous, current, step, accumulated - target);
            if (next >= spacings.size())
                return true;
            target += spacings[next++];
        }
        return false;
    });
    return result_;
}

TBezierPointList::TSegmentLists* TBezierPointList::Calculate(std::span<const tagDPOINT> points, int segments,
                                                             int count) {
    LOG_SCOPE("count");
    CalculateCurvePoints(points, segments);
    const double length = GetCurveLength();
    // The negated comparison also turns away a NaN length.
    if (!(length > 0.0) || count < 1)
        return nullptr;
    // The accumulated length is built by the same additions as the length, so
    // the last target, the length itself, is reached exactly at the end.
    int placed = 1;
    // Here placed is the number of the point being looked for, not of those done. Length 100 and
    // count 4 give targets 25, 50, 75 and 100.
    double target = count == 1 ? length : placed * length / count;
    double accumulated = 0.0;
    WalkSamples([&](const TCurvePoint& previous, const TCurvePoint& current, double step) {
        accumulated = step + accumulated;
        if (!(step > 0.0))
            return false;
        while (accumulated >= target) {
            PlaceInStep(previous, current, step, accumulated - target);
            if (++placed > count)
                return true;
            target = placed == count ? length : placed * length / count;
        }
        return false;
    });
    return &result_;
}

namespace bezier_flatten {

// A null object becomes an empty path, so sampling yields nothing and the callers need no check of
// their own. The span borrows the object's own points.
std::span<const tagDPOINT> PathOf(const TVecData* source) {
    return source ? std::span<const tagDPOINT>(source->Points) : std::span<const tagDPOINT>();
}

// The count may be negative or too large for the points; sampling clamps it.
int SegmentsOf(const TVecData* source) {
    return source ? source->Count : 0;
}

} // namespace bezier_flatten

void TBezierPointList::CalculateCurvePoints(const TVecData* source) {
    CalculateCurvePoints(bezier_flatten::PathOf(source), bezier_flatten::SegmentsOf(source));
}

TBezierPointList::TSegmentLists& TBezierPointList::Calculate(const TVecData* source,
                                                             std::span<const double> spacings) {
    return Calculate(bezier_flatten::PathOf(source), bezier_flatten::SegmentsOf(source), spacings);
}

TBezierPointList::TSegmentLists* TBezierPointList::Calculate(const TVecData* source, int count) {
    return Calculate(bezier_flatten::PathOf(source), bezier_flatten::SegmentsOf(source), count);
}

void TBezierPointList::ResultAdd(int segment, double t) {
    LOG_SCOPE("");
    if (segment < 0 || segment >= segments_)
        return;
    // Grows the result only as far as this segment. Segments passed over get empty lists, and
    // those after the last placed point get none, so the result can be shorter than the path.
    while (result_.size() <= std::size_t(segment))
        result_.push_back(TakeSpareList());
    const tagDPOINT* p = points_.data() + std::size_t(segment) * 3;
    const tagDPOINT at = BezierPoint(p, t);
    const tagDPOINT tangent = BezierUnitTangent(p, t);
    // The normal is the tangent turned by a quarter: (1, 0) gives (0, 1). The position lies on the
    // curve itself, not on the chord between samples.
    result_[std::size_t(segment)].Add(segment, t, at.x, at.y, tangent.x, tangent.y, -tangent.y, tangent.x);
}

// Hands out a list that Clear has already emptied, or a new one when there are none to reuse.
TPointList TBezierPointList::TakeSpareList() {
    if (spare_.empty())
        return TPointList();
    TPointList list = std::move(spare_.back());
    spare_.pop_back();
    return list;
}

void TBezierPointList::Clear() {
    LOG_SCOPE("");
    // The sample lists go to the spares last and from the back, so the next sampling takes the old
    // list of segment 0 first, then that of segment 1, each with room already reserved.
    for (TSegmentLists* lists : {&result_, &input_}) {
        while (!lists->empty()) {
            lists->back().Clear();
            spare_.push_back(std::move(lists->back()));
            lists->pop_back();
        }
    }
    inCursor_ = 0;
}

namespace bezier_flatten {

bool Inside(const TBezierPointList::TSegmentLists& lists, int cursor) {
    return cursor >= 0 && std::size_t(cursor) < lists.size();
}

// Moves the cursor over lists with no point left, so a walk never stands on
// an empty list (a path part that made no placement).
void SkipSpent(TBezierPointList::TSegmentLists& lists, int& cursor) {
    // Stops on the last list even when it is spent, so the cursor stays inside the lists; WalkDone
    // recognises the end by exactly that state. A list is rewound as it is entered.
    while (Inside(lists, cursor) && lists[std::size_t(cursor)].IsDone() && std::size_t(cursor) + 1 < lists.size())
        lists[std::size_t(++cursor)].First();
}

void WalkFirst(TBezierPointList::TSegmentLists& lists, int& cursor) {
    for (TPointList& list : lists)
        list.First();
    cursor = 0;
    SkipSpent(lists, cursor);
}

void WalkNext(TBezierPointList::TSegmentLists& lists, int& cursor) {
    // Without lists there is nothing to advance, and the call does nothing.
    if (!Inside(lists, cursor))
        return;
    lists[std::size_t(cursor)].Next();
    SkipSpent(lists, cursor);
}

// Done with no lists at all, or on the last list with its points spent.
bool WalkDone(const TBezierPointList::TSegmentLists& lists, int cursor) {
    return lists.empty() || !Inside(lists, cursor) ||
           (std::size_t(cursor) + 1 == lists.size() && lists.back().IsDone());
}

double WalkItem(const TBezierPointList::TSegmentLists& lists, int cursor) {
    // Being done is checked first, since the cursor may then stand on no list or on a spent one.
    return WalkDone(lists, cursor) ? 1.0 : lists[std::size_t(cursor)].CurrentDouble();
}

const TCurvePoint* WalkPt(const TBezierPointList::TSegmentLists& lists, int cursor) {
    return WalkDone(lists, cursor) ? nullptr : lists[std::size_t(cursor)].CurrentPt();
}

} // namespace bezier_flatten

void TBezierPointList::InFirst() {
    LOG_SCOPE("");
    bezier_flatten::WalkFirst(input_, inCursor_);
}

void TBezierPointList::InNext() {
    LOG_SCOPE("");
    bezier_flatten::WalkNext(input_, inCursor_);
}

bool TBezierPointList::InIsDone() const {
    LOG_SCOPE("");
    return bezier_flatten::WalkDone(input_, inCursor_);
}

double TBezierPointList::InCurrentItem() const {
    LOG_SCOPE("");
    return bezier_flatten::WalkItem(input_, inCursor_);
}

const TCurvePoint* TBezierPointList::InCurrentPt() const {
    LOG_SCOPE("");
    return bezier_flatten::WalkPt(input_, inCursor_);
}

void TBezierPointList::ReFirst() {
    LOG_SCOPE("");
    // This is what puts reCursor_ back on the first list, so a walk over newly placed points has
    // to begin here.
    bezier_flatten::WalkFirst(result_, reCursor_);
}

void TBezierPointList::ReNext() {
    LOG_SCOPE("");
    bezier_flatten::WalkNext(result_, reCursor_);
}

bool TBezierPointList::ReIsDone() const {
    LOG_SCOPE("");
    return bezier_flatten::WalkDone(result_, reCursor_);
}

// The curve parameter of the placed point under the walk, as the input walk
// gives its own; 1 once the walk is done.
double TBezierPointList::ReCurrentItem() const {
    LOG_SCOPE("");
    return bezier_flatten::WalkItem(result_, reCursor_);
}

const TCurvePoint* TBezierPointList::ReCurrentPt() const {
    LOG_SCOPE("");
    return bezier_flatten::WalkPt(result_, reCursor_);
}
