// The image block: the pixels of a tiled image inside another file, tile by
// tile on all four levels (or, on request, as one bitmap). Size, depth,
// palette and mode belong to the enclosing file.
//
// Tiles are coded on the worker pool in a bounded window while the file is
// read and written in order on the calling thread, so a file comes out byte
// for byte as one tile after the other would write it.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/CompressedBlock.h"
#include "image/ImageBlockSolid.h"
#include "image/SelvanBitmap.h"
#include "image/TileBuffers.h"
#include "image/TileCache.h"
#include "platform/File.h"
#include "platform/OrderedTasks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <new>
#include <tuple>
#include <vector>

// What one job of a save's or a read's window holds between its steps; in a
// named namespace, as the save's class (a member of TUnionBitmap) keeps them.
namespace imageblock {
struct TBlockSlot {
    bool inflate = false;                        // `block` waits to be inflated into the tile
    bool copy = false;                           // `block` holds the tile's raw bytes, read aside
    // A blank tile of one colour: written as drawn (`block` is its colour's), read back blank.
    bool solid = false;
    bool made = false;                           // the tile was made for this job, its pixels undefined
    bool streamed = false;                       // the tile is read from the swap file for this job only
    bool scratch = false;                        // the level is reduced from level 0 into `reduced` and coded there
    bool ready = false;                          // `block` was coded at the tile's level-0 job: no work left
    std::array<bool, kLevelCount> reduce{};      // levels made from level 0 by this job
    std::array<bool, kLevelCount> fresh{};       // of those, tiles made for this job, their bytes undefined
    std::array<std::int8_t, kLevelCount> pinned{};  // IsOpen before the job pinned the level (-1: not pinned)
    std::vector<std::uint8_t> block;
    TSelvanBitmap reduced;                       // a level's tile reduced for coding only
    std::unique_ptr<std::uint8_t[]> spare;       // its pixels between jobs, room for any reduced tile
};
} // namespace imageblock

using imageblock::TBlockSlot;

namespace {

constexpr std::uint32_t kBlockTileSize = kTileSize;
constexpr std::uint32_t kBlockLevels = kLevelCount;

// Job j of the block is tile j % n of level j / n. A blank tile has nothing in
// the file, so only the drawn tiles' jobs run, in the same order: a blank
// design of 100,000 x 100,000 pixels (43,681 tiles a level) costs no per-tile work.
std::vector<int> DrawnTileJobs(const std::vector<std::uint8_t>& blankFlags)
{
    const int n = int(blankFlags.size());
    std::vector<int> jobs;
    for (int level = 0; level < kLevelCount; ++level)
        for (int k = 0; k < n; ++k)
            if (!blankFlags[std::size_t(k)]) jobs.push_back(level * n + k);
    return jobs;
}

// Progress still counts every job of the block, the blank ones as they are passed.
bool RunDrawnTileJobs(const std::vector<int>& jobs, int total, int window, const platform::TJobStep& prepare,
                      const platform::TJobStep& work, const platform::TJobStep& finish,
                      const platform::TJobStep& discard, TProgressSink* progress,
                      const platform::TJobStep& hasWork = {})
{
    int passed = 0;
    auto passTo = [&](int job) {
        for (; progress && passed < job; ++passed) progress->Progress(passed);
    };
    auto byJob = [&jobs](const platform::TJobStep& step) {
        return platform::TJobStep([&jobs, &step](int j, int slot) { return step(jobs[std::size_t(j)], slot); });
    };
    const platform::TJobStep finishInOrder = [&](int job, int slot) {
        passTo(job);
        passed = job + 1;
        return finish(job, slot);
    };
    if (progress) progress->Start(total - 1);
    const bool ok = platform::RunOrdered(int(jobs.size()), window, byJob(prepare), byJob(work), byJob(finishInOrder),
                                         byJob(discard), hasWork ? byJob(hasWork) : platform::TJobStep());
    if (ok) passTo(total);
    if (progress) progress->Finish();
    return ok;
}

// Reduced blocks coded ahead are kept up to this many bytes, and within what
// the tile budget has left; beyond it a level is reduced and coded again at
// its own job.
constexpr std::int64_t kAheadLimit = std::int64_t(32) << 20;

// A tile the save needed and could not have: the save fails in the words of
// what ran short (TWholeRead), never writing the tile as background.
bool Unread()
{
    tilecache::NoteUnreadTile();
    return false;
}

bool TileFits(const TSelvanBitmap& tile)
{
    const std::int64_t bytes = tile.Handle.ImageBytes();
    return tile.IsAllocated() && bytes > 0 && bytes <= std::int64_t(UINT32_MAX);
}

} // namespace

