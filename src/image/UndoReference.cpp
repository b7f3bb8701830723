// The reference state of the tile undo store and the before-rows read from it.
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/TileBuffers.h"
#include "image/UndoManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

// A before-image dropped from the cache gives its pixel block to the tile
// buffers, so that the next step's before-tiles take no fresh pages (each
// fresh page costs a fault, each freed block an unmapping).
void DropBeforePixels(TSelvanBitmap& cached) {
    if (!cached.IsAllocated())
        return;
    // Measured while the bitmap still holds the block, because TakePixels hands it over in the
    // next step.
    const auto bytes = std::size_t(cached.Handle.ImageBytes());
    tilebuffers::Give(cached.TakePixels(), bytes);
}

} // namespace

bool TUndoManager::HasReference(int tile) const { return Referenced(tile); }

// UndoEmpty is 0 from SetReference until the reference is dropped, so a tile whose pixels are not
// read yet, or were evicted, still counts as referenced.
bool TUndoManager::Referenced(int tile) const {
    const TSelvanBitmap* cached = cache_.IfMade(std::size_t(tile));
    return cached && cached->UndoEmpty == 0;
}

void TUndoManager::ResetReference(int tile) {
    if (Referenced(tile)) {
        TSelvanBitmap& cached = *cache_[std::size_t(tile)];
        cached.Free();
        cached.UndoEmpty = 1;
        cacheOrder_.erase(std::remove(cacheOrder_.begin(), cacheOrder_.end(), tile), cacheOrder_.end());
    }
    reference_[std::size_t(tile)].reset();
}

// Notes where the before-image lies and reads nothing; EnsureBeforeTile fetches the pixels on
// demand. A second reference for the same tile replaces the first, and the old pixels must go with
// it, or EnsureBeforeTile would take them for the new ones.
void TUndoManager::SetReference(int tile, const TUndoEntry& entry, std::int32_t generation) {
    TSelvanBitmap& cached = *cache_[std::size_t(tile)];
    if (cached.UndoEmpty == 0) {
        cached.Free();
        cacheOrder_.erase(std::remove(cacheOrder_.begin(), cacheOrder_.end(), tile), cacheOrder_.end());
    }
    cached.UndoEmpty = 0;
    reference_[std::size_t(tile)] = TReference{entry, generation};
}

void TUndoManager::ReferenceFromStep(const TUndoBundle& bundle) {
    for (const TUndoEntry& e : bundle.before)
        SetReference(e.tile, e, bundle.generation);
}

void TUndoManager::UseStepAsReference(const RGBQUAD* palette) {
    LOG_SCOPE("");
    if (current_ < 0)
        return;
    if (palette)
        std::copy_n(palette, 256, refPalette_.begin());
    cache_.ForEachMade([](TSelvanBitmap& cached) {
        if (cached.UndoEmpty == 0) {
            DropBeforePixels(cached);
            // The old record in reference_ stays, but does not count while UndoEmpty is 1.
            cached.UndoEmpty = 1;
        }
    });
    cacheOrder_.clear();
    const TUndoBundle& bundle = *steps_[std::size_t(current_)];
    ReferenceFromStep(bundle);
    referenceStep_ = current_;
}

// Starts with an empty reference. reviewLow_ is the next step to take back, so the reference holds
// steps reviewLow_ + 1 to reviewHigh_: begun at step 5, two calls of ReviewStepBack leave low 3
// and high 5, with steps 5 and 4 applied.
void TUndoManager::BeginReview() {
    reviewHigh_ = reviewLow_ = current_;
    cache_.ForEachMade([](TSelvanBitmap& cached) {
        cached.Free();
        cached.UndoEmpty = 1;
    });
    cacheOrder_.clear();
}

void TUndoManager::ReviewStepBack(const RGBQUAD* palette) {
    LOG_SCOPE("");
    if (reviewLow_ < 0 || reviewLow_ >= int(steps_.size()))
        return;
    if (palette)
        std::copy_n(palette, 256, refPalette_.begin());
    referenceStep_ = reviewLow_;
    const TUndoBundle& bundle = *steps_[std::size_t(reviewLow_)];
    --reviewLow_;
    ReferenceFromStep(bundle);
}

