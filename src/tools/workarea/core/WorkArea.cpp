/*
 * Keeps a selection in two matching forms: a region on the image's region bitmap, and a pixel mask
 * covering that region's bounding rectangle. Most changes go through CombineRegion and then
 * rebuild the mask, while OffsetRegion moves both without a rebuild. Contains reads the mask
 * alone, so a region changed without a refresh gives stale answers. UndoList serves two schemes:
 * SaveUndo, PopUndo and SwapUndo treat it as a stack, whereas SaveStep, UndoStep and RedoStep walk
 * it with UndoPos and StepAtTop.
 */
#include "tools/workarea/core/WorkArea.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <algorithm>

using platform::TRegion;
using platform::TRegionRect;

TWorkAreaPlacing& WorkAreaPlacing() {
    // Created on the first call and then shared by all callers.
    static TWorkAreaPlacing state;
    return state;
}

// ---- Region operations on a region bitmap ------------------------------------

TRegion RegionOf(const TSelvanBitmap* rb) { return HasRegion(rb) ? *rb->Region : TRegion(); }

void FreeRegion(TSelvanBitmap* rb) {
    if (rb)
        rb->FreeRegion();
}

// Replace and Add clip the shape to the bitmap: on a bitmap 100 wide, a rectangle 90..120 keeps
// 90..100. Subtract needs no clip because it cannot grow the region, and Complement ignores the
// present region. True means the bitmap was usable, even if the selection ended up empty.
bool CombineRegion(TSelvanBitmap* rb, const TRegion& shape, TRegionCombine mode) {
    if (!rb || !rb->IsAllocated())
        return false;
    const TRegion whole = TRegion::FromRect(0, 0, rb->Handle.Width, rb->Handle.Height);
    TRegion result;
    switch (mode) {
    case TRegionCombine::Replace: result = shape.Intersected(whole); break;
    case TRegionCombine::Subtract: result = RegionOf(rb).Subtracted(shape); break;
    case TRegionCombine::Add: result = RegionOf(rb).United(shape.Intersected(whole)); break;
    case TRegionCombine::Complement: result = whole.Subtracted(shape); break;
    }
    // An empty selection is no selection.
    if (result.IsEmpty())
        rb->Region.reset();
    else
        rb->Region = std::move(result);
    return true;
}

bool AddRectToRegion(TRegion& region, int x1, int y1, int x2, int y2) {
    // Right and bottom are exclusive, so equal or reversed edges enclose nothing and leave the
    // region as it was.
    if (x2 <= x1 || y2 <= y1)
        return false;
    region = region.IsEmpty() ? TRegion::FromRect(x1, y1, x2, y2) : region.United(TRegion::FromRect(x1, y1, x2, y2));
    return true;
}

// ---- TSvWorkArea -------------------------------------------------------------

TSvWorkArea::TSvWorkArea(TUnionBitmap* const& bitmapRef) : BitmapRef(bitmapRef) {}

TSvWorkArea::~TSvWorkArea() {
    FreeMask();
    ClearUndo();
}

void TSvWorkArea::FreeMask() { Mask.reset(); }

TSelvanBitmap* TSvWorkArea::RegionBitmap() const {
    TSelvanBitmap* rb = BitmapRef ? BitmapRef->RegionBitmap() : nullptr;
    return rb && rb->IsAllocated() ? rb : nullptr;
}

