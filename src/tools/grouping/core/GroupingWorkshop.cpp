/*
 * Keeps a cut-out of a 24-bit image for editing, along with a selection and an undo history that
 * refer to its images. MakeBitmaps sets up the images and the history, and DeleteBitmaps takes
 * them down with the dependants first. Combining or dropping a selection changes the region on
 * WorkArea's region bitmap and then brings the mask up to date. SelectionMask unpacks that mask
 * into bytes for pixel work such as ReplaceInSelection.
 */
#include "tools/grouping/core/GroupingWorkshop.h"

#include "image/UnionBitmap.h"
#include "platform/PixelTypes.h"

#include <algorithm>
#include <new>

using platform::TRegion;

TGroupingWorkshop::TGroupingWorkshop() = default;

TGroupingWorkshop::~TGroupingWorkshop()
{
    // The history and the selection point into the images: they go first.
    UndoStack.reset();
    WorkArea.FreeMask();
    Shown = nullptr;
}

int TGroupingWorkshop::Width() const { return WorkBitmap ? WorkBitmap->Width : 0; }
int TGroupingWorkshop::Height() const { return WorkBitmap ? WorkBitmap->Height : 0; }

bool TGroupingWorkshop::MakeBitmaps(TUnionBitmap& source, const QRect& rect)
{
    const QRect whole(0, 0, source.Width, source.Height);
    // A rectangle partly outside is cut to the source: columns 80 to 129 of a 100-pixel-wide image
    // leave 20. One wholly outside leaves nothing and is refused below.
    const QRect area = rect.isEmpty() ? whole : rect.intersected(whole);
    if (area.isEmpty() || source.BitsPerPixel != 24) return false;
    const int w = area.width(), h = area.height();
    try {
        OriginalBitmap = std::make_unique<TUnionBitmap>();
        GroupingSourceBitmap = std::make_unique<TUnionBitmap>();
        BackupBitmap = std::make_unique<TUnionBitmap>();
        bool ok = OriginalBitmap->Create(w, h, 24, nullptr) &&
                  OriginalBitmap->CopyRect(0, 0, w, h, source, area.left(), area.top(), platform::SRCCOPY) &&
                  GroupingSourceBitmap->Create(w, h, 24, nullptr) && BackupBitmap->Create(w, h, 24, nullptr);
        // An edited image that already exists is kept with its contents; only a missing one is
        // made as a copy of the original. A failure in this function frees it all the same.
        if (ok && !WorkBitmap) {
            WorkBitmap = std::make_unique<TUnionBitmap>();
            ok = WorkBitmap->Create(w, h, 24, nullptr) && WorkBitmap->CopyTiles(*OriginalBitmap);
        }
        if (!ok) {
            DeleteBitmaps();
            return false;
        }
        Shown = WorkBitmap.get();
        WorkArea.FreeMask();
        // The history is given plain pointers to the images and the selection, so it can be made
        // only once they exist.
        UndoStack = std::make_unique<NewGrouingUndo>(GroupingSourceBitmap.get(), WorkBitmap.get(), BackupBitmap.get(),
                                                     &WorkArea);
    } catch (const std::bad_alloc&) {
        DeleteBitmaps();
        return false;
    }
    return true;
}

void TGroupingWorkshop::DeleteBitmaps()
{
    UndoStack.reset();
    WorkArea.FreeMask();
    WorkArea.ClearUndo();
    WorkArea.UndoPos = -1;
    // Shown points at one of the images freed below and would dangle if it kept its value.
    Shown = nullptr;
    GroupingSourceBitmap.reset();
    BackupBitmap.reset();
    OriginalBitmap.reset();
    WorkBitmap.reset();
}

void TGroupingWorkshop::ShowOriginal(bool original)
{
    Shown = original ? OriginalBitmap.get() : WorkBitmap.get();
    // The selection belongs to the shown image, so the mask must be rebuilt after the switch.
    WorkArea.RefreshFromRegion();
}

std::int32_t TGroupingWorkshop::StepFlag(std::int32_t kind) const
{
    const bool followsPreview = kind == wsFilterStep || kind == wsHalftoneStep || kind == wsSelectionStep;
    // A filter step gives 1 while the preview is shown and 0 otherwise; a blur step gives 0 either
    // way.
    return followsPreview && PreviewShown ? 1 : 0;
}

void TGroupingWorkshop::RecordStep(std::int32_t kind)
{
    if (UndoStack) UndoStack->Push(kind, StepFlag(kind));
}

