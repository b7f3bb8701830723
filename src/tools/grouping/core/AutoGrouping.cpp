/*
 * Reduces the pixels of an area to a limited number of colour groups and paints each pixel's group
 * into a target of one byte a pixel. SetArea sizes and zeroes the colour planes; once they hold
 * their values, Processing counts them, splits the fullest boxes of the histogram, sorts the boxes
 * by brightness and paints. The histogram holds pixel counts up to SortColors and group numbers
 * from Postprocessing on, so the steps cannot change places and GroupOf answers only afterwards.
 * Group k has its colour in result_[k + 1] and is painted as k + 2.
 */
#include "tools/grouping/core/AutoGrouping.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <new>

namespace {
constexpr int kRed = 0, kBlue = 1, kGreen = 2;  // histogram axes in cell order

// The two axes other than `axis`, ascending.
void OtherAxes(int axis, int& first, int& second)
{
    first = axis == 0 ? 1 : 0;
    second = axis == 2 ? 1 : 2;
}
} // namespace

TAutoGrouping::TAutoGrouping(TUnionBitmap* target) : target_(target) {}

bool TAutoGrouping::SetArea(const QRect& area)
{
    const std::int64_t count = std::int64_t(std::max(0, area.width())) * std::max(0, area.height());
    // Pixels are counted in 32 bits. An area refused here leaves the previous area and its planes
    // as they were.
    if (count > 0x7FFFFFFF) return false;
    try {
        red_.assign(std::size_t(count), 0);
        green_.assign(std::size_t(count), 0);
        blue_.assign(std::size_t(count), 0);
        histogram_.assign(64 * 64 * 64, 0);
    } catch (const std::bad_alloc&) {
        // The empty histogram marks the failure: Processing and GroupOf both test it before
        // touching anything else.
        red_ = {}, green_ = {}, blue_ = {}, histogram_ = {};
        return false;
    }
    area_ = area;
    pixelCount_ = std::int32_t(count);
    return true;
}

bool TAutoGrouping::Processing()
{
    if (histogram_.empty()) return false;
    make_rgb_cube();
    SelectColorBoxes();
    SortColors();
    return Postprocessing();
}

void TAutoGrouping::make_rgb_cube()
{
    std::fill(histogram_.begin(), histogram_.end(), 0);
    // The mask keeps the cell index in range, so a level of 70 is counted under 6. Each pixel
    // lands in one cell, WorkArea or not, and the cells therefore add up to pixelCount_, which the
    // first box takes as its count.
    for (std::int32_t i = 0; i < pixelCount_; ++i) ++Cell(red_[std::size_t(i)] & 63, blue_[std::size_t(i)] & 63, green_[std::size_t(i)] & 63);
}

// Counts the pixels of the box that have level p on the given axis.
std::int64_t TAutoGrouping::PlaneSum(const TBox& box, int axis, int p)
{
    int a1 = 0, a2 = 0;
    OtherAxes(axis, a1, a2);
    std::int64_t sum = 0;
    int c[3];
    c[axis] = p;
    for (c[a1] = box.min[a1]; c[a1] <= box.max[a1]; ++c[a1])
        for (c[a2] = box.min[a2]; c[a2] <= box.max[a2]; ++c[a2]) sum += Cell(c[0], c[1], c[2]);
    return sum;
}

// Moves each side inward past empty planes. Only planes without pixels go, so the count stays
// right and one pass over the axes is enough. A box without pixels ends with min above max, and
// loops over it do nothing.
void TAutoGrouping::Shrink(int index)
{
    TBox& box = boxes_[std::size_t(index)];
    for (int axis : {kRed, kBlue, kGreen}) {
        int p = box.min[axis];
        while (p <= box.max[axis] && PlaneSum(box, axis, p) == 0) ++p;
        box.min[axis] = p;
        p = box.max[axis];
        while (p >= box.min[axis] && PlaneSum(box, axis, p) == 0) --p;
        box.max[axis] = p;
    }
}

