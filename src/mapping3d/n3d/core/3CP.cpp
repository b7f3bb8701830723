/*
 * Draws a set's grids over its colour map and blends the result into a picture where the mask
 * leaves pixels free. ReadForRendering prepares the scratch images, RenderGrids draws into them,
 * and Merge or MergePlain does the blending; Rendering runs these steps in one call. The scratch
 * carries a record of what it holds, which lets a later rendering redraw just the changed area, so
 * the record must be dropped whenever the pixels stop matching it. The rest keeps the images at
 * one size, the grids' group indices valid, and the grid list readable from and writable to a
 * file.
 */
#include "mapping3d/n3d/core/3CP.h"

#include "image/InputBounds.h"
#include "mapping3d/n3d/core/N3DImages.h"
#include "mapping3d/n3d/core/N3DProgress.h"
#include "platform/File.h"
#include "platform/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <cstring>

using n3dimages::kWhite;
using n3dimages::TScanScope;

namespace {

// The counter is atomic, so sets made on different threads still get different numbers. The first
// is 1.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

// The 1 by 1 images match the initial Width and Height, which Create compares with. A new set
// starts with one grid.
T3CP::T3CP() : Serial_(NextSerial()) {
    WorkImage.SetBackColor(kWhite);
    MaskImage.SetBackColor(kWhite);
    n3dimages::Reshape(WorkImage, 1, 1, 24, kWhite, false);
    n3dimages::Reshape(MaskImage, 1, 1, 1, kWhite, false);
    n3dimages::Reshape(ColorImage, 1, 1, 24, kWhite, false);
    Grids.push_back(std::make_unique<TData3D2>());
}

// The grids go before the groups they draw from. Left to the members, Groups would go first, being
// declared after Grids.
T3CP::~T3CP() {
    while (!Grids.empty()) Grids.pop_back();
    while (!Groups.empty()) Groups.pop_back();
}

void T3CP::Create(std::int32_t width, std::int32_t height) {
    // At an unchanged size the images and the mask, with any region already freed, stay as they
    // are.
    if (width == Width && height == Height) return;
    n3dimages::Reshape(WorkImage, width, height, 24, kWhite, false);
    n3dimages::Reshape(ColorImage, width, height, 24, kWhite, false);
    n3dimages::Reshape(MaskImage, width, height, 1, kWhite, false);
    // A new size protects the whole picture until the user frees the region.
    MaskImage.FillRect(kWhite, 0, 0, width, height);
    ImagesChanged();
    Width = width;
    Height = height;
}

// After group 1 is deleted, a grid at 1 gets -1, one at 2 gets 1 and one at 0 stays. Grids already
// at -1 match neither case.
void T3CP::DeleteGroup(std::int32_t index) {
    if (index < 0 || index >= std::int32_t(Groups.size())) return;
    Groups.erase(Groups.begin() + index);
    for (const auto& grid : Grids) {
        if (grid->PatternIndex == index)
            grid->PatternIndex = -1;
        else if (grid->PatternIndex > index)
            --grid->PatternIndex;
    }
}

namespace {

// Pixels from .. end - 1 of one row of a rendering blended over the
// target's row at `density` percent; pixels whose mask bit is set stay.
void MergeRow(std::uint8_t* out, const std::uint8_t* in, const std::uint8_t* keep, std::int32_t from, std::int32_t end,
              std::int32_t density) {
    // (a (100 - d) + b d) / 100 is a at none and b at all.
    if (density == 0) return;
    // At 100 percent pixels are copied without arithmetic. From 3 to 20, pixels 3 to 7 go singly,
    // 8 to 15 by their mask byte if it is uniform, and 16 to 19 singly.
    if (density == 100) {
        for (std::int32_t x = from; x < end; ++x) {
            // Eight pixels of one mask byte at once: all free, or all kept.
            if (x % 8 == 0 && x + 8 <= end && (keep[x / 8] == 0 || keep[x / 8] == 0xFF)) {
                if (keep[x / 8] == 0) std::memcpy(out + 3 * x, in + 3 * x, 24);
                // Together with the loop's own step this moves on by eight pixels.
                x += 7;
                continue;
            }
            // The leftmost pixel is the highest bit: x = 10 tests 0x20 in byte 1.
            if (!(keep[x / 8] & (0x80 >> (x % 8)))) std::memcpy(out + 3 * x, in + 3 * x, 3);
        }
        return;
    }
    for (std::int32_t x = from; x < end; ++x) {
        if (x % 8 == 0 && x + 8 <= end && keep[x / 8] == 0xFF) {
            x += 7;
            continue;
        }
        if (keep[x / 8] & (0x80 >> (x % 8))) continue;
        for (int k = 0; k < 3; ++k) {
            // The products are taken in int and the division rounds down: 200 under 100 at 25
            // percent gives (15000 + 2500) / 100 = 175.
            const int a = out[3 * x + k], b = in[3 * x + k];
            out[3 * x + k] = std::uint8_t((a * (100 - density) + b * density) / 100);
        }
    }
}

} // namespace

void T3CP::Merge(TUnionBitmap& target, TUnionBitmap& source, TUnionBitmap& mask, std::int32_t density) {
    density = std::clamp(density, 0, 100);
    // Only the part all three images share is blended, so their sizes may differ.
    const std::int32_t width = std::min({target.Width, source.Width, mask.Width});
    const std::int32_t height = std::min({target.Height, source.Height, mask.Height});
    TScanScope t(target), s(source), m(mask);
    if (!t.Open() || !s.Open() || !m.Open()) return;
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* out = target.GetScanLine(y);
        const std::uint8_t* in = source.GetScanLine(y);
        const std::uint8_t* keep = mask.GetScanLine(y);
        if (!out || !in || !keep) return;
        MergeRow(out, in, keep, 0, width, density);
        target.SetScanLine(y);
    }
}

