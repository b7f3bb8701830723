/*
 * Lays out a round pen stroke as one span per image row, then recolours or counts pixels along
 * such spans. AllocLineMem must have made room for the rows before Segment is called. Segment
 * widens the left and right extent of each row with the two end caps through PosIn, draws the two
 * side edges over them with Trace, and clips the result. The pixel functions take those spans as
 * already inside the image and do no clipping of their own.
 */
#include "tools/grouping/core/PenSegment.h"

#include "image/UnionBitmap.h"
#include "tools/grouping/core/WorkshopColours.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <unordered_set>

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

} // namespace

bool TPenRows::AllocLineMem(int rows)
{
    // Old contents may stay, because Segment refills the rows it uses.
    if (rows == rows_) return true;
    DelLineMem();
    if (rows <= 0) return false;
    try {
        left_.assign(std::size_t(rows), 0);
        right_.assign(std::size_t(rows), 0);
    } catch (const std::bad_alloc&) {
        // The second buffer may have failed after the first succeeded; both are dropped so that
        // rows_ never promises more than is there.
        DelLineMem();
        return false;
    }
    rows_ = rows;
    return true;
}

void TPenRows::DelLineMem()
{
    left_ = {}, right_ = {};
    rows_ = 0;
}

// Widens row y to take in the pixels left to right, and ignores rows off the image. For the cap of
// an oblique stroke it also looks for the cap pixel nearest the ideal edge point, and runs the
// side line from there, shifted by b_ - a_ so that it stays parallel to the stroke.
void TPenRows::PosIn(int y, bool oblique, int right, int left)
{
    if (y < 0 || y >= height_) return;
    const std::size_t i = std::size_t(y);
    auto moveLine = [&](int x, const double* target, double& best, TLine& line) {
        if (!oblique) return;
        const double d = (x - target[0]) * (x - target[0]) + (y - target[1]) * (y - target[1]);
        if (d >= best) return;
        best = d;
        line = {double(x), double(y), double(x - a_.x() + b_.x()), double(y - a_.y() + b_.y())};
    };
    if (left < left_[i]) {
        moveLine(left, targetLeft_, bestLeft_, leftLine_);
        left_[i] = left;
    }
    if (right > right_[i]) {
        moveLine(right, targetRight_, bestRight_, rightLine_);
        right_[i] = right;
    }
}

void TPenRows::Trace(const TLine& l, std::vector<std::int32_t>& edge, bool leftEdge) const
{
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    // A steep line meets each row once, so its x replaces what the cap left there. From (2, 0) to
    // (4, 4), row 1 gets Trunc(0.5 + 2 + 0.5) = 3.
    if (std::abs(dx) < std::abs(dy)) {
        for (int y = Trunc(std::min(l.y1, l.y2)); y <= Trunc(std::max(l.y1, l.y2)); ++y)
            if (y >= 0 && y < height_) edge[std::size_t(y)] = Trunc((y - l.y1) * dx / dy + l.x1 + 0.5);
        return;
    }
    // Reached with dx 0 only when dy is 0 too: the line is a single point the caps have covered,
    // and the division below would be by zero.
    if (dx == 0) return;
    const bool forward = l.x1 <= l.x2;
    const double x1 = forward ? l.x1 : l.x2, y1 = forward ? l.y1 : l.y2;
    const double x2 = forward ? l.x2 : l.x1, y2 = forward ? l.y2 : l.y1;
    for (int x = Trunc(x1); x <= Trunc(x2); ++x) {
        const int y = Trunc((x - x1) * (y2 - y1) / (x2 - x1) + y1 + 0.5);
        if (y < 0 || y >= height_) continue;
        std::int32_t& e = edge[std::size_t(y)];
        // A flat line crosses several columns in one row, so the row keeps the outermost of them
        // and never shrinks.
        e = leftEdge ? std::min(e, std::int32_t(x)) : std::max(e, std::int32_t(x));
    }
}

