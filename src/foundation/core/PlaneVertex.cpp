/*
 * Decides whether a point lies in a four-cornered patch. Create stores the corners and their
 * bounding box, sizes a one-bit mask to that box and draws the patch into it: first the outline,
 * then the fill between outline pixels, then the flat edges. IsInside afterwards costs one bit
 * lookup. When the mask cannot be allocated it is dropped, and IsInside works from the corners
 * with an edge test and a sum of angles.
 */
#include "foundation/core/PlaneVertex.h"

#include "foundation/core/CallTrace.h"
#include "platform/PixelTypes.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

inline void SetBit(std::uint8_t* row, int n) { row[n >> 3] |= std::uint8_t(0x80u >> (n & 7)); }
inline bool TestBit(const std::uint8_t* row, int n) { return (row[n >> 3] >> (7 - (n & 7))) & 1; }

} // namespace

bool TBitMask::Allocate(int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    const std::size_t stride = std::size_t(platform::PaddedRowBytes(width, 1));
    try {
        bits_.assign(stride * std::size_t(height), 0);
    } catch (const std::exception&) {   // bad_alloc, or a length beyond what a vector holds
        bits_.clear();
        return false;
    }
    width_ = width;
    height_ = height;
    stride_ = stride;
    return true;
}

TPlaneVertex::TPlaneVertex() : mask_(new (std::nothrow) TBitMask) {}

void TPlaneVertex::Create(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
    LOG_SCOPE("");
    corners_[0] = QPoint(x0, y0);
    corners_[1] = QPoint(x1, y1);
    corners_[2] = QPoint(x2, y2);
    corners_[3] = QPoint(x3, y3);
    left_ = std::min({x0, x1, x2, x3});
    right_ = std::max({x0, x1, x2, x3});
    top_ = std::min({y0, y1, y2, y3});
    bottom_ = std::max({y0, y1, y2, y3});
    if (!mask_)
        return;
    // Both ends count, so columns 0 to 9 make a width of 10. The subtraction is done in 64 bits
    // because far-apart corners would overflow an int.
    const long long width = static_cast<long long>(right_) - left_ + 1;
    const long long height = static_cast<long long>(bottom_) - top_ + 1;
    if (width > INT_MAX || height > INT_MAX || !mask_->Allocate(int(width), int(height))) {
        mask_.reset();
        return;
    }
    BuildMask();
}

void TPlaneVertex::BuildMask() {
    TBitMask& mask = *mask_;
    QPoint p[4];
    for (int k = 0; k < 4; ++k)
        p[k] = corners_[k] - QPoint(left_, top_);

    // Outline.
    for (int k = 0; k < 4; ++k) {
        const QPoint a = p[k], b = p[(k + 1) % 4];
        if (a.x() == b.x()) {
            for (int y = std::min(a.y(), b.y()); y <= std::max(a.y(), b.y()); ++y)
                SetBit(mask.ScanLine(y), a.x());
        } else if (a.y() == b.y()) {
            // Only the ends are set for now: the pixels between would be counted as hits by the
            // fill below.
            SetBit(mask.ScanLine(a.y()), a.x());
            SetBit(mask.ScanLine(b.y()), b.x());
        } else {
            const double slope = double(b.y() - a.y()) / double(b.x() - a.x());
            for (int y = std::min(a.y(), b.y()); y <= std::max(a.y(), b.y()); ++y) {
                // One pixel per row, rounded to the nearest column: on the edge from (0, 0) to (5,
                // 4) row 3 gives 3 / 0.8 + 0.5 = 4.25, so column 4.
                const int x = int(std::trunc((y - a.y()) / slope + a.x() + 0.5));
                if (x >= 0 && x < mask.Width())
                    SetBit(mask.ScanLine(y), x);
            }
        }
    }

    // Fill between the outline hits of each interior row.
    const int width = right_ - left_;
    for (int r = 1; r <= (bottom_ - top_) - 1; ++r) {
        std::uint8_t* row = mask.ScanLine(r);
        int hits[4];
        int count = 0;
        int corner = -1;
        for (int c = 0; c <= width; ++c) {
            if (!TestBit(row, c))
                continue;
            if (count < 4) {
                for (const QPoint& q : p)
                    if (q.x() == c && q.y() == r)
                        corner = count;
                hits[count] = c;
            }
            // Counting goes on past the four stored hits, so a row with more than four is told
            // apart and left unfilled.
            ++count;
        }
        auto fill = [row](int from, int to) {
            for (int c = from; c <= to; ++c)
                SetBit(row, c);
        };
        if (count == 2 || count == 4) {
            fill(hits[0], hits[1]);
            if (count == 4)
                fill(hits[2], hits[3]);
        } else if (count == 3) {
            // A corner at either end of three hits stands alone and the other two bound the fill:
            // hits at 2, 5 and 9 with the corner at 2 fill 5 to 9. A corner in the middle, or
            // none, fills the whole span.
            if (corner == 0)
                fill(hits[1], hits[2]);
            else if (corner == 1)
                fill(hits[0], hits[2]);
            else if (corner == 2)
                fill(hits[0], hits[1]);
            else
                fill(hits[0], hits[2]);
        }
    }

    // Horizontal edges: the pixels between their ends.
    for (int k = 0; k < 4; ++k) {
        const QPoint a = p[k], b = p[(k + 1) % 4];
        if (a.y() != b.y() || a.x() == b.x())
            continue;
        std::uint8_t* row = mask.ScanLine(a.y());
        for (int c = std::min(a.x(), b.x()) + 1; c < std::max(a.x(), b.x()); ++c)
            SetBit(row, c);
    }
}

