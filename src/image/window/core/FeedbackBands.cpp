/*
 * Remembers the band a tool is dragging and turns it into shapes that are drawn by inverting
 * pixels. A setter stores the geometry and notes the covered control-pixel area in the
 * process-wide BandMemory; the call that hides the band returns that area for repainting. Shapes
 * builds the list for the one kind of band named by painter_, and PaintBandShapes draws it. The
 * pen cursor, the cross and the repeat frame are painted directly from their arguments, without a
 * band object.
 */
#include "image/window/core/FeedbackBands.h"

#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace {

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

TLTRB Normalised(int l, int t, int r, int b) {
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

} // namespace

int TViewMapping::ToControlX(int x) const {
    // The subtraction and product run in 64 bits, so a far position at high zoom does not overflow
    // before the division. The division drops the fraction toward zero: x 10 at position 4 and
    // zoom 3/2 gives 6 * 3 / 2 = 9, and x 3 gives -1. A ZoomOut of 0 yields 0 instead of a
    // division by zero.
    return ZoomOut ? int((static_cast<long long>(x) - PositionX) * ZoomIn / ZoomOut) : 0;
}

int TViewMapping::ToControlY(int y) const {
    return ZoomOut ? int((static_cast<long long>(y) - PositionY) * ZoomIn / ZoomOut) : 0;
}

TBandMemory& BandMemory() {
    static TBandMemory memory;
    return memory;
}

// The control-pixel box around the first `count` segments, widened by one pixel on each side. At
// zoom 1/1 and position 0 a segment from (2, 5) to (8, 1) gives left 1, top 0, right 9, bottom 6.
// No segments give an all-zero box without a border.
TLTRB TFeedbackBands::Bounds(std::size_t count, const TViewMapping& view) const {
    count = std::min(count, segments_.size());
    if (count == 0) return {};
    int l = view.ToControlX(segments_[0].From.x()), r = l;
    int t = view.ToControlY(segments_[0].From.y()), b = t;
    for (std::size_t i = 0; i < count; ++i) {
        for (const QPoint& p : {segments_[i].From, segments_[i].To}) {
            const int x = view.ToControlX(p.x()), y = view.ToControlY(p.y());
            l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
        }
    }
    return {l - 1, t - 1, r + 1, b + 1};
}

// Lines arrive one per call, each call carrying the size of the whole batch. With a count of 3 the
// first call drops the previous batch, and the third one completes the new batch and records its
// area. A count of 0 hides the band and returns the area recorded last.
std::optional<TLTRB> TFeedbackBands::SetLines(QPoint p1, QPoint p2, int count, const TViewMapping& view) {
    TBandMemory& memory = BandMemory();
    lineCount_ = count;
    if (count == 0) {
        segments_.clear();
        painter_ = TBandPainter::None;
        return memory.LastLinesRect;
    }
    painter_ = TBandPainter::Lines;
    // A counter of 0 means that this call opens a new batch, so the lines of the old one must go
    // first.
    if (memory.LinesBatchCount == 0) segments_.clear();
    segments_.push_back({p1, p2});
    if (++memory.LinesBatchCount == count) {
        memory.LinesBatchCount = 0;
        memory.LastLinesRect = Bounds(std::size_t(std::max(count, 0)), view);
    }
    return std::nullopt;
}

// Mode 0 hides the curve and makes `pt` the start of the next one; -1 and -2 append a segment from
// the last point to `pt`; other values cut the curve back. The last point lives in BandMemory, so
// it carries over from call to call and is shared by all band objects.
std::optional<TLTRB> TFeedbackBands::SetCurve(QPoint pt, int mode, const TViewMapping& view) {
    TBandMemory& memory = BandMemory();
    if (!memory.CurveStarted) {
        memory.CurveStarted = true;
        memory.CurveLastPoint = pt;
    }
    if (mode == 0) {
        memory.CurveLastPoint = pt;
        segments_.clear();
        painter_ = TBandPainter::None;
        return memory.LastCurveRect;
    }
    painter_ = TBandPainter::Curve;
    if (mode == -1 || mode == -2) {
        segments_.push_back({memory.CurveLastPoint, pt});
        memory.CurveLastPoint = pt;
    } else {
        // A positive mode keeps that many segments; another negative one none.
        const std::size_t keep = mode > 0 ? std::size_t(mode) : 0;
        if (segments_.size() > keep) segments_.resize(keep);
        // The next appended segment has to continue from the end of what was kept. With mode 2 and
        // five segments, that is the end of the second one.
        memory.CurveLastPoint = segments_.empty() ? QPoint(0, 0) : segments_.back().To;
    }
    // A curve cut back to nothing leaves the recorded area alone, so a later mode 0 still returns
    // the area drawn before.
    if (!segments_.empty()) memory.LastCurveRect = Bounds(segments_.size(), view);
    return std::nullopt;
}

