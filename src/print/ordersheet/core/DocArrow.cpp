/*
 * Draws, hit-tests, drags and stores two line-shaped sheet elements: the arrow with its label, and
 * the plain sheaf line. Both keep their settled points apart from TrackPoints, the copy that a
 * drag works on. A drag runs through BeginTrack, Track and EndTrack, which copies back the points
 * that HitCode selects, using the same numbers that HitTest returns. While HitCode is not zero,
 * DrawValue shows only an inverted frame made from TrackPoints. Loading fills TrackPoints too,
 * because a selected element is also drawn from them.
 */
#include "print/ordersheet/core/DocArrow.h"

#include "print/ordersheet/core/DocStream.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

// The point is assigned only once both numbers are read, so a failed read leaves it unchanged.
bool ReadPoint(ordersheet::TDocReader& in, QPoint& p) {
    std::int32_t x = 0, y = 0;
    if (!in.I32(x) || !in.I32(y))
        return false;
    p = QPoint(x, y);
    return true;
}

bool WritePoint(ordersheet::TDocWriter& out, QPoint p) { return out.I32(p.x()) && out.I32(p.y()); }

// The zone reaches `before` units to the left and above but always 2 to the right and below. For
// p.x() = 100, before = 1 accepts x from 99 to 102, and before = 2 accepts 98 to 102.
bool InZone(QPoint p, std::int32_t x, std::int32_t y, int before) {
    return p.x() - before <= x && x <= p.x() + 2 && p.y() - before <= y && y <= p.y() + 2;
}

void XorPolyline(QPainter& dc, const TDocViewStatus& view, const QPoint* points, int count) {
    dc.save();
    // Inverts what is already on the page, so the frame shows on any background and drawing the
    // same line again removes it.
    dc.setCompositionMode(QPainter::RasterOp_NotDestination);
    dc.setPen(QPen(Qt::black, 1));
    for (int i = 0; i + 1 < count; ++i)
        dc.drawLine(view.DocToScreenX(points[i].x()), view.DocToScreenY(points[i].y()),
                    view.DocToScreenX(points[i + 1].x()), view.DocToScreenY(points[i + 1].y()));
    dc.restore();
}

} // namespace

// Gives a flat or upright line a rectangle with some area to hit. A line from (10, 50) to (110,
// 50) has no height, so its top becomes 45 and its bottom 55. A side widened once measures at
// least 10, so another call leaves it alone.
TDocRect ordersheet::Widened(TDocRect r) {
    if (r.Width() < 8) { r.left -= 5; r.right += 5; }
    if (r.Height() < 8) { r.top -= 5; r.bottom += 5; }
    return r;
}

// The rectangle is taken as given, not worked out from the points. The text goes into language
// slot 0 only, and the track points start equal to the real ones so that the arrow can be drawn
// selected before any drag.
TSvDocArrow::TSvDocArrow(TSvDocObject* parent, std::uint8_t style, TDocRect rect, QPoint a, QPoint b, QPoint c,
                         std::uint8_t textAlign, const QByteArray& text, std::int32_t color)
    : TSvDocText(parent, dkArrow, rect, textAlign), PointA(a), PointC(c), PointB(b), ArrowStyle(style),
      ArrowColor(color) {
    Texts[0] = text;
    TrackPoints[0] = a;
    TrackPoints[1] = b;
    TrackPoints[2] = c;
}

// Needs at least one point, since the first one seeds the rectangle.
TDocRect TSvDocArrow::PointBounds(const QPoint* points, int count) {
    TDocRect r{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
    for (int i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x());
        r.right = std::max(r.right, points[i].x());
        r.top = std::min(r.top, points[i].y());
        r.bottom = std::max(r.bottom, points[i].y());
    }
    return r;
}

void TSvDocArrow::DrawTrackFrame(QPainter& dc, const TDocViewStatus& view) {
    XorPolyline(dc, view, TrackPoints, PointCount());
}

