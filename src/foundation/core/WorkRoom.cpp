#include "foundation/core/WorkRoom.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// The area two rectangles share (0 when none).
long long Shared(const QRect& a, const QRect& b) {
    const QRect both = a & b;
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

long long CoveredOf(const std::vector<QRect>& rects, const QRect& r) {
    long long covered = 0;
    for (const QRect& w : rects) covered += Shared(w, r);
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

// What a place covers, in the order the rule weighs it: other windows, then the design, then the distance to the anchor.
struct TPlaceCost {
    long long windows = std::numeric_limits<long long>::max();
    long long designs = 0;
    int gap = 0;
    bool Clear() const { return windows == 0 && designs == 0; }
};

bool Cheaper(const TPlaceCost& a, const QRect& at, const TPlaceCost& b, const QRect& than) {
    if (a.windows != b.windows) return a.windows < b.windows;
    if (a.designs != b.designs) return a.designs < b.designs;
    if (a.gap != b.gap) return a.gap < b.gap;
    // Higher, then further right.
    return at.top() < than.top() || (at.top() == than.top() && at.left() > than.left());
}

// Whether a place leaves each window it lies on more than half in view, so
// that a click on it raises it over the place.
bool LeavesWindowsInReach(const TWorkRoom& room, const QRect& r) {
    return std::all_of(room.windows.begin(), room.windows.end(), [&](const QRect& w) {
        return 2 * Shared(w, r) < static_cast<long long>(w.width()) * w.height();
    });
}

// Where the search looks: anywhere in the band, or only clear of the designs and over less than half of each window.
enum class TSearch { Anywhere, ClearOfDesigns };

// The best place of one size (null when every place covers the anchor or a kept-clear strip).
QRect BestPlace(const TWorkRoom& room, QSize size, TPlaceCost& cost, TSearch search = TSearch::Anywhere) {
    const QRect& band = room.band;
    std::vector<QRect> others = room.windows;
    if (!room.anchor.isEmpty()) others.push_back(room.anchor);
    others.insert(others.end(), room.keepClear.begin(), room.keepClear.end());
    others.insert(others.end(), room.designs.begin(), room.designs.end());
    const std::vector<int> xs = Edges(band.left(), band.right(), size.width(), others, true);
    const std::vector<int> ys = Edges(band.top(), band.bottom(), size.height(), others, false);
    const QRect near = room.anchor.isEmpty() ? QRect(band.topRight(), QSize(1, 1)) : room.anchor;
    QRect best;
    cost = TPlaceCost();
    for (int y : ys)
        for (int x : xs) {
            const QRect r(QPoint(x, y), size);
            if (CoversKeepClear(room, r) || (!room.anchor.isEmpty() && r.intersects(room.anchor))) continue;
            const TPlaceCost here{CoveredOf(room.windows, r), CoveredOf(room.designs, r), Gap(r, near)};
            if (search == TSearch::ClearOfDesigns && (here.designs > 0 || !LeavesWindowsInReach(room, r))) continue;
            if (best.isNull() || Cheaper(here, r, cost, best)) {
                best = r;
                cost = here;
            }
        }
    return best;
}

// The lengths a window may shrink to along one axis: the gaps between the edges of what stands in the band.
std::vector<int> ShrunkLengths(const TWorkRoom& room, int wanted, int smallest, bool horizontal) {
    std::vector<int> edges{horizontal ? room.band.left() : room.band.top(), (horizontal ? room.band.right() : room.band.bottom()) + 1};
    const auto add = [&](const QRect& r) {
        edges.push_back(horizontal ? r.left() : r.top());
        edges.push_back((horizontal ? r.right() : r.bottom()) + 1);
    };
    for (const QRect& r : room.windows) add(r);
    for (const QRect& r : room.designs) add(r);
    for (const QRect& r : room.keepClear) add(r);
    if (!room.anchor.isEmpty()) add(room.anchor);
    std::vector<int> lengths;
    for (int a : edges)
        for (int b : edges)
            if (b - a >= smallest && b - a < wanted) lengths.push_back(b - a);
    std::sort(lengths.begin(), lengths.end(), std::greater<int>());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    return lengths;
}

// The largest frame, narrower or lower than `size` down to `smallest`, that stands clear of everything; null when none does.
QRect ShrunkClear(const TWorkRoom& room, QSize size, QSize smallest) {
    TPlaceCost cost;
    for (int w : ShrunkLengths(room, size.width(), smallest.width(), true)) {
        const QRect r = BestPlace(room, QSize(w, size.height()), cost);
        if (!r.isNull() && cost.Clear()) return r;
    }
    for (int h : ShrunkLengths(room, size.height(), smallest.height(), false)) {
        const QRect r = BestPlace(room, QSize(size.width(), h), cost);
        if (!r.isNull() && cost.Clear()) return r;
    }
    return QRect();
}

} // namespace

QSize SmallestToStandClear(QSize frame, QSize least) {
    return least.expandedTo(frame * 4 / 5).boundedTo(frame);
}

QRect PlaceInWorkRoom(const TWorkRoom& room, QSize frame, QSize smallest) {
    const QRect& band = room.band;
    const QSize size = frame.boundedTo(band.size()).expandedTo(QSize(1, 1));
    TPlaceCost cost;
    QRect best = BestPlace(room, size, cost);
    if ((best.isNull() || !cost.Clear()) && smallest.isValid()) {
        const QRect shrunk = ShrunkClear(room, size, smallest.boundedTo(size));
        if (!shrunk.isNull()) return shrunk;
    }
    // The current tool's window clear of the designs, over as little of the
    // other windows as it can, each left more than half in view: a click
    // raises a window over the one lying on it, but nothing raises a design
    // over a tool window.
    if (room.designsFirst && (best.isNull() || !cost.Clear())) {
        TPlaceCost over;
        const QRect overWindows = BestPlace(room, size, over, TSearch::ClearOfDesigns);
        if (!overWindows.isNull()) return overWindows;
    }
    // No place beside the work but over other windows (the tool column among
    // them): the window lies over the work left of them, as the work's covers do.
    if (best.isNull() || cost.windows > 0) {
        const QRect work = WorkLeftOfWindows(room);
        if (!work.isEmpty() && (best.isNull() || CoveredOf(room.windows, work) < cost.windows)) return work;
    }
    if (best.isNull()) best = QRect(QPoint(band.right() + 1 - size.width(), band.top()), size);
    return best;
}

bool IsFreeInWorkRoom(const TWorkRoom& room, const QRect& frame) {
    return room.band.contains(frame) && !CoversKeepClear(room, frame) && !frame.intersects(room.anchor) &&
           CoveredOf(room.windows, frame) == 0 && CoveredOf(room.designs, frame) == 0;
}

QRect WorkLeftOfWindows(const TWorkRoom& room) {
    int right = room.band.right();
    // The column stands in the band's right half; a window further left (a
    // browser left open beside the design) is work the view lies over, and
    // leaves it more than half the band.
    const int column = room.band.left() + room.band.width() / 2;
    for (const QRect& w : room.windows)
        if (w.intersects(room.band) && w.left() > column) right = std::min(right, w.left() - 1);
    if (!room.anchor.isEmpty() && room.anchor.left() > room.band.left()) right = std::min(right, room.anchor.left() - 1);
    // Beside the owner, on its wider side: a window moved to the band's left
    // edge has the work right of it.
    int left = room.band.left();
    if (!room.owner.isEmpty()) {
        if (room.owner.left() - left >= right - room.owner.right())
            right = std::min(right, room.owner.left() - 1);
        else
            left = std::max(left, room.owner.right() + 1);
    }
    return QRect(QPoint(left, room.band.top()), QPoint(right, room.band.bottom()));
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