// Shared by the rectangle, ellipse and arc setters; `last` is the BandMemory field of that kind
// and is both written on show and returned on hide. Hiding ignores the coordinates.
std::optional<TLTRB> TFeedbackBands::SetBox(int x1, int y1, int x2, int y2, bool show, const TViewMapping& view,
                                            TBandPainter painter, TLTRB& last) {
    if (!show) {
        painter_ = TBandPainter::None;
        return last;
    }
    painter_ = painter;
    // The corners are put in order and converted now, so a rectangle or ellipse stays at these
    // control pixels until it is set again, unlike lines, which are converted when painted.
    rect_ = {view.ToControlX(std::min(x1, x2)), view.ToControlY(std::min(y1, y2)),
             view.ToControlX(std::max(x1, x2)), view.ToControlY(std::max(y1, y2))};
    last = rect_;
    return std::nullopt;
}

std::optional<TLTRB> TFeedbackBands::SetRect(int x1, int y1, int x2, int y2, bool show, const TViewMapping& view) {
    return SetBox(x1, y1, x2, y2, show, view, TBandPainter::Rect, BandMemory().LastRectRect);
}

std::optional<TLTRB> TFeedbackBands::SetEllipse(int x1, int y1, int x2, int y2, bool show,
                                                const TViewMapping& view) {
    return SetBox(x1, y1, x2, y2, show, view, TBandPainter::Ellipse, BandMemory().LastEllipseRect);
}

std::optional<TLTRB> TFeedbackBands::SetArc(QPoint centre, double radius, double width, double startAngle,
                                            double endAngle, bool concentric, bool closed, bool show,
                                            const TViewMapping& view) {
    arcCentre_ = centre;
    arcRadius_ = radius;
    arcWidth_ = width;
    arcStart_ = startAngle;
    arcEnd_ = endAngle;
    arcConcentric_ = concentric;
    arcClosed_ = closed;
    // `width` is the second radius of a concentric band and the shift of a translated one. A box
    // reaching radius + width from the centre holds both forms, so the area recorded for hiding
    // covers either.
    const double e = radius + width;
    return SetBox(Trunc(centre.x() - e), Trunc(centre.y() - e), Trunc(centre.x() + e), Trunc(centre.y() + e), show,
                  view, TBandPainter::Arc, BandMemory().LastArcRect);
}

// Resets this object only. The areas in BandMemory stay, so a hiding call after Clear still
// returns the last one.
void TFeedbackBands::Clear() {
    painter_ = TBandPainter::None;
    segments_.clear();
    rect_ = {};
    lineCount_ = 0;
    arcCentre_ = {};
    arcWidth_ = arcRadius_ = arcStart_ = arcEnd_ = 0.0;
    arcClosed_ = false;
    arcConcentric_ = true;
}

// Works from the stored image-pixel geometry with the view given at paint time; rect_ only served
// to record the area. The first arc is always drawn, then its concentric or shifted partner, and
// the two end lines when the band is closed.
void TFeedbackBands::ArcShapes(const TViewMapping& view, std::vector<TBandShape>& out) const {
    const double cx = arcCentre_.x(), cy = arcCentre_.y();
    auto point = [&](double r, double a) {
        // The sine is subtracted because y grows downward: an angle of pi / 2 points up on the
        // screen.
        return view.ToControl(QPoint(Trunc(cx + r * std::cos(a)), Trunc(cy - r * std::sin(a))));
    };
    auto box = [&](double r) {
        return TLTRB{view.ToControlX(Trunc(cx - r)), view.ToControlY(Trunc(cy - r)), view.ToControlX(Trunc(cx + r)),
                     view.ToControlY(Trunc(cy + r))};
    };
    auto arc = [&](const TLTRB& b, QPoint s, QPoint e) {
        TBandShape shape;
        shape.kind = TBandShape::Arc;
        shape.box = b;
        shape.p1 = s;
        shape.p2 = e;
        return shape;
    };
    auto line = [](QPoint a, QPoint b) { return TBandShape{TBandShape::Line, a, b, {}}; };
    const QPoint s1 = point(arcRadius_, arcStart_), e1 = point(arcRadius_, arcEnd_);
    out.push_back(arc(box(arcRadius_), s1, e1));
    if (arcConcentric_) {
        const QPoint s2 = point(arcWidth_, arcStart_), e2 = point(arcWidth_, arcEnd_);
        out.push_back(arc(box(arcWidth_), s2, e2));
        if (arcClosed_) {
            out.push_back(line(s1, s2));
            out.push_back(line(e1, e2));
        }
        return;
    }
    // The translated band: the first arc moved toward the centre along the middle radial.
    const double m = (arcStart_ + arcEnd_) * 0.5;
    const float z = view.ZoomOut ? float(view.ZoomIn) / float(view.ZoomOut) : 0.0f;
    // The shift is in image pixels while the boxes are already in control pixels, hence the zoom
    // factor. Angles 0 and pi give m = pi / 2; with width 10 at zoom 2/1 the shift is (0, 20),
    // which moves the upper arc down toward the centre.
    const QPoint d(Trunc(-arcWidth_ * std::cos(m) * z), Trunc(arcWidth_ * std::sin(m) * z));
    TLTRB moved = box(arcRadius_);
    moved = {moved.left + d.x(), moved.top + d.y(), moved.right + d.x(), moved.bottom + d.y()};
    out.push_back(arc(moved, s1 + d, e1 + d));
    if (arcClosed_) {
        out.push_back(line(s1, s1 + d));
        out.push_back(line(e1, e1 + d));
    }
}

