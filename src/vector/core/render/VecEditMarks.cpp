#include "vector/core/render/VecEditMarks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// The handles beside a node: none before the first node of an open path and
// none after its last one; a closed path's first and last node are one node.
struct TNodeHandles {
    std::size_t anchor = 0;
    std::optional<std::size_t> before, after;
};

TNodeHandles HandlesOfNode(const TVecData& o, std::size_t j) {
    const std::size_t last = o.PathPointsHeld() - 1;
    TNodeHandles h;
    h.anchor = j % 3 == 0 ? j : j % 3 == 1 ? j - 1 : j + 1;
    if (h.anchor > last) return {};  // a block cut short holds no such node
    const bool wraps = o.Closed && last >= 1;
    if (h.anchor > 0) h.before = h.anchor - 1;
    else if (wraps) h.before = last - 1;
    if (h.anchor < last) h.after = h.anchor + 1;
    else if (wraps) h.after = 1;
    return h;
}

bool Chosen(const TVecData& o, std::size_t j) {
    return j / 8 < o.PointFlags.size() && (o.PointFlags[j / 8] >> (j % 8)) & 1;
}

class TMarks {
public:
    TMarks(QPainter& painter, const TVecView& view) : p_(painter), map_(view.ImageToDevice()) {}
    QPointF At(const tagDPOINT& q) const { return map_.map(q.ToPointF()); }
    void Mark(QPointF c, bool chosen) {
        const QPointF s(std::floor(c.x()), std::floor(c.y()));
        p_.drawRect(QRectF(s.x() - 3, s.y() - 3, 6, 6));
        if (chosen) p_.fillRect(QRectF(s.x() - 2, s.y() - 2, 4, 4), p_.pen().color());
    }
    void Handle(const TVecData& o, std::size_t anchor, std::size_t handle) {
        if (handle >= o.PathPointsHeld()) return;
        p_.drawLine(At(o.Points[anchor]), At(o.Points[handle]));
        Mark(At(o.Points[handle]), false);
    }
    // A chosen point shows the handles of its node.
    void Node(const TVecData& o, std::size_t j) {
        const TNodeHandles h = HandlesOfNode(o, j);
        if (h.before) Handle(o, h.anchor, *h.before);
        if (h.after) Handle(o, h.anchor, *h.after);
    }
    void Path(const TVecData& o) {
        const std::size_t held = o.PathPointsHeld();
        if (held == 0) return;
        const std::size_t anchors = o.Closed && held > 1 ? held - 1 : held;
        for (std::size_t j = 0; j < anchors; j += 3) Mark(At(o.Points[j]), Chosen(o, j));
        for (std::size_t j = 0; j < anchors; ++j)
            if (Chosen(o, j)) Node(o, j);
    }
    void Frame(const TVecData& o) {
        const TVecRect& b = o.Bounds;
        const QRectF r(At({double(b.left), double(b.top)}), At({double(b.right), double(b.bottom)}));
        p_.drawRect(r.normalized());
        for (const QPointF& c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()}) Mark(c, false);
    }

private:
    QPainter& p_;
    QTransform map_;
};

// Marks are drawn in whole pixels in the mark colour, one pixel wide, never
// filled; the painter is given back as it was.
class TMarkPen {
public:
    TMarkPen(QPainter& painter, platform::COLORREF colour) : p_(painter) {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setPen(QPen(FromColorRef(colour), 0));
        p_.setBrush(Qt::NoBrush);
    }
    ~TMarkPen() { p_.restore(); }
    TMarkPen(const TMarkPen&) = delete;
    TMarkPen& operator=(const TMarkPen&) = delete;

private:
    QPainter& p_;
};

// A device coordinate truncated toward zero, held where sums and differences
// of two of them stay in range (a style file may hold any coordinate).
std::int32_t MarkTrunc(double v) { return std::isnan(v) ? 0 : std::int32_t(std::trunc(std::clamp(v, -1e8, 1e8))); }

