#include "platform/Region.h"

#include "platform/EllipseScan.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

using Span = TRegion::Span;

// Sorts spans and merges overlapping or touching ones in place.
void NormaliseSpans(std::vector<Span>& spans) {
    if (spans.size() < 2) return;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    std::size_t out = 0;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].left <= spans[out].right)
            spans[out].right = std::max(spans[out].right, spans[i].right);
        else
            spans[++out] = spans[i];
    }
    spans.resize(out + 1);
}

template <class Inside>
void CombineSpans(const Span* a, std::size_t na, const Span* b, std::size_t nb, Inside inside,
                  std::vector<Span>& out) {
    out.clear();
    std::size_t i = 0, j = 0;
    bool inA = false, inB = false, was = false;
    std::int32_t start = 0;
    while (i < 2 * na || j < 2 * nb) {
        const std::int64_t xa = i < 2 * na ? (i & 1 ? a[i >> 1].right : a[i >> 1].left)
                                           : std::numeric_limits<std::int64_t>::max();
        const std::int64_t xb = j < 2 * nb ? (j & 1 ? b[j >> 1].right : b[j >> 1].left)
                                           : std::numeric_limits<std::int64_t>::max();
        const std::int64_t x = std::min(xa, xb);
        if (xa == x) { inA = !inA; ++i; }
        if (xb == x) { inB = !inB; ++j; }
        const bool now = inside(inA, inB);
        if (now != was) {
            if (now) start = std::int32_t(x);
            else out.push_back({start, std::int32_t(x)});
            was = now;
        }
    }
}

void SetBits(std::uint8_t* row, int from, int to) {  // bits [from, to), MSB first
    if (from >= to) return;
    const int firstByte = from >> 3, lastByte = (to - 1) >> 3;
    const std::uint8_t headMask = std::uint8_t(0xFF >> (from & 7));
    const std::uint8_t tailMask = std::uint8_t(0xFF << (7 - ((to - 1) & 7)));
    if (firstByte == lastByte) {
        row[firstByte] |= headMask & tailMask;
        return;
    }
    row[firstByte] |= headMask;
    if (lastByte - firstByte > 1) std::memset(row + firstByte + 1, 0xFF, std::size_t(lastByte - firstByte - 1));
    row[lastByte] |= tailMask;
}

} // namespace

// ---- Builder ---------------------------------------------------------------

void TRegion::Builder::AddRows(int y, int yEnd, const Span* spans, std::size_t count) {
    if (count == 0 || yEnd <= y) return;
    auto& bands = bands_;
    auto& all = spans_;
    if (!bands.empty()) {
        Band& last = bands.back();
        if (last.bottom == y && last.count == count &&
            std::equal(spans, spans + count, all.begin() + last.first)) {
            last.bottom = yEnd;
            return;
        }
    }
    bands.push_back({y, yEnd, std::uint32_t(all.size()), std::uint32_t(count)});
    all.insert(all.end(), spans, spans + count);
}

TRegion TRegion::Builder::Finish() {
    TRegion done;
    done.bands_ = std::move(bands_);
    done.spans_ = std::move(spans_);
    bands_.clear();
    spans_.clear();
    done.UpdateBounds();
    return done;
}

void TRegion::UpdateBounds() {
    if (bands_.empty()) {
        bounds_ = {};
        return;
    }
    bounds_.top = bands_.front().top;
    bounds_.bottom = bands_.back().bottom;
    bounds_.left = std::numeric_limits<std::int32_t>::max();
    bounds_.right = std::numeric_limits<std::int32_t>::min();
    for (const Band& b : bands_) {
        bounds_.left = std::min(bounds_.left, spans_[b.first].left);
        bounds_.right = std::max(bounds_.right, spans_[b.first + b.count - 1].right);
    }
}

// ---- Builders from shapes --------------------------------------------------

TRegion TRegion::FromRect(const TRegionRect& r) {
    Builder b;
    const Span s{r.left, r.right};
    if (r.right > r.left) b.AddRows(r.top, r.bottom, &s, 1);
    return b.Finish();
}