std::vector<TPenSpan> TPenRows::Segment(QPoint first, QPoint last, int size, int width, int height)
{
    std::vector<TPenSpan> spans;
    if (rows_ < height || height <= 0 || width <= 0 || size < 1) return spans;
    height_ = height;
    // The pen reaches h pixels to the left and rr to the right of its centre: 2 and 2 for size 5,
    // 2 and 1 for size 4.
    const int h = size / 2, r = size - h, rr = (size - 1) / 2;
    // An untouched row has left at width and right at -1, so any pixel on the image widens it and
    // the last loop can skip it.
    std::fill_n(left_.begin(), height, width);
    std::fill_n(right_.begin(), height, -1);
    a_ = first.y() < last.y() ? first : last;
    b_ = first.y() < last.y() ? last : first;
    // Keeps the row loops short for points far off the image. The value height itself is one past
    // the last row, which PosIn and Trace ignore.
    a_.setY(std::clamp(a_.y(), 0, height));
    b_.setY(std::clamp(b_.y(), 0, height));
    const bool oblique = a_.x() != b_.x() && a_.y() != b_.y();
    if (oblique) {
        // The angle is measured from the vertical; oblique rules out a zero divisor. The targets
        // are the points where the pen's edge stands square to the stroke at a_.
        const double theta = std::abs(std::atan(double(b_.x() - a_.x()) / double(b_.y() - a_.y())));
        const double c = std::abs(std::cos(theta)), s = std::abs(std::sin(theta));
        const bool fromRight = a_.x() >= b_.x();
        targetLeft_[0] = a_.x() - h * c, targetLeft_[1] = a_.y() + (fromRight ? -h * s : rr * s);
        targetRight_[0] = a_.x() + rr * c, targetRight_[1] = a_.y() + (fromRight ? rr * s : -h * s);
        // The starting limit is a squared distance. A cap pixel at or beyond it is not taken, and
        // the plain side lines set below then stand.
        bestLeft_ = bestRight_ = 2.0 * double(height) * double(height);
    }
    leftLine_ = {double(a_.x() - h), double(a_.y()), double(b_.x() - h), double(b_.y())};
    rightLine_ = {double(a_.x() + rr), double(a_.y()), double(b_.x() + rr), double(b_.y())};

    const double rho = size / 2.0;
    if (size % 2 == 1) {
        // Only the cap at a_ may move the side lines, and it goes first: PosIn considers a pixel
        // only when it widens its row, so rows already filled by the other cap could hide the best
        // one.
        for (const auto& [centre, flag] : {std::pair{a_, oblique}, std::pair{b_, false}}) {
            PosIn(centre.y(), flag, Trunc(centre.x() + rho), Trunc(centre.x() - rho + 1));
            for (int j = Trunc(-rho); j <= rho; ++j) {
                const double w = std::sqrt(std::abs(rho * rho - double(j) * j));
                PosIn(centre.y() + j, flag, Trunc(centre.x() + w), Trunc(centre.x() - w + 1));
            }
        }
    } else {
        for (const auto& [centre, flag] : {std::pair{a_, oblique}, std::pair{b_, false}})
            for (double t = 0.5; t <= rho; t += 1.0) {
                // An even pen has its centre between pixels, hence the half steps. Size 4 at (10,
                // 10) gives columns 8 to 11 on rows 9 and 10, and 9 to 10 on rows 8 and 11.
                const double w = std::sqrt(rho * rho - t * t);
                const int right = Trunc(centre.x() + w - 0.5), left = Trunc(centre.x() - w + 0.5);
                PosIn(Trunc(centre.y() - t - 0.5), flag, right, left);
                PosIn(Trunc(centre.y() + t), flag, right, left);
            }
    }
    Trace(leftLine_, left_, true);
    Trace(rightLine_, right_, false);

    for (int y = std::max(0, a_.y() - h); y <= std::min(height - 1, b_.y() + r); ++y) {
        const std::size_t i = std::size_t(y);
        if (right_[i] < 0 || left_[i] >= width) continue;
        int x = left_[i], length = right_[i] - left_[i] + 1;
        // Cutting the left end shortens the span too: columns -3 to 4 have length 8 and become x
        // 0, length 5.
        if (x < 0) length += x, x = 0;
        if (x + length > width) length = width - x;
        if (length > 0) spans.push_back({y, x, length});
    }
    return spans;
}

