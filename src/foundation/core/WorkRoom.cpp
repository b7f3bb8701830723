#include "foundation/core/WorkRoom.h"

#include <algorithm>
#include <limits>

namespace {

// The area two rectangles share (0 when none).
long long Shared(const QRect& a, const QRect& b) {
    const QRect both = a & b;
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

long long Covered(const TWorkRoom& room, const QRect& r) {
    long long covered = 0;
    for (const QRect& w : room.windows) covered += Shared(w, r);
    return covered;
}

bool CoversKeepClear(const TWorkRoom& room, const QRect& r) {
    return std::any_of(room.keepClear.begin(), room.keepClear.end(), [&](const QRect& k) { return r.intersects(k); });
}

// The gap between two rectangles (0 when they touch or overlap).
int Gap(const QRect& a, const QRect& b) {
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return dx + dy;
}

// Left edges and top edges a window may take: against the band's edges and beside each other window.
std::vector<int> Edges(int low, int high, int length, const std::vector<QRect>& others, bool horizontal) {
    std::vector<int> edges{low, high + 1 - length};
    for (const QRect& o : others) {
        const int start = horizontal ? o.left() : o.top();
        const int end = horizontal ? o.right() : o.bottom();
        edges.push_back(start - length);       // before it
        edges.push_back(end + 1);              // after it
        edges.push_back(start);                // level with its start
        edges.push_back(end + 1 - length);     // level with its end
    }
    std::vector<int> inside;
    for (int e : edges)
        if (e >= low && e + length - 1 <= high) inside.push_back(e);
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    return inside;
}

} // namespace

QRect PlaceInWorkRoom(const TWorkRoom& room, QSize frame) {
    const QRect& band = room.band;
    const QSize size = frame.boundedTo(band.size()).expandedTo(QSize(1, 1));
    std::vector<QRect> others = room.windows;
    if (!room.anchor.isEmpty()) others.push_back(room.anchor);
    others.insert(others.end(), room.keepClear.begin(), room.keepClear.end());
    const std::vector<int> xs = Edges(band.left(), band.right(), size.width(), others, true);
    const std::vector<int> ys = Edges(band.top(), band.bottom(), size.height(), others, false);
    const QRect near = room.anchor.isEmpty() ? QRect(band.topRight(), QSize(1, 1)) : room.anchor;
    QRect best;
    // Ranked by what is covered first, then by the distance to the anchor, then higher and further right.
    long long bestCovered = std::numeric_limits<long long>::max();
    int bestGap = std::numeric_limits<int>::max();
    for (int y : ys)
        for (int x : xs) {
            const QRect r(QPoint(x, y), size);
            if (CoversKeepClear(room, r) || (!room.anchor.isEmpty() && r.intersects(room.anchor))) continue;
            const long long covered = Covered(room, r);
            const int gap = Gap(r, near);
            const bool better = covered < bestCovered || (covered == bestCovered && gap < bestGap) ||
                                (covered == bestCovered && gap == bestGap &&
                                 (y < best.top() || (y == best.top() && x > best.left())));
            if (better) {
                best = r;
                bestCovered = covered;
                bestGap = gap;
            }
        }
    if (best.isNull()) best = QRect(QPoint(band.right() + 1 - size.width(), band.top()), size);
    return best;
}

bool IsFreeInWorkRoom(const TWorkRoom& room, const QRect& frame) {
    return room.band.contains(frame) && !CoversKeepClear(room, frame) && !frame.intersects(room.anchor) &&
           Covered(room, frame) == 0;
}

QRect WorkLeftOfWindows(const TWorkRoom& room) {
    int right = room.band.right();
    for (const QRect& w : room.windows)
        if (w.intersects(room.band) && w.left() > room.band.left()) right = std::min(right, w.left() - 1);
    if (!room.anchor.isEmpty() && room.anchor.left() > room.band.left()) right = std::min(right, room.anchor.left() - 1);
    return QRect(room.band.topLeft(), QPoint(right, room.band.bottom()));
}

QRect KeepInWorkRoom(const TWorkRoom& room, const QRect& before, const QRect& now) {
    const QRect& band = room.band;
    const QSize size = now.size().boundedTo(band.size());
    const auto inside = [&](QPoint at) {
        return QRect(QPoint(std::clamp(at.x(), band.left(), band.right() + 1 - size.width()),
                            std::clamp(at.y(), band.top(), band.bottom() + 1 - size.height())),
                     size);
    };
    const int right = before.right() + 1 - size.width(), bottom = before.bottom() + 1 - size.height();
    for (const QPoint at : {now.topLeft(), QPoint(now.left(), bottom), QPoint(right, now.top()), QPoint(right, bottom)}) {
        const QRect kept = inside(at);
        if (IsFreeInWorkRoom(room, kept)) return kept;
    }
    // Where it stood was not free either: left as it stands, inside the band.
    if (!IsFreeInWorkRoom(room, before)) return inside(now.topLeft());
    return PlaceInWorkRoom(room, size);
}
