// Splitting paths: a node inserted where a point lies on a segment, a cut
// at a node, and a path split at several segment numbers into the pieces
// that lie inside a reference box.
#include "vector/core/edit/VecPointEdit.h"

#include "foundation/core/CallTrace.h"
#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/geometry/PathEdit.h"
#include "vector/core/geometry/SegmentSampling.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/edit/VecListEdit.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// Cuts paths whose points run anchor, two handles, anchor, so that segment s spans points 3s to 3s
// + 3. Inserting a node goes from the segments under the pixel to one chosen segment, then to the
// nearest parameter on it and the split. The knife and the multiple cut both build pieces with
// PieceOf, and recompute bounds once a piece has its final points.
struct TSplitBox {
    double left, top, right, bottom;
};

// Control points are snapped to whole pixels, so the hit test and the parameter search see the
// same curve. Point 3s + 3 must exist.
std::array<tagDPOINT, 4> WholeSegment(const TVecData& path, std::size_t s) {
    std::array<tagDPOINT, 4> a;
    for (std::size_t i = 0; i < 4; ++i) {
        const QPoint q = DPointToPoint(path.Points[3 * s + i]);
        a[i] = {double(q.x()), double(q.y())};
    }
    return a;
}

// Whether the pixel of (x, y) lies under the segment drawn `width` wide.
bool UnderSegment(const std::array<tagDPOINT, 4>& a, QPoint pixel, double width) {
    // The control points' box, grown by the pen, holds the stroke.
    const double reach = width / 2 + 1;
    const double px = pixel.x() + 0.5, py = pixel.y() + 0.5;
    const auto [minX, maxX] = std::minmax({a[0].x, a[1].x, a[2].x, a[3].x});
    const auto [minY, maxY] = std::minmax({a[0].y, a[1].y, a[2].y, a[3].y});
    if (px < minX + 0.5 - reach || px > maxX + 0.5 + reach || py < minY + 0.5 - reach || py > maxY + 0.5 + reach)
        return false;
    const auto centre = [](const tagDPOINT& p) { return QPointF(p.x + 0.5, p.y + 0.5); };
    QPainterPath path(centre(a[0]));
    path.cubicTo(centre(a[1]), centre(a[2]), centre(a[3]));
    QPainterPathStroker pen;
    pen.setWidth(width);
    return pen.createStroke(path).contains(QPointF(pixel.x() + 0.5, pixel.y() + 0.5));
}

// The segments under the point with the thinnest pen that finds any (1 to 4 pixels).
std::vector<std::size_t> SegmentsUnder(const TVecData& path, QPoint pixel) {
    // The count is unsigned and would wrap for an empty path; AddPointInVecData turns away paths
    // under 4 points first. A pass ends at five hits.
    const std::size_t segments = (path.PathPointsHeld() - 1) / 3;
    for (int width = 1; width <= 4; ++width) {
        std::vector<std::size_t> hits;
        for (std::size_t s = 0; s < segments && hits.size() < 5; ++s)
            if (UnderSegment(WholeSegment(path, s), pixel, width)) hits.push_back(s);
        if (!hits.empty()) return hits;
    }
    return {};
}

