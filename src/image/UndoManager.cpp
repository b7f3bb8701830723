/*
 * Keeps before-images of bitmap tiles in files on disk and reads them back to undo or redo steps.
 * BeginStep opens a bundle, the save methods must then run before pixels change, and Undo, Redo or
 * RevertTiles bring images back. A step's before-image doubles as the after-image of the step
 * before: BeginStep reserves a slot for each tile the last step saved, and the next save of that
 * tile fills it. PrepareRedo writes slots still unfilled when a step is undone. One file is open
 * at a time, chosen by generation_, and current_ indexes the last step done.
 */
#include "image/UndoManager.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/SwapFile.h"
#include "image/TileCache.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

// Undo files of this process still on disk; whatever is left when the process
// ends is deleted then, so no before-image outlives the run.
class TUndoFileRegistry {
public:
    void DeleteAll() {
        for (const QString& path : paths_)
            platform::DeleteFileAt(path);
        paths_.clear();
    }
    void Add(const QString& path) { paths_.insert(path); }
    void Remove(const QString& path) { paths_.erase(path); }

private:
    std::set<QString> paths_;
};

// Never destroyed, so a store that goes after the exit handler still finds it.
TUndoFileRegistry& UndoFiles() {
    static TUndoFileRegistry* registry = [] {
        auto* r = new TUndoFileRegistry;
        // By the time this handler runs the static is set, so calling UndoFiles() from it returns
        // the same registry.
        std::atexit([] { UndoFiles().DeleteAll(); });
        return r;
    }();
    return *registry;
}

} // namespace

// Pairs with malloc-family memory, so a pointer from new must not be given to an owner using this
// deleter.
void TUndoManager::TFreeDeleter::operator()(std::uint8_t* p) const { std::free(p); }

TUndoManager::TUndoManager(int levelCount, int across, int down, TTileLayout& layout, TUndoTileHost& host,
                           const QString& basePath)
    : levelCount_(levelCount), across_(across), down_(down), layout_(&layout), host_(&host), basePath_(basePath) {
    LOG_SCOPE("");
    const std::size_t n = std::size_t(TileCount());
    reserved_.assign(n, TReserved{});
    outstanding_.assign(n, TReserved{});
    reference_.assign(n, std::nullopt);
    cache_.Reset(n);
    generation_ = 0;
    valid_ = OpenUndoFiles(0);
}

TUndoManager::~TUndoManager() {
    steps_.clear();
    file_.Close();
    // Walks a copy of the set, because DeleteGenerationFiles erases from createdGenerations_ and
    // would invalidate the iterator.
    for (int g : std::set<int>(createdGenerations_))
        DeleteGenerationFiles(g);
}

// Level 1 and generation 2 give the base path followed by "1_2.undo"; this class passes level 0
// throughout.
QString TUndoManager::UndoFileName(int level, int generation) const {
    return basePath_ + QString::number(level) + QLatin1Char('_') + QString::number(generation) +
           QStringLiteral(".undo");
}

bool TUndoManager::OpenUndoFiles(int generation) {
    const QString path = UndoFileName(0, generation);
    // A generation created earlier may hold images that steps still refer to, so its file is
    // reopened as an existing one and is not registered again.
    const bool reuse = createdGenerations_.count(generation) != 0;
    if (!OpenPrivateFile(path, reuse, file_)) {
        WRITE_EXCEPTION_LOG(ERR_FILE_OPEN);
        return false;
    }
    if (!reuse) {
        createdGenerations_.insert(generation);
        UndoFiles().Add(path);
    }
    return true;
}

void TUndoManager::CloseUndoFiles() { file_.Close(); }

// Does nothing when the right file is already open. A failed open is not returned here; the read
// and write methods test file_.IsOpen() themselves.
void TUndoManager::SelectGeneration(int generation) {
    if (generation == generation_ && file_.IsOpen())
        return;
    generation_ = generation;
    CloseUndoFiles();
    OpenUndoFiles(generation);
}

