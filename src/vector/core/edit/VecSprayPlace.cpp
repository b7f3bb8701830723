// The spray's copies: copies of the selected objects put down along the
// collected path (around a circle, along the three-point curve, along a
// straight line, or walked along any other path), each made from the copy
// before it so that turns carry over, turned along the path, pushed to a
// side when asked, and at the end made one group. The whole run is one
// undo step.
#include "foundation/core/CallTrace.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/geometry/SegmentSampling.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/edit/VecListEdit.h"
#include "vector/core/edit/VecSpray.h"
#include "vector/core/geometry/TextLayout.h"

#include <cmath>

using namespace vecedit;

namespace {

constexpr double kPlacePi = 3.14159265358979323846;

// The union of the selected objects' bounds, from (10000, 10000, 0, 0), and
// half its diagonal.
struct TSprayBox {
    TVecRect box{10000, 10000, 0, 0};
    std::int32_t hx = 0, hy = 0, r = 0;
};

TSprayBox SprayBox(const TVecDataList& list) {
    TSprayBox s;
    for (const auto& o : list)
        if (o && o->Selected) Join(s.box, o->Bounds);
    s.hx = (s.box.right - s.box.left) / 2;
    s.hy = (s.box.bottom - s.box.top) / 2;
    s.r = Trunc(std::sqrt(double(s.hx) * s.hx + double(s.hy) * s.hy));
    return s;
}

// Top to bottom about the line y = axis (a text keeps its reading direction).
void MirrorTopToBottom(TVecData& o, double axis) {
    if (o.Kind == 5) return;
    for (std::size_t k = 0; k < o.PathPointsHeld(); ++k) o.Points[k].y = 2 * axis - o.Points[k].y;
    TVecDraw::CalcObjectRect(o);
    TVecDraw::GradientVecDataReflection(o, 2);
}

} // namespace

void TVecSpray::CentreSelectionOn(QPoint p) {
    TNVector* const layer = engine_.CurrentNVector();
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecRect box = kNoRect;
    for (const auto& o : layer->ObjectList)
        if (IsSelectedIn(o, window)) Join(box, o->Bounds);
    if (box.left > box.right) return;
    const std::int32_t dx = p.x() - (box.right - box.left) / 2 - box.left;
    const std::int32_t dy = p.y() - (box.bottom - box.top) / 2 - box.top;
    ForEachSelectedIn(layer->ObjectList, window, [&](std::int32_t, TVecData& o) {
        OffsetObject(o, dx, dy);
        if (o.Kind == 5) MakeTextBoxPointList(o);
    });
}

// A copy of the current selection (mirrored top to bottom about its middle
// when asked) becomes the selection, centred on p; the objects it was made
// from are let go.
void TVecSpray::DropSprayCopy(QPoint p, bool mirrored) {
    TNVector* const layer = engine_.CurrentNVector();
    TVecDataList& list = layer->ObjectList;
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecRect box = kNoRect;
    for (const auto& o : list)
        if (IsSelectedIn(o, window)) Join(box, o->Bounds);
    const double axis = (box.top + box.bottom) * 0.5;
    TVecDataList copies;
    for (auto& o : list) {
        if (!IsSelectedIn(o, window) || IsCurveText(*o)) continue;
        auto copy = CopyOf(o.get(), window);
        if (!copy) break;
        o->Selected = false;
        if (mirrored) MirrorTopToBottom(*copy, axis);
        copy->Selected = true;
        copies.push_back(std::move(copy));
    }
    for (auto& o : list)
        if (o && o->Selected) o->Selected = false;
    for (auto& copy : copies) list.push_back(std::move(copy));
    CentreSelectionOn(p);
}

