#include "platform/PolygonScan.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// The smallest row whose centre line r + 0.5 lies at or below v, within
// [lo, hi]; the steps after the ceiling mend its rounding for large v.
std::int64_t FirstRowFrom(double v, double lo, double hi) {
    double r = std::ceil(v - 0.5);
    for (int i = 0; i < 2 && (r - 1) + 0.5 >= v; ++i) r -= 1;
    for (int i = 0; i < 2 && r + 0.5 < v; ++i) r += 1;
    return std::int64_t(std::clamp(r, lo, hi));
}

// ceil(v - 0.5) within [lo, hi], for a crossing at v: the first column whose
// centre lies at or right of it. Not the library's ceil, which is a call on
// most x86-64 builds: between the bounds the value fits an int.
std::int32_t FirstColumnFrom(double v, double lo, double hi) {
    v -= 0.5;
    if (!(v > lo)) return std::int32_t(lo);
    if (v >= hi) return std::int32_t(hi);
    const std::int64_t t = std::int64_t(v);
    return std::int32_t(t + (double(t) < v ? 1 : 0));
}

} // namespace

// ---- The active edges ------------------------------------------------------

inline void TPolygonScanner::TActive::Add(const TEdge& e) {
    x.push_back(0.0);
    x0.push_back(e.x0);
    y0.push_back(e.y0);
    slope.push_back(e.slope);
    bottom.push_back(std::int32_t(e.endRow));
    winding.push_back(e.winding);
}

inline void TPolygonScanner::TActive::Move(std::size_t from, std::size_t to) {
    x[to] = x[from], x0[to] = x0[from], y0[to] = y0[from], slope[to] = slope[from];
    bottom[to] = bottom[from], winding[to] = winding[from];
}

inline void TPolygonScanner::TActive::Resize(std::size_t n) {
    for (auto* v : {&x, &x0, &y0, &slope}) v->resize(n);
    bottom.resize(n), winding.resize(n);
}

// Drops the edges that end before row y; the first row on which one of the rest ends.
inline std::int64_t TPolygonScanner::TActive::DropEnded(std::int64_t y) {
    std::size_t kept = 0;
    std::int64_t firstEnd = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < Size(); ++i) {
        if (bottom[i] <= y) continue;
        Move(i, kept++);
        firstEnd = std::min<std::int64_t>(firstEnd, bottom[kept - 1]);
    }
    Resize(kept);
    return firstEnd;
}

// The crossings of the centre line cy; whether any lies left of the one
// before it (the order rarely changes between rows, so it is checked in the
// same pass, without a branch each).
inline bool TPolygonScanner::TActive::CrossOutOfOrder(double cy) {
    double* const xs = x.data();
    const double *const px = x0.data(), *const py = y0.data(), *const s = slope.data();
    const std::size_t n = Size();
    std::size_t i = 0;
    bool out = false;
#if defined(__SSE2__)
    const __m128d row = _mm_set1_pd(cy);
    __m128d before = _mm_set1_pd(-std::numeric_limits<double>::infinity()), descents = _mm_setzero_pd();
    for (; i + 2 <= n; i += 2) {
        const __m128d v =
            _mm_add_pd(_mm_loadu_pd(px + i), _mm_mul_pd(_mm_sub_pd(row, _mm_loadu_pd(py + i)), _mm_loadu_pd(s + i)));
        _mm_storeu_pd(xs + i, v);
        // (x[i - 1], x[i]) against (x[i], x[i + 1]).
        descents = _mm_or_pd(descents, _mm_cmpgt_pd(_mm_shuffle_pd(before, v, 1), v));
        before = v;
    }
    out = _mm_movemask_pd(descents) != 0;
#endif
    for (; i < n; ++i) {
        xs[i] = px[i] + (cy - py[i]) * s[i];
        out |= i > 0 && xs[i - 1] > xs[i];
    }
    return out;
}

// By x, stable, so equal crossings keep their order. An insertion sort has
// little to move where edges seldom change places; a row where many cross
// (a fan of edges through one point) is sorted whole.
inline void TPolygonScanner::TActive::Sort(std::vector<std::uint32_t>& order) {
    const std::size_t n = Size();
    const std::size_t most = 4 * n + 64;
    std::size_t moves = 0;
    for (std::size_t i = 1; i < n && moves <= most; ++i) {
        if (!(x[i - 1] > x[i])) continue;
        const double cx = x[i], c0 = x0[i], c1 = y0[i], cs = slope[i];
        const std::int32_t cb = bottom[i], cw = winding[i];
        std::size_t j = i;
        for (; j > 0 && x[j - 1] > cx; --j) Move(j - 1, j);
        moves += i - j;
        x[j] = cx, x0[j] = c0, y0[j] = c1, slope[j] = cs, bottom[j] = cb, winding[j] = cw;
    }
    if (moves <= most) return;
    order.resize(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) { return x[a] < x[b]; });
    const auto gather = [&order](auto& field) {
        auto copy = field;
        for (std::size_t k = 0; k < order.size(); ++k) field[k] = copy[order[k]];
    };
    gather(x), gather(x0), gather(y0), gather(slope), gather(bottom), gather(winding);
}

// ---- The scanner -----------------------------------------------------------