void TUndoManager::DeleteGenerationFiles(int generation) {
    if (generation == generation_)
        file_.Close();
    const QString path = UndoFileName(0, generation);
    platform::DeleteFileAt(path);
    UndoFiles().Remove(path);
    createdGenerations_.erase(generation);
    // The colours kept for blank slots are keyed by generation and position, and mean nothing once
    // that file is gone.
    std::erase_if(blankSlots_, [generation](const auto& kept) { return kept.first.first == generation; });
}

// Clears the flags only. The positions stay stale, so read a position only while its used flag is
// set.
void TUndoManager::ClearReserved() {
    for (TReserved& r : reserved_)
        r.used = 0;
}

// Opens the next step, or with reuse set seals the last one by adding a bundle that only holds its
// after-slots. Undone steps are discarded first, since new work replaces them. A sealed list has
// one bundle more than it has steps, hence the size minus 2: with two steps and the seal, size is
// 3 and the last step is index 1.
void TUndoManager::BeginStep(bool reuse) {
    LOG_SCOPE("");
    stepOpen_ = !reuse;
    bool noted = false;
    while (int(steps_.size()) - 2 > current_) {
        steps_.pop_back();
        noted = true;
    }
    if (!steps_.empty() && int(steps_.size()) - 2 == current_)
        noted = true;
    ++current_;
    if (!noted || reuse) {
        auto bundle = std::make_unique<TUndoBundle>();
        if (!steps_.empty())
            bundle->end = steps_.back()->end;
        steps_.push_back(std::move(bundle));
        ReserveAfterSlots(*steps_.back());
        steps_.back()->generation = generation_;
    } else {
        // Recycle the undone step (or the sealing bundle after it).
        TUndoBundle& bundle = *steps_.back();
        ClearReserved();
        bool same = true;
        // A bundle whose generation differs from its predecessor's began a new file. Its
        // outstanding slots lie in the older file, so below it restarts at 0 with no reservations.
        if (steps_.size() >= 2 && bundle.generation != steps_[steps_.size() - 2]->generation)
            same = false;
        for (const TUndoSlot& slot : bundle.outstanding) {
            reserved_[std::size_t(slot.tile)].used = 1;
            reserved_[std::size_t(slot.tile)].position = slot.position;
        }
        while (!bundle.before.empty()) {
            const TUndoEntry& e = bundle.before.back();
            // Gives back only the space this step added itself. With slots of 100 bytes, end at
            // 500 and saved tiles 3 (in a reserved slot) and 7 (appended), only 7 is subtracted
            // and end returns to 400. Blank tiles never took space.
            if (!e.blank && !reserved_[std::size_t(e.tile)].used)
                bundle.end -= SlotSize(e.tile);
            bundle.before.pop_back();
        }
        bundle.after.clear();
        bundle.afterLost = false;
        if (!same) {
            CloseUndoFiles();
            generation_ = bundle.generation;
            OpenUndoFiles(generation_);
            bundle.end = 0;
            ClearReserved();
        }
    }
    // Must come last, as ReserveAfterSlots reads the Saved flags of the step before to know which
    // tiles need a slot.
    layout_->ClearSaved();
}

// Lays out slots for the after-images of the step before. If end is 200, slots take 100 bytes and
// tiles 3 and 5 were saved, they get 200 and 300, and end becomes 400. A tile still holding an
// unfilled reservation keeps it, because its pixels have not been saved since.
void TUndoManager::ReserveAfterSlots(TUndoBundle& bundle) {
    std::uint64_t pos = bundle.end;
    const int n = TileCount();
    for (int t = 0; t < n; ++t) {
        if (!State0(t).Saved || reserved_[std::size_t(t)].used)
            continue;
        reserved_[std::size_t(t)] = TReserved{1, pos};
        bundle.afterSlots.push_back(TUndoSlot{pos, t});
        pos += SlotSize(t);
    }
    // Records every unfilled reservation, older ones included, so that recycling this bundle can
    // restore them. This must precede the clearing below.
    for (int t = 0; t < n; ++t)
        if (reserved_[std::size_t(t)].used)
            bundle.outstanding.push_back(TUndoSlot{reserved_[std::size_t(t)].position, t});
    bundle.end = pos;
    // The limit is tested only between steps, so the images a step appends stay in one file, which
    // may grow past it. The slots just laid out still belong to the old file, where PrepareRedo
    // fills them.
    if (pos > generationLimit_) {
        CloseUndoFiles();
        ++generation_;
        OpenUndoFiles(generation_);
        bundle.end = 0;
        ClearReserved();
    }
}