bool Between(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

// Among several hits, the one whose anchors frame the point.
std::optional<std::size_t> ChooseSegment(const TVecData& path, const std::vector<std::size_t>& hits, tagDPOINT p) {
    if (hits.size() == 1) return hits[0];
    std::vector<std::size_t> both;
    for (std::size_t s : hits) {
        const tagDPOINT &a = path.Points[3 * s], &b = path.Points[3 * s + 3];
        if (Between(p.x, a.x, b.x) && Between(p.y, a.y, b.y)) both.push_back(s);
    }
    if (both.size() == 1) return both[0];
    // Several segments can frame the point, as at a shared anchor: the one with the nearest end
    // wins, and on a tie the first in the list.
    if (both.size() > 1) {
        std::size_t chosen = both[0];
        double nearest = 99999.0;
        for (std::size_t s : both) {
            const double d = std::min(PointDistance(p, path.Points[3 * s]), PointDistance(p, path.Points[3 * s + 3]));
            if (d < nearest) nearest = d, chosen = s;
        }
        return chosen;
    }
    for (std::size_t s : hits)
        if (Between(p.x, path.Points[3 * s].x, path.Points[3 * s + 3].x)) return s;
    for (std::size_t s : hits)
        if (Between(p.y, path.Points[3 * s].y, path.Points[3 * s + 3].y)) return s;
    return std::nullopt;
}

// The parameter of the segment's point nearest p: a coarse pass in steps of
// 0.01, then a fine one in steps of 0.001 from the better neighbour.
double NearestParameter(const std::array<tagDPOINT, 4>& a, tagDPOINT p) {
    const auto distance = [&](double t) { return PointDistance(BezierPoint(a.data(), t), p); };
    int i0 = 0;
    double best = distance(0.0);
    for (int i = 1; i <= 100; ++i)
        if (const double d = distance(i * 0.01); d < best) best = d, i0 = i;
    // The fine pass walks upward, so it must start below the best point: with 0.37 best and 0.36
    // nearer than 0.38, it starts at 0.36. A best of 1.0 steps back to 0.99.
    if (i0 == 100)
        i0 = 99;
    else if (i0 > 0 && distance((i0 - 1) * 0.01) < distance((i0 + 1) * 0.01))
        i0 -= 1;
    double t = i0 * 0.01;
    best = distance(t);
    for (int j = 1; j <= 100; ++j)
        if (const double d = distance(i0 * 0.01 + j * 0.001); d < best) best = d, t = i0 * 0.01 + j * 0.001;
    // From 0.99 the fine pass runs on to 1.09, beyond the segment's end; the cap lets
    // AddPointInVecData compare with exactly 1.0.
    return std::min(t, 1.0);
}

void BoundsChanged(TVecData& object) {
    TVecDraw::CalcObjectRect(object);
    if (object.PatternFill) object.Modified = true;  // pattern bitmaps made anew
}

// Segments a .. b - 1 of the object as a new open path.
std::unique_ptr<TVecData> PieceOf(const TVecData& object, std::int32_t a, std::int32_t b) {
    auto piece = CopyOf(&object, object.WindowNumber);
    if (!piece) return nullptr;
    piece->Closed = false;
    // Both end anchors are included: a = 1 and b = 3 take points 3 to 9, seven points for two
    // segments. Neighbouring pieces each hold the anchor they were cut at.
    piece->Points.assign(object.Points.begin() + 3 * a, object.Points.begin() + 3 * b + 1);
    ResizePath(*piece, b - a);
    std::fill(piece->PointFlags.begin(), piece->PointFlags.end(), 0);
    return piece;
}

// One point decides: the middle anchor (point 6 for 5 segments) or, for a single segment, a sample
// of its curve. A piece may stick out of the box and still count; a point on the box's edge does
// not.
bool IsPieceInside(const TVecData& piece, const TSplitBox& box) {
    if (piece.Count < 1) return false;
    const tagDPOINT m = piece.Count > 1 ? piece.Points[std::size_t(3 * (piece.Count / 2))]
                                        : SegmentSample(piece.Points.data(), 1, 2);
    return box.left < m.x && m.x < box.right && box.top < m.y && m.y < box.bottom;
}

std::unique_ptr<TVecData> MakeSegmentPiece(const TVecData& object, std::int32_t a, const TSplitBox& box, std::int32_t b) {
    auto piece = PieceOf(object, a, b);
    return piece && IsPieceInside(*piece, box) ? std::move(piece) : nullptr;
}

} // namespace

// Returns the number of the node at the point, or -1 when no segment is found. At t of 0 or 1 that
// is the existing node and nothing changes; a split in segment 2 returns node 3, stored at point
// 9.
std::int32_t TVecPointEdit::AddPointInVecData(TVecData& object, double x, double y) {
    LOG_SCOPE("");
    if (object.PathPointsHeld() < 4) return -1;
    const tagDPOINT p{x, y};
    const std::optional<std::size_t> chosen = ChooseSegment(object, SegmentsUnder(object, DPointToPoint(p)), p);
    if (!chosen) return -1;
    const auto s = std::int32_t(*chosen);
    const double t = NearestParameter(WholeSegment(object, *chosen), p);
    if (t == 0.0) return s;
    if (t == 1.0) return s + 1;
    SplitSegmentAt(object, s, t);
    std::fill(object.PointFlags.begin(), object.PointFlags.end(), 0);
    SetPointFlag(object, std::size_t(3 * s + 3));
    return s + 1;
}