// The old mask is dropped first, so a false return also leaves no mask. A null region returns true
// without touching Bounds, which is why Contains checks Mask before trusting them.
bool TSvWorkArea::UpdateMask(const TRegion* region) {
    LOG_SCOPE("");
    FreeMask();
    if (!region)
        return true;
    LargeRegion = region->DataSize() > 4000;
    Bounds = region->BoundingRect();
    const int w = Bounds.right - Bounds.left, h = Bounds.bottom - Bounds.top;
    if (w <= 0 || h <= 0)
        return false;
    auto mask = std::make_unique<TSelvanBitmap>();
    RGBQUAD grey[256];
    for (int i = 0; i < 256; ++i)
        grey[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    const int bits = BitDepth == 8 ? 8 : 1;
    if (!mask->Create(w, h, bits, bits == 8 ? grey : nullptr) || !mask->IsAllocated())
        return false;
    region->ToMask(mask->PixelRow(0), Bounds, mask->GetBytesPerLine(), bits, 255);
    Mask = std::move(mask);
    return true;
}

bool TSvWorkArea::Contains(int x, int y) const {
    if (!Mask || x < Bounds.left || x >= Bounds.right || y < Bounds.top || y >= Bounds.bottom)
        return false;
    const std::uint8_t* row = Mask->PixelRow(y - Bounds.top);
    // Mask coordinates start at the corner of Bounds. With Bounds.left = 10, x = 13 is mask column
    // 3, bit 0x10 of the first byte in a 1-bit mask.
    const int mx = x - Bounds.left;
    return Mask->Handle.BitsPerPixel == 8 ? row[mx] != 0 : (row[mx >> 3] & (0x80 >> (mx & 7))) != 0;
}

void TSvWorkArea::RefreshFromRegion() {
    TSelvanBitmap* rb = RegionBitmap();
    if (!HasRegion(rb)) {
        UpdateMask(nullptr);
        return;
    }
    const TRegion region = *rb->Region;
    UpdateMask(&region);
}

// Passing false keeps the undo list, which UndoStep needs so that RedoStep can still bring a
// selection back.
void TSvWorkArea::Release(bool clearUndo) {
    LOG_SCOPE("");
    FreeRegion(RegionBitmap());
    UpdateMask(nullptr);
    if (clearUndo)
        ClearUndo();
}

void TSvWorkArea::SetRectangle(const TRegionRect& rect) {
    LOG_SCOPE("");
    TSelvanBitmap* rb = RegionBitmap();
    if (!rb) {
        UpdateMask(nullptr);
        return;
    }
    rb->FreeRegion();
    CombineRegion(rb, TRegion::FromRect(rect), TRegionCombine::Replace);
    RefreshFromRegion();
}

void TSvWorkArea::SetShape(TUnionBitmap* bitmap, bool ellipse, int x1, int y1, int x2, int y2) {
    LOG_SCOPE("");
    TSelvanBitmap* rb = bitmap ? bitmap->RegionBitmap() : nullptr;
    if (!rb || !rb->IsAllocated())
        return;
    // The corners may come in any order and both belong to the shape, while region rectangles
    // exclude right and bottom: x values 7 and 3 give 3..8, five pixels.
    const TRegionRect r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    CombineRegion(rb, ellipse ? TRegion::FromEllipse(r) : TRegion::FromRect(r), TRegionCombine::Replace);
    if (HasRegion(rb)) {
        const TRegion region = *rb->Region;
        UpdateMask(&region);
    } else {
        UpdateMask(nullptr);
    }
}

void TSvWorkArea::SetRegion(const TRegion& region) {
    LOG_SCOPE("");
    TSelvanBitmap* rb = RegionBitmap();
    if (!rb)
        return;
    CombineRegion(rb, region, TRegionCombine::Replace);
    RefreshFromRegion();
}

void TSvWorkArea::ApplyRegion(TSelvanBitmap* rb, const TRegion& region) {
    LOG_SCOPE("");
    // AddRegion decides here between union and replacement; SetRegion, by contrast, replaces
    // regardless of it.
    if (!CombineRegion(rb, region, AddRegion ? TRegionCombine::Add : TRegionCombine::Replace))
        return;
    // The mask follows what the bitmap now holds (the union in add mode).
    if (rb == RegionBitmap())
        RefreshFromRegion();
}

// Mask pixels are stored relative to Bounds, so shifting Bounds with the region keeps them
// matched. Nothing is clipped, so the selection may extend past the image.
void TSvWorkArea::OffsetRegion(int dx, int dy) {
    TSelvanBitmap* rb = RegionBitmap();
    if (!HasRegion(rb))
        return;
    rb->Region->Offset(dx, dy);
    Bounds.left += dx;
    Bounds.right += dx;
    Bounds.top += dy;
    Bounds.bottom += dy;
}

void TSvWorkArea::StretchToRect(const TRegionRect& r) {
    LOG_SCOPE("");
    TSelvanBitmap* rb = RegionBitmap();
    if (!HasRegion(rb))
        return;
    const TRegionRect b = rb->Region->BoundingRect();
    // The region is scaled at the origin and moved afterwards, so its old position is not scaled
    // too. A region 20..60 stretched to 100..180 becomes 0..40, then 0..80, then 100..180.
    // CombineRegion clips it while it is still at the origin.
    const TRegion atOrigin = rb->Region->Translated(-b.left, -b.top);
    rb->FreeRegion();
    const int bw = b.right - b.left, bh = b.bottom - b.top;
    const TRegion scaled = atOrigin.Scaled(r.right - r.left, bw, r.bottom - r.top, bh);
    CombineRegion(rb, scaled, TRegionCombine::Replace);
    RefreshFromRegion();
    OffsetRegion(r.left, r.top);
}

// Hands back the bounds of the selection just removed, or an empty rectangle if there was none, in
// which case `released` is left alone. The undo list is not changed.
TRegionRect TSvWorkArea::ReleaseAndRepaint(TRegion* released) {
    LOG_SCOPE("");
    TSelvanBitmap* rb = RegionBitmap();
    if (!HasRegion(rb))
        return {};
    if (released)
        *released = *rb->Region;
    const TRegionRect bounds = rb->Region->BoundingRect();
    rb->FreeRegion();
    UpdateMask(nullptr);
    return bounds;
}

void TSvWorkArea::Invert() {
    LOG_SCOPE("");
    TSelvanBitmap* rb = RegionBitmap();
    if (!rb)
        return;
    // The copy must be taken before the region is freed. With no selection, the complement is the
    // whole bitmap; with everything selected, nothing remains.
    const TRegion present = RegionOf(rb);
    rb->FreeRegion();
    CombineRegion(rb, present, TRegionCombine::Complement);
    RefreshFromRegion();
}

void TSvWorkArea::MakeMoveMask(TUnionBitmap& source, const TRegionRect& r) {
    LOG_SCOPE("");
    TSelvanBitmap* rb = RegionBitmap();
    if (!rb || !BitmapRef)
        return;
    const int imageW = BitmapRef->Width, imageH = BitmapRef->Height;
    // The scan is limited to r, the image and the source's own size. With r.left = -5, x0 is 0 and
    // reading starts at source column 5.
    const int x0 = std::max(r.left, 0), x1 = std::min({r.right, imageW, r.left + source.Width});
    const int y0 = std::max(r.top, 0), y1 = std::min({r.bottom, imageH, r.top + source.Height});
    TRegion::Builder builder;
    if (x0 < x1 && y0 < y1 && source.BeginScanLine()) {
        const bool bytes = source.BitsPerPixel == 8;
        std::vector<TRegion::Span> spans;
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* row = source.GetScanLine(y - r.top);
            spans.clear();
            int x = x0;
            auto member = [&](int ix) {
                const int sx = ix - r.left;
                // Zero pixels are the selected ones. A source that is not 8-bit is read as one bit
                // per pixel.
                return bytes ? row[sx] == 0 : (row[sx >> 3] & (0x80 >> (sx & 7))) == 0;
            };
            // Each pass skips non-members, then collects one stretch of members, giving ascending
            // spans with exclusive ends.
            while (x < x1) {
                while (x < x1 && !member(x))
                    ++x;
                const int start = x;
                while (x < x1 && member(x))
                    ++x;
                if (x > start)
                    spans.push_back({start, x});
            }
            builder.AddRow(y, spans.data(), spans.size());
        }
        source.EndScanLine();
    }
    CombineRegion(rb, builder.Finish(),
                  WorkAreaPlacing().PlacingAddition() ? TRegionCombine::Add : TRegionCombine::Replace);
    RefreshFromRegion();
}

