/*
 * Sets text along a straight line, a circle or a curve, finding a pen point and angle for each
 * glyph, rendering it and stepping on by its advance and the interval. Angles are radians
 * counter-clockwise with y up, while points have y down, hence the negated y terms. The writers
 * return 0 or an error code, and glyphs written before an error stay on the canvas. A curve is
 * first flattened into points by AddCurveSegment; WriteCurveText then looks up place and direction
 * by the distance along them.
 */
#include "tools/text/core/TextPaths.h"

#include "tools/text/core/TextPreview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

double Distance(QPoint a, QPoint b) { return std::hypot(double(a.x() - b.x()), double(a.y() - b.y())); }

std::uint32_t RenderInto(TTextGlyph& g, double angle, std::uint32_t colour, const TGlyphRenderer& renderer) {
    g.Color = colour;
    // Brings small negative angles into the positive turn: -0.1 becomes about 6.18.
    if (angle < 0)
        angle += kTwoPi;
    return renderer.Render(g, angle) ? 0 : kErrNoOutline;
}

} // namespace

std::uint32_t WriteFreeLine(TGlyphList& list, QPoint start, QPoint end, bool axis, int interval,
                            std::uint32_t colour, const TGlyphRenderer& renderer, ITextCanvas& canvas) {
    const double a = BaselineAngle(start, end);
    double c = std::cos(a), s = std::sin(a);
    // Only an exactly vertical line runs up or down; any other becomes horizontal. From (10, 50)
    // to (10, 90), s is -1 and the pen moves down.
    if (axis) {
        if (start.x() == end.x())
            c = 0, s = start.y() < end.y() ? -1 : 1;
        else
            s = 0, c = start.x() < end.x() ? 1 : -1;
    }
    const double angle = std::atan2(s, c);
    QPoint pen = start;
    int total = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        TTextGlyph& g = list[i];
        if (const std::uint32_t code = RenderInto(g, angle, colour, renderer))
            return code;
        WriteGlyph(canvas, g, pen.x() + g.Metrics.OriginX, pen.y() - g.Metrics.OriginY);
        total += GlyphAdvance(g);
        // Measured from the start each time, so cutting the pen to whole pixels does not add up
        // along the line.
        const double along = double(i + 1) * interval + total;
        pen = QPoint(TruncPixel(start.x() + along * c), TruncPixel(start.y() - along * s));
    }
    return 0;
}

std::uint32_t WriteFreeArc(TGlyphList& list, QPoint start, QPoint centre, int interval, std::uint32_t colour,
                           const TGlyphRenderer& renderer, ITextCanvas& canvas) {
    const double r = Distance(start, centre);
    if (r <= 0)
        return 0;
    // The angle falls from glyph to glyph, which carries the text clockwise on the screen.
    double a = BaselineAngle(centre, start);
    double swept = 0;
    for (TTextGlyph& g : list) {
        const double w = renderer.TextWidth(QString(QChar(char16_t(g.Code))));
        // Half the angle the character covers: width 10 at radius 50 gives 0.1. Turning by it
        // beyond the tangent at the glyph's start lines the glyph up with the middle of its arc.
        const double half = w / (2 * r);
        const double phi = (g.Code & 0x80) ? a - kHalfPi : a - kHalfPi - half;
        if (const std::uint32_t code = RenderInto(g, phi, colour, renderer))
            return code;
        const double step = (GlyphAdvance(g) + interval) / r;
        if (step + swept >= kTwoPi)
            break;  // this glyph and every later one would pass the start again
        const QPoint at = CircleGlyphCorner(g, centre, a, r);
        WriteGlyph(canvas, g, at.x(), at.y());
        a -= step;
        if (a < 0)
            a += kTwoPi;
        swept += step;
    }
    return 0;
}