void TAutoGrouping::SelectColorBoxes()
{
    boxes_[0] = TBox{};
    boxes_[0].count = pixelCount_;
    boxCount_ = pixelCount_ > 0 ? 1 : 0;
    if (boxCount_ == 0) return;
    Shrink(0);
    // At most 250 groups keeps the painted values, 2 to 251, within a byte.
    const int wanted = std::clamp(ColorCount, 1, 250);
    while (boxCount_ < wanted) {
        int chosen = -1;
        for (int i = 0; i < boxCount_; ++i) {
            const TBox& b = boxes_[std::size_t(i)];
            // A box of a single cell cannot be cut, however many pixels it holds. When only such
            // boxes are left the splitting ends with fewer groups than wanted.
            const bool single = b.min[0] == b.max[0] && b.min[1] == b.max[1] && b.min[2] == b.max[2];
            if (single || b.count <= 0) continue;
            if (chosen < 0 || b.count > boxes_[std::size_t(chosen)].count) chosen = i;
        }
        if (chosen < 0) break;
        TBox& box = boxes_[std::size_t(chosen)];
        int axis = kRed;
        // The widest side is cut; on a tie red goes before blue and blue before green.
        for (int a : {kBlue, kGreen})
            if (box.max[a] - box.min[a] > box.max[axis] - box.min[axis]) axis = a;
        int fresh = boxCount_;
        for (int i = 0; i < boxCount_; ++i)
            if (boxes_[std::size_t(i)].count == 0) {
                fresh = i;
                break;
            }
        // The cut falls after the plane that takes the running sum past half: planes of 5, 2 and 3
        // pixels have half 5, pass it at 7 and split into 7 and 3.
        const std::int64_t half = box.count / 2;
        std::int64_t running = 0, last = 0;
        int p = box.min[axis];
        for (; p <= box.max[axis]; ++p) {
            last = PlaneSum(box, axis, p);
            running += last;
            if (running > half) break;
        }
        // Crossing half only in the last plane would leave the other box empty, so that plane is
        // handed over: planes of 2, 1 and 7 split into 3 and 7.
        if (p >= box.max[axis]) {
            p = box.max[axis] - 1;
            running -= last;
        }
        // The copy must be taken before box is narrowed, as it needs the old upper end and count.
        TBox other = box;
        other.min[axis] = p + 1;
        other.count = box.count - std::int32_t(running);
        box.max[axis] = p;
        box.count = std::int32_t(running);
        boxes_[std::size_t(fresh)] = other;
        Shrink(chosen);
        Shrink(fresh);
        if (fresh == boxCount_) ++boxCount_;
    }
}

void TAutoGrouping::SortColors()
{
    std::array<int, 256> order{};
    std::array<int, 256> key{};
    for (int i = 0; i < boxCount_; ++i) {
        const TBox& b = boxes_[std::size_t(i)];
        std::int64_t sum[3] = {0, 0, 0};
        for (int r = b.min[kRed]; r <= b.max[kRed]; ++r)
            for (int bl = b.min[kBlue]; bl <= b.max[kBlue]; ++bl)
                for (int g = b.min[kGreen]; g <= b.max[kGreen]; ++g) {
                    const std::int64_t n = Cell(r, bl, g);
                    sum[0] += n * r, sum[1] += n * bl, sum[2] += n * g;
                }
        const std::int64_t n = std::max<std::int64_t>(1, b.count);
        auto& c = boxColours_[std::size_t(i)];
        // The means are rounded down and stay on the 0 to 63 scale of the planes.
        c = {std::uint8_t(sum[0] / n), std::uint8_t(sum[2] / n), std::uint8_t(sum[1] / n)};  // red, green, blue
        // Weighted brightness, green counting most: red 10, green 20, blue 30 give 300 + 1180 +
        // 330 = 1810.
        key[std::size_t(i)] = 30 * c[0] + 59 * c[1] + 11 * c[2];
        order[std::size_t(i)] = i;
    }
    // Equal keys keep their box order.
    std::stable_sort(order.begin(), order.begin() + boxCount_,
                     [&](int a, int b) { return key[std::size_t(a)] < key[std::size_t(b)]; });
    for (int k = 0; k < boxCount_; ++k) {
        const int i = order[std::size_t(k)];
        const auto& c = boxColours_[std::size_t(i)];
        result_[std::size_t(k + 1)] = {c[2], c[1], c[0], result_[std::size_t(k + 1)].rgbReserved};
        // The boxes are put in the same order as the colours, so Postprocessing can use k for
        // both.
        sorted_[std::size_t(k)] = boxes_[std::size_t(i)];
    }
}