// The turn of ObjectRotation about p instead of the selection's frame.
void TVecSpray::TurnSelectionAbout(QPoint p, double degrees) {
    TVecSelection& box = engine_.Selection;
    const double l = box.SelLeft, t = box.SelTop, r = box.SelRight, b = box.SelBottom;
    box.SelLeft = box.SelRight = p.x();
    box.SelTop = box.SelBottom = p.y();
    engine_.Transform.ObjectRotation(true, false, degrees);
    box.SelLeft = l, box.SelTop = t, box.SelRight = r, box.SelBottom = b;
}

// Positions 1 and 2: the copy moves half the selection's half-diagonal to
// one side of the path (outside, and inside, of a circle).
void TVecSpray::PushToSide(QPoint p, double phiDegrees, std::int32_t r) {
    if (SprayPosition != 1 && SprayPosition != 2) return;
    const double phi = phiDegrees * kPlacePi / 180.0, sign = SprayPosition == 1 ? -1.0 : 1.0;
    CentreSelectionOn(QPoint(Trunc(p.x() + sign * std::sin(phi) * r / 2.0), Trunc(p.y() + sign * std::cos(phi) * r / 2.0)));
}

void TVecSpray::SprayAlongCircle(const TSprayControls& c, std::int32_t r) {
    const double radius = PointDistance(SprayStart, SprayEnd);
    const auto put = [&](double theta, double turn, double phi) {
        const QPoint p(Trunc(SprayStart.x() + radius * std::cos(theta)), Trunc(SprayStart.y() + radius * std::sin(theta)));
        DropSprayCopy(p, false);
        if (turn != 0) TurnSelectionAbout(p, turn);
        PushToSide(p, phi, r);
    };
    // From the top of the circle, clockwise on the screen.
    if (c.UseCount) {
        const std::int32_t n = std::max(0, Trunc(c.Count - 1)), copies = n + 1;
        for (std::int32_t i = 0; i <= n; ++i)
            put(i * 2 * kPlacePi / copies - kPlacePi / 2, i > 0 ? double(-360 / copies) : 0.0, 360.0 - i * 360.0 / copies);
        return;
    }
    // A step below one degree would never come round: one degree at least.
    const std::int32_t step = std::max(1, Trunc(c.Length));
    for (std::int32_t a = 0; a < 360; a += step) put(a * kPlacePi / 180 - kPlacePi / 2, a > 0 ? double(-step) : 0.0, 360.0 - a);
}

void TVecSpray::SprayAlongCurve(const TSprayControls& c, std::int32_t r) {
    std::vector<std::size_t> used;
    const std::size_t m = SprayPoints.size();
    if (c.UseCount) {
        const std::size_t n = std::size_t(std::max(0, Trunc(c.Count - 1)));
        const std::size_t step = m / (n + 1);
        // Fewer positions than copies: each position once.
        if (step == 0)
            for (std::size_t i = 0; i < m; ++i) used.push_back(i);
        else
            for (std::size_t i = 0; i <= n; ++i) used.push_back(i * step);
    } else {
        for (std::size_t i = 0; i < m; ++i) used.push_back(i);
    }
    double previous = 0;
    for (const std::size_t i : used) {
        const TSprayPosition& s = SprayPoints[i];
        const QPoint p(s.x, s.y);
        DropSprayCopy(p, false);
        const double turn = std::trunc(-(s.direction - previous) / 100);
        if (turn != 0) TurnSelectionAbout(p, turn);
        previous = s.direction;
        PushToSide(p, (36000 - s.direction) / 100, r);
    }
}

void TVecSpray::SprayAlongLine(const TSprayControls& c) {
    const double a = LineAngle(SprayStart, SprayEnd);
    const QPoint d = SprayEnd - SprayStart;
    if (c.UseCount) {
        // The count's share of the line for each copy; the end gets none.
        const std::int64_t n = std::max(1, Trunc(c.Count));
        for (std::int64_t j = 0; j < n; ++j) {
            const QPoint p(SprayStart.x() + std::int32_t(d.x() * j / n), SprayStart.y() + std::int32_t(d.y() * j / n));
            DropSprayCopy(p, false);
            if (j == 0) TurnSelectionAbout(p, a);
        }
        return;
    }
    const std::int32_t spacing = GetLimitDot(SprayPath);
    const double length = PointDistance(SprayStart, SprayEnd);
    if (length == 0) return;
    const QPoint step(Trunc(d.x() * spacing / length), Trunc(d.y() * spacing / length));
    const std::int32_t count = Trunc(length / spacing);
    for (std::int32_t j = 0; j < count; ++j) {
        const QPoint p = SprayStart + step * j;
        DropSprayCopy(p, false);
        if (j == 0) TurnSelectionAbout(p, a);
    }
}

