// TUnionBitmap: reduced levels made from level 0 for many tiles at once, the
// reductions on the worker pool.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "platform/OrderedTasks.h"

#include <algorithm>
#include <cstring>

namespace {

// The bytes a background fill leaves after the pixels of every row (the file
// stores whole padded rows): zero at 24 bits, the background index at 8 bits.
// False for the depths whose padding is not whole bytes.
bool SetRowPadding(TSelvanBitmap& tile, COLORREF background)
{
    if (tile.BitsPerPixel != 8 && tile.BitsPerPixel != 24) return false;
    const std::size_t used = std::size_t(tile.Width) * std::size_t(tile.BitsPerPixel / 8);
    const std::size_t padding = std::size_t(tile.Handle.BytesPerLine) - used;
    const std::uint8_t value = tile.BitsPerPixel == 8 ? std::uint8_t(background) : 0;
    if (padding > 0)
        for (std::int32_t y = 0; y < tile.Height; ++y) std::memset(tile.PixelRow(y) + used, value, padding);
    return true;
}

// What one job holds between its steps.
struct TLevelSlot {
    bool fresh = false;                 // the reduced tile was made for this job, its bytes undefined
    std::int8_t pinnedSource = -1;      // IsOpen before the job pinned level 0
    std::int8_t pinnedReduced = -1;     // and the reduced level
};

} // namespace

void TUnionBitmap::ReduceIntoTile(TSelvanBitmap& from, TSelvanBitmap& to, bool fresh)
{
    if (fresh && !SetRowPadding(to, backColor_)) FillTileBackground(to, backColor_);
    if (!ReduceTilePixels(from, to) && fresh) FillTileBackground(to, backColor_);
}

void TUnionBitmap::UpdateReducedTiles(const std::vector<int>& indices, int level)
{
    LOG_SCOPE("");
    if (level < 1 || level >= kLevelCount) return;
    // The tiles GetLevelTileDC would reduce: drawn at level 0, this level not
    // current. The others it leaves to the caller's own pass.
    std::vector<int> jobs;
    for (const int index : indices) {
        const TTileState& here = State(index, level);
        if (!State(index, 0).Blank && (here.Modified || !here.Current)) jobs.push_back(index);
    }
    if (jobs.empty()) return;
    const int window = std::min(platform::DefaultWindow(), int(jobs.size()));
    std::vector<TLevelSlot> held(static_cast<std::size_t>(window));
    auto prepare = [&](int job, int slot) {
        const int k = jobs[std::size_t(job)];
        TLevelSlot& s = held[std::size_t(slot)];
        s.pinnedSource = s.pinnedReduced = -1;
        EnsureTile(k, 0);
        PinTile(k, 0, s.pinnedSource);
        // The reduction overwrites every pixel: a tile not resident is made
        // without its background fill or a swap read.
        s.fresh = !Tile(k, level)->IsAllocated();
        if (s.fresh) MakeTileForOverwrite(k, level, nullptr);
        else EnsureTile(k, level);
        PinTile(k, level, s.pinnedReduced);
        return Tile(k, 0)->IsAllocated() && Tile(k, level)->IsAllocated();
    };
    auto work = [&](int job, int slot) {
        const int k = jobs[std::size_t(job)];
        ReduceIntoTile(*Tile(k, 0), *Tile(k, level), held[std::size_t(slot)].fresh);
        return true;
    };
    auto unpin = [&](int k, TLevelSlot& s) {
        UnpinTile(k, 0, s.pinnedSource);
        UnpinTile(k, level, s.pinnedReduced);
    };
    auto finish = [&](int job, int slot) {
        const int k = jobs[std::size_t(job)];
        TLevelSlot& s = held[std::size_t(slot)];
        unpin(k, s);
        TTileState& here = State(k, level);
        here.Blank = 0;
        here.Current = 1;
        State(k, 0).Modified = 0;
        return true;
    };
    auto discard = [&](int job, int slot) {
        const int k = jobs[std::size_t(job)];
        TLevelSlot& s = held[std::size_t(slot)];
        unpin(k, s);
        // Made for the job and never written: its next use loads it as before.
        if (s.fresh) DropTileUnwritten(k, level);
        return true;
    };
    // A failed job leaves its tile and the ones after it to the caller's
    // pass, which makes them one by one as before.
    platform::RunOrdered(int(jobs.size()), window, prepare, work, finish, discard);
}
