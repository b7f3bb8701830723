// Regions of single objects and the tests on path pieces that the combine
// command and the cutting commands share. A region holds whole pixels: the
// area of a figure is the pixels whose centres it covers, its outline band
// the pixels a line one pixel wide drawn along it covers.
#include "vector/core/edit/VecDraw.h"

#include "foundation/core/CallTrace.h"
#include "platform/Region.h"
#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/geometry/SegmentSampling.h"
#include "vector/core/objects/VecEditCommon.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

namespace {

using platform::TRegion;

// Kinds other than 0 and 1 yield an empty list, so callers need no kind check of their own.
std::vector<tagDPOINT> HeldPoints(const TVecData& object) {
    const std::size_t n = (object.Kind == 0 || object.Kind == 1) ? object.PathPointsHeld() : 0;
    return {object.Points.begin(), object.Points.begin() + std::ptrdiff_t(n)};
}

// A single straight segment gets a sliver of area half a pixel to each side,
// across its longer direction.
void GiveStraightSegmentArea(std::vector<tagDPOINT>& p) {
    if (p.size() != 4) return;
    const QPoint q0 = DPointToPoint(p[0]), q1 = DPointToPoint(p[1]), q2 = DPointToPoint(p[2]), q3 = DPointToPoint(p[3]);
    // The segment counts as straight when each control point falls on the same whole pixel as its
    // end.
    if (q0 != q1 || q2 != q3) return;
    const bool vertical = std::abs(q0.x() - q2.x()) < 2;
    // The signs put the ends on one side and the control points on the other. A vertical segment
    // at x = 10 gets 9.5, 10.5, 10.5, 9.5 before truncation, so the curve bows away from its chord
    // and encloses some area.
    const double shift[4] = {-0.5, 0.5, 0.5, -0.5};
    const QPoint q[4] = {q0, q1, q2, q3};
    for (int i = 0; i < 4; ++i) {
        if (vertical)
            p[std::size_t(i)] = {double(TruncCoord(q[i].x() + shift[i])), double(q[i].y())};
        else
            p[std::size_t(i)] = {double(q[i].x()), double(TruncCoord(q[i].y() + shift[i]))};
    }
}

// The line one pixel wide along the figure: drawn through the pixel centres
// of the truncated points.
TRegion BandRegion(const std::vector<tagDPOINT>& p, bool closed) {
    if (p.empty()) return {};
    const auto centre = [](const tagDPOINT& q) {
        const QPoint w = DPointToPoint(q);
        return QPointF(w.x() + 0.5, w.y() + 0.5);
    };
    QPainterPath path;
    path.moveTo(centre(p[0]));
    // An incomplete group of three at the end is dropped. With 7 points the loop runs for i = 1
    // and i = 4, and the second is the last segment.
    for (std::size_t i = 1; i + 2 < p.size(); i += 3) {
        // The last segment of a closed figure ends exactly on the first centre, so closing the
        // subpath adds no extra line.
        const bool last = i + 3 == p.size();
        path.cubicTo(centre(p[i]), centre(p[i + 1]), centre(last && closed ? p[0] : p[i + 2]));
    }
    if (closed) path.closeSubpath();
    QPainterPathStroker pen;
    pen.setWidth(1.0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    QPainterPath band = pen.createStroke(path);
    // With the winding rule the band stays filled where it crosses itself; the odd-even rule could
    // leave holes there.
    band.setFillRule(Qt::WindingFill);
    return TRegion::FromPath(band);
}

// This takes the pixel a point falls in, without rounding: x = 10.9 tests pixel 10.
bool Holds(const TRegion& region, const tagDPOINT& p) { return region.Contains(TruncCoord(p.x), TruncCoord(p.y)); }

} // namespace

void TVecDraw::CalcObjectRect(TVecData& object) { object.CalcBoundRect(false); }

// The sliver is given only to the area, so that a lone straight line can still overlap something
// in TestIntersection. The band has a width of its own and uses the points as they are.
TRegion TVecDraw::GetRegion(const TVecData& object, bool outline) {
    std::vector<tagDPOINT> p = HeldPoints(object);
    if (outline) return BandRegion(p, object.Closed);
    GiveStraightSegmentArea(p);
    return PathAreaRegion(p, object.Closed);
}

// Mode 0 gives the area, 1 the outline band, 2 the area without the band and 3 both together. Any
// other mode returns false and leaves `out` untouched.
bool TVecDraw::GetRegion(const TVecData& object, TRegion& out, int mode) {
    if (mode < 0 || mode > 3) return false;
    const std::vector<tagDPOINT> p = HeldPoints(object);
    if (mode == 1) {
        out = BandRegion(p, object.Closed);
        return true;
    }
    // The filled outline is the object's own path region.
    const TRegion area = object.GetPathRegion();
    if (mode == 0)
        out = area;
    else if (mode == 2)
        out = area.Subtracted(BandRegion(p, object.Closed));
    else
        out = area.United(BandRegion(p, object.Closed));
    return true;
}

// The areas are compared, not the outlines, so an object lying wholly inside another also passes.
bool TVecDraw::TestIntersection(const TVecData& a, const TVecData& b) {
    return !GetRegion(a, false).Intersected(GetRegion(b, false)).IsEmpty();
}

namespace {

// The walk of one curve over the regions of another object: which samples
// are recorded as the places where the curve meets the outline.
class TBandWalk {
public:
    // The regions and the output list are held by reference and must outlive the walk.
    TBandWalk(const TRegion& band, const TRegion& inner, const TRegion& all, TVecDraw::TPointVector& out)
        : band_(band), inner_(inner), all_(all), out_(out) {}