bool TPlaneVertex::IsInside(int x, int y) const {
    if (!mask_)
        return IsInsideGeometric(x, y);
    // This must come first: outside the box the lookup would read the wrong bits or leave the
    // mask.
    if (x < left_ || x > right_ || y < top_ || y > bottom_)
        return false;
    return TestBit(mask_->ScanLine(y - top_), x - left_);
}

bool TPlaneVertex::IsInsideGeometric(int x, int y) const {
    for (int k = 0; k < 4; ++k) {
        const QPoint& c = corners_[k];
        const QPoint& j = corners_[(k + 3) % 4];
        const long long dx = std::llabs(static_cast<long long>(j.x()) - c.x());
        const long long dy = std::llabs(static_cast<long long>(j.y()) - c.y());
        // The point is on the edge when it lies within the edge's span in both directions and the
        // cross product is 0. This goes before the angles, as at a corner one vector has length 0
        // and the division below would give NaN.
        if (std::llabs(static_cast<long long>(x) - c.x()) <= dx && std::llabs(static_cast<long long>(x) - j.x()) <= dx &&
            std::llabs(static_cast<long long>(y) - c.y()) <= dy && std::llabs(static_cast<long long>(y) - j.y()) <= dy &&
            (static_cast<long long>(y) - c.y()) * (static_cast<long long>(j.x()) - c.x()) ==
                (static_cast<long long>(x) - c.x()) * (static_cast<long long>(j.y()) - c.y()))
            return true;
    }
    static const int order[4][2] = {{0, 3}, {3, 2}, {2, 1}, {1, 0}};
    // Seen from inside, the signed angles add up to a full turn, from outside to 0. For the point
    // (5, 5) in a square from (0, 0) to (10, 10) four quarter turns make 2 pi; the sign only tells
    // the drawing direction.
    double sum = 0.0;
    for (const auto& edge : order) {
        const double ux = double(corners_[edge[0]].x()) - x, uy = double(corners_[edge[0]].y()) - y;
        const double vx = double(corners_[edge[1]].x()) - x, vy = double(corners_[edge[1]].y()) - y;
        double cosine = (ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy));
        // Rounding can push the quotient just past 1, where acos gives NaN.
        cosine = std::clamp(cosine, -1.0, 1.0);
        const double angle = std::acos(cosine);
        if (ux * vy - vx * uy <= 0)
            sum -= angle;
        else
            sum += angle;
    }
    return std::fabs(std::fabs(sum) - 6.283185307179586) < 1e-10;
}