// Keeps the tile's image once per step, before its first change; later calls return at once. False
// means there is no before-image. With no step at all there is nothing to record, which counts as
// success.
bool TUndoManager::SaveTile(int tile) {
    TTileState& st = State0(tile);
    if (st.Saved || steps_.empty())
        return true;
    // A tile refused once is not tried again while the flag stands: its pixels may have changed
    // since, and a late image would not be the state before the step.
    if (st.Refused)
        return false;
    LOG_SCOPE("");
    TUndoBundle& bundle = *steps_.back();
    TUndoEntry entry;
    entry.tile = tile;
    entry.bits = bits_;
    bool filledReservation = false;
    TReserved& r = reserved_[std::size_t(tile)];
    // A blank tile costs the file nothing. A slot kept for the step before
    // stays empty: that step's redo finds the colour with this entry.
    if (st.Blank) {
        entry.blank = true;
        entry.colour = host_->TileBlankColor(tile);
        if (r.used) {
            blankSlots_[{generation_, r.position}] = entry.colour;
            r.used = 0;
        }
        bundle.before.push_back(entry);
        st.Saved = 1;
        return true;
    }
    if (r.used) {
        entry.position = r.position;
        r.used = 0;
        filledReservation = true;
    } else {
        // No reservation, so no earlier step waits for this image and it goes at the end of the
        // file.
        entry.position = bundle.end;
        bundle.end += SlotSize(tile);
    }
    if (!WriteTileImage(entry)) {
        // The tile stays as it is, so the step still puts back all it wrote
        // (the shortfall is counted, and told by whoever needed the tile).
        // A reservation whose slot may now hold part of this image is lost
        // to the steps before, which then no longer redo.
        if (filledReservation)
            for (std::size_t i = 0; i + 1 < steps_.size(); ++i)
                steps_[i]->afterLost = true;
        else
            bundle.end -= SlotSize(tile);
        st.Refused = 1;
        return false;
    }
    bundle.before.push_back(entry);
    st.Saved = 1;
    return true;
}

// Both corners are inclusive and tile indices run row by row. With 4 tiles across, first 5 and
// last 10 give columns 1 to 2 of rows 1 to 2: tiles 5, 6, 9 and 10.
void TUndoManager::SaveRect(int left, int top, int right, int bottom) {
    const int first = host_->TileIndexAtPoint(left, top);
    const int last = host_->TileIndexAtPoint(right, bottom);
    const int c0 = first % across_, r0 = first / across_;
    const int c1 = last % across_, r1 = last / across_;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            SaveTile(r * across_ + c);
}

void TUndoManager::SaveRowSpan(int x, int y, int length) {
    const int first = host_->TileIndexAtPoint(x, y);
    const int last = host_->TileIndexAtPoint(x + length, y);
    for (int t = first; t <= last; ++t)
        if (!State0(t).Saved)
            SaveTile(t);
}

