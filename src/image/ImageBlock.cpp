// The image block: the pixels of a tiled image inside another file, tile by
// tile on all four levels (or, on request, as one bitmap). Size, depth,
// palette and mode belong to the enclosing file.
#include "image/UnionBitmap.h"

#include "foundation/CallTrace.h"
#include "image/CompressedBlock.h"
#include "image/SelvanBitmap.h"
#include "platform/File.h"

#include <vector>

namespace {

constexpr std::uint32_t kBlockTileSize = kTileSize;
constexpr std::uint32_t kBlockLevels = kLevelCount;

bool WriteTilePayload(platform::TFile& file, TSelvanBitmap& tile, std::uint8_t mode)
{
    const std::int64_t bytes = tile.Handle.ImageBytes();
    if (!tile.IsAllocated() || bytes <= 0 || bytes > std::int64_t(UINT32_MAX)) return false;
    return WriteCompressedBlock(file, tile.Handle.Bits.get(), std::uint32_t(bytes), mode);
}

} // namespace

bool TUnionBitmap::SaveToHandle(platform::TFile& file, std::uint8_t mode, bool singleBitmap, TProgressSink* progress)
{
    LOG_SCOPE("");
    if (!IsCreated()) return false;
    if (singleBitmap) {
        TSelvanBitmap whole;
        RGBQUAD palette[256] = {};
        if (BitsPerPixel == 8) GetColors(0, 256, palette);
        if (!whole.Create(Width, Height, BitsPerPixel, BitsPerPixel == 8 ? palette : nullptr) || !whole.IsAllocated())
            return false;
        if (!PutSelvanBitmap(whole, 0, 0, Width, Height, 0, 0, platform::SRCCOPY)) return false;
        return whole.SaveToHandle(file, mode);
    }

    const int n = layout_.Count();
    if (!file.WriteU32(kBlockTileSize) || !file.WriteU32(kBlockLevels)) return false;
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) flags[std::size_t(k)] = State(k, 0).Blank ? 1 : 0;
    if (n > 0 && !file.Write(flags.data(), flags.size())) return false;

    if (progress) progress->Start(kLevelCount * n - 1);
    for (int level = 0; level < kLevelCount; ++level) {
        for (int k = 0; k < n; ++k) {
            if (!flags[std::size_t(k)]) {
                EnsureTile(k, level);
                // Forced: a level drawn from level 0 directly (painting, tags)
                // ends the chain of pending reductions for the others.
                if (level > 0) {
                    bool updated = false;
                    UpdateReducedTile(k, level, true, updated);
                }
                if (!WriteTilePayload(file, *Tile(k, level), mode)) {
                    if (progress) progress->Finish();
                    return false;
                }
            }
            if (progress) progress->Progress(level * n + k);
        }
    }
    if (progress) progress->Finish();
    return true;
}

bool TUnionBitmap::LoadFromHandle(platform::TFile& file, std::uint8_t mode, TProgressSink* progress)
{
    LOG_SCOPE("");
    if (!IsCreated()) return false;
    std::uint32_t tileSize = 0, levels = 0;
    if (!file.ReadU32(tileSize) || !file.ReadU32(levels)) return false;
    const int n = layout_.Count();
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(n));
    if (n > 0 && !file.Read(flags.data(), flags.size())) return false;
    // A block cut to another grid would be misread tile by tile.
    if (tileSize != std::uint32_t(tileSize_) || levels != std::uint32_t(kLevelCount)) return false;

    if (progress) progress->Start(kLevelCount * n - 1);
    bool ok = true;
    for (int level = 0; level < kLevelCount && ok; ++level) {
        for (int k = 0; k < n; ++k) {
            TTileState& st = State(k, level);
            if (flags[std::size_t(k)] == 0) {
                EnsureTile(k, level);
                TSelvanBitmap& tile = *Tile(k, level);
                const std::int64_t bytes = tile.Handle.ImageBytes();
                if (!tile.IsAllocated() || bytes != std::int64_t(st.Size) ||
                    !ReadCompressedBlock(file, tile.Handle.Bits.get(), std::uint32_t(bytes), mode)) {
                    ok = false;
                    break;
                }
                st.Blank = 0;
                // Taken from the file as stored: the reduced copies are current.
                if (level == 0) st.Modified = 0;
                else st.Current = 1;
            } else {
                st.Blank = 1;
            }
            if (progress) progress->Progress(level * n + k);
        }
    }
    if (progress) progress->Finish();
    return ok;
}

bool TUnionBitmap::SaveRectToHandle(platform::TFile& file, std::uint8_t mode, const TTileRect& rect, bool singleBitmap)
{
    LOG_SCOPE("");
    const std::int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return false;
    TUnionBitmap part;
    RGBQUAD palette[256] = {};
    if (BitsPerPixel == 8) GetColors(0, 256, palette);
    if (!part.Create(w, h, BitsPerPixel, BitsPerPixel == 8 ? palette : nullptr)) return false;
    part.SetBackColor(GetBackColor());
    if (!part.CopyRect(0, 0, w, h, *this, rect.left, rect.top, platform::SRCCOPY)) return false;
    return part.SaveToHandle(file, mode, singleBitmap, nullptr);
}