// Draws a triangle 6 long and 6 wide with its point at `tip`, opening towards `from`. The caller
// sets pen and brush. Upright lines have their own branch because the slope below would divide by
// zero; two equal points also end up there.
void TSvDocArrow::DrawHead(QPainter& dc, QPoint tip, QPoint from) {
    QPoint c1, c2;
    if (tip.x() == from.x()) {
        const int dy = tip.y() < from.y() ? 6 : -6;
        c1 = QPoint(tip.x() - 3, tip.y() + dy);
        c2 = QPoint(tip.x() + 3, tip.y() + dy);
    } else if (tip.y() == from.y()) {
        const int dx = tip.x() < from.x() ? 6 : -6;
        c1 = QPoint(tip.x() + dx, tip.y() - 3);
        c2 = QPoint(tip.x() + dx, tip.y() + 3);
    } else {
        // The angle gives only sizes, and sx and sy restore the direction. With tip (0, 0) and
        // from (30, 40), the cosine is 0.6 and the sine 0.8, so the middle of the base lies at
        // (3.6, 4.8), 6 from the tip. The two corners lie 3 to either side of it.
        const double t = std::atan(double(tip.y() - from.y()) / double(from.x() - tip.x()));
        const double s = std::fabs(std::sin(t)), c = std::cos(t);
        const double sx = from.x() > tip.x() ? 1 : -1, sy = from.y() > tip.y() ? 1 : -1;
        const double bx = tip.x() + sx * 6 * c, by = tip.y() + sy * 6 * s;
        // Perpendicular to the line (sx * c, sy * s).
        const double px = -sy * 3 * s, py = sx * 3 * c;
        c1 = QPoint(int(bx + px), int(by + py));
        c2 = QPoint(int(bx - px), int(by - py));
    }
    const QPoint polygon[3] = {tip, c1, c2};
    dc.drawPolygon(polygon, 3);
}

// Puts a bar across each end, at right angles to the line and reaching 10 to both sides.
void TSvDocArrow::DrawEndTicks(QPainter& dc, QPoint a, QPoint b) {
    for (QPoint p : {a, b}) {
        if (a.x() == b.x()) {
            dc.drawLine(p.x() - 10, p.y(), p.x() + 10, p.y());
        } else if (a.y() == b.y()) {
            dc.drawLine(p.x(), p.y() - 10, p.x(), p.y() + 10);
        } else {
            const double slope = double(a.y() - b.y()) / double(b.x() - a.x());
            const double t = std::atan(slope);
            const int P = int(10 * std::fabs(std::cos(t)));
            int Q = int(10 * std::fabs(std::sin(t)));
            // Screen y grows downwards, so a line falling to the right has a negative slope. From
            // (0, 0) to (50, 50), P is 7 and Q is -7, so the bar runs from upper right to lower
            // left, across the line.
            if (slope < 0)
                Q = -Q;
            dc.drawLine(p.x() - Q, p.y() - P, p.x() + Q, p.y() + P);
        }
    }
}

// Takes points already in screen coordinates, in the order A, B, C; p[2] matters only for style 6.
// The two switches choose the anchor x, y and the alignment, and n / d is the number of lines that
// stand above y.
void TSvDocArrow::DrawLabel(QPainter& dc, const QPoint* p, std::int32_t language) const {
    const QByteArray text = ordersheet::TextOfLanguage(Texts, language);
    if (text.isEmpty())
        return;
    const TDocFont& font = DrawFont();
    dc.save();
    dc.setFont(ordersheet::DocQFont(font));
    dc.setPen(ordersheet::DocColor(font.Color));
    const QFontMetrics metrics(dc.font());
    const std::int32_t h = metrics.height();
    int align = 0;  // 0 left, 1 centre, 2 right
    switch (ArrowStyle) {
    case 0: align = p[0].x() == p[1].x() ? 1 : p[0].x() < p[1].x() ? 0 : 2; break;
    case 1: case 2: case 3: align = 1; break;
    case 4: align = 2; break;
    case 5: align = 0; break;
    case 6: align = p[1].x() < p[2].x() ? 0 : 2; break;
    default: break;
    }
    std::int32_t n = CountLines(text), d = 1, x = p[1].x(), y = p[1].y();
    switch (ArrowStyle) {
    // The label sits at B, the end without a head, on the side facing away from A: below or above
    // an upright arrow, otherwise beside it. Three lines give n = 1, so with h = 12 and B at y =
    // 100 the tops are 82, 94 and 106, and the middle line is centred on B.
    case 0:
        if (p[1].x() == p[0].x()) {
            if (p[1].y() > p[0].y()) { n = 0; y = p[1].y() + 2; }
        } else {
            y = p[1].y() - h / 2;
            x = p[1].x() > p[0].x() ? p[1].x() + 2 : p[1].x() - 2;
            n = n / 2;
        }
        break;
    case 1: d = 2; x = (p[0].x() + p[1].x()) / 2; y = (p[0].y() + p[1].y()) / 2; break;
    case 2: x = (p[0].x() + p[1].x()) / 2; break;
    case 3: n = 0; x = (p[0].x() + p[1].x()) / 2; y = p[1].y() + 2; break;
    case 4: d = 2; x = p[1].x() - 2; y = (p[0].y() + p[1].y() - h) / 2; break;
    case 5: d = 2; x = p[1].x() + 2; y = (p[0].y() + p[1].y() - h) / 2; break;
    default: break;
    }
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = ordersheet::DocString(lines[i]);
        if (line.isEmpty())
            continue;
        const int width = metrics.horizontalAdvance(line);
        const int left = align == 1 ? x - width / 2 : align == 2 ? x - width : x;
        // n / d is a whole-number division. Style 2 with two lines, h = 12 and y = 100 gives tops
        // 76 and 88, so the text ends at the line; n = 0 makes it start at y instead. Blank lines
        // are skipped but still take up their height, because i counts them.
        const std::int32_t top = y - (n / d - std::int32_t(i)) * h;
        dc.drawText(left, top + metrics.ascent(), line);
    }
    dc.restore();
}