std::vector<TBandShape> TFeedbackBands::Shapes(const TViewMapping& view) const {
    std::vector<TBandShape> out;
    switch (painter_) {
    case TBandPainter::None: break;
    case TBandPainter::Lines: {
        // Both limits are needed: while a batch is filling there are fewer segments than
        // lineCount_, and a negative count must draw nothing.
        const std::size_t n = std::min(segments_.size(), std::size_t(std::max(lineCount_, 0)));
        for (std::size_t i = 0; i < n; ++i)
            out.push_back({TBandShape::Line, view.ToControl(segments_[i].From), view.ToControl(segments_[i].To), {}});
        break;
    }
    case TBandPainter::Curve:
        // The first segment (from the previous end to the path) counts for the area only.
        for (std::size_t i = 1; i < segments_.size(); ++i)
            out.push_back({TBandShape::Line, view.ToControl(segments_[i].From), view.ToControl(segments_[i].To), {}});
        break;
    case TBandPainter::Rect:
    case TBandPainter::Ellipse: {
        TBandShape s;
        s.kind = painter_ == TBandPainter::Rect ? TBandShape::Rectangle : TBandShape::Ellipse;
        const TLTRB n = Normalised(rect_.left, rect_.top, rect_.right, rect_.bottom);
        // The rectangle band starts one pixel in, as it always has.
        s.box = painter_ == TBandPainter::Rect ? TLTRB{n.left + 1, n.top + 1, n.right, n.bottom} : n;
        out.push_back(s);
        break;
    }
    case TBandPainter::Arc: ArcShapes(view, out); break;
    }
    return out;
}

