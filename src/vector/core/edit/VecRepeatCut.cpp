// Cutting paths at the edges of a repeat tile: the crossings of a path with
// the axis-parallel edges of a cutter become nodes, and the path is split
// there into the pieces that lie inside the tile.
#include "vector/core/edit/VecDraw.h"

#include "foundation/core/CallTrace.h"
#include "vector/core/geometry/PathEdit.h"
#include "vector/core/geometry/SegmentSampling.h"
#include "vector/core/edit/VecListEdit.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples within half a pixel across an edge hit it.
constexpr double kEdgeReach = 0.5;
// A crossing this near a segment's end is that end's node.
constexpr double kEndSnap = 3.0;
// A hit farther than this from the best sample of the current crossing starts a new crossing.
constexpr double kClusterGap = 5.0;
// Larger than any distance EdgeHit can return, so it marks that no candidate is held.
constexpr double kNoBest = 100.0;

enum class TEdgeKind { None, Vertical, Horizontal };

struct TEdge {
    TEdgeKind kind = TEdgeKind::None;
    tagDPOINT lo{0, 0}, hi{0, 0};  // the smaller and the larger end along the edge
    tagDPOINT segment[4]{};        // as a straight segment
};

// Coordinates are compared exactly, so a slightly slanted edge gets kind None. The ends are
// swapped into rising order because the range tests in EdgeHit rely on it.
TEdge EdgeOf(tagDPOINT a, tagDPOINT b) {
    TEdge e;
    if (a.x == b.x && a.y != b.y)
        e.kind = TEdgeKind::Vertical;
    else if (a.y == b.y && a.x != b.x)
        e.kind = TEdgeKind::Horizontal;
    if ((e.kind == TEdgeKind::Vertical && a.y > b.y) || (e.kind == TEdgeKind::Horizontal && a.x > b.x)) std::swap(a, b);
    e.lo = a;
    e.hi = b;
    e.segment[0] = e.segment[1] = a;
    e.segment[2] = e.segment[3] = b;
    return e;
}

// The distance of a sample across the edge, or nullopt when it misses.
std::optional<double> EdgeHit(const TEdge& e, const tagDPOINT& s) {
    // The reach is half open: an edge at x = 10 takes samples from 9.5 up to but not including
    // 10.5, so a neighbouring edge at x = 11 doesn't take the same sample.
    if (e.kind == TEdgeKind::Vertical && e.lo.x - kEdgeReach <= s.x && s.x < e.lo.x + kEdgeReach && e.lo.y <= s.y &&
        s.y <= e.hi.y)
        return std::abs(s.x - e.lo.x);
    if (e.kind == TEdgeKind::Horizontal && e.lo.x <= s.x && s.x <= e.hi.x && e.lo.y - kEdgeReach <= s.y &&
        s.y < e.lo.y + kEdgeReach)
        return std::abs(s.y - e.lo.y);
    return std::nullopt;
}

} // namespace

// Returns 1 near the start p0, 2 near the end p3 and 0 for neither. The start is tested first and
// wins on a segment so short that both are near.
int TVecDraw::ClassifyNearSegmentEnds(const tagDPOINT& p, const tagDPOINT& p3, const tagDPOINT& p0) {
    if (float(PointDistance(p, p0)) < kEndSnap) return 1;
    if (float(PointDistance(p, p3)) < kEndSnap) return 2;
    return 0;
}