// `k` is a point index and must be an anchor. A null result can mean a refusal or a closed path
// opened in place; the tail of an open path belongs to the caller.
std::unique_ptr<TVecData> TVecPointEdit::KnifeInVecData(TVecData& object, std::int32_t k) {
    LOG_SCOPE("");
    const std::int32_t n = object.Count;
    if (k < 0 || k % 3 != 0 || k > 3 * n || std::int64_t(object.PathPointsHeld()) < 3 * std::int64_t(n) + 1) return nullptr;
    if (object.Closed) {
        // Turns the list so that node k comes first and again last. With n = 4 and k = 6 it
        // becomes points 6 to 11, then 0 to 6; old point 12, the repeat of point 0, drops out.
        std::vector<tagDPOINT> rotated(std::size_t(3 * n + 1));
        for (std::int32_t i = 0; i <= 3 * n; ++i)
            rotated[std::size_t(i)] = i < 3 * n - k ? object.Points[std::size_t(k + i)]
                                                    : object.Points[std::size_t(i - (3 * n - k))];
        object.Points = std::move(rotated);
        object.Closed = false;
        return nullptr;
    }
    // Copied before the object is cut short, as the resize below discards these points.
    auto tail = PieceOf(object, k / 3, n);
    if (!tail) return nullptr;  // the path stays whole
    // Clears the last four decimal digits: 30017 becomes 30000.
    tail->GroupNumber = tail->GroupNumber / 10000 * 10000;
    object.Points.resize(std::size_t(k + 1));
    ResizePath(object, k / 3);
    BoundsChanged(object);
    BoundsChanged(*tail);
    return tail;
}

void TVecPointEdit::SegmentVecData(TVecDataList& list, std::int32_t index, std::int32_t referenceIndex,
                              std::vector<std::int32_t> cuts) {
    LOG_SCOPE("");
    TVecData* object = At(list, index);
    TVecData* reference = At(list, referenceIndex);
    if (!object || !reference || object->PathPointsHeld() < 4) return;
    std::sort(cuts.begin(), cuts.end());
    TSplitBox box{2147483647.0, 2147483647.0, 0.0, 0.0};
    for (std::size_t i = 0; i < reference->PathPointsHeld(); ++i) {
        box.left = std::min(box.left, reference->Points[i].x);
        box.top = std::min(box.top, reference->Points[i].y);
        box.right = std::max(box.right, reference->Points[i].x);
        box.bottom = std::max(box.bottom, reference->Points[i].y);
    }
    const std::int32_t n = std::int32_t((object->PathPointsHeld() - 1) / 3);
    std::unique_ptr<TVecData> held;
    std::int32_t previous = 0;
    // One extra round ends the last piece at n. With n = 6 and cuts 4, 2, 2 the pieces are 0-2,
    // 2-4 and 4-6; the repeated 2 is skipped.
    for (std::size_t k = 0; k <= cuts.size(); ++k) {
        const std::int32_t cut = k < cuts.size() ? std::clamp(cuts[k], 0, n) : n;
        if (cut == previous) continue;
        auto piece = MakeSegmentPiece(*object, previous, box, cut);
        previous = cut;
        if (!piece) continue;
        // A closed object's start node is not a cut, so the first piece waits to be joined to the
        // last. A cut at 0 uses up round 0, nothing is held, and the path does part there.
        if (object->Closed && k == 0) {
            held = std::move(piece);
            continue;
        }
        if (object->Closed && cut == n && held) {
            const std::int32_t m = held->Count, own = piece->Count;
            ResizePath(*piece, own + m);
            // The held piece starts on the anchor where this one ends, so its first point is left
            // out: with 2 segments each, six points go in from index 7.
            std::copy(held->Points.begin() + 1, held->Points.end(), piece->Points.begin() + 3 * own + 1);
            held.reset();
        }
        BoundsChanged(*piece);
        list.push_back(std::move(piece));
    }
    // A closed object's first piece whose partner fell outside the box
    // stands on its own rather than being lost.
    if (held) {
        BoundsChanged(*held);
        list.push_back(std::move(held));
    }
    // Done last, as the pieces are read from the object. The slot is emptied rather than erased,
    // so other indices stay valid; this happens even if no piece was kept.
    list[std::size_t(index)].reset();
}
