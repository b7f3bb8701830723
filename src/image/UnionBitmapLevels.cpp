// TUnionBitmap: reduced levels made from level 0 for many tiles at once, the
// reductions on the worker pool.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "platform/OrderedTasks.h"

#include <algorithm>
#include <cstring>

namespace {

// What one tile of a job holds between the job's steps.
struct TLevelTile {
    bool fresh = false;                 // the reduced tile was made for this job, its bytes undefined
    std::int8_t pinnedSource = -1;      // IsOpen before the job pinned level 0
    std::int8_t pinnedReduced = -1;     // and the reduced level
};

// A job reduces a run of tiles: handing one small tile to a worker costs more
// than reducing it (the 60 x 60 tiles of a thumbnail), and a worker woken
// for each tile kept the calling thread busy waking them. A run ends within
// `kRunSourceBytes` of level-0 tiles (9 tiles at 8 bits, 3 at 24), so the
// tiles a window pins stay few.
constexpr std::int64_t kRunSourceBytes = std::int64_t(2) << 20;

struct TLevelRun {
    std::size_t first = 0, end = 0;  // the run's tiles: jobs[first, end)
};

} // namespace

// The bytes a background fill leaves after the pixels of every row (the file
// stores whole padded rows): zero at 24 bits, the background index at 8 bits.
// False for the depths whose padding is not whole bytes.
bool TUnionBitmap::SetRowPadding(TSelvanBitmap& tile, COLORREF background)
{
    if (tile.BitsPerPixel != 8 && tile.BitsPerPixel != 24) return false;
    const std::size_t used = std::size_t(tile.Width) * std::size_t(tile.BitsPerPixel / 8);
    const std::size_t padding = std::size_t(tile.Handle.BytesPerLine) - used;
    const std::uint8_t value = tile.BitsPerPixel == 8 ? std::uint8_t(background) : 0;
    if (padding > 0)
        for (std::int32_t y = 0; y < tile.Height; ++y) std::memset(tile.PixelRow(y) + used, value, padding);
    return true;
}

void TUnionBitmap::ReduceIntoTile(TSelvanBitmap& from, TSelvanBitmap& to, bool fresh)
{
    NoteReducedCopy();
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
    std::vector<TLevelRun> runs;
    for (std::size_t i = 0; i < jobs.size();) {
        TLevelRun run{i, i};
        std::int64_t bytes = 0;
        while (run.end < jobs.size() &&
               (run.end == run.first || bytes + State(jobs[run.end], 0).Size <= kRunSourceBytes))
            bytes += State(jobs[run.end++], 0).Size;
        runs.push_back(run);
        i = run.end;
    }
    const int window = std::min(platform::DefaultWindow(), int(runs.size()));
    std::vector<std::vector<TLevelTile>> held(static_cast<std::size_t>(window));
    auto prepare = [&](int job, int slot) {
        const TLevelRun& run = runs[std::size_t(job)];
        std::vector<TLevelTile>& tiles = held[std::size_t(slot)];
        tiles.assign(run.end - run.first, TLevelTile{});
        for (std::size_t i = run.first; i < run.end; ++i) {
            const int k = jobs[i];
            TLevelTile& t = tiles[i - run.first];
            EnsureTile(k, 0);
            PinTile(k, 0, t.pinnedSource);
            // The reduction overwrites every pixel: a tile not resident is
            // made without its background fill or a swap read, its memory
            // taken by the worker.
            t.fresh = !Tile(k, level)->IsAllocated();
            if (t.fresh && !MakeRoomForTile(k, level)) return false;
            if (!t.fresh) EnsureTile(k, level);
            PinTile(k, level, t.pinnedReduced);
            if (!Tile(k, 0)->IsAllocated() || (!t.fresh && !Tile(k, level)->IsAllocated())) return false;
        }
        return true;
    };
    auto work = [&](int job, int slot) {
        const TLevelRun& run = runs[std::size_t(job)];
        const std::vector<TLevelTile>& tiles = held[std::size_t(slot)];
        for (std::size_t i = run.first; i < run.end; ++i) {
            const bool fresh = tiles[i - run.first].fresh;
            if (fresh && !TakeTilePixels(jobs[i], level, nullptr)) return false;
            ReduceIntoTile(*Tile(jobs[i], 0), *Tile(jobs[i], level), fresh);
        }
        return true;
    };
    auto unpin = [&](int k, TLevelTile& t) {
        UnpinTile(k, 0, t.pinnedSource);
        UnpinTile(k, level, t.pinnedReduced);
    };
    auto finish = [&](int job, int slot) {
        const TLevelRun& run = runs[std::size_t(job)];
        std::vector<TLevelTile>& tiles = held[std::size_t(slot)];
        for (std::size_t i = run.first; i < run.end; ++i) {
            const int k = jobs[i];
            unpin(k, tiles[i - run.first]);
            TTileState& here = State(k, level);
            here.Blank = 0;
            here.Current = 1;
            State(k, 0).Modified = 0;
        }
        return true;
    };
    auto discard = [&](int job, int slot) {
        const TLevelRun& run = runs[std::size_t(job)];
        std::vector<TLevelTile>& tiles = held[std::size_t(slot)];
        // Tiles the failed prepare did not reach hold nothing to give back.
        for (std::size_t i = run.first; i < run.end; ++i) {
            const int k = jobs[i];
            TLevelTile& t = tiles[i - run.first];
            unpin(k, t);
            // Made for the job and never written: its next use loads it as before.
            if (t.fresh) DropTileUnwritten(k, level);
        }
        return true;
    };
    // A failed run leaves its tiles and the ones after it to the caller's
    // pass, which makes them one by one as before.
    platform::RunOrdered(int(runs.size()), window, prepare, work, finish, discard);
}
