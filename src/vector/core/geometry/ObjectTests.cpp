/*
 * Answers geometric questions about vector objects: whether one touches or lies inside a
 * rectangle, how far a point is from an outline, how large a motif or a character is, and which
 * text colour lies nearest a window position. The rectangle tests look at path anchors or text box
 * corners, not at the curves between them. The colour lookup maps the window point into the image,
 * then walks the characters in order, rebuilding each cell from the running position.
 */
#include "vector/core/geometry/ObjectTests.h"

#include "vector/core/geometry/SegmentSampling.h"
#include "vector/core/geometry/TextLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// The rectangle rule of the platform: left and top inside, right and bottom
// outside; a point is truncated toward zero first. A coordinate no integer
// holds lies outside every rectangle.
bool PointIn(const TVecRect& r, const tagDPOINT& p) {
    // This has to come before the casts: converting a double that int cannot hold is undefined
    // behaviour.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) >= double(INT_MAX) ||
        std::fabs(p.y) >= double(INT_MAX))
        return false;
    // Truncation pulls -0.5 to 0, so that point counts as inside a rectangle whose left is 0.
    const int x = int(p.x), y = int(p.y);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool IsPath(const TVecData& o) { return o.Kind == 0 || o.Kind == 1; }

// The points of `o` that the tests look at: 0, 3, 6 ... below 3 * Count + 1
// (the anchors of a Bezier path), never past the points held.
template <class F>
bool AnyAnchor(const TVecData& o, F&& f) {
    const std::size_t n = o.PathPointsHeld();
    for (std::size_t i = 0; i < n; i += 3)
        if (f(o.Points[i])) return true;
    return false;
}

bool SomeAnchorIn(const TVecRect& r, const TVecData& o) {
    return AnyAnchor(o, [&](const tagDPOINT& p) { return PointIn(r, p); });
}

bool AllAnchorsIn(const TVecRect& r, const TVecData& o) {
    // An object without points passes, since no anchor lies outside.
    return !AnyAnchor(o, [&](const tagDPOINT& p) { return !PointIn(r, p); });
}

// The corners of a text box's bounds, in the order they are tried.
std::array<tagDPOINT, 4> Corners(const TVecRect& b) {
    return {tagDPOINT(b.left, b.top), tagDPOINT(b.right, b.bottom), tagDPOINT(b.left, b.bottom),
            tagDPOINT(b.right, b.top)};
}

bool MotifNearCentre(const TVecRect& r, const TVecData& o, const TOutlineDistance& distance) {
    if (!distance) return false;
    // A motif of 30.7 by 20 has a reach of 30: a distance of 29.9 hits, 30 does not. A negative
    // distance means no hit.
    const double reach = std::trunc(std::max(o.MotiveWidth, o.MotiveHeight));
    const QPoint centre(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
    const double d = distance(o, centre);
    return d >= 0 && d < reach;
}

bool Touches(const TVecRect& r, const TVecData& o, const TOutlineDistance& distance) {
    if (IsPath(o) && SomeAnchorIn(r, o)) return true;
    if (IsPath(o) && o.IsMotive && MotifNearCentre(r, o, distance)) return true;
    const TVecData* path = PathOf(o);
    if (o.Kind == 5 && !path) {
        const auto corners = Corners(o.Bounds);
        if (std::any_of(corners.begin(), corners.end(), [&](const tagDPOINT& p) { return PointIn(r, p); })) return true;
    }
    return path && SomeAnchorIn(r, *path);
}

// Each check that applies must hold, and an object to which none applies passes. As right and
// bottom edges are outside, a text box ending at x = 100 is not inside a rectangle whose right is
// 100.
bool Inside(const TVecRect& r, const TVecData& o) {
    if (IsPath(o) && !AllAnchorsIn(r, o)) return false;
    const TVecData* path = PathOf(o);
    if (o.Kind == 5 && !path) {
        const auto corners = Corners(o.Bounds);
        if (!std::all_of(corners.begin(), corners.end(), [&](const tagDPOINT& p) { return PointIn(r, p); })) return false;
    }
    return !path || AllAnchorsIn(r, *path);
}

} // namespace

bool ObjectInRect(const TVecRect& rect, const TVecData& object, int mode, bool test, const TOutlineDistance& distance) {
    // With `test` off every object passes. With both mode bits set both tests must succeed, and
    // with neither set the result is true.
    if (!test) return true;
    if ((mode & kInRectTouching) && !Touches(rect, object, distance)) return false;
    if ((mode & kInRectInside) && !Inside(rect, object)) return false;
    return true;
}

double OutlineDistance(const TVecData& path, QPointF p) {
    const std::size_t n = path.PathPointsHeld();
    // The negative start value marks that nothing was measured yet, and it is returned for a path
    // without points. Otherwise the result is the distance to the nearest sampled point, so it is
    // approximate.
    double best = -1.0;
    const auto consider = [&](double x, double y) {
        const double d = std::hypot(x - p.x(), y - p.y());
        if (best < 0.0 || d < best) best = d;
    };
    // Taken separately so that a path too short for a whole segment still gets a distance.
    if (n > 0) consider(path.Points[0].x, path.Points[0].y);
    for (std::size_t i = 0; i + 3 < n; i += 3)
        SampleSegment(&path.Points[i], 32, [&](const tagDPOINT& q) { consider(q.x, q.y); });
    return best;
}