// One save of the tiled block: its head (tile size, levels, the blank
// flags), then each drawn tile's block of each level, coded on the worker
// pool and written in order.
//
// Job j is tile j % n of level j / n, the order of the file. A level-0 job
// also makes the tile's out-of-date reduced levels from the pixels at hand;
// the later jobs of those levels only code them. A window of at most the
// drawn tiles' count has finished a tile's level-0 job before its reduced
// levels' jobs start.
//
// With every drawn tile resident, an out-of-date level that is not
// resident either is not made as a tile: level 0 is reduced into a slot's
// bitmap and coded from there, and the level stays out of date until
// it is drawn. A save of a new design then first touches no fresh pages
// for reduced copies it only writes (a third as many bytes again as level
// 0; fresh pages are dear, far more than reading level 0 once more), and
// keeps no memory for them. Only in tiles where each level halves the one
// above (all but odd edges), at 8 or 24 bits: there a level made later
// from the level above, as the row painters make them, holds the same
// pixels as the saved one made from level 0. Level 0 of such a tile stays
// marked as changed since its levels were made, which sends both kinds of
// painter to make them.
class TUnionBitmap::TBlockSave {
public:
    TBlockSave(TUnionBitmap& image, platform::TFile& file, std::uint8_t mode, TProgressSink* progress,
               COLORREF readerBack)
        : b_(image), file_(file), mode_(mode), progress_(progress), n_(image.layout_.Count()),
          readerBack_(readerBack) {}

    bool Run();

private:
    bool WriteHead();
    void Plan();
    bool HalvesExactly(int k) const;
    bool IsSolid(int k) const { return !flags_[std::size_t(k)] && b_.State(k, 0).Blank; }
    // Two blank colours give the same pixels at the image's depth.
    bool ReadAlike(COLORREF a, COLORREF b) const { return imageblock::ReadAlike(b_.BitsPerPixel, a, b); }
    bool SolidBlock(int k, int level, std::vector<std::uint8_t>& out);
    std::vector<std::uint8_t>& KeptBlock(int k, int level);
    bool CodeReduced(int k, int level, TBlockSlot& s, std::vector<std::uint8_t>& out);
    void CodeLevelsAhead(int k, TBlockSlot& s);
    void UnpinAll(int k, TBlockSlot& s);
    bool Prepare(int job, int slot);
    bool PrepareReductions(int k, TBlockSlot& s);
    bool Work(int job, int slot);
    bool Finish(int job, int slot);
    bool Discard(int job, int slot);

    TUnionBitmap& b_;
    platform::TFile& file_;
    const std::uint8_t mode_;
    TProgressSink* const progress_;
    const int n_;
    const COLORREF readerBack_;
    std::vector<std::uint8_t> flags_;
    // The coded blocks of blank tiles written as drawn, by colour, level and size.
    struct TSolidKey {
        COLORREF colour;
        int level;
        std::int32_t width, height;
        bool operator<(const TSolidKey& o) const {
            return std::tie(colour, level, width, height) < std::tie(o.colour, o.level, o.width, o.height);
        }
    };
    std::map<TSolidKey, std::vector<std::uint8_t>> solids_;
    std::vector<std::uint8_t> codedOnly_;  // bit r: level r reduced for coding only
    bool allResident_ = true;
    std::int64_t reducedBytes_ = 0;  // the largest reduced tile
    std::vector<int> jobs_;
    int drawn_ = 0;
    std::vector<TBlockSlot> held_;
    // Such a level's block is coded at the tile's level-0 job while level 0
    // is still in the worker's cache (reducing it later reads it again from
    // memory), and kept, deflated, until the level's own job writes it; that
    // job then needs no worker. The first `drawn` jobs are the drawn tiles'
    // level 0, in tile order: a tile's place among them indexes the kept blocks.
    bool codeAhead_ = false;
    std::vector<std::vector<std::uint8_t>> ahead_;
    std::int64_t aheadLimit_ = 0;
    std::atomic<std::int64_t> aheadBytes_{0};
};