// A failed or cancelled RenderGrids returns before WorkImage or the target is written. With
// mergeOnly, the rendering already in WorkImage is blended again, for instance after a change of
// density.
void T3CP::Rendering(TUnionBitmap& target, bool mergeOnly, TN3DProgress* progress) {
    // The steps the document's simulation runs apart, one after another.
    T3CPScratch plain;
    if (!ReadForRendering(plain, mergeOnly)) return;
    if (!mergeOnly) {
        if (!RenderGrids(plain, progress) || !n3dimages::Copy(WorkImage, plain.work)) return;
    }
    Merge(target, WorkImage, MaskImage, Density);
    if (progress) progress->Advance(mergeOnly ? kMergeOnlyUnits : kMergeUnits);
}

void T3CP::MergePlain(TSelvanBitmap& target, const TSelvanBitmap& source, const TSelvanBitmap& mask,
                      std::int32_t density) {
    MergePlain(target, source, mask, density, QRect(0, 0, target.Width, target.Height));
}

void T3CP::MergePlain(TSelvanBitmap& target, const TSelvanBitmap& source, const TSelvanBitmap& mask,
                      std::int32_t density, const QRect& area) {
    density = std::clamp(density, 0, 100);
    const std::int32_t width = std::min({target.Width, source.Width, mask.Width});
    const std::int32_t height = std::min({target.Height, source.Height, mask.Height});
    // The area may reach past the images; it is cut to their common part, and nothing is done if
    // none is left.
    const QRect part = area & QRect(0, 0, width, height);
    if (part.isEmpty()) return;
    ParallelRows(part.height(), [&](int first, int end) {
        // Each row belongs to one band, so the bands write without locks. QRect's right() is the
        // last pixel inside, while MergeRow wants the one after it: left 10 and width 5 give 10
        // and 15.
        for (int y = part.top() + first; y < part.top() + end; ++y)
            MergeRow(target.PixelRow(y), source.PixelRow(y), mask.PixelRow(y), part.left(), part.right() + 1, density);
    });
}

bool T3CP::ReadForRendering(T3CPScratch& plain, bool mergeOnly) {
    // The last rendering stays in plain.work only for a set rendered anew at its size.
    const bool kept = plain.work.IsAllocated() && plain.work.Width == Width && plain.work.Height == Height &&
                      plain.work.BitsPerPixel == 24;
    // With mergeOnly, WorkImage is copied over plain.work below, so a record of the earlier
    // drawing would no longer describe it. The test for `kept` comes before Fit, which may change
    // the size.
    if (mergeOnly || !kept) plain.drawn.Clear();
    if (!n3dimages::Fit(plain.work, Width, Height, 24) || !n3dimages::Fit(plain.mask, Width, Height, 1) ||
        !n3dimages::Copy(plain.mask, MaskImage))
        return false;
    // A full rendering needs no copy of WorkImage, because RenderGrids fills plain.work from the
    // colour map.
    return !mergeOnly || n3dimages::Copy(plain.work, WorkImage);
}