void CalcMotiveBounds(TVecData& motif) {
    if (!motif.Children) return;
    bool any = false;
    TVecRect u;
    for (const auto& child : *motif.Children) {
        if (!child) continue;
        child->CalcBoundRect();
        const TVecRect& b = child->Bounds;
        // The first child seeds the union, so the initial contents of `u` never widen it.
        if (!any) u = b;
        u = {std::min(u.left, b.left), std::min(u.top, b.top), std::max(u.right, b.right), std::max(u.bottom, b.bottom)};
        any = true;
    }
    // Without any child the motif keeps its earlier centre and size.
    if (!any) return;
    motif.MotiveCentreX = (double(u.left) + u.right) / 2;
    motif.MotiveCentreY = (double(u.top) + u.bottom) / 2;
    motif.MotiveWidth = double(u.right) - u.left;
    motif.MotiveHeight = double(u.bottom) - u.top;
}

QSize MeasureText(const QFont& font, const TWordData& record, int count) {
    if (count < 0) count = record.CharLength;
    // A count of 1 measures the first unit of the text, any other count up to two units.
    const QString text = CharacterText(record).left(count == 1 ? 1 : 2);
    const QFontMetricsF metrics(font);
    return {int(std::ceil(metrics.horizontalAdvance(text))), int(std::ceil(metrics.height()))};
}

QPointF TVecViewMapping::ToImage(QPoint window) const {
    // With ZoomIn 4, ZoomOut 1 and ScrollX 10, window x 100 gives 100 * 0.25 + 10 = 35. A zoom
    // value of zero or less falls back to a scale of 1.
    const double scale = ZoomOut > 0 && ZoomIn > 0 ? double(ZoomOut) / ZoomIn : 1.0;
    return {window.x() * scale + ScrollX, window.y() * scale + ScrollY};
}

namespace {

bool EndsLine(const TWordData& w) { return w.CharLength == 1 && (w.Char[0] == 10 || w.Char[0] == 13); }

double DistanceToRect(const QRectF& r, QPointF p) {
    // Both terms are 0 for a point inside. For a rectangle from 0 to 10 each way, (13, 14) gives 3
    // and 4, so 5.
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

// A character's cell: along a path, a square of its advance about its place;
// in a box, its advance by the line height, laid out as the caret walks.
struct TCellWalk {
    const TVecData& text;
    double x, y;
    std::size_t line = 0;

    // Call once per character in text order, because each boxed cell starts where the last one
    // ended. Characters on a path leave x as it is.
    QRectF Next(const TWordData& w, const TLineTextBox& current) {
        const double advance = w.Advance * double(w.CharGap);
        if (w.OnPath) {
            // An advance of 12 and a height of 20 give a 20 x 20 square centred on the place.
            const double half = std::max(advance, double(w.HeightPx)) / 2;
            return {w.Place[0] - half, w.Place[1] - half, 2 * half, 2 * half};
        }
        const QRectF cell(x, y, advance, current.Height);
        x += advance;
        return cell;
    }
    void LineEnd(const TWordData& w) {
        ++line;
        x = text.BoxLeft;
        const auto& lines = text.Lines->LineList;
        // The step uses the height of the line being entered; when there is no such line, y stays.
        if (line < lines.size() && lines[line]) y += LineStepOf(lines[line]->Height, w.LineGap);
    }
};

} // namespace

platform::COLORREF CharacterColorAt(const TVecData& text, QPoint window, const TVecViewMapping& view) {
    QPointF p = view.ToImage(window);
    if (text.Angle != 0.0 && !PathOf(text)) {
        // The box is drawn turned about its centre: turn the point back.
        QTransform back;
        // QTransform applies the last call first: the centre moves to the origin, the turn is
        // undone, and the centre moves back.
        back.translate(text.CentreX, text.CentreY).rotate(-text.Angle).translate(-text.CentreX, -text.CentreY);
        p = back.map(p);
    }
    // The pen colour is the answer when the text has no lines or no visible character.
    platform::COLORREF colour = text.PenColor;
    if (!text.Lines) return colour;
    TCellWalk walk{text, double(text.BoxLeft), double(text.BoxTop)};
    double best = std::numeric_limits<double>::infinity();
    for (const auto& line : text.Lines->LineList) {
        if (!line) continue;
        for (const auto& w : line->Items) {
            if (!w) continue;
            if (EndsLine(*w)) {
                walk.LineEnd(*w);
                continue;
            }
            const double d = DistanceToRect(walk.Next(*w, *line), p);
            // The strict comparison lets the earlier character win a tie.
            if (d < best) {
                best = d;
                colour = w->Color;
            }
            // A point inside a cell cannot be beaten, so the walk stops here.
            if (d == 0) return colour;
        }
    }
    return colour;
}