bool TUnionBitmap::TBlockSave::WriteHead() {
    if (!file_.WriteU32(kBlockTileSize) || !file_.WriteU32(kBlockLevels)) return false;
    flags_.assign(static_cast<std::size_t>(n_), 0);
    for (int k = 0; k < n_; ++k)
        flags_[std::size_t(k)] = b_.State(k, 0).Blank && ReadAlike(b_.BlankColor(k), readerBack_) ? 1 : 0;
    return n_ == 0 || file_.Write(flags_.data(), flags_.size());
}

void TUnionBitmap::TBlockSave::Plan() {
    codedOnly_.assign(static_cast<std::size_t>(n_), 0);
    for (int k = 0; k < n_ && allResident_; ++k)
        allResident_ = flags_[std::size_t(k)] || IsSolid(k) || b_.IsTileResident(k, 0);
    for (int r = 1; r < kLevelCount; ++r)
        for (int k = 0; k < n_; ++k) reducedBytes_ = std::max(reducedBytes_, b_.TileBytes(k, r));
    jobs_ = DrawnTileJobs(flags_);
    drawn_ = int(jobs_.size()) / kLevelCount;
    held_ = std::vector<TBlockSlot>(static_cast<std::size_t>(std::min(platform::DefaultWindow(), std::max(drawn_, 1))));
    codeAhead_ = allResident_ && mode_ == kBlockModeCompressed;
    ahead_.resize(codeAhead_ ? std::size_t(drawn_) * (kLevelCount - 1) : 0);
    aheadLimit_ = std::clamp(tilecache::Budget() - tilecache::ResidentBytes(), std::int64_t(0), kAheadLimit);
}

bool TUnionBitmap::TBlockSave::HalvesExactly(int k) const {
    if (b_.BitsPerPixel != 8 && b_.BitsPerPixel != 24) return false;
    for (int j = 1; j < kLevelCount; ++j) {
        const TTileRect &above = b_.TileRect(k, j - 1), &here = b_.TileRect(k, j);
        if (above.Width() != 2 * here.Width() || above.Height() != 2 * here.Height()) return false;
    }
    return true;
}

std::vector<std::uint8_t>& TUnionBitmap::TBlockSave::KeptBlock(int k, int level) {
    const auto at = std::lower_bound(jobs_.begin(), jobs_.begin() + drawn_, k) - jobs_.begin();
    return ahead_[std::size_t(at) * (kLevelCount - 1) + std::size_t(level - 1)];
}

// Level `level` of tile k reduced from its level 0 into the slot's bitmap
// and coded into `out`. One buffer a slot serves every level and tile
// size: no page of it is mapped twice.
bool TUnionBitmap::TBlockSave::CodeReduced(int k, int level, TBlockSlot& s, std::vector<std::uint8_t>& out) {
    if (!s.spare) s.spare = tilebuffers::Take(std::size_t(reducedBytes_));
    if (!b_.ShapeAsTile(s.reduced, k, level, nullptr, std::move(s.spare))) return false;
    b_.ReduceIntoTile(*b_.Tile(k, 0), s.reduced, true);
    const bool coded =
        EncodeBlock(s.reduced.Handle.Bits.get(), std::uint32_t(s.reduced.Handle.ImageBytes()), mode_, out);
    s.spare = s.reduced.TakePixels();
    return coded;
}

// What is not kept (no memory, over the limit) its own job codes again.
void TUnionBitmap::TBlockSave::CodeLevelsAhead(int k, TBlockSlot& s) {
    // The worker's own, for the life of its thread: no pages mapped (and
    // unmapped at the end) per save.
    thread_local std::vector<std::uint8_t> coded;
    for (int r = 1; r < kLevelCount; ++r) {
        if ((codedOnly_[std::size_t(k)] >> r & 1) == 0) continue;
        if (!CodeReduced(k, r, s, coded)) return;
        const std::int64_t bytes = std::int64_t(coded.size());
        if (aheadBytes_.fetch_add(bytes) + bytes > aheadLimit_) {
            aheadBytes_.fetch_sub(bytes);
            return;
        }
        try {
            KeptBlock(k, r).assign(coded.begin(), coded.end());
        } catch (const std::bad_alloc&) {
            aheadBytes_.fetch_sub(bytes);
            return;
        }
    }
}