// Drawing over the last result needs a 24-bit colour map of the same size, to put the old pixels
// back from, and a record that matches this set. An empty area then means that nothing has to be
// drawn.
QRect T3CP::AreaToDraw(const T3CPScratch& plain) const {
    const QRect whole(0, 0, plain.work.Width, plain.work.Height);
    const bool again = ColorImage.IsAllocated() && ColorImage.BitsPerPixel == 24 &&
                       ColorImage.Width == plain.work.Width && ColorImage.Height == plain.work.Height &&
                       plain.drawn.Matches(*this);
    return again ? plain.drawn.ChangedArea(*this) & whole : whole;
}

bool T3CP::RenderGrids(T3CPScratch& plain, TN3DProgress* progress) const {
    // The grids draw into a plain copy of the colour map, which the bands of
    // rows share without locks: over the last rendering, only the area its
    // moved cells cover and covered is put back and drawn again; otherwise
    // all of it.
    const bool plainMap = ColorImage.IsAllocated() && ColorImage.BitsPerPixel == 24;
    // The area is worked out from the record, so this must come before the record is cleared.
    // Clearing it before the first pixel changes means that a cancelled drawing leaves no record,
    // and the next one draws the whole picture.
    const QRect area = AreaToDraw(plain);
    plain.drawnArea = area;
    plain.drawn.Clear();
    if (plainMap && !area.isEmpty()) {
        // The copy is cut to the colour map's own size. An area wholly outside it gives no bytes
        // or no rows.
        const int left = area.left(), right = std::min(area.right(), ColorImage.Width - 1);
        const std::size_t bytes = right < left ? 0 : std::size_t(n3dimages::RowBytes(right - left + 1, 24));
        const std::size_t offset = std::size_t(3) * std::size_t(left);
        const int top = area.top(), rows = std::min(area.bottom() + 1, ColorImage.Height) - top;
        ParallelRows(std::max(rows, 0), [&](int first, int end) {
            for (int y = top + first; y < top + end; ++y)
                std::memcpy(plain.work.PixelRow(y) + offset, ColorImage.PixelRow(y) + offset, bytes);
        });
    } else if (!plainMap) {
        ColorImage.CopyTo(plain.work);
    }
    if (progress) progress->Advance(kReadUnits);
    for (const auto& grid : Grids) {
        if (progress && progress->Cancelled()) return false;
        // Fewer than two nodes one way enclose no cell. The skipped grid still counts its units,
        // so the progress total holds.
        if (grid->XUnitCount < 2 || grid->YUnitCount < 2) {
            if (progress) progress->Advance(kGridUnits);
            continue;
        }
        // Unmoved grids are drawn in the area too, since putting the colour map back has wiped
        // their pixels there. The group is null for a grid without one.
        if (!grid->Rendering(plain.work, GroupOf(*grid), ColorImage, plain.mask, progress, area)) return false;
    }
    // Reached only when all grids are drawn, so the record describes a complete rendering.
    plain.drawn.Take(*this);
    return true;
}

// The count goes first, as ReadData3D2File expects. A failure can leave part of the block written.
bool T3CP::SaveData3D2File(platform::TFile& file) const {
    if (!file.WriteI32(std::int32_t(Grids.size()))) return false;
    for (const auto& grid : Grids)
        if (!grid->SaveToFile(file)) return false;
    return true;
}

// The count is checked against the bytes left before any grid is made: 40 bytes allow at most 10
// grids.
bool T3CP::ReadData3D2File(platform::TFile& file) {
    std::int32_t count = 0;
    if (!file.ReadI32(count) || count < 0) return false;
    // The smallest record is its version word.
    if (std::int64_t(count) > inputbounds::BytesLeft(file) / 4) return false;
    std::vector<std::unique_ptr<TData3D2>> read;
    for (std::int32_t k = 0; k < count; ++k) {
        auto grid = std::make_unique<TData3D2>();
        if (!grid->ReadFromFile(file)) return false;
        read.push_back(std::move(grid));
    }
    // A block read in part leaves the set its grids.
    Grids = std::move(read);
    // A current grid past the new end moves to the last one: index 4 with 3 grids read becomes 2.
    // SetCurrentGrid also ends an edit in progress.
    if (std::int32_t(Grids.size()) <= CurrentGrid) SetCurrentGrid(std::int32_t(Grids.size()) - 1);
    return true;
}
