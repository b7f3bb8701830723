#include "image/UnionBitmapCommit.h"

#include "image/SelvanBitmap.h"
#include "image/SelvanFileInternal.h"

namespace unioncommit {

bool CommitBuiltImage(TUnionBitmap& target, TUnionBitmap& built, const RGBQUAD* palette)
{
    if (!target.Create(built.Width, built.Height, built.BitsPerPixel, palette)) return false;
    if (palette) target.SetColors(0, 256, palette);
    const int n = built.Layout().Count();
    for (int level = 0; level < kLevelCount; ++level) {
        for (int k = 0; k < n; ++k) {
            const TTileState& from = built.State(k, level);
            if (!from.Blank || built.IsTileLoaded(k, level)) {
                target.EnsureTile(k, level);
                built.EnsureTile(k, level);
                selvanfile::SwapSelvanBitmaps(*target.Tile(k, level), *built.Tile(k, level));
                // What came back is the target's background fill: not kept twice.
                built.Tile(k, level)->Free();
            }
            TTileState& to = target.State(k, level);
            to.Blank = from.Blank;
            to.Modified = from.Modified;
            to.Current = from.Current;
        }
    }
    return true;
}

void MarkTileWritten(TUnionBitmap& image, int index)
{
    TTileState& s0 = image.State(index, 0);
    s0.Blank = 0;
    s0.Modified = 1;
    for (int level = 0; level < kLevelCount; ++level) image.State(index, level).Current = 0;
}

void ReadPalette(TUnionBitmap& image, RGBQUAD* palette)
{
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{};
    image.GetColors(0, 256, palette);
}

std::optional<QRegion> TakeRegion(TUnionBitmap& image)
{
    if (TSelvanBitmap* mask = image.RegionBitmap(); mask && mask->HasRegion()) return mask->GetRegion(1);
    return std::nullopt;
}

void PutRegion(TUnionBitmap& image, const std::optional<QRegion>& region)
{
    if (!region) return;
    if (TSelvanBitmap* mask = image.RegionBitmap()) mask->SetRegion(*region, REGION_SET);
}

} // namespace unioncommit