void TUnionBitmap::TBlockSave::UnpinAll(int k, TBlockSlot& s) {
    for (int level = 0; level < kLevelCount; ++level) b_.UnpinTile(k, level, s.pinned[std::size_t(level)]);
}

// A blank tile's level as a drawn one of its colour: the tile filled as a
// load of it fills it, coded once for every tile of that colour and size.
bool TUnionBitmap::TBlockSave::SolidBlock(int k, int level, std::vector<std::uint8_t>& out) {
    const TTileRect& r = b_.TileRect(k, level);
    const TSolidKey key{b_.BlankColor(k), level, r.Width(), r.Height()};
    auto found = solids_.find(key);
    if (found == solids_.end()) {
        const std::int64_t bytes = b_.TileBytes(k, level);
        TSelvanBitmap tile;
        std::vector<std::uint8_t> coded;
        if (bytes < 0 || !b_.ShapeAsTile(tile, k, level, nullptr, tilebuffers::Take(std::size_t(bytes))) ||
            !TileFits(tile))
            return false;
        b_.FillTileBackground(tile, key.colour);
        const bool ok = EncodeBlock(tile.Handle.Bits.get(), std::uint32_t(tile.Handle.ImageBytes()), mode_, coded);
        tilebuffers::Give(tile.TakePixels(), std::size_t(bytes));
        if (!ok) return false;
        found = solids_.emplace(key, std::move(coded)).first;
    }
    out = found->second;
    return true;
}

bool TUnionBitmap::TBlockSave::Prepare(int job, int slot) {
    const int level = job / n_, k = job % n_;
    TBlockSlot& s = held_[std::size_t(slot)];
    s.pinned.fill(-1);
    s.reduce.fill(false);
    s.fresh.fill(false);
    s.solid = IsSolid(k);
    if (s.solid) {
        // Nothing of the image is touched: the tile stays blank.
        s.scratch = s.streamed = false;
        s.ready = true;
        return SolidBlock(k, level, s.block);
    }
    s.ready = level > 0 && codeAhead_ && !KeptBlock(k, level).empty();
    if (s.ready) {
        // Copied, not swapped: the slot keeps its buffer for the next
        // level-0 job (giving it back would unmap its pages).
        std::vector<std::uint8_t>& kept = KeptBlock(k, level);
        s.block.assign(kept.begin(), kept.end());
        kept = {};
        return true;
    }
    s.scratch = level > 0 && (codedOnly_[std::size_t(k)] >> level & 1) != 0;
    if (s.scratch) {
        b_.EnsureTile(k, 0);
        b_.PinTile(k, 0, s.pinned[0]);
        return TileFits(*b_.Tile(k, 0));
    }
    // A swapped-out tile is read by the worker (the reads run in
    // parallel) and given back unwritten after its job: its swap region
    // still holds it, so it is neither written back nor kept resident.
    s.streamed = !b_.Tile(k, level)->IsAllocated() && !b_.State(k, level).Blank;
    if (s.streamed && !b_.MakeTileForOverwrite(k, level, nullptr)) return Unread();
    if (!s.streamed) b_.EnsureTile(k, level);
    b_.PinTile(k, level, s.pinned[std::size_t(level)]);
    if (!TileFits(*b_.Tile(k, level))) return false;
    return level != 0 || PrepareReductions(k, s);
}

// A level-0 job also makes the tile's out-of-date reduced levels, or leaves
// them to be coded only.
bool TUnionBitmap::TBlockSave::PrepareReductions(int k, TBlockSlot& s) {
    const bool mayDefer = allResident_ && HalvesExactly(k);
    for (int r = 1; r < kLevelCount; ++r) {
        const TTileState& st = b_.State(k, r);
        // Forced: a level drawn from level 0 directly (painting,
        // tags) ends the chain of pending reductions for the others.
        if (!st.Modified && st.Current) continue;
        if (mayDefer && !b_.IsTileResident(k, r)) {
            codedOnly_[std::size_t(k)] |= std::uint8_t(1u << r);
            continue;
        }
        s.reduce[std::size_t(r)] = true;
        // The reduction overwrites every pixel: a tile not resident is
        // made without its background fill or a swap read, and the
        // worker takes its memory and first touches its pages.
        s.fresh[std::size_t(r)] = !b_.Tile(k, r)->IsAllocated();
        if (s.fresh[std::size_t(r)] && !b_.MakeRoomForTile(k, r)) return Unread();
        if (!s.fresh[std::size_t(r)]) b_.EnsureTile(k, r);
        b_.PinTile(k, r, s.pinned[std::size_t(r)]);
        if (!s.fresh[std::size_t(r)] && !b_.Tile(k, r)->IsAllocated()) return false;
    }
    return true;
}

