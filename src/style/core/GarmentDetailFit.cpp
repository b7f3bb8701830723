/*
 * Places a detail's objects on a style part by matching anchor points. FitDetail checks the
 * request and the types, has ReadBody collect the body's anchors from the layer, then lets Graft
 * (sleeves) or ScaleFit (collars and belts) build moved copies of the detail's objects. Anchor
 * indices come from the headers' tables and are checked against the object they are used on. Both
 * builders fill a local list and hand it over only when complete; bounds and link numbers are set
 * last, on the finished copies.
 */
#include "style/core/GarmentDetailFit.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace garmentdetail {

namespace {

using TAnchor = std::optional<tagDPOINT>;

// The anchors of the body read from the style part, by role.
struct TBodyAnchors {
    // The role number itself is the index, so entries 0 and 1 stay empty. An empty entry means
    // that no object gave the anchor or that its index was out of range.
    TAnchor p[13], n[13];        // roles 2 to 12; n: the edge ends' neighbours
    TAnchor before11, after11;   // the control points around the middle anchors
    TAnchor before12, after12;
};

// A chain of n curves sharing their end points has 3n + 1 points, so 13 points are 4 curves with
// anchors at 0, 3, 6, 9 and 12. Other objects are never indexed as outlines.
bool IsPointPath(const TVecData& o) {
    return (o.Kind == 0 || o.Kind == 1) && !o.Points.empty() && (o.Points.size() - 1) % 3 == 0;
}

std::int64_t LastIndex(const TVecData& o) { return std::int64_t(o.Points.size()) - 1; }

bool InObject(const TVecData& o, std::int64_t i) { return i >= 0 && i <= LastIndex(o); }

// The outline is closed: before 0 is 3n - 1, after 3n is 1.
std::int64_t Before(std::int64_t i, std::int64_t last) { return i == 0 ? last - 1 : i - 1; }
std::int64_t After(std::int64_t i, std::int64_t last) { return i == last ? 1 : i + 1; }

TAnchor PointAt(const TVecData& o, std::int64_t i) {
    if (!InObject(o, i))
        return std::nullopt;
    return o.Points[std::size_t(i)];
}

// Roles are packed eight to a byte: role 6 is bit 6 of byte 0, role 21 is bit 5 of byte 2.
void RemoveRole(TStyleParts& parts, int role) {
    parts.Bits[std::size_t(role / 8)] &= std::uint8_t(~(1u << (role % 8)));
}

const std::array<std::int32_t, 80>& AnchorTable(const stylefile::TStyleDataFileHeader& h, bool front) {
    return front ? h.FrontAnchors : h.BackAnchors;
}

// One edge's two ends with their neighbours towards each other.
void ReadEdge(const TVecData& o, const std::array<std::int32_t, 80>& t, int first, int second, TBodyAnchors& a) {
    const std::int64_t last = LastIndex(o);
    const auto end = [&](int role, int other) {
        if (!o.StyleParts.Contains(role))
            return;
        const std::int64_t i = t[std::size_t(role)], j = t[std::size_t(other)];
        a.p[role] = PointAt(o, i);
        // The neighbour needs both ends in this object, because the direction towards the other
        // end has a meaning only within one outline. The end point itself needs only its own
        // index.
        a.n[role] = InObject(o, i) && InObject(o, j) ? PointAt(o, NeighbourTowards(i, j, last)) : std::nullopt;
    };
    end(first, second);
    end(second, first);
}

void ReadMiddle(const TVecData& o, const std::array<std::int32_t, 80>& t, int role, int edgeEnd, TAnchor& before,
                TAnchor& after, TAnchor& middle) {
    if (!o.StyleParts.Contains(role))
        return;
    const std::int64_t last = LastIndex(o), m = t[std::size_t(role)];
    middle = PointAt(o, m);
    // Clears the control points too, so that values from an earlier object are not paired with a
    // missing middle.
    if (!middle) {
        before = after = std::nullopt;
        return;
    }
    const TAnchor prev = PointAt(o, Before(m, last)), next = PointAt(o, After(m, last));
    // Sorts the two control points by the edge's direction rather than by index, so that before
    // lies on the side of edgeEnd. With the middle at 6, an end at 3 gives before = 5 and after =
    // 7; an end at 9 gives before = 7 and after = 5.
    const bool forward = t[std::size_t(edgeEnd)] < m;
    before = forward ? prev : next;
    after = forward ? next : prev;
}

// Every object of the style part in the window, in list order; a later one
// overwrites what an earlier one gave.
TBodyAnchors ReadBody(const TDetailFitRequest& r, TVecDataList& layer) {
    TBodyAnchors a;
    const bool front = r.selectedLink > 0;
    const auto& t = AnchorTable(*r.style, front);
    // A belt needs only the waist anchors 8 and 9, so its fit reads nothing else and leaves the
    // roles in the layer alone.
    const bool scaleOnly = r.kind == TDetailFitKind::Belt;
    const std::int8_t sleeveType = StyleSleeveType(*r.style), detailType = DetailType(*r.detail);
    for (auto& object : layer) {
        if (!object || !object->BelongsTo(r.windowNumber) || object->LinkNumber != r.selectedLink ||
            !IsPointPath(*object))
            continue;
        TVecData& o = *object;
        if (scaleOnly) {
            for (int role : {8, 9})
                if (o.StyleParts.Contains(role))
                    a.p[role] = PointAt(o, t[std::size_t(role)]);
            continue;
        }
        ReadEdge(o, t, 2, 3, a);
        ReadEdge(o, t, 4, 5, a);
        ReadMiddle(o, t, 11, 2, a.before11, a.after11, a.p[11]);
        ReadMiddle(o, t, 12, 4, a.before12, a.after12, a.p[12]);
        for (int role : {6, 7, 8, 9}) {
            if (!o.StyleParts.Contains(role))
                continue;
            // The point is taken before the role may be removed below, so this fit still has its
            // anchor. The removal changes the layer's own object, not a copy.
            a.p[role] = PointAt(o, t[std::size_t(role)]);
            // Type-3 sleeves take the collar line's start over from the body;
            // the back view's collar-line start asks only the style's type.
            if (role == 6 || role == 7) {
                const bool handOver =
                    sleeveType == 3 && (detailType == 3 || (!front && role == 6));
                if (handOver)
                    RemoveRole(o.StyleParts, 6);
            }
        }
    }
    return a;
}

double Distance(const tagDPOINT& a, const tagDPOINT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The control point of cap end `at` that lies on the cap towards `other`.
std::int64_t CapControl(std::int64_t at, std::int64_t other, std::int64_t last) {
    // Ends three apart are joined by one curve; otherwise an end at 0 is reached across the
    // closing point. With last = 12, ends 3 and 6 use controls 4 and 5, while ends 0 and 9 use 11
    // and 10.
    if ((at > other && at - other == 3) || (at == 0 && other != 3))
        return at == 0 ? last - 1 : at - 1;
    return at == last ? 1 : at + 1;
}

struct TCapEdge {
    tagDPOINT e1, f1, e2, f2, m, ma, mb;
};

// The cap split at the body edge's middle anchor: three points inserted so
// that the cap runs E1, F1, Ma, M, Mb, F2, E2. False (the object unchanged)
// when the new points would not lie in the grown outline.
bool SplitCap(TVecData& c, std::int64_t a, std::int64_t b, const TCapEdge& edge) {
    const std::int64_t last = LastIndex(c);
    std::int64_t from = 0;
    tagDPOINT first{}, second{}, third{};
    // The new points go between the cap's two control points, in the order in which the outline
    // runs. For a = 3, b = 6 they start at 5, giving E1 at 3, M at 6 and E2 at 9. For a = 0, b = 9
    // the cap is the curve from 9 to 12, so they start at 11 and run Mb, M, Ma.
    if (std::llabs(a - b) == 3) {
        from = std::max(a, b) - 1;
        first = a < b ? edge.ma : edge.mb;
        third = a < b ? edge.mb : edge.ma;
    } else {
        from = std::max(a, b) + 2;
        first = a < b ? edge.mb : edge.ma;
        third = a < b ? edge.ma : edge.mb;
    }
    second = edge.m;
    if (from < 0 || from > last + 1)
        return false;
    c.Points.resize(c.Points.size() + 3);
    // Runs from the end downwards, since going upwards would overwrite points not yet moved.
    for (std::int64_t i = last; i >= from; --i)
        c.Points[std::size_t(i + 3)] = c.Points[std::size_t(i)];
    c.Points[std::size_t(from)] = first;
    c.Points[std::size_t(from + 1)] = second;
    c.Points[std::size_t(from + 2)] = third;
    // Three more points make one more curve, so the point count keeps the 3n + 1 form, and the
    // flags must grow with it.
    c.Count += 1;
    c.PointFlags.resize(std::size_t(TVecData::FlagBytes(std::int64_t(c.Points.size()))), 0);
    return true;
}

std::unique_ptr<TVecData> CopyFor(const TDetailFitRequest& r, const TVecData& source) {
    auto c = std::make_unique<TVecData>(r.windowNumber);
    if (!c->Copy(source))
        return nullptr;
    return c;
}

TDetailFitResult Graft(const TDetailFitRequest& r, const TBodyAnchors& body, TVecDataList& made) {
    const auto& u = AnchorTable(*r.detail, r.selectedLink > 0);
    const std::int64_t a = u[21], b = u[22];
    TAnchor d;
    // The first object carrying role 21 decides: if it is no point path or the index lies outside
    // it, the search still stops and the fit is refused.
    for (const auto& s : *r.detailObjects)
        if (s && s->StyleParts.Contains(21)) {
            d = IsPointPath(*s) ? PointAt(*s, a) : std::nullopt;
            break;
        }
    // Roles of the body edge taken: its two ends and its middle anchor. The pairs match those
    // ReadBody passes to ReadEdge and ReadMiddle, so before is the control on the side of e1.
    const int e1 = r.mirror ? 2 : 4, e2 = r.mirror ? 3 : 5, mid = r.mirror ? 11 : 12;
    const TAnchor& before = r.mirror ? body.before11 : body.before12;
    const TAnchor& after = r.mirror ? body.after11 : body.after12;
    if (!d || !body.p[e1] || !body.n[e1] || !body.p[e2] || !body.n[e2])
        return TDetailFitResult::MissingAnchor;
    const bool split = StyleSleeveType(*r.style) == 2 || StyleSleeveType(*r.style) == 3;
    if (split && (!body.p[mid] || !before || !after))
        return TDetailFitResult::MissingAnchor;
    const TCapEdge edge{*body.p[e1], *body.n[e1], *body.p[e2], *body.n[e2],
                        split ? *body.p[mid] : tagDPOINT{}, split ? *before : tagDPOINT{},
                        split ? *after : tagDPOINT{}};
    // Subtracting this brings the cap anchor d onto e1. Mirroring is done about d's own x, so d
    // stays put and one offset serves both cases: with d.x = 100 and e1.x = 300, a point at x = 90
    // lands at 290, or at 310 when mirrored.
    const tagDPOINT offset{d->x - edge.e1.x, d->y - edge.e1.y};
    TVecDataList out;
    for (const auto& s : *r.detailObjects) {
        if (!s)
            continue;
        auto c = CopyFor(r, *s);
        if (!c)
            return TDetailFitResult::MissingAnchor;
        if (IsPointPath(*c))
            for (tagDPOINT& p : c->Points)
                p = {(r.mirror ? 2.0 * d->x - p.x : p.x) - offset.x, p.y - offset.y};
        const bool hasA = c->StyleParts.Contains(21), hasB = c->StyleParts.Contains(22);
        if (hasA || hasB) {
            // Both indices are checked even when the object carries only one of the roles, because
            // CapControl needs both to find the side of the cap.
            if (!IsPointPath(*c) || !InObject(*c, a) || !InObject(*c, b))
                return TDetailFitResult::MissingAnchor;
            const std::int64_t last = LastIndex(*c);
            if (hasA)
                c->Points[std::size_t(CapControl(a, b, last))] = edge.f1;
            // Only this end is set outright; the offset has already brought the other one onto e1.
            if (hasB) {
                c->Points[std::size_t(b)] = edge.e2;
                c->Points[std::size_t(CapControl(b, a, last))] = edge.f2;
            }
            // Only the outline that carries the cap has one to split.
            if (split && hasA && hasB && !SplitCap(*c, a, b, edge))
                return TDetailFitResult::MissingAnchor;
        }
        out.push_back(std::move(c));
    }
    made = std::move(out);
    return TDetailFitResult::Done;
}

TDetailFitResult ScaleFit(const TDetailFitRequest& r, const TBodyAnchors& body, TVecDataList& made) {
    const bool collar = r.kind == TDetailFitKind::Collar;
    const int p = collar ? 6 : 8, q = collar ? 7 : 9, rr = collar ? 31 : 41, s = collar ? 32 : 42;
    const auto& u = AnchorTable(*r.detail, r.selectedLink > 0);
    TAnchor dr, ds;
    // Without a break, the last object carrying a role decides, and a later unusable one clears
    // what an earlier one gave.
    for (const auto& o : *r.detailObjects) {
        if (!o)
            continue;
        if (o->StyleParts.Contains(rr))
            dr = IsPointPath(*o) ? PointAt(*o, u[std::size_t(rr)]) : std::nullopt;
        if (o->StyleParts.Contains(s))
            ds = IsPointPath(*o) ? PointAt(*o, u[std::size_t(s)]) : std::nullopt;
    }
    if (!dr || !ds || !body.p[p] || !body.p[q])
        return TDetailFitResult::MissingAnchor;
    const double detailLength = Distance(*dr, *ds);
    // Guards the division below; the negated form also refuses a NaN length.
    if (!(detailLength > 0.0))
        return TDetailFitResult::ZeroLength;
    const double k = Distance(*body.p[p], *body.p[q]) / detailLength;
    const tagDPOINT offset{dr->x - body.p[p]->x, dr->y - body.p[p]->y};
    TVecDataList out;
    for (const auto& src : *r.detailObjects) {
        if (!src)
            continue;
        auto c = CopyFor(r, *src);
        if (!c)
            return TDetailFitResult::MissingAnchor;
        // Scales about dr, then moves dr onto the body's first anchor. With dr.x = 10, that anchor
        // at 200 and k = 1.5, x = 110 becomes 160 and then 350. Nothing is rotated, so the second
        // anchors meet only where both lines have the same direction.
        if (IsPointPath(*c))
            for (tagDPOINT& pt : c->Points)
                pt = {((pt.x - dr->x) * k + dr->x) - offset.x, ((pt.y - dr->y) * k + dr->y) - offset.y};
        out.push_back(std::move(c));
    }
    made = std::move(out);
    return TDetailFitResult::Done;
}

} // namespace

std::int8_t StyleSleeveType(const stylefile::TStyleDataFileHeader& style) { return std::int8_t(style.ToBytes()[7]); }
std::int8_t DetailType(const stylefile::TStyleDataFileHeader& detail) { return std::int8_t(detail.ToBytes()[9]); }

std::int64_t NeighbourTowards(std::int64_t i, std::int64_t j, std::int64_t last) {
    // Nine steps are three curves; from there on the short way is taken to lead across the closing
    // point. With last = 12, i = 6 towards 3 gives 5, but 0 towards 9 gives 11 and 9 towards 0
    // gives 10.
    if (i > j)
        return i - j < 9 ? i - 1 : After(i, last);
    return j - i < 9 ? After(i, last) : last - 1;
}

void RefreshDetailBounds(TVecData& o) {
    const bool freeText = o.Kind == 5 && !(o.Lines && o.Lines->Path);
    if (!(o.Kind == 0 || o.Kind == 1 || freeText))
        return;
    TVecRect b{2147483647, 2147483647, 0, 0};
    // A free text box counts only its first five points; further ones do not widen it.
    const std::size_t count = freeText ? std::min<std::size_t>(o.Points.size(), 5) : o.Points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto x = std::int32_t(std::trunc(o.Points[i].x)), y = std::int32_t(std::trunc(o.Points[i].y));
        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
    }
    if (o.TextLink && o.TextLink->Lines) {
        const TLineTextBox* line = o.TextLink->Lines->GetLine(0);
        // Room for the text on the path is three times the height of its first line on each side:
        // a height of 20 adds 60. Without a line nothing is added.
        const std::int32_t k = line ? 3 * line->Height : 0;
        b = {b.left - k, b.top - k, b.right + k, b.bottom + k};
    }
    o.Bounds = b;
}

TDetailFitResult FitDetail(const TDetailFitRequest& r, TVecDataList& layer, TVecDataList& made) {
    made.clear();
    if (!r.style || !r.detail || !r.detailObjects || r.selectedLink == 0)
        return TDetailFitResult::MissingAnchor;
    // Belts skip this test. For the other kinds a sleeve type of 2 or 3 must go with detail type
    // 3, and any other sleeve type with a detail type other than 3.
    if (r.kind != TDetailFitKind::Belt) {
        const std::int8_t sleeve = StyleSleeveType(*r.style);
        const bool middleEdges = sleeve == 2 || sleeve == 3;
        if (middleEdges != (DetailType(*r.detail) == 3))
            return TDetailFitResult::TypeMismatch;
    }
    const TBodyAnchors body = ReadBody(r, layer);
    const TDetailFitResult result = r.kind == TDetailFitKind::Sleeve ? Graft(r, body, made) : ScaleFit(r, body, made);
    if (result != TDetailFitResult::Done) {
        made.clear();
        return result;
    }
    // The builders have finished moving points by now, so the boxes match the final outlines.
    for (auto& c : made) {
        RefreshDetailBounds(*c);
        c->LinkNumber = r.selectedLink;
    }
    return result;
}

} // namespace garmentdetail