bool TAutoGrouping::InsideWorkArea(int x, int y) const
{
    if (WorkArea.Empty()) return true;
    // The mask is addressed from its own corner, so the bounds are tested before At is asked.
    if (!WorkArea.Bounds.contains(x, y)) return false;
    return WorkArea.At(x - WorkArea.Bounds.left(), y - WorkArea.Bounds.top());
}

int TAutoGrouping::GroupOf(int red, int green, int blue)
{
    if (histogram_.empty() || red < 0 || green < 0 || blue < 0 || red > 63 || green > 63 || blue > 63) return -1;
    const std::int32_t k = Cell(red, blue, green);
    return k < boxCount_ ? k : -1;
}

bool TAutoGrouping::Postprocessing()
{
    // With ColorCount at 1 or more this lies above every group number: 16 colours give groups 0 to
    // 15 and the mark 32.
    const std::int32_t none = 2 * ColorCount;
    std::fill(histogram_.begin(), histogram_.end(), none);
    for (int k = 0; k < boxCount_; ++k) {
        const TBox& b = sorted_[std::size_t(k)];
        for (int r = b.min[kRed]; r <= b.max[kRed]; ++r)
            for (int bl = b.min[kBlue]; bl <= b.max[kBlue]; ++bl)
                for (int g = b.min[kGreen]; g <= b.max[kGreen]; ++g) Cell(r, bl, g) = k;
    }
    // The group numbers and colours are complete by now, so GroupOf can answer even when the
    // target's rows cannot be opened.
    if (!target_ || !target_->BeginScanLine()) return false;
    const int width = area_.width(), height = area_.height();
    // Clips the columns to the target: an area starting at -3 begins with i = 3, and one starting
    // at 90 in a target 100 wide stops before i = 10.
    const int x0 = std::max(0, -area_.left()), x1 = std::min(width, target_->Width - area_.left());
    for (int j = 0; j < height; ++j) {
        const int y = area_.top() + j;
        if (y < 0 || y >= target_->Height) continue;
        std::uint8_t* row = target_->GetScanLine(y);
        // The planes are addressed from the area's corner, the target row from the image's, hence
        // i for one and x for the other.
        const std::size_t base = std::size_t(j) * std::size_t(width);
        for (int i = x0; i < x1; ++i) {
            const int x = area_.left() + i;
            if (!InsideWorkArea(x, y)) continue;
            const std::uint8_t r = red_[base + std::size_t(i)], g = green_[base + std::size_t(i)], b = blue_[base + std::size_t(i)];
            int k = r < 64 && g < 64 && b < 64 ? Cell(r, b, g) : none;
            if (k != none) {
                row[x] = std::uint8_t(k + 2);
                continue;
            }
            // Out of range or in no box: the nearest group by squared distance.
            int best = 1;
            std::int64_t bestDistance = -1;
            for (int e = 1; e <= boxCount_; ++e) {
                const platform::RGBQUAD& q = result_[std::size_t(e)];
                const std::int64_t dr = r - q.rgbRed, dg = g - q.rgbGreen, db = b - q.rgbBlue;
                const std::int64_t d = dr * dr + dg * dg + db * db;
                // The strict comparison gives a tie to the lower entry, which is the darker group
                // or an equally bright one.
                if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = e;
            }
            // Entry e belongs to group e - 1, so adding 1 gives the same value as k + 2 above.
            row[x] = std::uint8_t(best + 1);
        }
        target_->SetScanLine(y);
    }
    target_->EndScanLine();
    return true;
}