TSelectionMask TGroupingWorkshop::SelectionMask() const
{
    TSelectionMask mask;
    if (!WorkArea.HasSelection()) return mask;
    const platform::TRegionRect& b = WorkArea.Bounds;
    // The right and bottom edges are exclusive: left 10 and right 15 make a width of 5.
    mask.Bounds = QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
    mask.Inside.assign(std::size_t(mask.Bounds.width()) * std::size_t(mask.Bounds.height()), 0);
    for (int y = 0; y < mask.Bounds.height(); ++y) {
        const std::uint8_t* row = WorkArea.Mask->PixelRow(y);
        std::uint8_t* out = mask.Inside.data() + std::size_t(y) * std::size_t(mask.Bounds.width());
        // The mask packs eight pixels into a byte, the leftmost in the highest bit: x = 10 tests
        // byte 1 with 0x80 >> 2 = 0x20.
        for (int x = 0; x < mask.Bounds.width(); ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 1 : 0;
    }
    return mask;
}

QRect TGroupingWorkshop::DropSelection()
{
    TSelvanBitmap* rb = WorkArea.RegionBitmap();
    if (!HasRegion(rb)) return {};
    // The rectangle has to be taken before the region is freed, as callers get it back as the area
    // that was covered.
    const platform::TRegionRect b = RegionOf(rb).BoundingRect();
    FreeRegion(rb);
    WorkArea.UpdateMask(nullptr);
    return QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
}

void TGroupingWorkshop::CombineSelection(const TRegion& region, TAreaCombine combine)
{
    TSelvanBitmap* rb = WorkArea.RegionBitmap();
    if (!rb) return;
    TRegionCombine mode = TRegionCombine::Replace;
    // Without a region the mode stays Replace even for Subtraction, so the first area drawn always
    // becomes the selection.
    if (HasRegion(rb)) mode = combine == TAreaCombine::Subtraction ? TRegionCombine::Subtract : TRegionCombine::Add;
    CombineRegion(rb, region, mode);
    WorkArea.RefreshFromRegion();
}

void TGroupingWorkshop::SelectWhole()
{
    // With a region present, CombineSelection adds even in Set mode, so the old one must go first
    // for a true replacement.
    DropSelection();
    if (!Shown) return;
    CombineSelection(TRegion::FromRect(0, 0, Shown->Width, Shown->Height), TAreaCombine::Set);
}

bool TGroupingWorkshop::InvertSelection()
{
    if (!WorkArea.HasSelection()) return false;
    WorkArea.Invert();
    return true;
}

bool TGroupingWorkshop::CountArea(TAreaCombine combine)
{
    if (combine == TAreaCombine::Set) {
        AreaCount = 1;
        return false;
    }
    // Set counts as the first area, so the 998th area after it brings the count to 999 and returns
    // true.
    if (++AreaCount < kMaxCombinedAreas) return false;
    AreaCount = 0;
    return true;
}

std::int64_t TGroupingWorkshop::ReplaceInSelection(const std::vector<TListColour>& from, TListColour to)
{
    if (!WorkBitmap || !WorkArea.HasSelection()) return 0;
    const TSelectionMask mask = SelectionMask();
    TAreaImage area;
    if (!area.Read(*WorkBitmap, &mask)) return -1;
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x) {
            const std::size_t i = area.At(x, y);
            if (!area.Inside(i)) continue;
            // Each pixel is tested once and set at most once, so a pixel already given `to` is not
            // replaced again when `to` is itself in the list.
            if (std::any_of(from.begin(), from.end(), [&](TListColour c) { return area.Has(i, c); })) area.Set(i, to);
        }
    // Until this call the new colours exist only in `area`.
    return area.WriteBack(*WorkBitmap);
}

void TGroupingWorkshop::CloseShape(TAreaCombine combine)
{
    const TRegion shape = ShapeRegion(ShapeKind, AreaStart, AreaEnd);
    CombineSelection(shape, combine);
}

void TGroupingWorkshop::CloseOutline(TAreaCombine combine)
{
    const TRegion outline = OutlineRegion(PointList);
    // The points are dropped even when they enclose nothing; the selection then stays as it is.
    PointList.clear();
    if (!outline.IsEmpty()) CombineSelection(outline, combine);
}

void TGroupingWorkshop::ResetState()
{
    PreviewShown = SourcePrepared = PenDown = BlockPending = GroupingDone = MouseBusy = Ready = false;
    UndoWasEnabled = RedoWasEnabled = false;
    PointerOutside = true;
    SourceColor = TargetColor = 0;
    InitCount = 0;
    FilterLastCount = PenLastCount = IrregularLastCount = GroupingLastCount = 0;
    // These corners make a 1 x 1 rectangle, for which isEmpty() is false, so the absence of a
    // block has to be recognised by the -1 corners.
    BlockRect = QRect(QPoint(-1, -1), QPoint(-1, -1));
}