bool TUnionBitmap::TBlockSave::Work(int job, int slot) {
    const int level = job / n_, k = job % n_;
    TBlockSlot& s = held_[std::size_t(slot)];
    if (s.scratch) return CodeReduced(k, level, s, s.block);
    // Lost pixels are not saved as background.
    if (s.streamed && !b_.ReadTileFromSwap(k, level)) return Unread();
    TSelvanBitmap& tile = *b_.Tile(k, level);
    for (int r = 1; r < kLevelCount; ++r) {
        if (!s.reduce[std::size_t(r)]) continue;
        if (s.fresh[std::size_t(r)] && !b_.TakeTilePixels(k, r, nullptr)) return Unread();
        b_.ReduceIntoTile(tile, *b_.Tile(k, r), s.fresh[std::size_t(r)]);
    }
    if (!EncodeBlock(tile.Handle.Bits.get(), std::uint32_t(tile.Handle.ImageBytes()), mode_, s.block)) return false;
    if (level == 0 && codeAhead_) CodeLevelsAhead(k, s);
    return true;
}

bool TUnionBitmap::TBlockSave::Finish(int job, int slot) {
    // Cancel (or an end asked from outside) stops the save between tiles.
    if (progress_ && progress_->Cancelled()) return false;
    const int k = job % n_;
    TBlockSlot& s = held_[std::size_t(slot)];
    bool reduced = false;
    for (int r = 1; r < kLevelCount; ++r)
        if (s.reduce[std::size_t(r)]) {
            TTileState& st = b_.State(k, r);
            st.Blank = 0;
            st.Current = 1;
            reduced = true;
        }
    if (job < n_ && codedOnly_[std::size_t(k)] != 0) b_.State(k, 0).Modified = 1;
    else if (reduced) b_.State(k, 0).Modified = 0;
    UnpinAll(k, s);
    if (s.streamed) b_.DropTileUnwritten(k, job / n_);
    s.streamed = false;
    s.solid = false;
    if (!file_.Write(s.block.data(), s.block.size())) return false;
    if (progress_) progress_->Progress(job);
    return true;
}

bool TUnionBitmap::TBlockSave::Discard(int job, int slot) {
    const int k = job % n_;
    TBlockSlot& s = held_[std::size_t(slot)];
    UnpinAll(k, s);
    // A tile made for the job and not finished is dropped unwritten: its
    // next use loads it as before the save.
    if (s.streamed) b_.DropTileUnwritten(k, job / n_);
    s.streamed = false;
    for (int r = 1; r < kLevelCount; ++r)
        if (s.fresh[std::size_t(r)]) b_.DropTileUnwritten(k, r);
    return true;
}

bool TUnionBitmap::TBlockSave::Run() {
    if (!WriteHead()) return false;
    Plan();
    const auto step = [this](bool (TBlockSave::*f)(int, int)) {
        return platform::TJobStep([this, f](int job, int slot) { return (this->*f)(job, slot); });
    };
    const bool ok = RunDrawnTileJobs(jobs_, kLevelCount * n_, int(held_.size()), step(&TBlockSave::Prepare),
                                     step(&TBlockSave::Work), step(&TBlockSave::Finish), step(&TBlockSave::Discard),
                                     progress_, [this](int, int slot) { return !held_[std::size_t(slot)].ready; });
    // Kept for the next save's slots (or tiles of their size) rather than
    // unmapped here.
    for (TBlockSlot& s : held_)
        if (s.spare) tilebuffers::Give(std::move(s.spare), std::size_t(reducedBytes_));
    return ok;
}

