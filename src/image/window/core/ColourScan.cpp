/*
 * Scans and edits 8-bit rows by palette index. Bitmap rows are reached only while a scope object
 * holds row access open, so early returns close it as well. One part gathers the indices in use,
 * another finds or creates a black entry, and a third writes a given index over the pixels of
 * index 0.
 */
#include "image/window/core/ColourScan.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"

#include <algorithm>

namespace {

// Row access of one bitmap, closed on every way out.
class TRowAccess {
public:
    // A null bitmap counts as open, which lets an optional mask go through the same check as the
    // image.
    explicit TRowAccess(TUnionBitmap* bitmap) : bitmap_(bitmap) { open_ = !bitmap_ || bitmap_->BeginScanLine(); }
    ~TRowAccess() {
        if (bitmap_ && open_) bitmap_->EndScanLine();
    }
    TRowAccess(const TRowAccess&) = delete;
    TRowAccess& operator=(const TRowAccess&) = delete;
    bool Open() const { return open_; }

private:
    TUnionBitmap* bitmap_;
    bool open_ = false;
};

} // namespace

bool CollectIndices(TUnionBitmap& bitmap, TUnionBitmap* layerMask, const TBox& range,
                    const TSelectionRows* selection, TIndexCollector& out) {
    if (bitmap.BitsPerPixel != 8) return true;
    // A mask of another size cannot be matched pixel to pixel and is ignored.
    if (layerMask && (layerMask->Width != bitmap.Width || layerMask->Height != bitmap.Height)) layerMask = nullptr;
    const TRowAccess image(&bitmap), mask(layerMask);
    if (!image.Open() || !mask.Open()) return false;
    // Only r is clipped; row and column offsets into the selection still start at its own Bounds.
    // With Bounds.left = -3, pixel x = 0 reads selection column 3.
    TBox r = selection ? selection->Bounds : range;
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, bitmap.Width);
    r.bottom = std::min(r.bottom, bitmap.Height);
    const int maskBits = layerMask ? layerMask->BitsPerPixel : 0;
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* selected = nullptr;
        if (selection) {
            selected = selection->Row ? selection->Row(y - selection->Bounds.top) : nullptr;
            if (!selected) continue;
        }
        const std::uint8_t* row = bitmap.GetScanLine(y);
        if (!row) return false;
        const std::uint8_t* maskRow = layerMask ? layerMask->GetScanLine(y) : nullptr;
        if (layerMask && !maskRow) return false;
        for (int x = r.left; x < r.right; ++x) {
            if (selected && !selection->Selected(selected, x - selection->Bounds.left)) continue;
            if (MaskShows(maskRow, maskBits, x)) out.Add(row[x]);
        }
    }
    return true;
}

int FindBlackColorIndex(TUnionBitmap& bitmap, TPalette& palette, bool& added) {
    added = false;
    std::array<RGBQUAD, 256> table{};
    bitmap.GetColors(0, 256, table.data());
    // The sum of squares is 0 only for pure black and otherwise ranks entries by darkness.
    const auto level = [&](int i) {
        const RGBQUAD& q = table[std::size_t(i)];
        return int(q.rgbRed) * q.rgbRed + int(q.rgbGreen) * q.rgbGreen + int(q.rgbBlue) * q.rgbBlue;
    };
    for (int i = 2; i <= 251; ++i)
        if (level(i) == 0) return i;
    const int used = palette.GetUseColor();
    if (used > 250) {
        // No room for a new entry: the darkest one in use serves, nothing is overwritten.
        int best = 2;
        // The strict comparison keeps the lowest index among equally dark entries.
        for (int i = 3; i <= 251; ++i)
            if (level(i) < level(best)) best = i;
        return best;
    }
    // At most 251 here, since used is 250 or less.
    const int index = used + 1;
    palette.SetNormal(index, 0, 0, 0);
    added = true;
    return index;
}

bool ReplaceIndexZero(TUnionBitmap& bitmap, std::uint8_t black) {
    const TRowAccess access(&bitmap);
    if (!access.Open()) return false;
    if (bitmap.BitsPerPixel != 8) return true;
    for (int y = 0; y < bitmap.Height; ++y) {
        std::uint8_t* row = bitmap.GetScanLine(y);
        if (!row) return false;
        std::uint8_t* end = row + bitmap.Width;
        // A row without index 0 is skipped, so SetScanLine runs only for rows that held one.
        if (std::find(row, end, std::uint8_t(0)) == end) continue;
        std::replace(row, end, std::uint8_t(0), black);
        bitmap.SetScanLine(y);
    }
    return true;
}