// Splits `path` in place and collects in `nodes` the anchor numbers of the crossings. Samples
// hitting an edge are gathered into clusters, and the sample nearest the edge stands for its
// cluster.
void TVecDraw::CutAtCutterEdges(const TVecData& cutter, TVecData& path, std::vector<std::int32_t>& nodes) {
    LOG_SCOPE("");
    bool run = false;
    std::int32_t bestSegment = -1;
    float bestT = -1.0f;
    tagDPOINT bestP0{0, 0}, bestP3{0, 0};
    for (std::size_t s = 0; s + 3 < cutter.PathPointsHeld(); s += 3) {
        // The second control point serves as the far end, which fits straight segments whose
        // control points lie on their ends.
        const TEdge edge = EdgeOf(cutter.Points[s], cutter.Points[s + 2]);
        if (edge.kind == TEdgeKind::None) continue;  // a slanted or empty edge crosses nothing
        double best = kNoBest;
        tagDPOINT bestPoint{0, 0};
        std::int32_t inserted = 0;
        // Where this segment was last split: a further crossing in it lies
        // on the remaining part, whose parameter runs from there to 1.
        float splitT = 0.0f;
        bool inLoop = false;
        std::size_t bestJ = 0, currentJ = 0;
        const auto commit = [&] {
            if (bestPoint.x == 0.0 || bestPoint.y == 0.0 || NearOpenPathEnd(path, bestPoint.x, bestPoint.y)) return;
            // Anchor v ends segment v - 1, so this is the number a new node gets after the split,
            // and also that of the segment's existing end.
            std::int32_t v = bestSegment + 1;
            const int where = ClassifyNearSegmentEnds(bestPoint, bestP3, bestP0);
            if (where == 0) {
                const bool sameSegment = inLoop && bestJ == currentJ;
                // After a split at 0.25, a crossing at 0.5 of the original segment lies at (0.5 -
                // 0.25) / 0.75, a third of the way along the rest.
                const float onRest = sameSegment ? (bestT - splitT) / (1.0f - splitT) : bestT;
                SplitSegmentAt(path, bestSegment, onRest);
                if (inLoop) ++inserted;
                if (sameSegment) splitT = bestT;
                // The new anchor pushes later ones up by one: with v = 3, nodes 2 and 5 become 2
                // and 6 before 3 is added.
                for (std::int32_t& n : nodes)
                    if (n >= v) ++n;
                nodes.push_back(v);
                return;
            }
            if (where == 1) --v;
            // Crossings near the same anchor, from either of its segments or from two cutter
            // edges, give one node.
            if (std::find(nodes.begin(), nodes.end(), v) == nodes.end()) nodes.push_back(v);
        };
        for (std::size_t j = 0; j + 3 < path.PathPointsHeld();) {
            inserted = 0;
            splitT = 0.0f;
            currentJ = j;
            // The points are copied because commit may split the path during the sampling; k and n
            // keep referring to the undivided segment.
            const tagDPOINT seg[4] = {path.Points[j], path.Points[j + 1], path.Points[j + 2], path.Points[j + 3]};
            if (SegmentsMayCross(edge.segment, seg)) {
                const int n = SegmentSampleCount(seg);
                inLoop = true;
                for (int k = 0; k < n; ++k) {
                    const tagDPOINT sample = SegmentSample(seg, k, n);
                    const std::optional<double> d = EdgeHit(edge, sample);
                    if (!d) {
                        run = false;
                        continue;
                    }
                    // The held crossing is finished once a hit lies too far from it or follows a
                    // miss. Only then is it committed, since a nearer sample could still have
                    // replaced it.
                    if (best != kNoBest && (PointDistance(sample, bestPoint) > kClusterGap || !run)) {
                        commit();
                        best = kNoBest;
                    }
                    if (float(*d) < best) {
                        best = float(*d);
                        bestPoint = sample;
                        bestP0 = seg[0];
                        bestP3 = seg[3];
                        bestT = float(k) / float(n);
                        // Splits made during this pass have moved the sample's segment up: j = 6
                        // is segment 2, or 3 after one split.
                        bestSegment = std::int32_t(j / 3) + inserted;
                        bestJ = j;
                    }
                    run = true;
                }
                inLoop = false;
            }
            // Steps over the segment and the parts inserted: one split moves on by 6 points, so no
            // new part is sampled again for this edge.
            j += std::size_t(3 * inserted + 3);
        }
        // A crossing is otherwise committed only when a later hit displaces it, so the last one is
        // still waiting here.
        commit();
    }
}

bool TVecDraw::CrossesBorderLine(const TVecData& object, double x1, double y1, double x2, double y2) {
    // Sorting the coordinates separately leaves an axis-parallel line as it was; a slanted one
    // stays slanted and is refused below.
    const TEdge edge = EdgeOf({std::min(x1, x2), std::min(y1, y2)}, {std::max(x1, x2), std::max(y1, y2)});
    if (edge.kind == TEdgeKind::None) return false;
    for (std::size_t j = 0; j + 3 < object.PathPointsHeld(); j += 3) {
        const tagDPOINT* seg = &object.Points[j];
        if (!SegmentsMayCross(edge.segment, seg)) continue;
        // The step count grows with the segment's chords and may be fractional. A count of zero
        // takes no samples.
        const double n = 4 * ChordSum(seg);
        for (double k = 0; k < n; k += 1)
            if (EdgeHit(edge, SegmentSample(seg, k, n))) return true;
    }
    return false;
}

void TVecDraw::ManualRepeatCuttingObjects(TVecDataList& list, const std::function<void(double)>& progress) {
    LOG_SCOPE("");
    const std::int32_t window = ActiveWindowNumber();
    // The count is fixed beforehand, so whatever is appended during the loop is not cut again.
    const std::size_t c = list.size();
    const TVecData* cutter = nullptr;
    std::vector<std::int32_t> nodes;
    for (std::size_t i = 0; i < c; ++i) {
        TVecData* item = list[i].get();
        if (!item || !item->BelongsTo(window) || !item->Selected || item->Kind == 4 || item->Kind == 5 ||
            item->TextLink)
            continue;
        if (!cutter) {
            // The first suitable selected object becomes the cutter and is not cut itself. The
            // pointer stays valid when the list grows, because the slots own the objects through
            // pointers.
            cutter = item;
        } else {
            nodes.clear();
            CutAtCutterEdges(*cutter, *item, nodes);
            if (!nodes.empty()) {
                TVecPointEdit::SegmentVecData(list, std::int32_t(i), IndexOf(list, cutter), nodes);
            } else {
                // The emptied slot stays in place, so the indices of the objects still to come
                // don't shift.
                std::unique_ptr<TVecData> whole = std::move(list[i]);
                list.push_back(std::move(whole));  // at the end like the pieces
            }
        }
        if (progress) progress(double(i + 1) / double(c) * 100.0);
    }
}