void TVecSpray::SprayAlongPath(const TSprayControls& c) {
    if (SprayPath.empty()) return;
    SprayCarry = 0;
    QPoint v = SprayPath.front(), previous = v;
    const std::int32_t spacing = GetLimitDot(SprayPath);
    const std::int32_t wanted = std::max(1, Trunc(c.Count));
    std::int32_t made = 0;
    // Each copy turns along the direction from the position before it.
    const auto put = [&](QPoint p) {
        const QPoint ahead = p + (p - previous);
        VectorObjectPut(p.x(), p.y(), ahead.x(), ahead.y());
        ++made;
        previous = p;
    };
    for (std::size_t i = 1; i < SprayPath.size(); ++i) {
        const QPoint q = SprayPath[i];
        SprayCarry += PointDistance(q, v);
        bool first = true;
        while (spacing <= SprayCarry) {
            if (c.UseCount && made >= wanted) return;
            const double direction = q == v ? 0.0 : std::atan2(double(q.y() - v.y()), double(q.x() - v.x()));
            const double before = SprayCarry - PointDistance(q, v);
            const double step = first ? std::trunc(spacing - before) : spacing;
            first = false;
            const QPoint p(Trunc(v.x() + step * std::cos(direction)), Trunc(v.y() + step * std::sin(direction)));
            put(p);
            // What is left of the segment beyond the copy walks on.
            v = p;
            SprayCarry = PointDistance(q, v);
        }
        v = q;
    }
    // Whole pixels may leave the last copy short of the path's end: it goes there.
    if (c.UseCount && made < wanted && SprayPath.size() > 1) put(SprayPath.back());
}

void TVecSpray::VectorObjectPut(std::int32_t x, std::int32_t y, std::int32_t dx0, std::int32_t dy0) {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    const std::int32_t r = SprayBox(layer->ObjectList).r;
    const TSprayControls c = SprayInput();
    SprayShape = std::int8_t(c.Shape);
    SprayPosition = std::int8_t(c.Position);
    const std::int32_t ddx = dx0 - x, ddy = dy0 - y;
    std::int32_t angle = 0;
    if (ddx != 0 || ddy != 0 || SprayShape == 5) {
        double a;
        if (SprayShape == 5) {
            // The ellipse's own tangent at the position.
            const double cx = (SprayX1 + SprayX2) / 2, cy = (SprayY1 + SprayY2) / 2;
            const double bx = x - cx, by = y - cy;
            const double rx = (SprayX1 - SprayX2) / 2, ry = (SprayY1 - SprayY2) / 2;
            a = by == 0 ? (bx > 0 ? kPlacePi / 2 : -kPlacePi / 2) : std::atan2(bx * ry * ry, -by * rx * rx);
        } else {
            a = std::atan2(double(ddy), double(ddx));
            if (SprayShape == 3) {
                // A rectangle's copies keep to quarter turns, by the way it was drawn.
                const bool leftward = SprayX1 - SprayX2 > 0;
                if (a > -kPlacePi && a < -kPlacePi / 2) a = leftward ? -kPlacePi / 2 : kPlacePi;
                if (a > -kPlacePi / 2 && a < 0) a = leftward ? 0 : -kPlacePi / 2;
                if (a > 0 && a < kPlacePi / 2) a = leftward ? kPlacePi / 2 : 0;
                if (a > kPlacePi / 2 && a < kPlacePi) a = leftward ? kPlacePi : kPlacePi / 2;
            }
        }
        angle = Trunc(a * 18000 / kPlacePi);
        if (angle < 0) angle += 36000;
    }
    const QPoint p(x, y);
    DropSprayCopy(p, false);
    SprayCurrentAngle = angle;
    // Each copy turns by the change of direction since the one before.
    if (SprayOption || SprayShape == 0 || SprayShape == 3 || SprayShape == 5)
        TurnSelectionAbout(p, -(SprayCurrentAngle - SprayPreviousAngle) * 0.01);
    SprayOption = false;
    if (SprayPosition == 1 || SprayPosition == 2) {
        const double theta = (36000.0 - angle) / 18000.0 * kPlacePi, sign = SprayPosition == 1 ? -1.0 : 1.0;
        CentreSelectionOn(QPoint(Trunc(x + sign * std::sin(theta) * r * 0.5), Trunc(y + sign * std::cos(theta) * r * 0.5)));
    }
    SprayPreviousAngle = SprayCurrentAngle;
}

