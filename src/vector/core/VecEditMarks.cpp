/*
 * Draws the edit marks of the selected objects that belong to one window. PaintEditMarks sets the
 * pen and passes each object to TMarks, which maps image points to device pixels first, so the
 * marks keep their size at any zoom. A path's points run anchor, handle, handle, anchor, so
 * anchors sit at multiples of 3.
 */
#include "vector/core/VecEditMarks.h"

#include <QPainter>
#include <QPen>

namespace {

// One bit per point, low bit first: point 10 is bit 2 of byte 1. Points past the end of the flags
// read as not chosen.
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
        // Needs at least one point, or this wraps round; Path returns early on an empty one.
        const std::size_t last = o.PathPointsHeld() - 1;
        // Handles 4 and 5 belong to anchors 3 and 6.
        const std::size_t a = j % 3 == 0 ? j : j % 3 == 1 ? j - 1 : j + 1;
        // Anchor 0 of a closed path has its incoming handle at the far end of the list, just
        // before the repeated first point.
        if (a > 0) Handle(o, a, a - 1);
        else if (o.Closed && last >= 1) Handle(o, 0, last - 1);
        if (a < last) Handle(o, a, a + 1);
    }
    void Path(const TVecData& o) {
        const std::size_t held = o.PathPointsHeld();
        if (held == 0) return;
        // The last point of a closed path repeats the first and would be marked twice.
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

} // namespace

void PaintEditMarks(QPainter& painter, const TVecDataList& objects, const TVecView& view, std::int32_t windowNumber,
                    platform::COLORREF colour) {
    if (!EditMarksShown()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The low byte is red. Width 0 gives a one-pixel line under any transform.
    painter.setPen(QPen(QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF)), 0));
    painter.setBrush(Qt::NoBrush);
    TMarks marks(painter, view);
    for (const auto& o : objects) {
        if (!o || !o->Selected || !o->BelongsTo(windowNumber) || (o->Lines && o->Lines->Path)) continue;
        if (o->Kind == 0 || o->Kind == 1) marks.Path(*o);
        else marks.Frame(*o);
    }
    painter.restore();
}