void TSvDocArrow::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool, bool selected,
                            std::int32_t language) {
    // During a drag the arrow's heads, ticks and label are left out, and only the frame follows
    // the pointer.
    if (HitCode != 0)
        return DrawTrackFrame(dc, view.Unzoomed());
    const int count = PointCount();
    QPoint points[3];
    if (selected) {
        DrawTrackFrame(dc, view.Unzoomed());
        for (int i = 0; i < count; ++i)
            points[i] = GetDrawPoint(TrackPoints[i], &view);
        DrawPointHandles(dc, std::vector<QPoint>(points, points + count));
        DrawLabel(dc, points, language);
        return;
    }
    points[0] = GetDrawPoint(PointA, &view);
    points[1] = GetDrawPoint(PointB, &view);
    points[2] = GetDrawPoint(PointC, &view);
    dc.save();
    const QColor colour = ordersheet::DocColor(ArrowColor);
    dc.setPen(QPen(colour, 1));
    dc.setBrush(colour);
    dc.drawLine(points[0], points[1]);
    if (ArrowStyle == 6)
        dc.drawLine(points[1], points[2]);
    DrawHead(dc, points[0], points[1]);
    // Style 0 and the bent style 6 have a head at A only; styles 1 to 5 are dimension arrows with
    // a head and a bar at both ends.
    if (ArrowStyle >= 1 && ArrowStyle <= 5) {
        DrawEndTicks(dc, points[0], points[1]);
        DrawHead(dc, points[1], points[0]);
    }
    dc.restore();
    DrawLabel(dc, points, language);
}

// The ends are tested before the body, since they lie inside the rectangle and would otherwise be
// taken as a move of the whole arrow. Where end zones overlap, A wins, then C, then B.
std::uint8_t TSvDocArrow::HitTest(std::int32_t x, std::int32_t y) {
    if (InZone(PointA, x, y, 2)) return 12;
    if (ArrowStyle == 6 && InZone(PointC, x, y, 2)) return 13;
    if (InZone(PointB, x, y, 2)) return 14;
    return TSvDocElement::Contains(QPoint(x, y)) ? 9 : 0;
}

void TSvDocArrow::BeginTrack(std::int32_t x, std::int32_t y) {
    TrackPoints[0] = PointA;
    TrackPoints[1] = PointB;
    if (ArrowStyle == 6)
        TrackPoints[2] = PointC;
    TrackRect = Rect;
    DragStart = QPoint(x, y);
}