void TVecSpray::RunSpray() {
    LOG_SCOPE("");
    TNVector* const layer = engine_.CurrentNVector();
    TVecSelection& selection = engine_.Selection;
    SprayClicks = 0;
    if (SprayShape == 6) SprayFeedback({0, 0}, 0);
    selection.SelLeft = selection.SelTop = selection.SelRight = selection.SelBottom = 0;
    if (!layer || layer->ObjectList.empty() || !layer->HasSelection || selection.GetSelectedCount() == 0) return;
    TVecDataList& list = layer->ObjectList;
    const std::int32_t window = engine_.ActiveWindowNumber();
    const TSprayBox box = SprayBox(list);
    const TSprayControls c = SprayInput();
    SprayShape = std::int8_t(c.Shape);
    SprayPosition = std::int8_t(c.Position);
    std::vector<std::size_t> sources;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (IsSelectedIn(list[i], window)) sources.push_back(i);
    const std::size_t oldCount = list.size();
    const auto selectSources = [&] {
        for (const std::size_t i : sources) list[i]->Selected = true;
    };
    // Position 3: every copy holds the objects and their mirror image.
    if (SprayPosition == 3) {
        DropSprayCopy(QPoint(box.box.left + box.hx, box.box.top + box.hy), true);
        selectSources();
    }
    const std::size_t mirrorCount = list.size() - oldCount;
    SprayX1 = SprayStart.x(), SprayY1 = SprayStart.y(), SprayX2 = SprayEnd.x(), SprayY2 = SprayEnd.y();
    SprayOption = true;
    SprayPreviousAngle = 0;
    switch (SprayShape) {
    case 4: SprayAlongCircle(c, box.r); break;
    case 6: SprayAlongCurve(c, box.r); break;
    case 1: SprayAlongLine(c); break;
    default: SprayAlongPath(c); break;
    }
    // The mirror images were only the pattern of the copies.
    list.erase(list.begin() + std::ptrdiff_t(oldCount), list.begin() + std::ptrdiff_t(oldCount + mirrorCount));
    for (auto& o : list)
        if (o) o->Selected = false;
    // The copies are one group, recorded as made in one step.
    if (list.size() > oldCount) {
        std::int32_t& counter = engine_.GroupCounter();
        if (list.size() - oldCount > 1) counter += 10000;
        TVecDraw::TUndoStep step(engine_);
        for (std::size_t i = oldCount; i < list.size(); ++i) {
            if (list.size() - oldCount > 1) list[i]->GroupNumber = list[i]->GroupNumber % 10000 + counter;
            step.Save(vuCreate, std::int32_t(i));
        }
    }
    selectSources();
    layer->HasSelection = true;
    ClearSprayList();
    if (TVecEditHost* host = engine_.EditHost) host->VecRepaint({0, 0, host->VecImageSize().width(), host->VecImageSize().height()});
}