namespace {

// Counter-clockwise on the screen from the radial through p1 to the radial
// through p2; the same radial twice gives the whole ellipse.
void InvertedArc(platform::TDeviceContext& dc, const TLTRB& box, QPoint p1, QPoint p2) {
    const double cx = (box.left + box.right) * 0.5, cy = (box.top + box.bottom) * 0.5;
    const double rx = (box.right - box.left) * 0.5, ry = (box.bottom - box.top) * 0.5;
    // A flat box has no arc to draw, and its zero radius would be a divisor in the angles below.
    if (rx <= 0 || ry <= 0) return;
    // Dividing by the radii turns the ellipse into a unit circle, so a1 and a2 are parameter
    // angles that fit the cos and sin used for the points, even when rx and ry differ.
    const double a1 = std::atan2(-(p1.y() - cy) / ry, (p1.x() - cx) / rx);
    const double a2 = std::atan2(-(p2.y() - cy) / ry, (p2.x() - cx) / rx);
    constexpr double pi2 = 6.283185307179586;
    // Adding a full turn before fmod keeps the sweep from going negative: from pi / 2 to 0 it is 3
    // * pi / 2, the long way round counter-clockwise.
    double sweep = std::fmod(a2 - a1 + 2 * pi2, pi2);
    if (sweep <= 1e-12) sweep = pi2;
    // About one step for every two pixels of arc along the larger radius: a full circle of radius
    // 100 gets 314 steps. The limits keep tiny arcs round and bound the work for huge ones.
    const int steps = std::clamp(int(sweep * std::max(rx, ry) / 2.0), 8, 2048);
    QPoint last(int(std::lround(cx + rx * std::cos(a1))), int(std::lround(cy - ry * std::sin(a1))));
    dc.MoveTo(last.x(), last.y());
    for (int i = 1; i <= steps; ++i) {
        const double a = a1 + sweep * i / steps;
        const QPoint p(int(std::lround(cx + rx * std::cos(a))), int(std::lround(cy - ry * std::sin(a))));
        // Neighbouring steps can round to the same pixel; they add no line.
        if (p == last) continue;
        dc.LineTo(p.x(), p.y());
        last = p;
    }
}

template <class Draw>
void Inverted(platform::TDeviceContext& dc, Draw draw) {
    const platform::TPen oldPen = dc.SelectPen(platform::TPen{platform::PS_SOLID, 1, 0});
    // The null brush keeps rectangles and ellipses to their outline; a filled one would invert its
    // whole inside.
    const platform::TBrush oldBrush = dc.SelectBrush(platform::TBrush{platform::BS_NULL, 0});
    const int oldRop = dc.SetROP2(platform::R2_NOT);
    draw();
    dc.SetROP2(oldRop);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

} // namespace

void PaintBandShapes(platform::TDeviceContext& dc, const std::vector<TBandShape>& shapes) {
    if (shapes.empty()) return;
    Inverted(dc, [&] {
        for (const TBandShape& s : shapes) {
            switch (s.kind) {
            case TBandShape::Line:
                dc.MoveTo(s.p1.x(), s.p1.y());
                dc.LineTo(s.p2.x(), s.p2.y());
                break;
            case TBandShape::Rectangle: dc.Rectangle(s.box.left, s.box.top, s.box.right, s.box.bottom); break;
            case TBandShape::Ellipse: dc.Ellipse(s.box.left, s.box.top, s.box.right, s.box.bottom); break;
            case TBandShape::Arc: InvertedArc(dc, s.box, s.p1, s.p2); break;
            }
        }
    });
}

void PaintInvertedCross(platform::TDeviceContext& dc, QPoint at, int width, int height) {
    Inverted(dc, [&] {
        dc.MoveTo(at.x(), 0);
        // Both lines span the full width and height, and the second inverts the crossing point
        // again.
        dc.LineTo(at.x(), height);
        dc.MoveTo(0, at.y());
        dc.LineTo(width, at.y());
    });
}

// One record for the process. PaintPenCursor neither reads nor updates it, so the caller has to
// store what it drew in order to repeat it.
TPenCursorMemory& PenCursorMemory() {
    static TPenCursorMemory memory;
    return memory;
}

void PaintPenCursor(platform::TDeviceContext& dc, QPoint at, int width, int shape, int zoomIn, int zoomOut) {
    // An odd width puts the extra pixel on the right and bottom: width 5 splits into 2 and 3, so
    // at x 100 and zoom 2/1 the outline runs from 96 to 107, the last 1 allowing for the exclusive
    // right edge.
    const int half = width / 2, rest = width - half;
    const double scale = double(zoomIn) / double(std::max(zoomOut, 1));
    Inverted(dc, [&] {
        if (width * scale > 5.0) {
            const int left = int(at.x() - half * scale), top = int(at.y() - half * scale);
            const int right = int(at.x() + rest * scale + 1), bottom = int(at.y() + rest * scale + 1);
            if (shape == 0) dc.Ellipse(left, top, right, bottom);
            else dc.Rectangle(left, top, right, bottom);
        }
        // The cross has a fixed size in screen pixels, so the cursor stays visible when the
        // outline is too small to draw.
        dc.MoveTo(at.x(), at.y() - 15);
        dc.LineTo(at.x(), at.y() + 15);
        dc.MoveTo(at.x() - 15, at.y());
        dc.LineTo(at.x() + 15, at.y());
    });
}

void PaintRepeatFrame(platform::TDeviceContext& dc, const TLTRB& frame) {
    const platform::TPen oldPen = dc.SelectPen(platform::TPen{platform::PS_DASHDOT, 1, platform::RGB(0, 0, 0)});
    const platform::TBrush oldBrush = dc.SelectBrush(platform::TBrush{platform::BS_NULL, 0});
    const platform::COLORREF oldBackground = dc.SetBkColor(platform::RGB(255, 255, 255));
    // Opaque mode is what paints the gaps of the dashes in the background colour; in transparent
    // mode the design would show through.
    const int oldMode = dc.SetBkMode(platform::OPAQUE);
    // Plain copying, not inversion: drawing the frame again leaves it in place, so it goes away
    // only when the area is repainted.
    const int oldRop = dc.SetROP2(platform::R2_COPYPEN);
    dc.Rectangle(frame.left, frame.top, frame.right, frame.bottom);
    dc.SetROP2(oldRop);
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBackground);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}