void TUndoManager::RebuildReviewReference() {
    LOG_SCOPE("");
    // A low end of -1 is valid here: step 0 has then been taken back too. A high end of -1 means
    // that no review is running.
    if (!(reviewLow_ >= -1 && reviewHigh_ > -1))
        return;
    for (int t = 0; t < TileCount(); ++t)
        ResetReference(t);
    // Steps can have gone since the review began, so the high end is brought back to the last one
    // there is.
    if (int(steps_.size()) <= reviewHigh_)
        reviewHigh_ = int(steps_.size()) - 1;
    // Newest to oldest, as ReviewStepBack applied them, because a later SetReference wins. If
    // steps 5 and 4 both saved tile 7, the image from step 4 must remain: it is the tile before
    // both.
    for (int s = reviewHigh_; s >= reviewLow_ + 1; --s) {
        referenceStep_ = s;
        ReferenceFromStep(*steps_[std::size_t(s)]);
    }
}

void TUndoManager::EndReview() { reviewHigh_ = reviewLow_ = -1; }

bool TUndoManager::EnsureBeforeTile(int tile) {
    // Without a reference the live tile is the right answer, so there is nothing to load and
    // nothing has failed.
    if (!Referenced(tile))
        return true;
    TSelvanBitmap& cached = *cache_[std::size_t(tile)];
    if (cached.IsAllocated())
        return true;
    if (referenceStep_ < 0 || !reference_[std::size_t(tile)])
        return false;
    // The before-image may lie in the undo file of another generation. The current one is selected
    // again whether or not the read worked, so recording goes on in its own file.
    const int remembered = generation_;
    SelectGeneration(reference_[std::size_t(tile)]->generation);
    const bool ok = LoadBeforeTile(tile);
    SelectGeneration(remembered);
    if (!ok) {
        // The live tile stands in rather than garbage.
        WRITE_EXCEPTION_LOG(ERR_FILE_READ);
        // LoadBeforeTile may have queued the tile before it failed, so its place in cacheOrder_
        // goes as well. Marked empty, the tile is not tried again until a new reference is set.
        cached.Free();
        cached.UndoEmpty = 1;
        cacheOrder_.erase(std::remove(cacheOrder_.begin(), cacheOrder_.end(), tile), cacheOrder_.end());
    }
    return ok;
}

bool TUndoManager::LoadBeforeTile(int tile) {
    TSelvanBitmap& cached = *cache_[std::size_t(tile)];
    if (cached.IsAllocated())
        return true;
    const TUndoEntry& entry = reference_[std::size_t(tile)]->entry;
    // A blank entry has nothing in the file and so needs neither an open file nor a position.
    if (!entry.blank && (!file_.IsOpen() || !file_.Seek(std::int64_t(entry.position))))
        return false;
    // Evicting comes before the buffer is taken, so a block just given back can serve this tile.
    CacheBeforeTile(tile);
    const TTileRect& rect = layout_->rects[0][std::size_t(tile)];
    const std::int64_t bytes = TSelvanBitmap::PixelBytes(rect.Width(), rect.Height(), bits_);
    // The slot was sized by the layout; if the present depth gives another size, the bytes there
    // cannot be read as this tile.
    if (bytes < 0 || bytes != std::int64_t(SlotSize(tile)))
        return false;
    // The read (or the blank tile's colour) fills every byte, so the pixels
    // are not cleared first (a failed read frees the tile again, see
    // EnsureBeforeTile).
    std::unique_ptr<std::uint8_t[]> pixels = tilebuffers::Take(std::size_t(bytes));
    if (!pixels || (!entry.blank && !file_.Read(pixels.get(), std::size_t(bytes))))
        return false;
    if (!cached.CreateIn(std::move(pixels), rect.Width(), rect.Height(), bits_,
                         entry.bits == 8 ? refPalette_.data() : nullptr))
        return false;
    if (entry.blank) host_->FillAsBlankTile(cached, entry.colour);
    return true;
}

// Keeps at most three rows of tiles, oldest loaded first out: with 8 tiles across, the 25th load
// evicts the first. If that oldest tile is open the eviction stops, and the cache grows past its
// limit instead.
void TUndoManager::CacheBeforeTile(int tile) {
    while (int(cacheOrder_.size()) >= across_ * 3)
        if (!EvictBeforeTile())
            break;
    cacheOrder_.push_back(tile);
}

