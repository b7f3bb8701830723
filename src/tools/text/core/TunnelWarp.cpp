/*
 * Draws text bent between the two guides of a tunnel. WriteTunnelText moves the handles into a
 * frame whose x axis is the base line, renders each glyph upright and walks the pen along that
 * line. GlyphBox collects the image area a glyph's columns reach on both guides, and WarpGlyph
 * goes back from the image pixels there to a column and row of the bitmap. LocalGuideAt supplies
 * the guide heights to both.
 */
#include "tools/text/core/TunnelWarp.h"

#include "tools/text/core/TextPreview.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Angle grows clockwise on the image, unlike that of BaselineAngle. ToImage turns the other way
// and then adds Start, so the two undo each other except for truncation.
QPoint TTextFrame::ToText(int x, int y) const {
    const double dx = x - Start.x(), dy = y - Start.y();
    const double c = std::cos(-Angle), s = std::sin(-Angle);
    return QPoint(TruncPixel(dx * c - dy * s), TruncPixel(dx * s + dy * c));
}

QPoint TTextFrame::ToImage(int x, int y) const {
    const double c = std::cos(Angle), s = std::sin(Angle);
    return QPoint(TruncPixel(x * c - y * s + Start.x()), TruncPixel(x * s + y * c + Start.y()));
}

double TunnelBaseAngle(QPoint start, QPoint end) {
    if (start.x() == end.x())
        return start.y() < end.y() ? kHalfPi : 3 * kHalfPi;
    const double a = std::atan(double(end.y() - start.y()) / double(end.x() - start.x()));
    // atan covers only half the directions, so pi is added for a line that runs left. The full
    // turn added otherwise changes neither sine nor cosine.
    return a + (start.x() < end.x() ? kTwoPi : kPi);
}

TLocalTunnel LocalTunnel(const TTunnel& tunnel, const TTextFrame& frame) {
    TLocalTunnel local;
    local.Count = tunnel.Count;
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < tunnel.Count; ++j) {
            const QPoint p = tunnel.Guides[std::size_t(k)][std::size_t(j)];
            local.Guides[std::size_t(k)][std::size_t(j)] = frame.ToText(p.x(), p.y());
        }
        // The curve begins and ends midway between the outer two handles: with handles at x 0 and
        // 16 it starts at 8, and Extension covers what lies before.
        local.Starts[std::size_t(k)] = GuidePoint(local.Guides[std::size_t(k)], 0, 0);
        local.Ends[std::size_t(k)] = GuidePoint(local.Guides[std::size_t(k)], tunnel.Count - 3, 1);
    }
    return local;
}

namespace {
// The straight extension from an end through its handle at x; flat where
// the handle stands straight above or below the end.
QPoint Extension(QPoint end, QPoint handle, double u) {
    const int x = int(u);
    if (handle.x() == end.x())
        return QPoint(x, end.y());
    const double slope = double(handle.y() - end.y()) / double(handle.x() - end.x());
    return QPoint(x, int(end.y() + slope * (x - end.x())));
}
} // namespace

std::optional<QPoint> LocalGuideAt(const TLocalTunnel& local, int k, double u) {
    const TGuideRow& g = local.Guides[std::size_t(k)];
    const int n = local.Count;
    if (u < local.Starts[std::size_t(k)].x())
        return Extension(local.Starts[std::size_t(k)], g[0], u);
    if (u > local.Ends[std::size_t(k)].x())
        return Extension(local.Ends[std::size_t(k)], g[std::size_t(n - 1)], u);
    int spareSegment = -1;
    double spare = 0;
    for (int j = 0; j <= n - 3; ++j) {
        const double q0 = g[std::size_t(j)].x(), q1 = g[std::size_t(j + 1)].x(), q2 = g[std::size_t(j + 2)].x();
        // Twice the difference between GuidePoint's x and u, ordered by powers of t. Handles at 0,
        // 10 and 20 with u 12 give a = 0, b = 20, c = -14, so t = 0.7.
        const double a = q0 - 2 * q1 + q2, b = 2 * (q1 - q0), c = q0 + q1 - 2 * u;
        double roots[2];
        int count = 0;
        if (a != 0) {
            const double D = b * b - 4 * a * c;
            if (D <= 0)
                continue;
            roots[count++] = (std::sqrt(D) - b) / (2 * a);
            roots[count++] = (-b - std::sqrt(D)) / (2 * a);
        } else {
            if (b == 0)
                continue;
            roots[count++] = -c / b;
        }
        for (int i = 0; i < count; ++i) {
            const double t = roots[i];
            // The first segment that holds u wins, so where a guide folds back the earlier branch
            // is used.
            if (t >= 0 && t <= 1)
                return GuidePoint(g, j, t);
            // Outside the segment: kept when nearest the middle so far.
            if (spareSegment < 0 || std::fabs(t - 0.5) < std::fabs(spare - 0.5))
                spareSegment = j, spare = t;
        }
    }
    // No segment holds u: the curve is continued past a segment's end, with the root nearest its
    // middle. Without any root there is no point.
    if (spareSegment >= 0)
        return GuidePoint(g, spareSegment, spare);
    return std::nullopt;
}