TRegion TRegion::FromEllipse(const TRegionRect& r) {
    Builder b;
    if (r.right <= r.left || r.bottom <= r.top) return b.Finish();
    const TEllipseRows ellipse(r.left, r.top, r.right, r.bottom);
    constexpr int kLow = std::numeric_limits<std::int32_t>::min(), kHigh = std::numeric_limits<std::int32_t>::max();
    for (std::int64_t y = r.top; y < r.bottom; ++y) {
        Span s;
        if (ellipse.Span(int(y), false, kLow, kHigh, s)) b.AddRow(int(y), &s, 1);
    }
    return b.Finish();
}

TRegion TRegion::FromPolygons(const std::vector<QPolygonF>& contours, TFillRule rule) {
    // A stroke's figure has thousands of edges: the scanner's lists are kept
    // from one figure to the next on each thread.
    thread_local TPolygonScanner scanner;
    scanner.Clear();
    for (const QPolygonF& contour : contours) {
        const qsizetype n = contour.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF p = contour[i], q = contour[(i + 1) % n];
            scanner.AddEdge(p.x(), p.y(), q.x(), q.y());
        }
    }
    Builder b;
    scanner.Scan(rule, TScanClip{}, [&b](int y, const Span* spans, std::size_t count) { b.AddRow(y, spans, count); });
    return b.Finish();
}

TRegion TRegion::FromPath(const QPainterPath& path) {
    const QList<QPolygonF> polys = path.toSubpathPolygons();
    std::vector<QPolygonF> contours(polys.begin(), polys.end());
    return FromPolygons(contours, path.fillRule() == Qt::WindingFill ? TFillRule::Winding : TFillRule::Alternate);
}

TRegion TRegion::FromRects(const std::vector<TRegionRect>& input) {
    std::vector<TRegionRect> rects;
    rects.reserve(input.size());
    for (const TRegionRect& r : input)
        if (r.right > r.left && r.bottom > r.top) rects.push_back(r);
    // Fast path: already in band order (what region data blocks hold).
    bool banded = true;
    for (std::size_t i = 1; i < rects.size() && banded; ++i) {
        const TRegionRect &p = rects[i - 1], &c = rects[i];
        if (c.top == p.top) banded = c.bottom == p.bottom && c.left >= p.right;
        else banded = c.top >= p.bottom;
    }
    if (banded) {
        Builder b;
        std::vector<Span> row;
        for (std::size_t i = 0; i < rects.size();) {
            std::size_t j = i;
            row.clear();
            while (j < rects.size() && rects[j].top == rects[i].top) {
                row.push_back({rects[j].left, rects[j].right});
                ++j;
            }
            NormaliseSpans(row);
            b.AddRows(rects[i].top, rects[i].bottom, row.data(), row.size());
            i = j;
        }
        return b.Finish();
    }
    // Any order: pairwise unions, balanced.
    std::vector<TRegion> parts;
    parts.reserve(rects.size());
    for (const TRegionRect& r : rects) parts.push_back(FromRect(r));
    while (parts.size() > 1) {
        std::vector<TRegion> merged;
        merged.reserve((parts.size() + 1) / 2);
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) merged.push_back(parts[i].United(parts[i + 1]));
        if (parts.size() & 1) merged.push_back(std::move(parts.back()));
        parts.swap(merged);
    }
    return parts.empty() ? TRegion() : std::move(parts.front());
}