std::optional<double> CentreAngle(QPoint start, QPoint centre, QPoint p) {
    const double pa = Distance(p, start), pb = Distance(p, centre), c = Distance(centre, start);
    if (c == 0)
        return std::nullopt;
    if (pb == 0)
        return 0.0;
    // Law of cosines for the angle at the centre. Rounding can push q just past 1 or -1, where
    // acos has no result, hence the clamp.
    const double q = (pb * pb + c * c - pa * pa) / (2 * pb * c);
    return std::acos(std::clamp(q, -1.0, 1.0));
}

// CentreAngle gives only 0 to pi, so the side of the line through start and centre decides between
// t and the rest of the turn. With the centre at (0, 0), start (-10, 0) and p (0, 10), t is a
// quarter turn but the clockwise sweep is three quarters.
std::optional<double> ClockwiseSweep(QPoint start, QPoint centre, QPoint p) {
    const std::optional<double> t = CentreAngle(start, centre, p);
    if (!t)
        return std::nullopt;
    const int X = p.x(), Y = p.y();
    bool other = false;
    if (start.x() != centre.x()) {
        const double m = -double(centre.y() - start.y()) / double(centre.x() - start.x());
        const double k = -start.y() - start.x() * m;
        const int yl = int(X * m + k);
        other = start.x() < centre.x() ? -Y < yl : -Y > yl;
    } else if (start.y() > centre.y()) {
        other = X > start.x();
    } else {
        other = X < start.x();
    }
    return other ? kTwoPi - *t : *t;
}

int FitTextHeight(int width, const std::function<int(int height)>& widthAt) {
    const int w100 = widthAt(100);
    if (w100 <= 0 || width <= 0)
        return 1;
    // First guess, taking width as proportional to height: 300 wanted with 400 at height 100
    // starts at 75. The product is 64-bit so a large width cannot overflow.
    int h = std::max(1, int(std::int64_t(width) * 100 / w100));
    const int d = widthAt(h) - width;
    if (d < 0) {
        while (std::abs(widthAt(h + 1) - width) < std::abs(d))
            ++h;
    } else {
        while (h > 1 && std::abs(widthAt(h - 1) - width) < std::abs(d))
            --h;
    }
    return h;
}

// Appends a bend from a to b with its vertex at p, made of two half parabolas that share an axis.
// Both ends are appended, so segments that meet repeat the joint point.
void AddCurveSegment(std::vector<QPoint>& points, QPoint a, QPoint b, QPoint p) {
    const double d1 = Distance(a, p), d2 = Distance(b, p), d3 = Distance(b, a);
    if (d1 + d2 == 0)
        return;
    // One distance equal to the sum of the others means the three points lie on a line.
    if (d2 + d3 == d1 || d1 + d3 == d2 || d1 + d2 == d3) {
        points.push_back(a), points.push_back(b);
        return;
    }
    // q divides the chord in the ratio of the distances to p, which puts it on the bisector of the
    // angle at p. The line from p to q becomes the parabolas' axis.
    const double r = d1 / (d1 + d2);
    const QPoint q(int(a.x() * (1 - r) + b.x() * r), int(a.y() * (1 - r) + b.y() * r));
    double phi = 0;
    if (p.x() != q.x()) {
        phi = kHalfPi - std::atan(-double(q.y() - p.y()) / double(q.x() - p.x()));
        if (q.x() < p.x())
            phi += kPi;
    }
    const double c = std::cos(phi), s = std::sin(phi);
    const auto frame = [&](QPoint v, int& x, int& y) {
        x = int((v.x() - p.x()) * c - (p.y() - v.y()) * s + 0.5);
        y = int((p.y() - v.y()) * c + (v.x() - p.x()) * s + 0.5);
    };
    int ax = 0, ay = 0, bx = 0, by = 0;
    frame(a, ax, ay), frame(b, bx, by);
    // An end on the axis has no parabola through it: the segment stays straight.
    if (ax == 0 || bx == 0) {
        points.push_back(a), points.push_back(b);
        return;
    }
    const double ka = double(ay) / (double(ax) * ax), kb = double(by) / (double(bx) * bx);
    // Ends on opposite sides of the vertex along the axis would bend the halves opposite ways, so
    // the segment stays straight.
    if (ka * kb < 0) {
        points.push_back(a), points.push_back(b);
        return;
    }
    const auto back = [&](int u, int v) {
        return QPoint(int(p.x() + u * c - v * s), int(p.y() + v * c + u * s));
    };
    points.push_back(a);
    // Steps in from a towards the vertex, then out to b below. With ax at 40, u goes from 38 down
    // to 2.
    for (int i = 1; i <= 19; ++i) {
        const int u = int(ax * (20 - i) * 0.05);
        points.push_back(back(u, int(double(u) * u * -ka)));
    }
    for (int i = 1; i <= 19; ++i) {
        const int u = int(bx * i * 0.05);
        points.push_back(back(u, int(double(u) * u * -kb)));
    }
    points.push_back(b);
}