// Writes the full-size level 0 image into the entry's slot. writeFailCode_ stays 0 when the
// failure is not one of disk space or file size, and PrepareRedo then reports a plain write error.
bool TUndoManager::WriteTileImage(const TUndoEntry& entry) {
    writeFailCode_ = 0;
    host_->EnsureTile(entry.tile, 0);
    TSelvanBitmap* tile = host_->TileBitmap(entry.tile, 0);
    if (!file_.IsOpen() || !tile || !tile->IsAllocated())
        return false;
    const std::int64_t bytes = tile->Handle.ImageBytes();
    // An image of another size would run into the neighbouring slot or leave part of this one
    // unwritten.
    if (bytes != std::int64_t(SlotSize(entry.tile)))
        return false;
    if (!DiskTakes(basePath_, std::uint64_t(bytes))) {
        tilecache::NoteShortfall(tilecache::TShortOf::Disk);
        writeFailCode_ = ERR_DISK_FULL;
        return false;
    }
    // The slot is about to hold pixels. A colour left from a discarded step would otherwise be
    // taken for its content in PrepareRedo.
    blankSlots_.erase({generation_, entry.position});
    if (file_.Seek(std::int64_t(entry.position)) && file_.Write(tile->Handle.Bits.get(), std::size_t(bytes)))
        return true;
    tilecache::NoteWriteShortfall(file_.WriteError());
    writeFailCode_ = file_.WriteError() == EFBIG ? ERR_SWAP_TOO_LARGE : ERR_DISK_FULL;
    return false;
}

bool TUndoManager::ReadTileImage(const TUndoEntry& entry) {
    if (entry.blank) {
        host_->RestoreBlankTile(entry.tile, entry.colour);
        return true;
    }
    if (!file_.IsOpen() || !file_.Seek(std::int64_t(entry.position)))
        return false;
    if (!host_->IsTileLoaded(entry.tile, 0))
        host_->CreateTile(entry.tile, 0, nullptr);
    TSelvanBitmap* tile = host_->TileBitmap(entry.tile, 0);
    if (!tile || !tile->IsAllocated())
        return false;
    const std::int64_t bytes = tile->Handle.ImageBytes();
    if (bytes != std::int64_t(SlotSize(entry.tile)))
        return false;
    // Read into a copy first, so a short read leaves the tile as it was.
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[std::size_t(bytes)]);
    if (!data || !file_.Read(data.get(), std::size_t(bytes)))
        return false;
    std::copy_n(data.get(), std::size_t(bytes), tile->Handle.Bits.get());
    NoteTileChange();
    // Level 0 now has other pixels, so the flags of every level must change with it, not just
    // those of level 0.
    for (int level = 0; level < levelCount_; ++level) {
        layout_->states[level][std::size_t(entry.tile)].Modified = 1;
        layout_->states[level][std::size_t(entry.tile)].Current = 0;
    }
    State0(entry.tile).Blank = 0;
    return true;
}

// Goes on after a failed tile, so one unreadable image does not keep the others from coming back.
bool TUndoManager::RestoreEntries(const std::vector<TUndoEntry>& entries) {
    bool ok = true;
    for (const TUndoEntry& e : entries) {
        if (!ReadTileImage(e)) {
            WRITE_EXCEPTION_LOG(ERR_FILE_READ);
            ok = false;
        }
    }
    return ok;
}

// Unlike reserved_, which the open step uses up, outstanding_ is a snapshot of the slots that had
// no image when the bundle was made.
void TUndoManager::RebuildOutstanding(const TUndoBundle& bundle) {
    for (TReserved& r : outstanding_)
        r.used = 0;
    for (const TUndoSlot& slot : bundle.outstanding)
        outstanding_[std::size_t(slot.tile)] = TReserved{1, slot.position};
}

