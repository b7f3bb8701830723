// Turning the mirror images of the reflection mode into real objects: a path
// drawn from or to the axis is joined with its own mirror image into one
// symmetric path, every other object gets a mirrored copy.
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecListEdit.h"
#include "vector/core/geometry/GradientPlacement.h"

#include <cmath>
#include <utility>

using namespace vecedit;

namespace {

tagDPOINT Mirrored(const tagDPOINT& p, std::int32_t kind, std::int32_t axis) {
    const double twice = double(2 * std::int64_t(axis));
    return kind == 1 ? tagDPOINT{twice - p.x, p.y} : tagDPOINT{p.x, twice - p.y};
}

// Whether an anchor lies on the window's own axis (as the drawing tools placed it).
bool OnWindowAxis(const TNVector* layer, const tagDPOINT& p) {
    if (!layer) return false;
    if (layer->MirrorKind == 1) return Trunc(p.x + 0.5) == layer->MirrorX;
    if (layer->MirrorKind == 2) return Trunc(p.y + 0.5) == layer->MirrorY;
    return false;
}

std::size_t FullPathPoints(const TVecData& o) {
    const std::size_t held = o.PathPointsHeld();
    return o.Count > 0 && held == std::size_t(TVecData::PathPointCount(o.Count)) ? held : 0;
}

// An open path whose every flagged end lies on the axis is joined with its mirror.
bool JoinsItsMirror(const TNVector* layer, const TVecData& o) {
    if (!IsPath(o) || o.Closed || !(o.StartOnAxis || o.EndOnAxis)) return false;
    const std::size_t points = FullPathPoints(o);
    if (points == 0) return false;
    if (o.StartOnAxis && !OnWindowAxis(layer, o.Points[0])) return false;
    return !o.EndOnAxis || OnWindowAxis(layer, o.Points[points - 1]);
}

// The box of a joined path: its points, a text along it, and for a motif
// half the diagonal of its parts on every side.
void JoinedBounds(TVecData& o) {
    o.CalcBoundRect(false);
    if (!o.IsMotive || !o.Children || o.Children->empty()) return;
    TVecRect parts = kNoRect;
    for (const auto& part : *o.Children)
        if (part) Join(parts, part->Bounds);
    const std::int64_t w = (std::int64_t(parts.right) - parts.left) / 2, h = (std::int64_t(parts.bottom) - parts.top) / 2;
    o.Bounds = Inflated(o.Bounds, Trunc(std::sqrt(double(w * w + h * h)) + 0.5));
}

// The path of 2n segments made of the path and its mirror image: closed when
// both ends lie on the axis, else running through the axis end.
void JoinWithMirror(TVecData& o, std::int32_t kind, std::int32_t axis) {
    const std::size_t m = FullPathPoints(o) - 1;  // 3n
    const std::vector<tagDPOINT> old(o.Points.begin(), o.Points.begin() + std::ptrdiff_t(m + 1));
    std::vector<tagDPOINT> joined(2 * m + 1);
    if (o.StartOnAxis && o.EndOnAxis) {
        for (std::size_t k = 0; k <= m; ++k) joined[k] = old[k];
        for (std::size_t k = 0; k < m; ++k) joined[2 * m - k] = Mirrored(old[k], kind, axis);
        o.Closed = true;
    } else if (o.StartOnAxis) {
        for (std::size_t k = 0; k <= m; ++k) joined[m + k] = old[k];
        for (std::size_t k = 1; k <= m; ++k) joined[m - k] = Mirrored(old[k], kind, axis);
    } else {
        for (std::size_t k = 0; k <= m; ++k) joined[k] = old[k];
        for (std::size_t k = 1; k <= m; ++k) joined[m + k] = Mirrored(old[m - k], kind, axis);
    }
    o.Points = std::move(joined);
    o.Count *= 2;
    o.PointFlags.resize(std::size_t(TVecData::FlagBytes(std::int64_t(o.Points.size()))), 0);
    JoinedBounds(o);
}

void MirrorCopy(TVecData& c, std::int32_t kind, std::int32_t axis) {
    if (c.Gradient || c.PenGradient) TVecDraw::GradientVecDataReflection(c, kind);
    double low = 2147483647.0, high = 0.0;
    for (std::size_t i = 0; i < MovedPoints(c); ++i) {
        c.Points[i] = Mirrored(c.Points[i], kind, axis);
        const double v = kind == 1 ? c.Points[i].x : c.Points[i].y;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (kind == 1) c.Bounds.left = Trunc(low), c.Bounds.right = Trunc(high);
    else c.Bounds.top = Trunc(low), c.Bounds.bottom = Trunc(high);
    if (!c.IsMotive || !c.Children || c.Children->empty()) return;
    // The parts are flipped top to bottom about their common middle, for either axis.
    double y0 = 2147483647.0, y1 = 0.0;
    for (const auto& part : *c.Children)
        for (std::size_t i = 0; part && i < part->PathPointsHeld(); ++i) {
            y0 = std::min(y0, part->Points[i].y);
            y1 = std::max(y1, part->Points[i].y);
        }
    const double mid = (y1 - y0) * 0.5 + y0;
    for (const auto& part : *c.Children)
        for (std::size_t i = 0; part && i < part->PathPointsHeld(); ++i) part->Points[i].y = 2 * mid - part->Points[i].y;
}

} // namespace

void TVecDraw::GradientVecDataReflection(TVecData& object, std::int32_t kind) {
    // A laid-out gradient turns over with the points it lies on.
    if (object.PenGradient) MirrorGradientLayout(object.PenGradient->Layout, kind);
    if (object.GradientLayout) return MirrorGradientLayout(*object.GradientLayout, kind);
    std::int32_t& a = object.GradientAngle;
    if (a < 0 || a > 3 || (kind != 1 && kind != 2)) return;
    bool reverse = false;
    switch (object.GradientKind) {
    case 0:
        if (kind == 1) {
            reverse = a == 0;
            if (a == 1 || a == 3) a = 4 - a;
        } else {
            reverse = a != 0;
            if (a == 1 || a == 3) a = 4 - a;
        }
        break;
    case 1:
        if (a == 1 || a == 3) a = 4 - a;
        break;
    case 2:
        a = kind == 1 ? a ^ 1 : 3 - a;
        break;
    default:
        return;
    }
    if (reverse) std::reverse(object.GradientColors.begin(), object.GradientColors.end());
}

bool TVecDraw::VecDataListReflection(TVecDataList& target, TVecDataList& source, std::int32_t insertAt,
                                     std::int32_t count, bool withPatterns, bool withText, std::int32_t kind,
                                     std::int32_t axis) {
    if (kind != 1 && kind != 2) return false;
    const std::size_t sources =
        count < 0 ? source.size() : std::min(source.size(), std::size_t(count));
    // Each group of the source (numbered sets left aside) becomes one new group.
    std::vector<std::int32_t> groups;
    for (std::size_t i = 0; i < sources; ++i) {
        if (!source[i]) continue;
        const std::int32_t g = source[i]->GroupNumber - source[i]->GroupNumber % 10000;
        if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
    }
    for (const auto& o : target) {
        if (!o) continue;
        if (JoinsItsMirror(current_, *o)) JoinWithMirror(*o, kind, axis);
        o->StartOnAxis = o->EndOnAxis = false;
    }
    std::int32_t& counter = GroupCounter();
    for (std::size_t i = 0; i < sources; ++i) {
        if (!source[i]) continue;
        TVecData& s = *source[i];
        const bool text = s.Kind == 4 || s.Kind == 5;
        const bool joined = JoinsItsMirror(current_, s);
        s.StartOnAxis = s.EndOnAxis = false;
        if ((text && !withText) || (s.PatternFill && !withPatterns) || joined) continue;
        auto c = CopyOf(&s, s.GetWindowNumber());
        if (!c) return false;
        if (s.GroupNumber != 0) {
            const auto k = std::find(groups.begin(), groups.end(), s.GroupNumber - s.GroupNumber % 10000) - groups.begin();
            c->GroupNumber = counter + std::int32_t(k + 1) * 10000;
        }
        MirrorCopy(*c, kind, axis);
        if (insertAt < 0) target.push_back(std::move(c));
        else InsertAt(target, insertAt++, std::move(c));
    }
    counter += std::int32_t(groups.size()) * 10000;
    return true;
}