TRegion TRegion::FromQRegion(const QRegion& region) {
    std::vector<TRegionRect> rects;
    rects.reserve(std::size_t(region.rectCount()));
    for (const QRect& r : region) rects.push_back({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    return FromRects(rects);
}

TRegion TRegion::FromMask(const std::uint8_t* bits, int width, int height, std::ptrdiff_t stride, int bitsPerPixel,
                          int originX, int originY) {
    Builder b;
    if (!bits || width <= 0 || height <= 0) return b.Finish();
    std::vector<Span> row;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = bits + std::ptrdiff_t(y) * stride;
        row.clear();
        int x = 0;
        if (bitsPerPixel == 1) {
            while (x < width) {
                // Skip clear bytes whole.
                if ((x & 7) == 0) {
                    while (x + 8 <= width && p[x >> 3] == 0) x += 8;
                    if (x >= width) break;
                }
                if (!(p[x >> 3] & (0x80 >> (x & 7)))) {
                    ++x;
                    continue;
                }
                const int start = x;
                ++x;
                while (x < width) {
                    if ((x & 7) == 0) {
                        while (x + 8 <= width && p[x >> 3] == 0xFF) x += 8;
                        if (x >= width) break;
                    }
                    if (!(p[x >> 3] & (0x80 >> (x & 7)))) break;
                    ++x;
                }
                row.push_back({originX + start, originX + x});
            }
        } else {
            while (x < width) {
                while (x < width && p[x] == 0) ++x;
                if (x >= width) break;
                const int start = x;
                while (x < width && p[x] != 0) ++x;
                row.push_back({originX + start, originX + x});
            }
        }
        b.AddRow(originY + y, row.data(), row.size());
    }
    return b.Finish();
}

// ---- Set operations --------------------------------------------------------

TRegion TRegion::Combine(const TRegion& other, TOp op) const {
    auto inside = [op](bool a, bool b) {
        switch (op) {
        case TOp::Union: return a || b;
        case TOp::Subtract: return a && !b;
        case TOp::Intersect: return a && b;
        }
        return false;
    };
    const auto& A = bands_;
    const auto& B = other.bands_;
    Builder builder;
    std::vector<Span> row;
    std::size_t i = 0, j = 0;
    std::int64_t y = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    while (i < A.size() || j < B.size()) {
        // Start where something begins.
        const std::int64_t nextA = i < A.size() ? std::max<std::int64_t>(A[i].top, y) : kNone;
        const std::int64_t nextB = j < B.size() ? std::max<std::int64_t>(B[j].top, y) : kNone;
        y = std::min(nextA, nextB);
        const bool inA = i < A.size() && A[i].top <= y;
        const bool inB = j < B.size() && B[j].top <= y;
        std::int64_t end = kNone;
        if (i < A.size()) end = std::min<std::int64_t>(end, inA ? A[i].bottom : A[i].top);
        if (j < B.size()) end = std::min<std::int64_t>(end, inB ? B[j].bottom : B[j].top);
        const Span* sa = inA ? spans_.data() + A[i].first : nullptr;
        const Span* sb = inB ? other.spans_.data() + B[j].first : nullptr;
        const std::size_t na = inA ? A[i].count : 0, nb = inB ? B[j].count : 0;
        if (!inB && (op == TOp::Union || op == TOp::Subtract)) {
            builder.AddRows(int(y), int(end), sa, na);
        } else if (!inA && op == TOp::Union) {
            builder.AddRows(int(y), int(end), sb, nb);
        } else if (inA && inB) {
            CombineSpans(sa, na, sb, nb, inside, row);
            builder.AddRows(int(y), int(end), row.data(), row.size());
        }
        y = end;
        if (i < A.size() && A[i].bottom <= y) ++i;
        if (j < B.size() && B[j].bottom <= y) ++j;
    }
    return builder.Finish();
}

TRegion TRegion::United(const TRegion& o) const { return Combine(o, TOp::Union); }
TRegion TRegion::Subtracted(const TRegion& o) const { return Combine(o, TOp::Subtract); }
TRegion TRegion::Intersected(const TRegion& o) const { return Combine(o, TOp::Intersect); }

void TRegion::Offset(int dx, int dy) {
    if (IsEmpty()) return;
    static constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    const TRegionRect b = bounds_;
    if (std::int64_t(b.left) + dx < kLow || std::int64_t(b.right) + dx > kHigh || std::int64_t(b.top) + dy < kLow ||
        std::int64_t(b.bottom) + dy > kHigh) {
        // Pixels moved past the ends of the coordinate range are dropped.
        auto moved = [](std::int32_t v, int d) { return std::int32_t(std::clamp(std::int64_t(v) + d, kLow, kHigh)); };
        std::vector<TRegionRect> rects = Rects();
        for (TRegionRect& r : rects)
            r = TRegionRect{moved(r.left, dx), moved(r.top, dy), moved(r.right, dx), moved(r.bottom, dy)};
        *this = FromRects(rects);
        return;
    }
    for (Band& band : bands_) {
        band.top += dy;
        band.bottom += dy;
    }
    for (Span& span : spans_) {
        span.left += dx;
        span.right += dx;
    }
    bounds_.left += dx;
    bounds_.right += dx;
    bounds_.top += dy;
    bounds_.bottom += dy;
}

TRegion TRegion::Translated(int dx, int dy) const {
    TRegion r = *this;
    r.Offset(dx, dy);
    return r;
}

TRegion TRegion::Scaled(int xNum, int xDen, int yNum, int yDen) const {
    if (xDen == 0 || yDen == 0) return TRegion();
    auto scale = [](std::int32_t v, int num, int den) {
        const std::int64_t p = std::int64_t(v) * num;
        std::int64_t q = p / den;
        if ((p % den != 0) && ((p < 0) != (den < 0))) --q;  // floor
        return std::int32_t(std::clamp<std::int64_t>(q, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
    };
    std::vector<TRegionRect> rects = Rects();
    for (TRegionRect& r : rects) {
        r = {scale(r.left, xNum, xDen), scale(r.top, yNum, yDen), scale(r.right, xNum, xDen),
             scale(r.bottom, yNum, yDen)};
        if (r.left > r.right) std::swap(r.left, r.right);
        if (r.top > r.bottom) std::swap(r.top, r.bottom);
    }
    return FromRects(rects);
}

// ---- Queries ---------------------------------------------------------------

bool TRegion::Contains(int x, int y) const {
    auto band = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& b) { return v < b.bottom; });
    if (band == bands_.end() || band->top > y) return false;
    const Span* first = spans_.data() + band->first;
    const Span* last = first + band->count;
    auto s = std::upper_bound(first, last, x, [](int v, const Span& sp) { return v < sp.right; });
    return s != last && s->left <= x;
}

std::vector<TRegionRect> TRegion::Rects() const {
    std::vector<TRegionRect> out;
    out.reserve(spans_.size());
    for (const Band& b : bands_)
        for (std::uint32_t k = 0; k < b.count; ++k)
            out.push_back({spans_[b.first + k].left, b.top, spans_[b.first + k].right, b.bottom});
    return out;
}

bool TRegion::operator==(const TRegion& o) const {
    if (bands_.size() != o.bands_.size() || spans_ != o.spans_) return false;
    for (std::size_t i = 0; i < bands_.size(); ++i)
        if (bands_[i].top != o.bands_[i].top || bands_[i].bottom != o.bands_[i].bottom ||
            bands_[i].count != o.bands_[i].count)
            return false;
    return true;
}

// ---- Conversions -----------------------------------------------------------

void TRegion::ToMask(std::uint8_t* bits, const TRegionRect& area, std::ptrdiff_t stride, int bitsPerPixel,
                     std::uint8_t inside) const {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (!bits || width <= 0 || height <= 0) return;
    const std::size_t rowBytes = bitsPerPixel == 1 ? std::size_t(width + 7) / 8 : std::size_t(width);
    for (int y = 0; y < height; ++y) std::memset(bits + std::ptrdiff_t(y) * stride, 0, rowBytes);
    for (const Band& b : bands_) {
        const int y0 = std::max(b.top, area.top), y1 = std::min(b.bottom, area.bottom);
        if (y0 >= y1) continue;
        std::uint8_t* first = bits + std::ptrdiff_t(y0 - area.top) * stride;
        for (std::uint32_t k = 0; k < b.count; ++k) {
            const int x0 = std::max(spans_[b.first + k].left, area.left) - area.left;
            const int x1 = std::min(spans_[b.first + k].right, area.right) - area.left;
            if (x0 >= x1) continue;
            if (bitsPerPixel == 1) SetBits(first, x0, x1);
            else std::memset(first + x0, inside, std::size_t(x1 - x0));
        }
        // Rows of one band are equal: copy the first one down.
        for (int y = y0 + 1; y < y1; ++y)
            std::memcpy(bits + std::ptrdiff_t(y - area.top) * stride, first, rowBytes);
    }
}

QRegion TRegion::ToQRegion() const {
    std::vector<QRect> rects;
    rects.reserve(spans_.size());
    for (const TRegionRect& r : Rects()) rects.emplace_back(r.left, r.top, r.right - r.left, r.bottom - r.top);
    QRegion out;
    if (!rects.empty()) out.setRects(rects.data(), int(rects.size()));
    return out;
}

QByteArray TRegion::ToRegionData() const {
    QByteArray out(qsizetype(DataSize()), '\0');
    auto* p = reinterpret_cast<uchar*>(out.data());
    const std::uint32_t n = std::uint32_t(spans_.size());
    qToLittleEndian<std::uint32_t>(std::uint32_t(kHeaderSize), p);
    qToLittleEndian<std::uint32_t>(1, p + 4);
    qToLittleEndian<std::uint32_t>(n, p + 8);
    qToLittleEndian<std::uint32_t>(n * std::uint32_t(kRectSize), p + 12);
    const TRegionRect b = bounds_;
    qToLittleEndian<std::int32_t>(b.left, p + 16);
    qToLittleEndian<std::int32_t>(b.top, p + 20);
    qToLittleEndian<std::int32_t>(b.right, p + 24);
    qToLittleEndian<std::int32_t>(b.bottom, p + 28);
    uchar* q = p + kHeaderSize;
    for (const TRegionRect& r : Rects()) {
        qToLittleEndian<std::int32_t>(r.left, q);
        qToLittleEndian<std::int32_t>(r.top, q + 4);
        qToLittleEndian<std::int32_t>(r.right, q + 8);
        qToLittleEndian<std::int32_t>(r.bottom, q + 12);
        q += kRectSize;
    }
    return out;
}

namespace {
bool InStoredRange(std::int32_t v) { return v >= -TRegion::kMaxStoredCoordinate && v <= TRegion::kMaxStoredCoordinate; }
} // namespace

bool TRegion::FromRegionData(const void* data, std::size_t size, TRegion& out, QString* error) {
    auto fail = [error](const char* why) {
        if (error) *error = QString::fromLatin1(why);
        return false;
    };
    if (!data || size < kHeaderSize) return fail("region data shorter than its header");
    const auto* p = static_cast<const uchar*>(data);
    if (qFromLittleEndian<std::uint32_t>(p) != kHeaderSize) return fail("region header size is not 32");
    if (qFromLittleEndian<std::uint32_t>(p + 4) != 1) return fail("region data are not rectangles");
    const std::uint32_t n = qFromLittleEndian<std::uint32_t>(p + 8);
    if (n > (size - kHeaderSize) / kRectSize) return fail("region rectangle count exceeds the data");
    std::vector<TRegionRect> rects(n);
    const uchar* q = p + kHeaderSize;
    for (std::uint32_t i = 0; i < n; ++i, q += kRectSize)
        rects[i] = {qFromLittleEndian<std::int32_t>(q), qFromLittleEndian<std::int32_t>(q + 4),
                    qFromLittleEndian<std::int32_t>(q + 8), qFromLittleEndian<std::int32_t>(q + 12)};
    // Blocks are written band by band; rectangles in any other order could
    // unite into a region far larger than the block, so they are refused.
    // So are values past the coordinates of any design, which later
    // arithmetic on the region (moves, areas) could not hold.
    const TRegionRect* last = nullptr;
    for (const TRegionRect& c : rects) {
        if (c.right <= c.left || c.bottom <= c.top) continue;
        if (!InStoredRange(c.left) || !InStoredRange(c.top) || !InStoredRange(c.right) || !InStoredRange(c.bottom))
            return fail("region rectangle lies outside the coordinate range");
        if (last) {
            const TRegionRect& p = *last;
            const bool ordered = c.top == p.top ? c.bottom == p.bottom && c.left >= p.right : c.top >= p.bottom;
            if (!ordered) return fail("region rectangles are not in band order");
        }
        last = &c;
    }
    out = FromRects(rects);
    return true;
}

} // namespace platform
