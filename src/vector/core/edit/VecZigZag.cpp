// The zigzag conversion of the selected paths: each path is divided into
// equal lengths along its arc and new anchors are laid on alternate sides of
// it at a distance, joined smoothly, with corners, or as loops ("flower").
// While the dialog is open every preview starts again from copies kept when
// it opened; Run keeps the last preview as one undo step, Cancel leaves the
// paths and the undo as they were.
#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/objects/VecLayerHost.h"
#include "vector/core/edit/VectorUndo.h"
#include "vector/core/edit/VecZigZag.h"

#include <cmath>

using namespace vecedit;

namespace {

bool IsText(const TVecData& o) { return o.Kind == 4 || o.Kind == 5; }

tagDPOINT Plus(const tagDPOINT& a, const tagDPOINT& b, double f) { return {a.x + b.x * f, a.y + b.y * f}; }
// Point reflection: p (3, 4) about centre (5, 5) gives (7, 6), so a handle and its mirror lie in
// line with the anchor at equal lengths.
tagDPOINT Mirror(const tagDPOINT& centre, const tagDPOINT& p) { return {2 * centre.x - p.x, 2 * centre.y - p.y}; }

// The divisions in path order.
std::vector<TCurvePoint> Divisions(TBezierPointList& list, const TVecData& o, int m) {
    // A null result from Calculate becomes an empty vector, which the caller's size check turns
    // into "leave the path alone" for any positive m.
    std::vector<TCurvePoint> out;
    const TBezierPointList::TSegmentLists* lists = list.Calculate(&o, m);
    if (!lists) return out;
    for (const TPointList& segment : *lists)
        for (const TCurvePoint& c : segment.Records()) out.push_back(c);
    return out;
}

// Fills n, laid out as 3 * count + 1 Bezier points with anchors at the multiples of 3 and two
// handles between neighbours. n[0] must already hold the offset start. Anchors come from the
// offset points in a, while handle directions and lengths come from the undisplaced divisions in
// div, so the curve runs parallel to the path at each peak.
void SmoothPoints(std::vector<tagDPOINT>& n, const std::vector<TCurvePoint>& div, const std::vector<tagDPOINT>& a,
                  std::size_t count, bool closed, double ratio) {
    const tagDPOINT q = n[0];
    tagDPOINT previousT{0, 0}, firstT{0, 0};
    double previousS = 0.0;
    for (std::size_t k = 1; k <= count; ++k) {
        const TCurvePoint& c = div[k - 1];
        // Only rounding in the normalising can push a component below -1.
        tagDPOINT t{c.TangentX < -1.0 ? previousT.x : c.TangentX, c.TangentY < -1.0 ? previousT.y : c.TangentY};
        const tagDPOINT from = k == 1 ? q : tagDPOINT{div[k - 2].X, div[k - 2].Y};
        double s = std::hypot(c.X - from.x, c.Y - from.y) * ratio;
        // Coinciding divisions would collapse the handles and make a corner; the last usable
        // length stands in.
        if (s == 0.0) s = previousS;
        if (k == 1) firstT = t;
        // Provisional for every piece after the first: the mirror loop at the end overwrites this
        // outgoing handle.
        n[3 * k - 2] = Plus(n[3 * k - 3], t, s);
        n[3 * k - 1] = Plus(a[k - 1], t, -s);
        n[3 * k] = a[k - 1];
        // The first s was measured from the displaced start q, so it includes the sideways offset.
        // The second piece lies between two points on the path, and its length replaces the
        // handles of the first. Divisions 20 apart at ratio 0.5 give a factor of 10.
        if (k == 2) {
            n[1] = Plus(q, firstT, s);
            n[2] = Plus(n[3], firstT, -s);
        }
        previousT = t, previousS = s;
    }
    const std::size_t n3 = 3 * count;
    if (closed) {
        n[n3] = n[0];
        const auto slope = [](const tagDPOINT& u, const tagDPOINT& v) {
            const double dx = std::abs(u.x - v.x);
            return dx == 0.0 ? 0.0 : std::abs(u.y - v.y) / dx;
        };
        // At the seam one handle is kept and the other mirrored from it. The flatter one wins:
        // with r1 = 2 and r2 = 0.5 the last handle stays and n[1] follows it. A vertical handle
        // counts as slope 0.
        const double r1 = slope(n[0], n[1]), r2 = slope(n[n3 - 1], n[0]);
        if (r2 == 0.0 || r1 >= r2) n[1] = Mirror(n[0], n[n3 - 1]);
        else n[n3 - 1] = Mirror(n[0], n[1]);
    }
    // Each inner anchor's outgoing handle becomes the reflection of its incoming one, so the
    // pieces join without a kink. The seam handles n[1] and n[n3 - 1] are not written here.
    for (std::size_t j = 3; j + 3 <= n3; j += 3) n[j + 1] = Mirror(n[j], n[j - 1]);
}

} // namespace