void TPolygonScanner::Clear() {
    // Lists grown far past a pen's figure are let go.
    constexpr std::size_t kKept = std::size_t(1) << 20;
    if (edges_.capacity() > kKept || starts_.capacity() > kKept) *this = TPolygonScanner();
    edges_.clear();
}

void TPolygonScanner::AddEdge(double ax, double ay, double bx, double by) {
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by) || ay == by) return;
    const int winding = ay < by ? 1 : -1;
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const double slope = (bx - ax) / (by - ay);
    if (!std::isfinite(slope)) return;
    edges_.push_back({ax, ay, slope, by, 0, 0, winding});
}

// The edge table: order_ lists the edges by their first rows, counted into
// rows where the rows are few against the edges (a pen's figure: thousands
// of short edges), else sorted.
void TPolygonScanner::OrderByFirstRow() {
    const std::size_t n = edges_.size();
    std::int64_t low = edges_[0].firstRow, high = low;
    for (const TEdge& e : edges_) low = std::min(low, e.firstRow), high = std::max(high, e.firstRow);
    order_.resize(n);
    if (high - low <= std::int64_t(4 * n) + 1024) {
        starts_.assign(std::size_t(high - low) + 2, 0);
        for (const TEdge& e : edges_) ++starts_[std::size_t(e.firstRow - low) + 1];
        for (std::size_t r = 1; r < starts_.size(); ++r) starts_[r] += starts_[r - 1];
        for (std::size_t i = 0; i < n; ++i) order_[starts_[std::size_t(edges_[i].firstRow - low)]++] = std::uint32_t(i);
        return;
    }
    std::iota(order_.begin(), order_.end(), 0u);
    std::sort(order_.begin(), order_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return edges_[a].firstRow < edges_[b].firstRow; });
}

void TPolygonScanner::Scan(TFillRule rule, const TScanClip& clip, const TScanRows& row) {
    struct TUsedUp {
        std::vector<TEdge>& edges;
        ~TUsedUp() { edges.clear(); }
    } usedUp{edges_};
    if (clip.right <= clip.left || clip.bottom <= clip.top) return;
    const double top = clip.top, bottom = clip.bottom, left = clip.left, right = clip.right;
    // Each edge's rows within the clip; those that span no row's centre there are left out.
    std::size_t kept = 0;
    for (TEdge e : edges_) {
        e.firstRow = FirstRowFrom(e.y0, top, bottom);
        e.endRow = FirstRowFrom(e.bottomY, top, bottom);
        if (e.firstRow < e.endRow) edges_[kept++] = e;
    }
    edges_.resize(kept);
    if (edges_.empty()) return;
    OrderByFirstRow();
    const auto edge = [this](std::size_t k) -> const TEdge& { return edges_[order_[k]]; };
    // The active edges with their crossing of the current row, kept in x
    // order from row to row: the order changes only where edges cross.
    TActive& active = active_;
    active.Clear();
    const bool alternate = rule == TFillRule::Alternate;
    std::size_t next = 0;
    std::int64_t firstEnd = std::numeric_limits<std::int64_t>::max();  // rows before it drop no edge
    std::size_t found = 0;  // the crossings that close an inside run, kept from row to row
    for (std::int64_t y = edge(0).firstRow; y < clip.bottom; ++y) {
        if (active.Size() == 0) {
            if (next == edges_.size()) break;
            y = std::max(y, edge(next).firstRow);  // rows without an edge add nothing
        }
        // While the active edges stay the same and in the same order, so do
        // the indices of the crossings that close the inside: they are found
        // again only on rows where an edge came, went or changed places.
        bool changed = false;
        if (firstEnd <= y) {
            firstEnd = active.DropEnded(y);
            changed = true;
        }
        for (; next < edges_.size() && edge(next).firstRow <= y; ++next) {
            const TEdge& e = edge(next);
            if (e.endRow <= y) continue;
            active.Add(e);
            firstEnd = std::min(firstEnd, e.endRow);
            changed = true;
        }
        if (active.CrossOutOfOrder(double(y) + 0.5)) {
            active.Sort(sortOrder_);
            changed = true;
        }
        const std::size_t count = active.Size();
        if (changed) {
            // An inside run starts at the first crossing and after each
            // closing one, and ends at the next closing one: every second
            // crossing by the even-odd rule, one that brings the winding
            // back to 0 by the non-zero rule. Found without a branch a
            // crossing: where the winding comes back is no pattern a branch
            // predictor learns.
            closing_.resize(count);
            const std::int32_t* const ws = active.winding.data();
            std::uint32_t* const closing = closing_.data();
            found = 0;
            int winding = 0;
            for (std::size_t i = 0; i < count; ++i) {
                winding += ws[i];
                closing[found] = std::uint32_t(i);
                found += alternate ? (i & 1) : (winding == 0 ? 1 : 0);
            }
        }
        const double* const xs = active.x.data();
        row_.clear();
        for (std::size_t k = 0, from = 0; k < found; from = closing_[k++] + 1) {
            const std::int32_t x0 = FirstColumnFrom(xs[from], left, right);
            const std::int32_t x1 = FirstColumnFrom(xs[closing_[k]], left, right);
            if (x1 <= x0) continue;
            if (!row_.empty() && x0 <= row_.back().right) row_.back().right = std::max(row_.back().right, x1);
            else row_.push_back({x0, x1});
        }
        if (!row_.empty()) row(int(y), row_.data(), row_.size());
    }
}

} // namespace platform