QRect TPenRows::OutRect(QPoint first, QPoint last, int size, int width, int height)
{
    const int h = size / 2, r = size - h;
    const int left = std::max(0, std::min(first.x(), last.x()) - h - 5);
    const int top = std::max(0, std::min(first.y(), last.y()) - h - 5);
    const int right = std::min(width, std::max(first.x(), last.x()) + r + 5);
    const int bottom = std::min(height, std::max(first.y(), last.y()) + r + 5);
    return right > left && bottom > top ? QRect(left, top, right - left, bottom - top) : QRect();
}

std::int64_t ReplaceInSpans(TUnionBitmap& image, const std::vector<TPenSpan>& spans,
                            const std::vector<TListColour>& from, TListColour to)
{
    if (spans.empty() || from.empty() || image.BitsPerPixel != 24 || !image.BeginScanLine()) return 0;
    const std::unordered_set<TListColour> sources(from.begin(), from.end());
    // A listed colour holds blue in its high byte and red in its low byte, while the pixel's bytes
    // run blue, green, red.
    const std::uint8_t bgr[3] = {std::uint8_t(to >> 16), std::uint8_t(to >> 8), std::uint8_t(to)};
    std::int64_t changed = 0;
    for (const TPenSpan& s : spans) {
        std::uint8_t* row = image.GetScanLineSpan(s.y, s.x, s.length);
        const std::int64_t before = changed;
        // The row pointer is indexed by image column, not from the start of the span.
        for (int x = s.x; x < s.x + s.length; ++x)
            if (sources.count(ColourAt(row + 3 * x))) std::memcpy(row + 3 * x, bgr, 3), ++changed;
        if (changed != before) image.SetScanLineSpan(s.y, s.x, s.length);
    }
    image.EndScanLine();
    return changed;
}

std::vector<std::uint16_t> CountInSpans(TUnionBitmap& image, const std::vector<TPenSpan>& spans,
                                        const std::vector<TListColour>& colours)
{
    std::vector<std::uint16_t> counts(colours.size(), 0);
    if (spans.empty() || colours.empty() || image.BitsPerPixel != 24 || !image.BeginScanLine()) return counts;
    for (const TPenSpan& s : spans) {
        const std::uint8_t* row = image.GetScanLineSpan(s.y, s.x, s.length);
        for (int x = s.x; x < s.x + s.length; ++x) {
            const TListColour c = ColourAt(row + 3 * x);
            // A colour listed twice is counted in both entries.
            for (std::size_t k = 0; k < colours.size(); ++k)
                if (colours[k] == c) ++counts[k];
        }
    }
    image.EndScanLine();
    return counts;
}

void PaintOverInSpans(TUnionBitmap& real, TUnionBitmap* preview, const std::vector<TPenSpan>& spans,
                      TListColour from, TListColour to)
{
    if (spans.empty() || real.BitsPerPixel != 24 || !real.BeginScanLine()) return;
    const std::uint8_t bgr[3] = {std::uint8_t(to >> 16), std::uint8_t(to >> 8), std::uint8_t(to)};
    // Remembers the pixels that matched in the real image, since the preview's own colours do not
    // decide. The preview is opened only after the real image's scan has ended.
    std::vector<TPenSpan> whitened;
    for (const TPenSpan& s : spans) {
        std::uint8_t* row = real.GetScanLineSpan(s.y, s.x, s.length);
        bool changed = false;
        for (int x = s.x; x < s.x + s.length; ++x)
            if (ColourAt(row + 3 * x) == from) std::memcpy(row + 3 * x, bgr, 3), changed = true, whitened.push_back({s.y, x, 1});
        if (changed) real.SetScanLineSpan(s.y, s.x, s.length);
    }
    real.EndScanLine();
    if (!preview || whitened.empty() || !preview->BeginScanLine()) return;
    for (const TPenSpan& p : whitened) preview->FillSpan(p.y, p.x, 1, 0xFFFFFF);
    preview->EndScanLine();
}

int MostCounted(const std::vector<std::uint16_t>& counts)
{
    int best = -1;
    for (int k = 0; k < int(counts.size()); ++k)
        if (best < 0 || counts[std::size_t(k)] >= counts[std::size_t(best)]) best = k;
    return best;
}