// ---- Undo list ---------------------------------------------------------------

void TSvWorkArea::Restore(const TRegion& region) {
    TSelvanBitmap* rb = RegionBitmap();
    if (!rb)
        return;
    rb->FreeRegion();
    CombineRegion(rb, region, TRegionCombine::Replace);
    RefreshFromRegion();
}

bool TSvWorkArea::SaveUndo() {
    LOG_SCOPE("");
    TSelvanBitmap* rb = RegionBitmap();
    if (!HasRegion(rb))
        return true;
    UndoList.push_back(*rb->Region);
    // The oldest entries go first: with MaxUndo 3, a fourth entry removes the front one. Zero or a
    // negative limit keeps nothing.
    const std::size_t limit = std::size_t(std::max(MaxUndo, 0));
    if (UndoList.size() > limit)
        UndoList.erase(UndoList.begin(), UndoList.begin() + std::ptrdiff_t(UndoList.size() - limit));
    return true;
}

void TSvWorkArea::PopUndo() {
    LOG_SCOPE("");
    // The bitmap is checked before popping, so an entry is not lost when it cannot be restored.
    if (UndoList.empty() || !RegionBitmap())
        return;
    const TRegion last = std::move(UndoList.back());
    UndoList.pop_back();
    Restore(last);
}