double PolylineLength(const std::vector<QPoint>& points) {
    double sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += Distance(points[i - 1], points[i]);
    return sum;
}

QPoint PolylinePoint(const std::vector<QPoint>& points, double d) {
    if (points.empty())
        return QPoint();
    if (points.size() == 1)
        return points.front();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint p = points[i - 1], q = points[i];
        const double L = Distance(p, q);
        // d is what remains of the distance after the pieces already passed.
        if (d <= L) {
            if (L == 0)
                return p;  // a repeated joint point
            return QPoint(int((p.x() * (L - d) + q.x() * d) / L), int((p.y() * (L - d) + q.y() * d) / L));
        }
        d -= L;
    }
    // Past the end: on the line of the last piece with a length.
    std::size_t i = points.size() - 1;
    while (i > 0 && points[i - 1] == points[i])
        --i;
    if (i == 0)
        return points.back();
    const QPoint p = points[i - 1], q = points[i];
    const double L = Distance(p, q);
    d += Distance(q, points.back());
    // Extends the last piece: from (0, 0) to (10, 0), with 5 left over, gives (15, 0).
    return QPoint(int((p.x() * -d + q.x() * (d + L)) / L), int((p.y() * -d + q.y() * (d + L)) / L));
}

// The direction is taken over 10 pixels, because whole-pixel points closer together would make it
// jump. A run to the right gives 0, one straight up the screen half of pi.
double PolylineAngle(const std::vector<QPoint>& points, double d) {
    const QPoint p1 = PolylinePoint(points, d), p2 = PolylinePoint(points, d + 10);
    if (p1 == p2)
        return kPi;
    return kPi - std::atan2(double(p1.y() - p2.y()), double(p1.x() - p2.x()));
}

// Counts characters that start within the length, including one that runs past it: widths of 10,
// interval 2 and length 30 give 3.
int CurveFitCount(const QString& text, int interval, double length, const std::function<int(QChar)>& widthOf) {
    double sum = 0;
    int i = 0;
    while (sum <= length && i < text.size()) {
        sum += interval + widthOf(text.at(i));
        ++i;
    }
    return i;
}

std::uint32_t WriteCurveText(TGlyphList& list, const std::vector<QPoint>& points, int interval, std::uint32_t colour,
                             const TGlyphRenderer& renderer, ITextCanvas& canvas) {
    const double L = PolylineLength(points);
    double total = 0;
    for (TTextGlyph& g : list) {
        const QPoint p = PolylinePoint(points, total);
        double phi = PolylineAngle(points, total);
        if (phi >= kTwoPi)
            phi -= kTwoPi;
        if (const std::uint32_t code = RenderInto(g, phi, colour, renderer))
            return code;
        // Glyphs that start at or past the end are still rendered and keep their metrics, but are
        // not drawn.
        if (total < L)
            WriteGlyph(canvas, g, p.x() + g.Metrics.OriginX, p.y() - g.Metrics.OriginY);
        total += interval + GlyphAdvanceExact(g);
    }
    return 0;
}