void TVecZigZag::ConvertZigZag(TVecData& o, std::int32_t segments, double ratio, std::int32_t style, double size) {
    if (!IsPath(o) || o.PathPointsHeld() < 4 || segments < 0) return;
    std::int64_t count = segments;
    // Sides alternate, so a closed path needs an even count for its last anchor to fall on the
    // same side as its start: 11 becomes 12, 10 stays. An open path gets one more: 10 becomes 11.
    // The 64-bit count keeps the increment and the tripling from overflowing.
    if (!o.Closed || count % 2 == 1) ++count;
    // Loops use each division as a Bezier point, two handles and an anchor per piece, hence three
    // times as many.
    const std::int64_t m = style == 2 ? 3 * count : count;
    // Far more pieces than a path can show are refused before anything is allocated.
    if (m > 100000) return;
    TBezierPointList list;
    const std::vector<TCurvePoint> div = Divisions(list, o, int(m));
    // Up to here the object has only been read, so giving up leaves it unchanged.
    if (div.size() != std::size_t(m)) return;
    std::vector<tagDPOINT> a(div.size());
    for (std::size_t k = 1; k <= div.size(); ++k) {
        const TCurvePoint& c = div[k - 1];
        // Neighbouring segments share an anchor, so segment 2 starts at point 6. Odd k takes the
        // side opposite the start point.
        a[k - 1] = GetBezierOffsetPoint(&o.Points[std::size_t(c.Segment) * 3], k % 2 == 1, c.T, size);
    }
    const std::size_t n = std::size_t(count), n3 = 3 * n;
    std::vector<tagDPOINT> points(n3 + 1);
    points[0] = GetBezierOffsetPoint(o.Points.data(), false, 0.0, size);
    if (style == 2) {
        // Handles also alternate sides, which throws the curve into loops.
        for (std::size_t k = 1; k <= n3; ++k) points[k] = a[k - 1];
        if (o.Closed) points[n3] = points[0];
    } else if (style == 1) {
        for (std::size_t k = 1; k <= n; ++k) {
            // Each handle sits on its nearest anchor, which makes the piece a straight line.
            points[3 * k - 2] = points[3 * k - 3];
            points[3 * k - 1] = points[3 * k] = a[k - 1];
        }
        if (o.Closed) points[n3] = points[n3 - 1] = points[0];
    } else {
        SmoothPoints(points, div, a, n, o.Closed, ratio);
    }
    // Count, points and flags change together, and last, because the offsets were computed from
    // the old points.
    o.Count = std::int32_t(n);
    o.Points = std::move(points);
    o.PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(n3 + 1))), 0);
}

std::int32_t TVecZigZag::CheckZigZag() const {
    const TNVector* const layer = engine_.CurrentNVector();
    if (!layer || !layer->HasSelection) return 0;
    std::int32_t count = 0;
    for (const auto& o : layer->ObjectList) {
        if (!o || !o->Selected) continue;
        // One text or one too narrow closed path refuses the whole selection, whatever was counted
        // before it.
        if (IsText(*o)) return 0;
        if (o->Closed && (o->Bounds.right - o->Bounds.left <= 2 || o->Bounds.bottom - o->Bounds.top <= 2)) return 0;
        ++count;
    }
    return count;
}