bool TSvWorkArea::UndoChangesSelection(bool swap) const {
    const TSelvanBitmap* rb = RegionBitmap();
    // SwapUndo does nothing without a present selection, so the swap case reports no change then.
    if (UndoList.empty() || !rb || (swap && !HasRegion(rb)))
        return false;
    return !(UndoList.back() == RegionOf(rb));
}

void TSvWorkArea::SwapUndo() {
    LOG_SCOPE("");
    TSelvanBitmap* rb = RegionBitmap();
    if (!HasRegion(rb))
        return;
    // Copied before Restore overwrites it. With an empty list the selection stays and is simply
    // pushed.
    TRegion present = *rb->Region;
    if (!UndoList.empty()) {
        const TRegion last = std::move(UndoList.back());
        UndoList.pop_back();
        Restore(last);
    }
    UndoList.push_back(std::move(present));
}

bool TSvWorkArea::SaveStepAt(bool atTop) {
    ++UndoPos;
    TSelvanBitmap* rb = RegionBitmap();
    if (!HasRegion(rb))
        return true;
    if (UndoPos < 0)
        UndoPos = 0;
    // Entries from the new position on are dropped, so saving after an undo discards the steps
    // that could be redone. With three entries and UndoPos 0, the position becomes 1, entries 1
    // and 2 go, and the present selection becomes entry 1.
    while (UndoList.size() > std::size_t(UndoPos))
        UndoList.pop_back();
    UndoList.push_back(*rb->Region);
    UndoPos = int(UndoList.size()) - 1;
    StepAtTop = atTop;
    return true;
}

bool TSvWorkArea::SaveStep() {
    LOG_SCOPE("");
    const bool ok = SaveStepAt(true);
    // A step without a selection stores nothing: the position may stand one
    // past the last entry (the present step), never further.
    UndoPos = std::min(UndoPos, int(UndoList.size()));
    return ok;
}

void TSvWorkArea::UndoStep() {
    LOG_SCOPE("");
    // The first undo after a save also stores the present selection, so redo can reach it. With A
    // and B stored, UndoPos 1 and B selected, B is appended, UndoPos goes to 2 and back to 1, and
    // the step below restores A at 0.
    if (StepAtTop) {
        SaveStepAt(false);
        --UndoPos;
    }
    if (!UndoList.empty() && UndoPos > 0) {
        if (!RegionBitmap())
            return;
        UndoPos = std::min(UndoPos - 1, int(UndoList.size()) - 1);
        Restore(UndoList[std::size_t(UndoPos)]);
    } else {
        // Nothing earlier remains, so the selection is released. The list survives, and from -1
        // the next RedoStep restores entry 0.
        UndoPos = -1;
        Release(false);
    }
}

void TSvWorkArea::RedoStep() {
    LOG_SCOPE("");
    // Redo stops at the last entry and never alters the list.
    if (UndoPos < int(UndoList.size()) - 1) {
        ++UndoPos;
        if (UndoPos < 0)
            UndoPos = 0;
        if (!RegionBitmap())
            return;
        Restore(UndoList[std::size_t(UndoPos)]);
    }
}