    // Samples must arrive in path order, because each decision depends on the state the previous
    // one left. `first` is true for the very first sample only and settles whether the walk starts
    // in the interior.
    void Step(const tagDPOINT& p, bool first) {
        const bool band = Holds(band_, p), inner = Holds(inner_, p), all = Holds(all_, p);
        if (first) startInside_ = !band && inner;
        bool hit = false;
        // Until something is recorded, a walk that began in the interior looks only for the band.
        // Record then clears startInside_ and the rules below take over.
        if (startInside_) {
            hit = band;
            onBand_ = true;
        } else {
            hit = all;
            onBand_ = false;
        }
        // Coming onto the band from elsewhere, the first sample only arms pending_ and is a miss;
        // the next one on the band is the hit. Off, band, band thus gives miss, miss, hit.
        if (!startInside_ && band && !inner) {
            onBand_ = true;
            if (previousOnBand_) {
                hit = band;
            } else {
                hit = false;
                pending_ = true;
            }
        } else if (!startInside_ && inner && !band) {
            // The first interior sample straight after the band is a miss, which ends the run
            // along the outline. Interior samples after that count as hits again.
            onBand_ = false;
            hit = previousOnBand_ ? false : all;
        }
        if (hit)
            Hit(p);
        else
            Miss(p, band);
        // This comes last because Miss compares the state of this sample with that of the one
        // before.
        previousOnBand_ = onBand_;
    }

private:
    // Truncation makes this a distance below 2: 1.9 is near, 2.0 is not.
    static bool Near(const tagDPOINT& a, const tagDPOINT& b) { return std::trunc(PointDistance(a, b)) <= 1; }

    void Record(const tagDPOINT& p) {
        out_.push_back(p);
        pending_ = true;
        startInside_ = false;
    }

    // A hit becomes a new point only when it is not near the last hit nor any recorded point;
    // otherwise it lengthens the current run. lastHit_ follows every hit, recorded or not, so Miss
    // can find where the run ended.
    void Hit(const tagDPOINT& p) {
        if (out_.empty()) {
            Record(p);
        } else if (!Near(lastHit_, p) && !AnyNear(p)) {
            Record(p);
            runLength_ = 0;
        } else {
            ++runLength_;
        }
        lastHit_ = p;
    }

    void Miss(const tagDPOINT& p, bool band) {
        // More than two repeated hits mean that the curve ran along the outline, so the far end of
        // the run is recorded too, unless it is near the last recorded point. A shorter run is
        // forgotten.
        if (runLength_ > 2 && pending_) {
            runLength_ = 0;
            pending_ = false;
            if (!out_.empty() && !Near(lastHit_, out_.back())) {
                out_.push_back(band ? p : lastHit_);
                if (band && onBand_ && !previousOnBand_) pending_ = true;
            }
        } else {
            runLength_ = 0;
            pending_ = false;
        }
    }

    bool AnyNear(const tagDPOINT& p) const {
        for (const tagDPOINT& q : out_)
            if (Near(q, p)) return true;
        return false;
    }