bool TUnionBitmap::SaveToHandle(platform::TFile& file, std::uint8_t mode, bool singleBitmap, TProgressSink* progress,
                                std::optional<COLORREF> readerBack)
{
    LOG_SCOPE("");
    if (!IsCreated()) return false;
    if (singleBitmap) return SaveAsOneBitmap(file, mode);
    return TBlockSave(*this, file, mode, progress, readerBack.value_or(backColor_)).Run();
}

bool TUnionBitmap::SaveAsOneBitmap(platform::TFile& file, std::uint8_t mode)
{
    TSelvanBitmap whole;
    RGBQUAD palette[256] = {};
    if (BitsPerPixel == 8) GetColors(0, 256, palette);
    if (!whole.Create(Width, Height, BitsPerPixel, BitsPerPixel == 8 ? palette : nullptr) || !whole.IsAllocated())
        return false;
    if (!PutSelvanBitmap(whole, 0, 0, Width, Height, 0, 0, platform::SRCCOPY)) return false;
    return whole.SaveToHandle(file, mode);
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

    // The file is read in order here; only the inflating runs on the workers.
    const std::vector<int> jobs = DrawnTileJobs(flags);
    for (int k = 0; k < n; ++k)
        if (flags[std::size_t(k)]) {
            // Blank in the file: of this image's background.
            for (int level = 0; level < kLevelCount; ++level) State(k, level).Blank = 1;
            State(k, 0).HasOwnBack = 0;
        }
    const int window = platform::DefaultWindow();
    std::vector<TBlockSlot> held(static_cast<std::size_t>(window));
    // When the tiles do not all fit in the budget, the early ones are evicted
    // while the later ones load: each tile's deflated block then goes to its
    // swap region as it comes in, and evicting it writes nothing.
    std::int64_t incoming = 0;
    for (const int job : jobs) incoming += std::int64_t(State(job % n, job / n).Size);
    const bool holdPacked = incoming > tilecache::Budget() - tilecache::ResidentBytes();
    // A tile whose first level is of one colour stays blank of it: its
    // reduced levels' blocks are passed over.
    imageblock::TOneColourBlocks oneColourBlocks;
    std::vector<COLORREF> oneColour(static_cast<std::size_t>(n));
    std::vector<std::uint8_t> isOneColour(static_cast<std::size_t>(n), 0);
    auto shapeOf = [&](int k, int level) {
        const TTileRect& r = TileRect(k, level);
        return imageblock::TTileShape{r.Width(), r.Height(), RowBytes(r.Width(), BitsPerPixel), BitsPerPixel};
    };
    // Level 0's block read aside and told apart: true when it is of one colour.
    auto readFirstLevel = [&](int k, TBlockSlot& s, bool& failed) {
        const imageblock::TTileShape shape = shapeOf(k, 0);
        const std::uint32_t size = std::uint32_t(State(k, 0).Size);
        std::uint32_t length = size;
        failed = true;
        if (mode == kBlockModeRefused || (mode == kBlockModeCompressed && !file.ReadU32(length))) return false;
        s.inflate = mode == kBlockModeCompressed && length < size;
        try {
            s.block.resize(s.inflate ? length : size);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (!file.Read(s.block.data(), s.block.size())) return false;
        // A raw block longer than expected is skipped to its end.
        if (!s.inflate && length > size && !file.Seek(std::int64_t(length) - size, platform::TSeekOrigin::Current))
            return false;
        failed = false;
        const std::optional<COLORREF> colour =
            oneColourBlocks.Of(s.block.data(), std::uint32_t(s.block.size()), s.inflate, shape);
        if (!colour) return false;
        oneColour[std::size_t(k)] = imageblock::ReadAlike(BitsPerPixel, *colour, backColor_) ? backColor_ : *colour;
        isOneColour[std::size_t(k)] = 1;
        return true;
    };
    auto skipBlock = [&](int k, int level) {
        std::uint32_t length = State(k, level).Size;
        if (mode == kBlockModeCompressed && !file.ReadU32(length)) return false;
        const std::int64_t at = file.Position();
        return at >= 0 && file.Size() - at >= std::int64_t(length) &&
               file.Seek(std::int64_t(length), platform::TSeekOrigin::Current);
    };
    auto prepare = [&](int job, int slot) {
        const int level = job / n, k = job % n;
        TBlockSlot& s = held[std::size_t(slot)];
        s.pinned.fill(-1);
        s.inflate = s.solid = s.made = s.copy = false;
        if (level > 0 && isOneColour[std::size_t(k)]) {
            s.solid = true;
            return skipBlock(k, level);
        }
        bool failed = false;
        if (level == 0 && readFirstLevel(k, s, failed)) {
            s.solid = true;
            return true;
        }
        if (failed) return false;
        // A tile not resident yet is made without filling it: the block
        // overwrites it whole, and its pages are first touched by the worker.
        s.made = !Tile(k, level)->IsAllocated();
        if (s.made) MakeTileForOverwrite(k, level, nullptr);
        else EnsureTile(k, level);
        TSelvanBitmap& tile = *Tile(k, level);
        PinTile(k, level, s.pinned[std::size_t(level)]);
        const std::int64_t bytes = tile.Handle.ImageBytes();
        if (!tile.IsAllocated() || bytes != std::int64_t(State(k, level).Size)) return false;
        const std::uint32_t size = std::uint32_t(bytes);
        // Level 0's bytes are at hand already: copied, or inflated by the worker.
        if (level == 0) {
            s.copy = !s.inflate;
            return true;
        }
        if (mode != kBlockModeCompressed) return ReadCompressedBlock(file, tile.Handle.Bits.get(), size, mode);
        std::uint32_t length = 0;
        if (!file.ReadU32(length)) return false;
        if (length >= size) {
            // Stored raw; a block longer than expected is skipped to its end.
            return file.Read(tile.Handle.Bits.get(), size) &&
                   (length == size || file.Seek(std::int64_t(length) - size, platform::TSeekOrigin::Current));
        }
        try {
            s.block.resize(length);
        } catch (const std::bad_alloc&) {
            return false;
        }
        s.inflate = true;
        return file.Read(s.block.data(), length);
    };
    auto work = [&](int job, int slot) {
        TBlockSlot& s = held[std::size_t(slot)];
        if (s.solid) return true;
        TSelvanBitmap& tile = *Tile(job % n, job / n);
        if (s.copy) {
            std::memcpy(tile.Handle.Bits.get(), s.block.data(), s.block.size());
            return true;
        }
        if (!s.inflate) return true;
        return InflateBlock(s.block.data(), std::uint32_t(s.block.size()), tile.Handle.Bits.get(),
                            std::uint32_t(tile.Handle.ImageBytes()));
    };
    auto finish = [&](int job, int slot) {
        const int level = job / n, k = job % n;
        TBlockSlot& s = held[std::size_t(slot)];
        if (s.solid) {
            if (level == 0) RestoreBlankTile(k, oneColour[std::size_t(k)]);
            if (progress) progress->Progress(job);
            return true;
        }
        TTileState& st = State(k, level);
        st.Blank = 0;
        // Taken from the file as stored: the reduced copies are current.
        if (level == 0) {
            NoteTileChange();  // new pixels, with their reduced copies current
            st.Modified = 0;
        } else {
            st.Current = 1;
            NoteReducedCopy();
        }
        if (holdPacked && s.inflate) HoldPackedInSwap(k, level, s.block);
        UnpinTile(k, level, s.pinned[std::size_t(level)]);
        if (progress) progress->Progress(job);
        return true;
    };
    auto discard = [&](int job, int slot) {
        const int level = job / n, k = job % n;
        TBlockSlot& s = held[std::size_t(slot)];
        if (s.solid) return true;
        UnpinTile(k, level, s.pinned[std::size_t(level)]);
        // Still blank: a tile made for the job and left undecoded is dropped,
        // so its next use fills it with the background.
        if (s.made) SwapOutTile(k, level);
        return true;
    };

    const bool ok = RunDrawnTileJobs(jobs, kLevelCount * n, window, prepare, work, finish, discard, progress);
    // From here on the resident tiles may be drawn on.
    layout_.ClearSwapHeld();
    return ok;
}

bool TUnionBitmap::SaveRectToHandle(platform::TFile& file, std::uint8_t mode, const TTileRect& rect, bool singleBitmap,
                                    std::optional<COLORREF> readerBack)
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
    return part.SaveToHandle(file, mode, singleBitmap, nullptr, readerBack.value_or(backColor_));
}
