/*
 * Keeps a copy of what a set was drawn from and compares it with the set as it stands, so that a
 * new drawing can be limited to a rectangle. Take fills the record, Matches tells whether the old
 * rendering can serve as a base, and ChangedArea then finds the cells with moved corners. That
 * order matters: ChangedArea walks the recorded and present grids by the same indices and relies
 * on Matches having found them alike. Patterns are compared by their head first and then row by
 * row.
 */
#include "mapping3d/n3d/core/DrawnSet.h"

#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "mapping3d/core/CellFrame.h"
#include "mapping3d/n3d/core/3CP.h"
#include "mapping3d/n3d/core/N3DImages.h"

#include <cstring>

TDrawnPattern::THead TDrawnPattern::HeadOf(const PatternGroup& group) {
    THead head;
    head.keyed = group.UseKeyColor != 0;
    head.palette = group.Palette != nullptr;
    // Set ahead of the return below, so a changed palette entry 1 counts as a difference even for
    // a group without a picture.
    if (group.Palette) head.keyColor = group.Palette->GetColor(1);
    TSelvanBitmap* pattern = group.Pattern.get();
    if (!pattern || !pattern->IsAllocated()) return head;
    head.present = true;
    head.width = pattern->Width;
    head.height = pattern->Height;
    head.bits = pattern->BitsPerPixel;
    // Pixels of 8 bits are indices, so equal bytes can still look different; the colour table has
    // to be part of the comparison.
    if (pattern->BitsPerPixel == 8) {
        std::array<platform::RGBQUAD, 256> colors{};
        pattern->GetColors(0, 256, colors.data());
        // Packed with blue lowest: blue 1, green 2, red 3 gives 0x030201. The fourth byte of the
        // entry is left out.
        for (const platform::RGBQUAD& c : colors)
            head.colors.push_back(std::uint32_t(c.rgbBlue) | std::uint32_t(c.rgbGreen) << 8 | std::uint32_t(c.rgbRed) << 16);
    }
    return head;
}

namespace {

std::size_t PatternRowBytes(const TDrawnPattern::THead& head) {
    return std::size_t(n3dimages::RowBytes(head.width, head.bits));
}

} // namespace

// Copies the rows one behind the other, row `y` starting at `row * y`, the layout Matches reads
// back.
TDrawnPattern TDrawnPattern::Of(const PatternGroup& group) {
    TDrawnPattern drawn;
    drawn.head = HeadOf(group);
    if (!drawn.head.present) return drawn;
    const std::size_t row = PatternRowBytes(drawn.head);
    drawn.pixels.resize(row * std::size_t(drawn.head.height));
    for (std::int32_t y = 0; y < drawn.head.height; ++y)
        std::memcpy(drawn.pixels.data() + row * std::size_t(y), group.Pattern->PixelRow(y), row);
    return drawn;
}

bool TDrawnPattern::Matches(const PatternGroup& group) const {
    // Equal heads mean equal width, height and depth, so the recorded row size also fits the
    // group's rows below.
    if (!(HeadOf(group) == head)) return false;
    if (!head.present) return true;
    const std::size_t row = PatternRowBytes(head);
    for (std::int32_t y = 0; y < head.height; ++y)
        if (std::memcmp(pixels.data() + row * std::size_t(y), group.Pattern->PixelRow(y), row) != 0) return false;
    return true;
}

// Grids and pixels are copied by value, so later edits of the set leave the record as it was.
void T3CPDrawn::Take(const T3CP& set) {
    serial_ = set.Serial();
    imagesStamp_ = set.ImagesStamp();
    width_ = set.Width;
    height_ = set.Height;
    grids_.clear();
    for (const auto& grid : set.Grids) grids_.push_back(*grid);
    patterns_.clear();
    for (const auto& group : set.Groups) patterns_.push_back(TDrawnPattern::Of(*group));
}

void T3CPDrawn::Clear() {
    // Serial 0 marks an empty record, which Matches refuses.
    serial_ = 0;
    grids_.clear();
    patterns_.clear();
}

namespace {

// Everything of a grid its rendering reads but the points' places and heights.
bool SameSettings(const TData3D2& a, const TData3D2& b) {
    return a.XUnitCount == b.XUnitCount && a.YUnitCount == b.YUnitCount && a.Points.size() == b.Points.size() &&
           a.XRatio == b.XRatio && a.YRatio == b.YRatio && a.PatternOffset == b.PatternOffset &&
           a.PatternOrigin == b.PatternOrigin && a.UnitWidth == b.UnitWidth && a.UnitHeight == b.UnitHeight &&
           a.PatternIndex == b.PatternIndex && a.MappingColor == b.MappingColor;
}

// Compares exactly, so the smallest move counts. IsControl and Spare are left out; a change of
// those alone redraws nothing.
bool SamePoint(const TSurfacePoint& a, const TSurfacePoint& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

// The pixels cell (i, j) of `grid` may draw: its corners' box.
QRect CellBox(const TData3D2& grid, std::int32_t i, std::int32_t j) {
    TCellFrame frame;
    const std::int32_t ci[4] = {i, i + 1, i + 1, i}, cj[4] = {j, j, j + 1, j + 1};
    for (std::size_t k = 0; k < 4; ++k) {
        const TSurfacePoint& p = *grid.GetPoint(ci[k], cj[k]);
        frame.Corner[k] = QPoint(PixelOf(p.X), PixelOf(p.Y));
    }
    return frame.Bounds();
}

} // namespace

bool T3CPDrawn::Matches(const T3CP& set) const {
    // The list sizes are compared before the loops, which index the set's lists by the recorded
    // counts.
    if (serial_ == 0 || serial_ != set.Serial() || imagesStamp_ != set.ImagesStamp() || width_ != set.Width ||
        height_ != set.Height || grids_.size() != set.Grids.size() || patterns_.size() != set.Groups.size())
        return false;
    for (std::size_t g = 0; g < grids_.size(); ++g)
        if (!SameSettings(grids_[g], *set.Grids[g])) return false;
    for (std::size_t k = 0; k < patterns_.size(); ++k)
        if (!patterns_[k].Matches(*set.Groups[k])) return false;
    return true;
}

QRect T3CPDrawn::ChangedArea(const T3CP& set) const {
    QRect area;
    for (std::size_t g = 0; g < grids_.size(); ++g) {
        const TData3D2& was = grids_[g];
        const TData3D2& now = *set.Grids[g];
        // Matches has compared the number of points, so the recorded grid is empty as well.
        if (now.Points.empty()) continue;
        for (std::int32_t i = 0; i + 1 < now.XUnitCount; ++i)
            for (std::int32_t j = 0; j + 1 < now.YUnitCount; ++j) {
                const bool moved = !SamePoint(*was.GetPoint(i, j), *now.GetPoint(i, j)) ||
                                   !SamePoint(*was.GetPoint(i + 1, j), *now.GetPoint(i + 1, j)) ||
                                   !SamePoint(*was.GetPoint(i + 1, j + 1), *now.GetPoint(i + 1, j + 1)) ||
                                   !SamePoint(*was.GetPoint(i, j + 1), *now.GetPoint(i, j + 1));
                // The old place is included because its pixels must be drawn over. The result is
                // one rectangle around all changed cells, so two distant cells also take in the
                // space between them.
                if (moved) area |= CellBox(was, i, j) | CellBox(now, i, j);
            }
    }
    return area;
}
