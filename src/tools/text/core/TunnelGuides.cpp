/*
 * Lays out and reads the two handle rows of tunnel text. OppositeLine must run before EvenHandles,
 * which takes OppStart and OppEnd from the tunnel and chooses its case by the returned angle.
 * HitHandle records in the tunnel which handle was picked, and GuidePoint turns three neighbouring
 * handles into a point of the curve.
 */
#include "tools/text/core/TunnelGuides.h"

#include "tools/text/core/TextPreview.h"

#include <cmath>
#include <cstdlib>

double OppositeLine(TTunnel& tunnel, QPoint start, QPoint end, int h) {
    if (start.x() == end.x()) {
        const int dx = start.y() < end.y() ? h : -h;
        tunnel.OppStart = start + QPoint(dx, 0), tunnel.OppEnd = end + QPoint(dx, 0);
        return kHalfPi;
    }
    if (start.y() == end.y()) {
        const int dy = start.x() < end.x() ? -h : h;
        tunnel.OppStart = start + QPoint(0, dy), tunnel.OppEnd = end + QPoint(0, dy);
        return 0;
    }
    const double angle = std::atan(-double(end.y() - start.y()) / double(end.x() - start.x()));
    const double s = std::sin(angle), c = std::cos(angle);
    // The angle comes from the slope alone and is the same for both directions, so k picks the
    // side. From (100, 100) to (200, 0) with h 20 the shift is 14.14 up and left, and OppStart
    // becomes (85, 85).
    const double k = start.x() < end.x() ? -1.0 : 1.0;
    tunnel.OppStart = QPoint(int(start.x() + k * h * s), int(start.y() + k * h * c));
    tunnel.OppEnd = QPoint(int(end.x() + k * h * s), int(end.y() + k * h * c));
    return angle;
}

void EvenHandles(TTunnel& t, QPoint start, QPoint end, double angle) {
    const int n = t.Count;
    TGuideRow& base = t.Guides[0];
    TGuideRow& top = t.Guides[1];
    base[0] = start, base[std::size_t(n - 1)] = end;
    top[0] = t.OppStart, top[std::size_t(n - 1)] = t.OppEnd;
    for (int j = 1; j <= n - 2; ++j) {
        const std::size_t i = std::size_t(j);
        // Exact comparison works because OppositeLine returns these very constants for level and
        // upright lines.
        if (angle == 0) {
            // Whole-pixel steps leave the remainder to the last gap: 100 pixels over 7 handles
            // give steps of 16 and a last gap of 20.
            const int step = (end.x() - start.x()) / (n - 1);
            base[i] = QPoint(start.x() + j * step, start.y());
            top[i] = QPoint(t.OppStart.x() + j * step, t.OppStart.y());
        } else if (angle == kHalfPi) {
            const int step = (end.y() - start.y()) / (n - 1);
            base[i] = QPoint(start.x(), start.y() + j * step);
            top[i] = QPoint(t.OppStart.x(), t.OppStart.y() + j * step);
        } else {
            const int sx = std::abs((end.x() - start.x()) / (n - 1));
            const int sy = std::abs((end.y() - start.y()) / (n - 1));
            const int ex = end.x() < start.x() ? -1 : 1, ey = end.y() < start.y() ? -1 : 1;
            if (sx == 0) {
                base[i] = QPoint(start.x(), start.y() + ey * j * sy);
                top[i] = QPoint(t.OppStart.x(), t.OppStart.y() + ey * j * sy);
            } else {
                // The y offset is taken from the full x offset, so truncation does not add up: for
                // 60 by 29 pixels and 7 handles, j = 5 gives 24, where five steps of sy would give
                // 20.
                const int dj = int(j * std::fabs(std::tan(angle)) * sx);
                base[i] = QPoint(start.x() + ex * sx * j, start.y() + ey * dj);
                top[i] = QPoint(t.OppStart.x() + ex * sx * j, t.OppStart.y() + ey * dj);
            }
        }
    }
}

QPoint FixedTunnelEnd(QPoint start, QPoint end, int w) {
    if (start.y() == end.y() && start.x() != end.x())
        return QPoint(start.x() + (start.x() > end.x() ? -w : w), start.y());
    // Equal points also end here and give a line going down.
    if (start.x() == end.x())
        return QPoint(start.x(), start.y() + (start.y() > end.y() ? -w : w));
    const double angle = std::atan(-double(end.y() - start.y()) / double(end.x() - start.x()));
    const int ex = start.x() > end.x() ? -1 : 1, ey = start.y() > end.y() ? -1 : 1;
    return QPoint(int(std::fabs(std::cos(angle)) * ex * w + start.x()), int(std::fabs(std::sin(angle)) * ey * w + start.y()));
}

bool HitHandle(TTunnel& t, int x, int y) {
    for (int j = 0; j < t.Count; ++j)
        for (int k = 0; k < 2; ++k) {
            const QPoint p = t.Guides[std::size_t(k)][std::size_t(j)];
            // A square, not a circle: a click 5 pixels off in both directions still hits.
            if (std::abs(x - p.x()) <= 5 && std::abs(y - p.y()) <= 5) {
                t.DragGuide = k, t.DragIndex = j;
                return true;
            }
        }
    return false;
}

// The weights add up to 1 for any t, and LocalGuideAt also calls this with t outside 0 .. 1.
// Handles at x 0, 10 and 30 with t 0.5 give 11.25, cut to 11.
QPoint GuidePoint(const TGuideRow& g, int j, double t) {
    const double b0 = 0.5 - t + 0.5 * t * t, b1 = 0.5 + t - t * t, b2 = 0.5 * t * t;
    const QPoint p0 = g[std::size_t(j)], p1 = g[std::size_t(j + 1)], p2 = g[std::size_t(j + 2)];
    return QPoint(int(b0 * p0.x() + b1 * p1.x() + b2 * p2.x()), int(b0 * p0.y() + b1 * p1.y() + b2 * p2.y()));
}
