// Bit-depth conversion of a whole tiled image. Reduction to 8 bits picks one
// palette from a sample of at most 2000 x 2000 pixels and maps every tile to
// it; widening goes through a copy that turns indices into their colours.
// An image whose depth changes is built beside the old one and moved in.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/NearestCache.h"
#include "image/UnionBitmapCommit.h"
#include "platform/OrderedTasks.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr std::int64_t kSampleLimit = 2000LL * 2000LL;
constexpr std::int32_t kMapToPalette = 16;

bool MakeSample(TUnionBitmap& image, TSelvanBitmap& sample, const RGBQUAD* palette)
{
    const std::int64_t pixels = std::int64_t(image.Width) * image.Height;
    const bool indexed = image.BitsPerPixel == 8;
    if (pixels < kSampleLimit) {
        if (!sample.Create(image.Width, image.Height, image.BitsPerPixel, indexed ? palette : nullptr)) return false;
        return image.PutSelvanBitmap(sample, 0, 0, image.Width, image.Height, 0, 0, platform::SRCCOPY);
    }
    const std::int32_t w = std::max(1, std::int32_t(std::sqrt(double(image.Width) / image.Height) * 2000));
    const std::int32_t h = std::max(1, std::int32_t(std::sqrt(double(image.Height) / image.Width) * 2000));
    if (!sample.Create(w, h, image.BitsPerPixel, indexed ? palette : nullptr)) return false;
    HDC dc = sample.GetDC();
    if (!dc) return false;
    const bool ok = image.StretchBltToDC(dc, 0, 0, w, h, 0, 0, image.Width, image.Height, platform::SRCCOPY);
    sample.ReleaseDC(dc);
    return ok;
}

// Every 24-bit tile of `source` mapped straight into the 8-bit tile of
// `built`, tile by tile on the worker pool, against the first `count`
// palette entries (the colours the reduction really made).
bool MapTilesToPalette(TUnionBitmap& source, TUnionBitmap& built, const RGBQUAD* palette, int count)
{
    const int n = source.Layout().Count();
    const int window = platform::DefaultWindow();
    struct TSlot {
        std::unique_ptr<TNearestCache> cache;
        std::int8_t sourcePin = -1, builtPin = -1;
    };
    std::vector<TSlot> held(static_cast<std::size_t>(window));
    auto prepare = [&](int k, int slot) {
        TSlot& s = held[std::size_t(slot)];
        source.EnsureTile(k, 0);
        source.PinTile(k, 0, s.sourcePin);
        built.EnsureTile(k, 0);
        built.PinTile(k, 0, s.builtPin);
        const TSelvanBitmap& from = *source.Tile(k, 0);
        const TSelvanBitmap& to = *built.Tile(k, 0);
        return from.IsAllocated() && to.IsAllocated() && from.Handle.BitsPerPixel == 24 &&
               to.Handle.BitsPerPixel == 8 && from.Width == to.Width && from.Height == to.Height;
    };
    auto work = [&](int k, int slot) {
        TSlot& s = held[std::size_t(slot)];
        // Each slot keeps its cache: the tiles of a picture share most colours.
        if (!s.cache) s.cache = std::make_unique<TNearestCache>(palette, count);
        const TSelvanBitmap& from = *source.Tile(k, 0);
        TSelvanBitmap& to = *built.Tile(k, 0);
        for (std::int32_t y = 0; y < from.Height; ++y) {
            const std::uint8_t* p = from.PixelRow(y);
            std::uint8_t* out = to.PixelRow(y);
            for (std::int32_t x = 0; x < from.Width; ++x, p += 3) out[x] = s.cache->Index(p[2], p[1], p[0]);
        }
        return true;
    };
    auto release = [&](int k, int slot) {
        TSlot& s = held[std::size_t(slot)];
        source.UnpinTile(k, 0, s.sourcePin);
        built.UnpinTile(k, 0, s.builtPin);
        return true;
    };
    auto finish = [&](int k, int slot) {
        release(k, slot);
        unioncommit::MarkTileWritten(built, k);
        return true;
    };
    return platform::RunOrdered(n, window, prepare, work, finish, release);
}

} // namespace

bool TUnionBitmap::ChangeBitsPerPixel(std::uint16_t bitsPerPixel, std::int32_t flags, const RGBQUAD* palette,
                                      std::int32_t colorCount)
{
    LOG_SCOPE("");
    if (!IsCreated()) return false;
    RGBQUAD oldPalette[256];
    unioncommit::ReadPalette(*this, oldPalette);

    if (bitsPerPixel == 24) {
        TUnionBitmap built;
        built.SetBackColor(GetBackColor());
        if (!built.Create(Width, Height, 24, nullptr)) return false;
        if (!built.CopyRect(0, 0, Width, Height, *this, 0, 0, platform::SRCCOPY)) return false;
        return unioncommit::CommitBuiltImage(*this, built, nullptr);
    }
    // The row copy cannot fill 16-bit rows: refused rather than left empty.
    if (bitsPerPixel == 16) return false;
    if (bitsPerPixel != 8) return true;

    TSelvanBitmap sample;
    if (!MakeSample(*this, sample, oldPalette)) return false;
    if (!sample.ChangeBitsPerPixel(8, flags, palette, colorCount)) return false;
    RGBQUAD newPalette[256] = {};
    sample.GetColors(0, 256, newPalette);
    // Only the colours the reduction made: the entries past them are empty.
    const int made = std::clamp(sample.Handle.ColorCount, 1, 256);

    const bool small = std::int64_t(Width) * Height < kSampleLimit;
    if (small) {
        if (BitsPerPixel != 8) {
            TUnionBitmap built;
            built.SetBackColor(GetBackColor());
            if (!built.Create(Width, Height, 8, newPalette)) return false;
            if (!built.PutBitmap(sample)) return false;
            if (!unioncommit::CommitBuiltImage(*this, built, newPalette)) return false;
        } else if (!PutBitmap(sample)) {
            return false;
        }
    } else if (BitsPerPixel != 8) {
        // Each tile is mapped to the new palette on its own copy and moved
        // into the new image.
        TUnionBitmap built;
        built.SetBackColor(GetBackColor());
        if (!built.Create(Width, Height, 8, newPalette)) return false;
        if (BitsPerPixel == 24) {
            if (!MapTilesToPalette(*this, built, newPalette, made)) return false;
        } else {
            for (int k = 0; k < Layout().Count(); ++k) {
                EnsureTile(k, 0);
                TSelvanBitmap converted;
                if (!converted.Assign(*Tile(k, 0), platform::SRCCOPY)) return false;
                if (!converted.ChangeBitsPerPixel(8, kMapToPalette, newPalette, made)) return false;
                converted.SetColors(0, 256, newPalette);
                built.EnsureTile(k, 0);
                if (!built.Tile(k, 0)->Assign(converted, platform::SRCCOPY)) return false;
                unioncommit::MarkTileWritten(built, k);
            }
        }
        if (!unioncommit::CommitBuiltImage(*this, built, newPalette)) return false;
    } else {
        for (int k = 0; k < Layout().Count(); ++k) {
            EnsureTile(k, 0);
            if (!Tile(k, 0)->ChangeBitsPerPixel(8, kMapToPalette, newPalette, made)) return false;
            Tile(k, 0)->SetColors(0, 256, newPalette);
            unioncommit::MarkTileWritten(*this, k);
        }
    }
    SetColors(0, 256, newPalette);
    MarkAllModified();
    return true;
}