    const TRegion &band_, &inner_, &all_;
    TVecDraw::TPointVector& out_;
    bool startInside_ = true, previousOnBand_ = true, onBand_ = false, pending_ = false;
    int runLength_ = 0;
    tagDPOINT lastHit_{0, 0};
};

} // namespace

// The curve of `b` is walked over the regions of `a`, so swapping the two can give other points.
// Results are appended, and points already in the list suppress new ones near them.
void TVecDraw::FindBezierIntersection(const TVecData& a, const TVecData& b, TPointVector& points) {
    LOG_SCOPE("");
    if (!TestIntersection(a, b)) return;
    TRegion band, inner, all;
    GetRegion(a, band, 1);
    GetRegion(a, inner, 2);
    GetRegion(a, all, 3);
    TBandWalk walk(band, inner, all, points);
    const std::vector<tagDPOINT> p = HeldPoints(b);
    bool first = true;
    for (std::size_t k = 0; k + 3 < p.size(); k += 3) {
        const int n = SegmentSampleCount(&p[k]);
        // The walk stops before j = n; the end of a segment is sampled as the start of the next.
        for (int j = 0; j < n; ++j) {
            walk.Step(SegmentSample(&p[k], j, n), first);
            first = false;
        }
    }
}

bool TVecDraw::TouchesEnd(const tagDPOINT& p, const TVecData& piece) {
    const std::size_t n = piece.PathPointsHeld();
    if (n == 0) return false;
    return PointDistance(p, piece.Points[0]) < 2.0 || PointDistance(p, piece.Points[n - 1]) < 2.0;
}

bool TVecDraw::MidpointInRegion(const TVecData& piece, const TRegion& region) {
    const std::size_t held = piece.PathPointsHeld();
    if (held < 4) return false;
    std::size_t chosen = 0;
    // Starting below zero lets a segment with a zero chord be chosen. On equal chords the first
    // one wins.
    double longest = -1.0;
    for (std::size_t k = 0; k + 3 < held; k += 3) {
        const double chord = PointDistance(piece.Points[k], piece.Points[k + 3]);
        if (chord > longest) {
            longest = chord;
            chosen = k;
        }
    }
    return Holds(region, BezierPoint(&piece.Points[chosen], 0.5));
}

// Only the start of each segment is tested, not the final end of the piece. A piece without a full
// segment returns true.
bool TVecDraw::AllStartsInside(const TVecData& a, const TVecData& piece) {
    const TRegion area = GetRegion(a, false);
    const std::size_t held = piece.PathPointsHeld();
    for (std::size_t k = 0; k + 3 < held; k += 3)
        if (!Holds(area, piece.Points[k])) return false;
    return true;
}

// The piece divided into `steps` straight pieces (an equal share of them per
// segment, in equal parameter steps), measured between whole pixels; a
// single straight segment is its chord. Two pieces of one edge measure alike.
double TVecDraw::ApproxPathLength(const TVecData& piece, int steps) {
    const std::size_t held = piece.PathPointsHeld();
    if (held < 4) return 0.0;
    const auto whole = [](const tagDPOINT& a, const tagDPOINT& b) {
        // The squares are taken in 64 bits, since a difference of 50000 already gives 2.5e9, too
        // much for a 32-bit int.
        const QPoint d = DPointToPoint(a) - DPointToPoint(b);
        return std::sqrt(double(std::int64_t(d.x()) * d.x() + std::int64_t(d.y()) * d.y()));
    };
    const tagDPOINT* p = piece.Points.data();
    const std::size_t segments = (held - 1) / 3;
    const bool straight = segments == 1 && p[0] == p[1] && p[2] == p[3];
    if (straight || steps < 1) return whole(p[3], p[0]);
    // 100 steps over 3 segments give 33 each; with more segments than steps, each still gets one.
    const int perSegment = std::max<int>(1, int(steps / std::int64_t(segments)));
    double length = 0.0;
    tagDPOINT previous = p[0];
    for (std::size_t k = 0; k < segments; ++k)
        SampleSegment(&p[3 * k], perSegment, [&](const tagDPOINT& q) {
            length += whole(q, previous);
            previous = q;
        });
    return length;
}

// A window number of -1 takes objects of all windows. The box starts from the first match rather
// than from zeros, which would pull the origin into it; with no match it is all zeros.
TVecRect TVecDraw::GetObjectsRegionBox(const TVecDataList& objects, std::int32_t windowNumber, bool selectedOnly) {
    std::optional<TVecRect> box;
    for (const auto& o : objects) {
        if (!o || (windowNumber != -1 && !o->BelongsTo(windowNumber)) || (selectedOnly && !o->Selected)) continue;
        if (box) vecedit::Join(*box, o->InkRect());
        else box = o->InkRect();
    }
    return box.value_or(TVecRect{0, 0, 0, 0});
}