bool TVecZigZag::InitZigZag(std::int32_t& pathKind) {
    LOG_SCOPE("");
    TNVector* const layer = engine_.CurrentNVector();
    pathKind = -1;
    ZigZagFirstPreview = true;
    const QSize image = engine_.EditHost ? engine_.EditHost->VecImageSize() : QSize();
    // An inside-out rectangle, left and top at the far edges, stands for "no area yet".
    ZigZagRect = {image.width(), image.height(), 0, 0};
    if (!layer || !layer->HasSelection) return false;
    DropOriginals();
    ZigZagOriginals = std::make_unique<TVecDataList>();
    TVecDraw::TUndoStep step(engine_);
    TVecDataList& list = layer->ObjectList;
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        const TVecData* o = list[std::size_t(i)].get();
        if (!o || !o->Selected) continue;
        if (IsText(*o)) return false;
        auto copy = std::make_unique<TVecData>(engine_.ActiveWindowNumber());
        if (!copy->Copy(*o)) return false;
        step.Save(vuModify, i);
        const int kind = o->Closed ? 1 : 0;
        // Open then closed goes -1, 0, 2; once 2, it differs from either kind and stays 2.
        pathKind = pathKind == -1 ? kind : pathKind != kind ? 2 : pathKind;
        ZigZagOriginals->push_back(std::move(copy));
    }
    return true;
}

bool TVecZigZag::RevertZigZag() {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer || !layer->HasSelection || !ZigZagOriginals || ZigZagOriginals->empty()) return false;
    std::size_t j = 0;
    for (const auto& o : layer->ObjectList) {
        // Copies are matched to objects by order alone, so the selection and the list order must
        // not change between InitZigZag and ExitZigZag. The copies remain for the next preview.
        if (!o || !o->Selected || IsText(*o) || j >= ZigZagOriginals->size()) continue;
        o->Copy(*(*ZigZagOriginals)[j++]);
        // The pattern waits for the converted outline (ExitZigZag makes it again).
        if (o->PatternFill) o->PatternImage.reset(), o->PatternWork.reset(), o->PatternMask.reset();
    }
    return true;
}

void TVecZigZag::PreviewZigZag(std::int32_t segments, std::int32_t style, double size) {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    const QSize image = engine_.EditHost ? engine_.EditHost->VecImageSize() : QSize();
    TVecRect u{image.width(), image.height(), 0, 0};
    // Without this, each preview would zigzag the previous zigzag.
    RevertZigZag();
    for (const auto& o : layer->ObjectList) {
        if (!o || !o->Selected || IsText(*o)) continue;
        ConvertZigZag(*o, segments, 0.5, style, size);
        TVecRect b{image.width(), image.height(), 0, 0};
        // Handles are included: a Bezier curve stays within the hull of its points, so the box may
        // be larger than the curve but misses at most the truncated fraction.
        for (const tagDPOINT& p : o->Points) Join(b, {Trunc(p.x), Trunc(p.y), Trunc(p.x), Trunc(p.y)});
        o->Bounds = b;
        // Room for the stroke: a pen width of 3 adds 11.
        Join(u, Widened(b, 2 * o->PenWidth + 5));
    }
    const bool holdsLast = u.left <= ZigZagRect.left && u.top <= ZigZagRect.top && u.right >= ZigZagRect.right &&
                           u.bottom >= ZigZagRect.bottom;
    const TVecRect r = holdsLast ? u : ZigZagRect;
    ZigZagRect = u;
    if (ZigZagFirstPreview) {
        ZigZagFirstPreview = false;
        if (engine_.RepaintRequest) engine_.RepaintRequest(nullptr);
        return;
    }
    engine_.RepaintRect(r);
}

void TVecZigZag::ExitZigZag(bool keep) {
    LOG_SCOPE("");
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer || !layer->HasSelection || !ZigZagOriginals || ZigZagOriginals->empty()) return;
    if (keep) {
        std::size_t j = 0;
        for (const auto& o : layer->ObjectList) {
            if (!o || !o->Selected || IsText(*o) || j >= ZigZagOriginals->size()) continue;
            TVecData& kept = *(*ZigZagOriginals)[j++];
            if (!kept.PatternFill) continue;
            // Previews cleared the object's pattern image, so the source is taken from the copy
            // before the copies are dropped.
            o->PatternImage = std::move(kept.PatternImage);
            engine_.MakePatternBitmap(*o);
        }
    } else {
        // Undoing first restores the objects from the step's records; removing the step afterwards
        // keeps the cancelled conversion from being offered as a redo.
        engine_.UndoRead();
        layer->Host().VecUndoStore().RemoveLast();
    }
    // With the copies gone, a second call returns at the check above.
    DropOriginals();
    if (engine_.RepaintRequest) engine_.RepaintRequest(nullptr);
}

void TVecZigZag::DropOriginals() {
    if (ZigZagOriginals) engine_.VecDataListDelete(*ZigZagOriginals, -1, -1, false, true);
    ZigZagOriginals.reset();
}
