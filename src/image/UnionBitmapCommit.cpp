/*
 * Swaps a separately built image into place, sets the state of tiles filled directly, and carries
 * a palette or a region across in copies the caller holds.
 */
#include "image/UnionBitmapCommit.h"

#include "image/SelvanBitmap.h"
#include "image/SelvanFileInternal.h"

namespace unioncommit {

bool CommitBuiltImage(TUnionBitmap& target, TUnionBitmap& built, const RGBQUAD* palette)
{
    if (!built.IsCreated()) return false;
    target.TakeImageFrom(built, palette);
    return true;
}

void MarkTileWritten(TUnionBitmap& image, int index)
{
    NoteTileChange();
    TTileState& s0 = image.State(index, 0);
    s0.Blank = 0;
    s0.Modified = 1;
    for (int level = 0; level < kLevelCount; ++level) image.State(index, level).Current = 0;
}

void ReadPalette(TUnionBitmap& image, RGBQUAD* palette)
{
    // Zeroed first, so an entry that GetColors does not fill reads as black; the array needs room
    // for 256.
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{};
    image.GetColors(0, 256, palette);
}

std::optional<QRegion> TakeRegion(TUnionBitmap& image)
{
    // No mask, or a mask without a region, gives nullopt, which PutRegion ignores.
    if (TSelvanBitmap* mask = image.MaskIfMade(); mask && mask->HasRegion()) return mask->GetRegion(1);
    return std::nullopt;
}

void PutRegion(TUnionBitmap& image, const std::optional<QRegion>& region)
{
    if (!region) return;
    if (TSelvanBitmap* mask = image.RegionBitmap()) mask->SetRegion(*region, REGION_SET);
}

} // namespace unioncommit