namespace {

struct TWarpBox {
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    bool found = false;
    void Add(QPoint p) {
        if (!found) {
            minX = maxX = p.x(), minY = maxY = p.y();
            found = true;
            return;
        }
        minX = std::min(minX, p.x()), maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y()), maxY = std::max(maxY, p.y());
    }
};

// The image box a glyph whose left edge is at text-frame x `left` can cover.
TWarpBox GlyphBox(const TLocalTunnel& local, const TTextFrame& frame, int left, int width) {
    TWarpBox box;
    // A glyph of width 0 leaves found false and is not warped.
    for (int c = 0; c < width; ++c)
        for (int k = 0; k < 2; ++k)
            if (const std::optional<QPoint> p = LocalGuideAt(local, k, left + c))
                box.Add(frame.ToImage(p->x(), p->y()));
    return box;
}

void WarpGlyph(const TTextGlyph& g, const TLocalTunnel& local, const TTextFrame& frame, double left, int h,
               int offset, const TWarpBox& box, ITextCanvas& canvas) {
    const int width = g.Metrics.BlackBoxX, height = g.Metrics.BlackBoxY;
    const int y0 = std::max(box.minY, 0), y1 = std::min(box.maxY, canvas.Height() - 1);
    const int x0 = std::max(box.minX, 0), x1 = std::min(box.maxX, canvas.Width() - 1);
    // Working from image pixels back to bitmap cells leaves no holes where the guides stretch a
    // glyph.
    for (int y = y0; y <= y1; ++y) {
        int runStart = -1;
        const auto flush = [&](int x) {
            if (runStart >= 0)
                canvas.PaintRun(y, runStart, x - runStart, g.Color);
            runStart = -1;
        };
        for (int x = x0; x <= x1; ++x) {
            const QPoint l = frame.ToText(x, y);
            const int col = int(l.x() - left);
            bool set = false;
            if (col >= 0 && col < width) {
                const std::optional<QPoint> base = LocalGuideAt(local, 0, l.x());
                if (!base) {
                    flush(x);
                    break;  // no guide reaches here: the rest of the row is skipped
                }
                const std::optional<QPoint> top = LocalGuideAt(local, 1, l.x());
                // Where the guides meet there is no height to divide by, and the pixel stays
                // unset.
                if (top && base->y() != top->y()) {
                    // The gap between the guides stands for 1.2 h rows: h above the baseline and
                    // 0.2 h below. With h 100 and OriginY 70 the offset is 30, so a pixel halfway
                    // down takes row 60 - 30 = 30.
                    const int r = int(h * 1.2 * double(l.y() - top->y()) / double(base->y() - top->y()) - offset);
                    set = r >= 0 && r < height && g.BitSet(r, col);
                }
            }
            if (set && runStart < 0)
                runStart = x;
            else if (!set)
                flush(x);
        }
        // Paints a run that reaches the right edge of the box; after the break above none is open.
        flush(x1 + 1);
    }
}

} // namespace

std::uint32_t WriteTunnelText(TGlyphList& list, const TTunnel& tunnel, QPoint start, QPoint end, int interval,
                              int h, std::uint32_t colour, const TGlyphRenderer& renderer, ITextCanvas& canvas) {
    const TTextFrame frame{start, TunnelBaseAngle(start, end)};
    const TLocalTunnel local = LocalTunnel(tunnel, frame);
    const double c = std::cos(frame.Angle), s = std::sin(frame.Angle);
    QPoint pen = start;
    for (TTextGlyph& g : list) {
        g.Color = colour;
        // Rendered at angle 0, because WarpGlyph does the turning.
        if (!renderer.Render(g, 0))
            return kErrNoOutline;
        const double advance = GlyphAdvanceExact(g);
        const QPoint p = frame.ToText(pen.x(), pen.y());
        const int left = p.x() + g.Metrics.OriginX;
        const TWarpBox box = GlyphBox(local, frame, left, g.Metrics.BlackBoxX);
        if (box.found)
            WarpGlyph(g, local, frame, left, h, h - g.Metrics.OriginY, box, canvas);
        // The pen is cut to whole pixels after each glyph: on a level line going right, advance
        // 10.6 plus spacing 2 moves it from 0 to 12, then to 24.
        pen = QPoint(TruncPixel(pen.x() + (interval + advance) * c), TruncPixel(pen.y() + (interval + advance) * s));
    }
    return 0;
}