// Changes only the track copy, so PointA, PointB, PointC and Rect keep their old values until
// EndTrack.
void TSvDocArrow::Track(std::int32_t x, std::int32_t y) {
    // An end follows the mouse freely, along x only (styles 2, 3) or along y only (4, 5).
    auto follow = [this, x, y](QPoint& p) {
        // Keeps a horizontal or vertical arrow straight: in style 2, an end at (10, 50) with the
        // mouse at (70, 90) goes to (70, 50).
        if (ArrowStyle == 2 || ArrowStyle == 3) p.setX(x);
        else if (ArrowStyle == 4 || ArrowStyle == 5) p.setY(y);
        else p = QPoint(x, y);
    };
    switch (HitCode) {
    case 12: follow(TrackPoints[0]); break;
    // B takes over C's y, which keeps the B to C part level; dragging B below does the same to C.
    case 13: TrackPoints[2] = QPoint(x, y); TrackPoints[1].setY(y); break;
    case 14:
        if (ArrowStyle == 6) { TrackPoints[1] = QPoint(x, y); TrackPoints[2].setY(y); }
        else follow(TrackPoints[1]);
        break;
    case 9: {
        // The offset is measured from the start of the drag and added to the settled points, so
        // repeated calls don't add up. The rectangle is moved, not recomputed, to keep its
        // widening.
        const QPoint offset(x - DragStart.x(), y - DragStart.y());
        TrackPoints[0] = PointA + offset;
        TrackPoints[1] = PointB + offset;
        TrackPoints[2] = PointC + offset;
        TrackRect = Rect.Moved(offset.x(), offset.y());
        return;
    }
    default: break;
    }
    TrackRect = PointBounds(TrackPoints, PointCount());
}

// HitCode must still hold the value used during the drag, as it decides which points are copied
// back.
void TSvDocArrow::EndTrack() {
    switch (HitCode) {
    case 12: PointA = TrackPoints[0]; break;
    case 13: PointC = TrackPoints[2]; PointB = TrackPoints[1]; break;
    case 14: PointB = TrackPoints[1]; if (ArrowStyle == 6) PointC = TrackPoints[2]; break;
    case 9:
        PointA = TrackPoints[0];
        PointB = TrackPoints[1];
        if (ArrowStyle == 6) PointC = TrackPoints[2];
        Rect = TrackRect;
        break;
    default: break;
    }
    // A moved end changes the extent, so the rectangle is rebuilt from the settled points, whereas
    // a whole move has already taken TrackRect.
    if (HitCode != 9) {
        const QPoint points[3] = {PointA, PointB, PointC};
        Rect = PointBounds(points, PointCount());
    }
    Rect = ordersheet::Widened(Rect);
}

// Up to version 5 a single text comes before the colour; later versions store the texts of all
// languages after the points. The style has to be read before the points, because C is present
// only for style 6. A failed read can leave some fields already changed.
bool TSvDocArrow::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    if (!TSvDocText::ReadFrom(in, version))
        return false;
    if (version <= 5) {
        if (!ordersheet::ReadText(in, Texts[0]) || !in.I32(ArrowColor) || !in.U8(ArrowStyle) ||
            !ReadPoint(in, PointA) || !ReadPoint(in, PointB) || (ArrowStyle == 6 && !ReadPoint(in, PointC)))
            return false;
    } else if (!in.I32(ArrowColor) || !in.U8(ArrowStyle) || !ReadPoint(in, PointA) || !ReadPoint(in, PointB) ||
               (ArrowStyle == 6 && !ReadPoint(in, PointC)) || !ordersheet::ReadLanguageTexts(in, Texts)) {
        return false;
    }
    TrackPoints[0] = PointA;
    TrackPoints[1] = PointB;
    TrackPoints[2] = PointC;
    return true;
}

// Writes only the layout that ReadFrom expects for versions above 5, so any change of order must
// be made in both.
bool TSvDocArrow::WriteTo(ordersheet::TDocWriter& out) const {
    return TSvDocText::WriteTo(out) && out.I32(ArrowColor) && out.U8(ArrowStyle) && WritePoint(out, PointA) &&
           WritePoint(out, PointB) && (ArrowStyle != 6 || WritePoint(out, PointC)) &&
           ordersheet::WriteLanguageTexts(out, Texts);
}