// Drops the pixels but leaves UndoEmpty at 0, so the tile keeps its reference and is read again
// when next asked for.
bool TUndoManager::EvictBeforeTile() {
    if (cacheOrder_.empty())
        return false;
    const int tile = cacheOrder_.front();
    TSelvanBitmap& cached = *cache_[std::size_t(tile)];
    if (cached.IsOpen)
        return false;
    cacheOrder_.erase(cacheOrder_.begin());
    DropBeforePixels(cached);
    return true;
}

// Users are counted, and each successful call needs its own EndRowBuffer. A failed call takes its
// count back and needs none.
bool TUndoManager::BeginRowBuffers(int n) {
    if (n > MaxRowBuffers)
        return false;
    ++rowUsers_;
    if (rowBlock_)
        return true;
    // All buffers at once: a nested caller asking for more rows finds them.
    const std::size_t bytes = std::size_t(bytesPerLine_) * MaxRowBuffers;
    // An empty row length still asks for one byte, so a null result means that memory ran out.
    rowBlock_.reset(static_cast<std::uint8_t*>(std::calloc(bytes ? bytes : 1, 1)));
    if (!rowBlock_) {
        --rowUsers_;
        return false;
    }
    for (int k = 0; k < MaxRowBuffers; ++k)
        rows_[k] = rowBlock_.get() + std::size_t(k) * std::size_t(bytesPerLine_);
    return true;
}

void TUndoManager::EndRowBuffer() {
    // An EndRowBuffer too many leaves the count at zero, not below it.
    if (--rowUsers_ > 0)
        return;
    rowUsers_ = 0;
    rowBlock_.reset();
    std::fill(std::begin(rows_), std::end(rows_), nullptr);
}

// Copies one tile's part of image row y into buffer k and returns the start of the whole row, not
// of the tile's part. A caller wanting the full row asks for each tile across it. The row buffers
// must have been begun first.
std::uint8_t* TUndoManager::GetBeforeRowInBuffer(int y, int tile, int k) {
    TSelvanBitmap* source = nullptr;
    TSelvanBitmap& cached = *cache_[std::size_t(tile)];
    if (cached.UndoEmpty == 0 && EnsureBeforeTile(tile) && cached.IsAllocated())
        source = &cached;
    if (!source) {
        host_->EnsureTile(tile, 0);
        source = host_->TileBitmap(tile, 0);
    }
    const TTileRect& rect = layout_->rects[0][std::size_t(tile)];
    std::uint8_t* row = rows_[k];
    // The tile's left edge becomes a byte offset: at 24 bits a tile starting at x = 256 goes to
    // byte 768, at 1 bit to byte 32.
    std::memcpy(row + (std::int64_t(rect.left) * bits_) / 8, source->PixelRow(y - rect.top),
                std::size_t(source->Handle.BytesPerLine));
    return row;
}

bool TUndoManager::AnyTileSaved(int y, int x, int width) {
    const int first = host_->TileIndexAtPoint(x, y);
    const int last = host_->TileIndexAtPoint(x + width - 1, y);
    // Tiles are numbered along the row and both ends lie on row y, so the indexes between them are
    // the tiles the span crosses.
    for (int t = first; t <= last; ++t)
        if (Referenced(t) || State0(t).Saved)
            return true;
    return false;
}

bool TUndoManager::AnyTileSavedInRow(int y) {
    const int first = host_->TileIndexAtPoint(0, y);
    for (int t = first; t < first + across_; ++t)
        if (Referenced(t) || State0(t).Saved)
            return true;
    return false;
}

TTileRect TUndoManager::GetChangedBounds(std::int32_t width, std::int32_t height) {
    // Starts inside out so that the first changed tile sets all four edges. With no changed tile
    // it is returned like that: for 800 by 600, left 800, top 600, right 0, bottom 0.
    TTileRect bounds{width, height, 0, 0};
    for (int t = 0; t < TileCount(); ++t) {
        if (!(Referenced(t) || State0(t).Saved))
            continue;
        const TTileRect& r = layout_->rects[0][std::size_t(t)];
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    return bounds;
}

// Tells how many rows the four positions can advance together before one leaves its tile. With a
// tile bottom of 256, y = 250 gives 6, less 1 is 5: row 255 is still inside. The smallest of the
// four decides.
int TUndoManager::GetRowsToTileEdge(int y1, int y2, int y3, int y4) {
    int best = INT_MAX;
    for (int y : {y1, y2, y3, y4}) {
        const int t = host_->TileIndexAtPoint(0, y);
        best = std::min(best, layout_->rects[0][std::size_t(t)].bottom - y);
    }
    return best - 1;
}