// The marks of the style data editor's views. Device pixels are truncated
// toward zero; a box from (l, t) to (r, b) covers l..r-1 and t..b-1.
class TStyleMarks {
public:
    TStyleMarks(QPainter& painter, const TVecView& view) : p_(painter), map_(view.ImageToDevice()) {}
    QPoint At(const tagDPOINT& q) const {
        const QPointF d = map_.map(q.ToPointF());
        return {MarkTrunc(d.x()), MarkTrunc(d.y())};
    }
    // Bounds on the device, each side truncated.
    QRect Box(const TVecData& o) const {
        const QPointF a = map_.map(QPointF(o.Bounds.left, o.Bounds.top));
        const QPointF b = map_.map(QPointF(o.Bounds.right, o.Bounds.bottom));
        return QRect(QPoint(MarkTrunc(a.x()), MarkTrunc(a.y())), QPoint(MarkTrunc(b.x()) - 1, MarkTrunc(b.y()) - 1));
    }
    // The points of a polygon (or a text box's five box points): a round
    // mark on each, a square on the chosen ones, the outline and the centre.
    void Polygon(const TVecData& o) { Points(o, o.PathPointsHeld(), std::size_t(std::max(o.Count, 0)) + 1); }
    void TextBox(const TVecData& o) { Points(o, std::min<std::size_t>(o.Points.size(), 5), 5); }
    void Path(const TVecData& o) {
        const std::size_t held = o.PathPointsHeld();
        if (held == 0) return;
        std::vector<QPoint> at(held);
        for (std::size_t j = 0; j < held; ++j) at[j] = At(o.Points[j]);
        if (o.Closed && held > 1) at[held - 1] = at[0];
        QPainterPath outline(at[0]);
        for (std::size_t j = 1; j + 2 < held; j += 3) outline.cubicTo(at[j], at[j + 1], at[j + 2]);
        p_.drawPath(outline);
        const QRect box = Box(o);
        Round7(Centre(box));
        // The last anchor of a closed path is its first.
        const std::size_t anchors = o.Closed && held > 1 ? held - 1 : held;
        for (std::size_t j = 0; j < anchors; j += 3) {
            Round7(at[j]);
            if (Chosen(o, j)) p_.drawRect(QRect(at[j].x(), at[j].y(), 2, 2));
        }
        for (std::size_t j = 0; j < anchors; ++j) {
            if (!Chosen(o, j)) continue;
            const TNodeHandles h = HandlesOfNode(o, j);
            if (h.before) Round7(at[*h.before]);
            if (h.after) Round7(at[*h.after]);
            if (h.before && h.after) {
                p_.drawLine(at[h.anchor], at[*h.before]);
                p_.drawLine(at[*h.before], at[*h.after]);
            } else if (h.before || h.after) {
                p_.drawLine(at[h.anchor], at[h.before ? *h.before : *h.after]);
            }
        }
    }
    // A frame with round marks on its corners and its centre.
    void Frame(const QRect& box) {
        p_.drawRect(box.adjusted(0, 0, -1, -1));
        const int l = box.left(), t = box.top(), r = box.right() + 1, b = box.bottom() + 1;
        for (const QPoint& c : {QPoint(l, t), QPoint(r, b), QPoint(l, b), QPoint(r, t), Centre(box)}) Round7(c);
    }

private:
    static QPoint Centre(const QRect& box) {
        return {(box.left() + box.right() + 1) / 2, (box.top() + box.bottom() + 1) / 2};
    }
    // A 7 x 7 circle about c.
    void Round7(QPoint c) { p_.drawEllipse(QRect(c.x() - 3, c.y() - 3, 6, 6)); }
    // The 8-pixel round mark and 4-pixel square of a polygon point.
    void Round8(QPointF c) { p_.drawEllipse(Span(c, 3.5, 4.5)); }
    void Square(QPointF c) { p_.drawRect(Span(c, 1.5, 2.5)); }
    static QRect Span(QPointF c, double before, double after) {
        const int l = MarkTrunc(c.x() - before), t = MarkTrunc(c.y() - before);
        // Qt strokes a rectangle one pixel past its width: w - 1 covers w pixels.
        return QRect(l, t, MarkTrunc(c.x() + after) - l - 1, MarkTrunc(c.y() + after) - t - 1);
    }
    void Points(const TVecData& o, std::size_t marked, std::size_t outline) {
        const std::size_t held = std::min(marked, o.Points.size());
        QPolygonF shape;
        for (std::size_t j = 0; j < held; ++j) {
            const QPointF d = map_.map(o.Points[j].ToPointF());
            Round8(d);
            if (Chosen(o, j)) Square(d);
            if (j < outline) shape << QPointF(MarkTrunc(d.x()), MarkTrunc(d.y()));
        }
        if (!shape.isEmpty()) p_.drawPolygon(shape);
        Round8(QPointF(Centre(Box(o))));
    }

    QPainter& p_;
    QTransform map_;
};

// A single-line text's box widened by its turn, so the frame holds the
// turned words: sideways while the words lean less than a right angle
// (or lean between two and three), up and down otherwise.
QRect TurnedTextFrame(const TVecData& o, QRect box) {
    constexpr double pi = std::numbers::pi;
    const double a = o.Font.lfEscapement * 2.0 * pi * 0.1 / 360.0;
    const double h = o.Font.lfHeight;
    int l = box.left(), t = box.top(), r = box.right() + 1, b = box.bottom() + 1;
    if (a < pi / 2 || (a > pi && a < 3 * pi / 2)) {
        l = MarkTrunc(l - std::sin(a) * h);
        r = MarkTrunc(r + std::sin(a) * h);
    } else {
        t = MarkTrunc(t - std::cos(a) * h);
        b = MarkTrunc(b + std::cos(a) * h);
    }
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

} // namespace

void PaintEditMarks(QPainter& painter, const TVecDataList& objects, const TVecView& view, std::int32_t windowNumber,
                    platform::COLORREF colour) {
    if (!EditMarksShown()) return;
    const TMarkPen pen(painter, colour);
    TMarks marks(painter, view);
    for (const auto& o : objects) {
        if (!o || !o->Selected || !o->BelongsTo(windowNumber) || (o->Lines && o->Lines->Path)) continue;
        if (o->Kind == 0 || o->Kind == 1) marks.Path(*o);
        else marks.Frame(*o);
    }
}

void PaintStyleDataMarks(QPainter& painter, const TVecDataList& objects, const TVecView& view,
                         platform::COLORREF colour) {
    const TMarkPen pen(painter, colour);
    TStyleMarks marks(painter, view);
    for (const auto& o : objects) {
        if (!o || !o->Selected) continue;
        switch (o->Kind) {
        case 0: marks.Polygon(*o); break;
        case 1: marks.Path(*o); break;
        case 5: marks.TextBox(*o); break;
        case 4: marks.Frame(TurnedTextFrame(*o, marks.Box(*o))); break;
        default: marks.Frame(marks.Box(*o)); break;
        }
    }
}