// The base constructor isn't given the parent, so it is set here.
TSvDocSheafLine::TSvDocSheafLine(TSvDocObject* parent, std::uint8_t style, TDocRect rect, QPoint a, QPoint b,
                                 std::int32_t color)
    : TSvDocElement(dkSheafLine, 0, rect, 0), LineStyle(style), PointA(a), PointB(b), LineColor(color) {
    Parent = parent;
    TrackPoints[0] = a;
    TrackPoints[1] = b;
}

void TSvDocSheafLine::DrawTrackFrame(QPainter& dc, const TDocViewStatus& view) {
    XorPolyline(dc, view, TrackPoints, 2);
}

void TSvDocSheafLine::DrawLine(QPainter& dc, const TDocViewStatus& view) const {
    dc.save();
    const QColor colour = ordersheet::DocColor(LineColor);
    if (LineStyle == 0) dc.setPen(QPen(colour, 1));
    else if (LineStyle == 1) dc.setPen(QPen(colour, 1, Qt::DashLine));
    else if (LineStyle == 2) dc.setPen(QPen(colour, 3));
    dc.drawLine(GetDrawPoint(PointA, &view), GetDrawPoint(PointB, &view));
    dc.restore();
}

void TSvDocSheafLine::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool, bool selected,
                                std::int32_t) {
    if (HitCode != 0)
        return DrawTrackFrame(dc, view.Unzoomed());
    if (selected) {
        DrawTrackFrame(dc, view.Unzoomed());
        DrawPointHandles(dc, {GetDrawPoint(TrackPoints[0], &view), GetDrawPoint(TrackPoints[1], &view)});
        return;
    }
    DrawLine(dc, view);
}

// Uses the arrow's codes for A, B and the body; 13 never occurs because there is no third point.
std::uint8_t TSvDocSheafLine::HitTest(std::int32_t x, std::int32_t y) {
    if (InZone(PointA, x, y, 1)) return 12;
    if (InZone(PointB, x, y, 1)) return 14;
    return TSvDocElement::Contains(QPoint(x, y)) ? 9 : 0;
}

void TSvDocSheafLine::BeginTrack(std::int32_t x, std::int32_t y) {
    TrackPoints[0] = PointA;
    TrackPoints[1] = PointB;
    TrackRect = Rect;
    DragStart = QPoint(x, y);
}

// Both ends move freely here, with no style holding them to one axis.
void TSvDocSheafLine::Track(std::int32_t x, std::int32_t y) {
    if (HitCode == 12) {
        TrackPoints[0] = QPoint(x, y);
    } else if (HitCode == 14) {
        TrackPoints[1] = QPoint(x, y);
    } else if (HitCode == 9) {
        const QPoint offset(x - DragStart.x(), y - DragStart.y());
        TrackPoints[0] = PointA + offset;
        TrackPoints[1] = PointB + offset;
        TrackRect = Rect.Moved(offset.x(), offset.y());
        return;
    }
    TrackRect = TSvDocArrow::PointBounds(TrackPoints, 2);
}

void TSvDocSheafLine::EndTrack() {
    if (HitCode == 12) PointA = TrackPoints[0];
    else if (HitCode == 14) PointB = TrackPoints[1];
    else if (HitCode == 9) { PointA = TrackPoints[0]; PointB = TrackPoints[1]; Rect = TrackRect; }
    // After an end is dragged the old rectangle no longer fits, so it is taken from the points
    // again and then widened if the line is nearly flat or upright.
    if (HitCode != 9) {
        const QPoint points[2] = {PointA, PointB};
        Rect = TSvDocArrow::PointBounds(points, 2);
    }
    Rect = ordersheet::Widened(Rect);
}

// Unlike the arrow, this reads no base class fields and ignores the version: style, colour, A and
// B are the whole record, in the order WriteTo puts them.
bool TSvDocSheafLine::ReadFrom(ordersheet::TDocReader& in, std::int32_t) {
    if (!in.U8(LineStyle) || !in.I32(LineColor) || !ReadPoint(in, PointA) || !ReadPoint(in, PointB))
        return false;
    TrackPoints[0] = PointA;
    TrackPoints[1] = PointB;
    return true;
}

bool TSvDocSheafLine::WriteTo(ordersheet::TDocWriter& out) const {
    return out.U8(LineStyle) && out.I32(LineColor) && WritePoint(out, PointA) && WritePoint(out, PointB);
}