// Makes sure the after-images of the current step exist before its pixels are replaced. Returns
// false only when pace asks to stop; a failed write marks the step as not redoable and the undo
// still goes ahead.
bool TUndoManager::PrepareRedo(const TTilePace& pace, bool keepRedo) {
    if (stepOpen_) {
        // Seals the open step so its tiles have after-slots. BeginStep advances current_ although
        // no step was added, so it is set back.
        BeginStep(true);
        RebuildOutstanding(*steps_.back());
        --current_;
    }
    TUndoBundle& bundle = *steps_[std::size_t(current_)];
    SelectStepFiles(bundle);
    // The after-images were gathered by an earlier undo, or no bundle follows to say where they
    // belong.
    if (!bundle.after.empty() || std::size_t(current_ + 1) >= steps_.size())
        return true;
    if (!keepRedo) {
        // Marked as not redoable, the step comes back from its before-images
        // alone; the next step begun recycles the bundle.
        bundle.afterLost = true;
        bundle.afterLostCode = 0;
        return true;
    }
    const TUndoBundle& next = *steps_[std::size_t(current_ + 1)];
    if (next.generation != bundle.generation)
        RebuildOutstanding(next);
    const bool wasLost = bundle.afterLost;
    const std::uint32_t wasLostCode = bundle.afterLostCode;
    // Preparing counts as the first half of the progress and restoring as the second: 10 tiles
    // report up to 10 of 20 here, then 10 to 19 in Undo.
    const int total = 2 * int(bundle.before.size());
    for (const TUndoSlot& slot : next.afterSlots) {
        // Stopped here, nothing of the design has changed: the images written
        // so far are written again by the next undo (the tiles are the same).
        if (pace && pace(std::min(int(bundle.after.size()), total / 2), total)) {
            bundle.after.clear();
            bundle.afterLost = wasLost;
            bundle.afterLostCode = wasLostCode;
            redoLostCode_ = 0;
            return false;
        }
        TUndoEntry entry;
        entry.position = slot.position;
        entry.tile = slot.tile;
        entry.bits = bits_;
        const TReserved& o = outstanding_[std::size_t(slot.tile)];
        // A slot still outstanding was never filled, so the tile's present pixels are the
        // after-image. Otherwise a later step has already put its before-image there.
        const bool unwritten = o.used && o.position == slot.position;
        if (unwritten && State0(slot.tile).Blank) {
            // A blank tile's image is its colour: nothing goes to the file.
            entry.blank = true;
            entry.colour = host_->TileBlankColor(slot.tile);
        } else if (const auto kept = blankSlots_.find({bundle.generation, slot.position});
                   !unwritten && kept != blankSlots_.end()) {
            // A later step found the tile blank and kept its colour for the slot.
            entry.blank = true;
            entry.colour = kept->second;
        } else if (unwritten && !WriteTileImage(entry)) {
            WRITE_EXCEPTION_LOG(ERR_FILE_WRITE);
            bundle.afterLost = true;
            bundle.afterLostCode = writeFailCode_ ? writeFailCode_ : ERR_FILE_WRITE;
            redoLostCode_ = bundle.afterLostCode;
        }
        // Added even if the write failed; afterLost is what keeps Redo from using it.
        bundle.after.push_back(entry);
    }
    return true;
}

bool TUndoManager::Undo(const TTilePace& pace, bool keepRedo) {
    LOG_SCOPE("");
    lastStepLost_ = false;
    lastStepCancelled_ = false;
    redoLostCode_ = 0;
    if (current_ < 0)
        return false;
    if (!PrepareRedo(pace, keepRedo)) {
        lastStepCancelled_ = true;
        return false;
    }
    TUndoBundle& bundle = *steps_[std::size_t(current_)];
    --current_;
    // Restoring in stoppable pieces needs an after-image for each tile, to put back what was done.
    // Without that, the restore runs through in one go.
    if (!pace || bundle.afterLost || !Covers(bundle.after, bundle.before))
        return RestoreSide(bundle, false);
    SelectStepFiles(bundle);
    const int n = int(bundle.before.size());
    if (RestoreEntriesInPieces(bundle.before, bundle.after, pace, n, 2 * n))
        return true;
    // After a stop the tiles are back in their done state, so the step counts as done again. A
    // read error does not move current_ back.
    if (lastStepCancelled_)
        ++current_;
    return false;
}

bool TUndoManager::Redo(const TTilePace& pace) {
    LOG_SCOPE("");
    lastStepLost_ = false;
    lastStepCancelled_ = false;
    // The last bundle is the seal and not a step, so it can't be redone.
    if (!(int(steps_.size()) - 2 > current_))
        return false;
    ++current_;
    const TUndoBundle& bundle = *steps_[std::size_t(current_)];
    if (!pace || bundle.afterLost || !Covers(bundle.before, bundle.after))
        return RestoreSide(bundle, true);
    SelectStepFiles(bundle);
    if (RestoreEntriesInPieces(bundle.after, bundle.before, pace, 0, int(bundle.after.size())))
        return true;
    if (lastStepCancelled_)
        --current_;
    return false;
}

// True if each tile in entries also occurs in other; an empty entries list is covered.
bool TUndoManager::Covers(const std::vector<TUndoEntry>& other, const std::vector<TUndoEntry>& entries) {
    std::vector<char> kept(std::size_t(TileCount()), 0);
    for (const TUndoEntry& e : other)
        kept[std::size_t(e.tile)] = 1;
    return std::all_of(entries.begin(), entries.end(), [&](const TUndoEntry& e) { return kept[std::size_t(e.tile)] != 0; });
}

// Restores tile by tile and asks pace before each one. The callers must pass a pace that is set,
// and have the file holding both lists selected.
bool TUndoManager::RestoreEntriesInPieces(const std::vector<TUndoEntry>& entries,
                                          const std::vector<TUndoEntry>& undoWith, const TTilePace& pace, int done,
                                          int total) {
    bool ok = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (pace(done + int(i), total)) {
            // Only tiles already restored are put back. Stopped at index 2 of tiles 3, 5 and 7,
            // tiles 3 and 5 are read from undoWith and 7 was never touched.
            std::vector<char> restored(std::size_t(TileCount()), 0);
            for (std::size_t j = 0; j < i; ++j)
                restored[std::size_t(entries[j].tile)] = 1;
            for (const TUndoEntry& e : undoWith)
                if (restored[std::size_t(e.tile)] && !ReadTileImage(e))
                    WRITE_EXCEPTION_LOG(ERR_FILE_READ);
            lastStepCancelled_ = true;
            return false;
        }
        if (!ReadTileImage(entries[i])) {
            WRITE_EXCEPTION_LOG(ERR_FILE_READ);
            ok = false;
        }
    }
    return ok;
}

// Puts back the before-images of the current step but leaves current_ alone, so the step stays the
// current one and keeps its images.
bool TUndoManager::RevertTiles() {
    LOG_SCOPE("");
    lastStepLost_ = false;
    if (current_ < 0)
        return false;
    return RestoreSide(*steps_[std::size_t(current_)], false);
}

// A lost after side is refused before any tile is touched, so the design is not left half redone.
// The before side does not depend on afterLost.
bool TUndoManager::RestoreSide(const TUndoBundle& bundle, bool after) {
    SelectStepFiles(bundle);
    if (after && bundle.afterLost) {
        lastStepLost_ = true;
        lostStepCode_ = bundle.afterLostCode ? bundle.afterLostCode : ERR_FILE_WRITE;
        return false;
    }
    return RestoreEntries(after ? bundle.after : bundle.before);
}

void TUndoManager::DropOldestStep() {
    LOG_SCOPE("");
    if (steps_.empty() || current_ < 0)
        return;
    const TUndoBundle& first = *steps_.front();
    // The file can go only when the next bundle starts another one; otherwise later steps still
    // have images in it.
    if (steps_.size() >= 2 && steps_[1]->generation != first.generation)
        DeleteGenerationFiles(first.generation);
    for (const TUndoEntry& e : first.before)
        ResetReference(e.tile);
    const int dropped = first.generation;
    steps_.erase(steps_.begin());
    // Every index moved down by one, so current_ must follow to name the same step.
    --current_;
    // The next step writes its file from the start again: a slot the dropped
    // steps held back for an after-image would lie among its images.
    if (steps_.empty())
        ClearReserved();
    // If the open file was the one just deleted, the newest bundle's file takes its place.
    if (generation_ == dropped && !createdGenerations_.count(dropped) && !steps_.empty())
        SelectGeneration(steps_.back()->generation);
}
