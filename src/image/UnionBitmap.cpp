// TUnionBitmap: life cycle, tile layout, residency and the swap file.
#include "image/UnionBitmap.h"
#include "image/PictureLoader.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/CompressedBlock.h"
#include "image/SelvanBitmap.h"
#include "image/TileBuffers.h"
#include "image/TileReduction.h"
#include "image/TileCache.h"
#include "platform/DeviceContext.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {
// Shared by every image of the process: a larger stamp means a later load.
std::int32_t g_loadStamp = 0;
// Tile uses of every image, for the budget's least-recently-used order.
std::uint64_t g_useCounter = 0;
} // namespace

// Registered for its whole life, because the tile budget is shared by the images of the process.
TUnionBitmap::TUnionBitmap() { tilecache::Register(*this); }

TUnionBitmap::~TUnionBitmap() {
    // Cleared while still registered, so the budget gets its bytes back before the image leaves
    // it.
    Clear();
    tilecache::Unregister(*this);
}

void TUnionBitmap::Clear() {
    LOG_SCOPE("");
    // Row access of a cleared image has nothing left to point into.
    scanNest_ = 0;
    rowBlock_.reset();
    std::fill(std::begin(rowBuffer_), std::end(rowBuffer_), nullptr);
    scratchRow_ = nullptr;
    rowBlockBytes_ = 0;
    rowsUsed_ = rowsServed_ = 0;
    lastActivated_ = -1;
    // The undo store points at layout_ and at this image, so it goes before the layout is emptied.
    undo_.reset();
    active_.reset();
    dcTile_ = -1;
    if (!tiles_[0].empty() || layout_.across) {
        // The pixel blocks are taken out of the tiles first and handed over together, so clearing
        // the records below has no pixels left to free.
        std::vector<std::unique_ptr<std::uint8_t[]>> pixels;
        for (int level = 0; level < kLevelCount; ++level)
            tiles_[level].ForEachMade([&pixels](TSelvanBitmap& tile) {
                if (tile.IsAllocated())
                    pixels.push_back(tile.TakePixels());
            });
        tilebuffers::FreeLater(std::move(pixels));
        for (int level = 0; level < kLevelCount; ++level) {
            tiles_[level].clear();
            // Gives back exactly what MakeRoomForTile charged for the tile.
            for (const TResidentEntry& entry : resident_[level])
                tilecache::Release(entry.bytes);
            resident_[level].clear();
            lastUse_[level].clear();
        }
        layout_.Clear();
    }
    mask_.reset();
    palette_.reset();
    swap_.CloseAndDelete();
}

// Exchanges the state of the two images and then clears the built one, which by then holds what
// this image had. Tiles, swap file and undo store must move together: a tile's state gives its
// offset in that very swap file, and the undo slots are sized by that layout.
void TUnionBitmap::TakeImageFrom(TUnionBitmap& built, const RGBQUAD* palette) {
    LOG_SCOPE("");
    if (&built == this)
        return;
    // Row pointers and the tile index of a handed-out device context belong to the old tiles and
    // would mislead once these are exchanged.
    scanNest_ = 0;
    rowBlock_.reset();
    std::fill(std::begin(rowBuffer_), std::end(rowBuffer_), nullptr);
    scratchRow_ = nullptr;
    rowBlockBytes_ = 0;
    rowsUsed_ = rowsServed_ = 0;
    lastActivated_ = -1;
    dcTile_ = -1;
    Width = built.Width;
    Height = built.Height;
    BitsPerPixel = built.BitsPerPixel;
    bytesPerLine_ = built.bytesPerLine_;
    tileSize_ = built.tileSize_;
    std::swap(tiles_, built.tiles_);
    std::swap(layout_, built.layout_);
    std::swap(resident_, built.resident_);
    std::swap(lastUse_, built.lastUse_);
    std::swap(mask_, built.mask_);
    std::swap(active_, built.active_);
    built.lastActivated_ = -1;
    std::swap(undo_, built.undo_);
    swap_.Swap(built.swap_);
    // The store keeps pointers to a layout and a host. Without the rebind it would go on using the
    // built image, whose layout is emptied below.
    if (undo_)
        undo_->Rebind(layout_, *this);
    // The old store is still destroyed through the built image, and must point at its new owner
    // until then.
    if (built.undo_)
        built.undo_->Rebind(built.layout_, built);
    SetTilePalette(palette);
    // What was this image goes with the built one.
    built.Clear();
    // The resident limits stay with this image, and the tiles taken over may exceed them. The loop
    // also ends when a tile cannot be evicted, because it is open or could not be written.
    for (int level = 0; level < kLevelCount; ++level)
        while (std::int32_t(resident_[level].size()) > limits_[level] && EvictTile(level)) {
        }
}

bool TUnionBitmap::Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                          const RGBQUAD* palette) {
    LOG_SCOPE("");
    // Drops the previous image with its swap and undo files before the new sizes are set.
    Clear();
    Width = width;
    Height = height;
    BitsPerPixel = std::uint16_t(bitsPerPixel);
    bytesPerLine_ = RowBytes(width, bitsPerPixel);
    SetTilePalette(palette);
    // Reads Width, Height and BitsPerPixel, so these must be set by now.
    BuildTileLayout(true);
    bool ok = CreateSwapFile();
    if (ok) {
        active_ = std::make_unique<TSvActiveList>();
        active_->Init(layout_.across, layout_.down);
        // Made after the swap file because its own files are named after it, and after the layout
        // because it takes the tile counts and a reference to the layout.
        undo_ = std::make_unique<TUndoManager>(kLevelCount, layout_.across, layout_.down, layout_, *this,
                                               swap_.Name());
        undo_->SetBitsPerPixel(bitsPerPixel);
        undo_->SetBytesPerLine(bytesPerLine_);
        ok = undo_->IsValid();
    }
    if (!ok) {
        // Without its swap or undo file the image cannot keep what is drawn.
        Clear();
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    StartBlockCoders();
    return true;
}

// Without createTiles the layout alone is rebuilt, and the tiles, the resident lists and the use
// stamps stay as they are. With it they start empty, so no tile counts as resident until it is
// made again.
std::uint64_t TUnionBitmap::BuildTileLayout(bool createTiles) {
    const std::uint64_t length = layout_.Build(Width, Height, BitsPerPixel);
    if (createTiles) {
        for (int level = 0; level < kLevelCount; ++level) {
            // Records are made as tiles are first used.
            tiles_[level].Reset(std::size_t(layout_.Count()));
            // The entries are about to be forgotten, so their bytes must leave the shared budget
            // now.
            for (const TResidentEntry& entry : resident_[level])
                tilecache::Release(entry.bytes);
            resident_[level].clear();
            lastUse_[level].assign(std::size_t(layout_.Count()), 0);
        }
    }
    return length;
}

// A width or height of -1 stands for the image's own: (-1, 40) gives a mask of the image's width
// and 40 rows.
void TUnionBitmap::CreateMask(std::int32_t width, std::int32_t height) {
    if (!mask_)
        mask_ = std::make_unique<TSelvanBitmap>();
    mask_->Create(width == -1 ? Width : width, height == -1 ? Height : height, 1, nullptr);
}

// Makes the mask at the first request, at the size of the image. For an image not yet created it
// returns null unless a mask already exists.
TSelvanBitmap* TUnionBitmap::EnsureMask() const {
    if (!mask_ && IsCreated()) {
        mask_ = std::make_unique<TSelvanBitmap>();
        mask_->Create(Width, Height, 1, nullptr);
    }
    return mask_.get();
}

// A palette passed in must have 256 entries, as that many are copied. Null drops the image's
// palette.
void TUnionBitmap::SetTilePalette(const RGBQUAD* palette) {
    if (!palette) {
        palette_.reset();
        return;
    }
    if (!palette_)
        palette_ = std::make_unique<RGBQUAD[]>(256);
    std::copy_n(palette, 256, palette_.get());
}

// --- interface slots ---

void TUnionBitmap::SetBottomUp(std::uint8_t flag) {
    BottomUp = flag;
    tiles_[0].SetBottomUp(flag);
}

bool TUnionBitmap::SetBitsPerPixel(std::uint16_t bitsPerPixel) {
    if (bitsPerPixel == BitsPerPixel)
        return true;
    // Row lengths, swap slots and undo slots are all sized for the depth:
    // swapped-out tiles would come back unreadable. A created image changes
    // depth only through ChangeBitsPerPixel.
    if (IsCreated())
        return false;
    BitsPerPixel = bitsPerPixel;
    return true;
}

// Fills the entries that exist and leaves the others untouched: first 250 and count 10 write
// entries[0] to entries[5], from palette entries 250 to 255. Without a palette of its own the
// image asks a tile.
void TUnionBitmap::GetColors(std::int32_t first, std::int32_t count, RGBQUAD* entries) {
    if (palette_) {
        // entries[0] is palette entry `first`.
        for (std::int32_t i = std::max(first, 0); i < std::min(first + count, 256); ++i)
            entries[i - first] = palette_[std::size_t(i)];
        return;
    }
    if (!IsCreated())
        return;
    // A tile already in memory is preferred, which spares a load.
    int index = FirstResidentTile(0);
    if (index < 0)
        index = 0;
    EnsureTile(index, 0);
    tiles_[0][std::size_t(index)]->GetColors(first, count, entries);
}

// Tiles in memory take the colours directly, and palette_ takes them for the tiles loaded later,
// which ShapeAsTile gives that palette. Both must change, or a tile's colours would depend on when
// it was loaded.
void TUnionBitmap::SetColors(std::int32_t first, std::int32_t count, const RGBQUAD* entries) {
    for (int level = 0; level < kLevelCount; ++level)
        tiles_[level].ForEachMade([&](TSelvanBitmap& tile) {
            if (tile.IsAllocated())
                tile.SetColors(first, count, entries);
        });
    if (!palette_) {
        // The array starts zeroed, so entries outside the range given here read as black until
        // they are set.
        palette_ = std::make_unique<RGBQUAD[]>(256);
    }
    for (std::int32_t i = 0; i < count && first + i < 256; ++i)
        if (first + i >= 0)
            palette_[std::size_t(first + i)] = entries[i];
}

bool TUnionBitmap::LoadFromFile(const QString& fileName) {
    LOG_SCOPE("");
    // Whole, tile by tile or in pieces, whichever the picture allows.
    return LoadPictureFile(*this, fileName);
}

int TUnionBitmap::FirstResidentTile(int level) const {
    return resident_[level].empty() ? -1 : resident_[level].front().index;
}

HDC TUnionBitmap::GetDC() {
    if (!IsCreated())
        return nullptr;
    int index = FirstResidentTile(0);
    if (index < 0)
        index = 0;
    EnsureTile(index, 0);
    HDC dc = tiles_[0][std::size_t(index)]->GetDC();
    // Remembered so that ReleaseDC goes to the same tile even if another one has come to the front
    // of the resident list meanwhile.
    if (dc)
        dcTile_ = index;
    return dc;
}

void TUnionBitmap::ReleaseDC(HDC dc) {
    if (dcTile_ >= 0 && dcTile_ < layout_.Count())
        tiles_[0][std::size_t(dcTile_)]->ReleaseDC(dc);
    dcTile_ = -1;
}

TBitmapHandle* TUnionBitmap::GetHandle() {
    if (!IsCreated())
        return nullptr;
    int index = FirstResidentTile(0);
    if (index < 0) {
        index = 0;
        EnsureTile(0, 0);
    }
    return tiles_[0][std::size_t(index)]->GetHandle();
}

// --- tiles of pixels ---

int TUnionBitmap::TileIndexAtPoint(int x, int y) {
    const auto& rects = layout_.rects[0];
    // A point that no column or row contains falls to the last one, so the result is a valid index
    // for a layout with tiles. With 4 tiles across, a point right of the image in row 1 gives 1 *
    // 4 + 3 = 7; one left of it gives 7 as well. Right and bottom edges are exclusive.
    int column = layout_.across - 1;
    for (int c = 0; c < layout_.across; ++c)
        if (rects[std::size_t(c)].left <= x && x < rects[std::size_t(c)].right) {
            column = c;
            break;
        }
    int row = layout_.down - 1;
    for (int r = 0; r < layout_.down; ++r) {
        const TTileRect& rect = rects[std::size_t(r * layout_.across)];
        if (rect.top <= y && y < rect.bottom) {
            row = r;
            break;
        }
    }
    return row * layout_.across + column;
}

// With a tile spanning x 256 to 512, a rectangle from 200 to 300 becomes 256 to 300, or 0 to 44
// when local coordinates are asked for.
TTileRect TUnionBitmap::ClipToTile(int index, const TTileRect& rect, bool local) const {
    const TTileRect& tile = layout_.rects[0][std::size_t(index)];
    TTileRect r{std::max(rect.left, tile.left), std::max(rect.top, tile.top), std::min(rect.right, tile.right),
                std::min(rect.bottom, tile.bottom)};
    // Where the two do not meet the result has no width or no height, rather than a negative one.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    if (local) {
        r.left -= tile.left;
        r.right -= tile.left;
        r.top -= tile.top;
        r.bottom -= tile.top;
    }
    return r;
}

// --- residency ---

void TUnionBitmap::EnsureTile(int index, int level) {
    // A load stamps the use itself in MakeRoomForTile; a tile already in memory is stamped here.
    // Failure is not reported: the tile may still be without pixels afterwards, so a caller that
    // depends on them must check.
    if (!tiles_[level][std::size_t(index)]->IsAllocated())
        LoadTile(index, level);
    else
        lastUse_[level][std::size_t(index)] = ++g_useCounter;
}

bool TUnionBitmap::IsTileResident(int index, int level) const {
    // Looks without making a record, so asking about an unused tile costs no memory.
    const TSelvanBitmap* tile = TileIfMade(index, level);
    return tile && tile->IsAllocated();
}

bool TUnionBitmap::IsTileLoaded(int index, int level) {
    const TSelvanBitmap* tile = TileIfMade(index, level);
    // Asks whether the tile's bitmap has been given a depth, which is not the same question as
    // whether its pixels are in memory.
    return tile && tile->BitsPerPixel != 0;
}

void TUnionBitmap::CreateTile(int index, int level, const RGBQUAD* palette) {
    if (MakeTileForOverwrite(index, level, palette)) {
        TSelvanBitmap& tile = *tiles_[level][std::size_t(index)];
        // The buffer may come from another tile and still hold its pixels. When the tile could not
        // be made nothing is cleared, and it stays without pixels.
        std::memset(tile.Handle.Bits.get(), 0, std::size_t(tile.Handle.ImageBytes()));
    }
}

// A tile that cannot be had is counted (tilecache::NoteShortfall), not
// logged: a gesture may ask for thousands, and the one that needed them
// logs and tells it once.
bool TUnionBitmap::MakeTileForOverwrite(int index, int level, const RGBQUAD* palette) {
    // The budget is asked first, as this may swap out other tiles and free their blocks for this
    // one. On success the buffer may still hold old bytes, so the caller has to write the whole
    // tile.
    if (!MakeRoomForTile(index, level))
        return false;
    if (TakeTilePixels(index, level, palette))
        return true;
    // MakeRoomForTile has already listed and charged the tile; without pixels it must not stay
    // counted.
    DropResidentEntry(index, level);
    return false;
}

bool TUnionBitmap::TakeTilePixels(int index, int level, const RGBQUAD* palette) {
    const std::int64_t bytes = TileBytes(index, level);
    if (bytes >= 0 &&
        ShapeAsTile(*tiles_[level][std::size_t(index)], index, level, palette, tilebuffers::Take(std::size_t(bytes))))
        return true;
    tilecache::NoteShortfall(tilecache::TShortOf::Memory);
    return false;
}

std::int64_t TUnionBitmap::TileBytes(int index, int level) const {
    const TTileRect& r = layout_.rects[level][std::size_t(index)];
    return TSelvanBitmap::PixelBytes(r.Width(), r.Height(), BitsPerPixel);
}

bool TUnionBitmap::ShapeAsTile(TSelvanBitmap& bitmap, int index, int level, const RGBQUAD* palette,
                               std::unique_ptr<std::uint8_t[]> buffer) const {
    const TTileRect& r = layout_.rects[level][std::size_t(index)];
    // An 8-bit tile without a palette passed in takes the image's own. At other depths none is
    // handed on.
    if (BitsPerPixel == 8 && !palette)
        palette = palette_.get();
    if (!bitmap.CreateIn(std::move(buffer), r.Width(), r.Height(), BitsPerPixel, BitsPerPixel == 8 ? palette : nullptr))
        return false;
    bitmap.ColorOrder = colorOrder_;
    // Only these depths have a background fill; others start from zeros as before.
    if (BitsPerPixel != 1 && BitsPerPixel != 8 && BitsPerPixel != 24)
        std::memset(bitmap.Handle.Bits.get(), 0, std::size_t(bitmap.Handle.ImageBytes()));
    return true;
}

// Builds the first row and copies it to the others. What the colour means depends on the depth: an
// RGB value at 24 bits, a palette index in the low byte at 8, and set or clear bits at 1. At other
// depths the pixels are left as they are.
void TUnionBitmap::FillTileBackground(TSelvanBitmap& tile, COLORREF color) {
    if (!tile.IsAllocated())
        return;
    const std::int32_t bpl = tile.Handle.BytesPerLine;
    std::uint8_t* first = tile.PixelRow(0);
    if (tile.BitsPerPixel == 24) {
        const std::uint8_t b = platform::GetBValue(color), g = platform::GetGValue(color),
                           r = platform::GetRValue(color);
        for (std::int32_t x = 0; x < tile.Width; ++x) {
            // The bytes of a 24-bit pixel are stored blue, green, red.
            first[3 * x] = b;
            first[3 * x + 1] = g;
            first[3 * x + 2] = r;
        }
        // The row's padding is stored with the tile: zero, whatever the buffer held.
        std::memset(first + 3 * std::size_t(tile.Width), 0, std::size_t(bpl) - 3 * std::size_t(tile.Width));
    } else if (tile.BitsPerPixel == 8) {
        std::memset(first, std::uint8_t(color), std::size_t(bpl));
    } else if (tile.BitsPerPixel == 1) {
        std::memset(first, (color & 0xFF) ? 0xFF : 0x00, std::size_t(bpl));
    } else {
        return;
    }
    for (std::int32_t y = 1; y < tile.Height; ++y)
        std::memcpy(tile.PixelRow(y), first, std::size_t(bpl));
}

// False means that the tile does not hold its own pixels: either it has no memory at all, or it
// shows the background because the swap file could not be read. In both cases the unread tile is
// also counted.
bool TUnionBitmap::LoadTile(int index, int level) {
    if (tiles_[level][std::size_t(index)]->IsAllocated())
        return true;
    // Every way out below writes the whole tile.
    MakeTileForOverwrite(index, level, nullptr);
    TSelvanBitmap& tile = *tiles_[level][std::size_t(index)];
    if (!tile.IsAllocated()) {
        tilecache::NoteUnreadTile();
        return false;
    }
    const TTileState& st = layout_.states[level][std::size_t(index)];
    // Asked before the swap file, because SwapOutTile writes nothing for a blank tile and its slot
    // may hold anything.
    if (st.Blank) {
        FillTileBackground(tile, BlankColor(index));
        return true;
    }
    if (ReadTileFromSwap(index, level))
        return true;
    // Better the background than whatever the buffer held; a writer still
    // learns that this is not the tile's pixels.
    FillTileBackground(tile, BlankColor(index));
    tilecache::NoteUnreadTile();
    WRITE_EXCEPTION_LOG(ERR_FILE_READ);
    return false;
}

bool TUnionBitmap::ReadTileFromSwap(int index, int level) const {
    const TSelvanBitmap& tile = *tiles_[level][std::size_t(index)];
    const TTileState& st = layout_.states[level][std::size_t(index)];
    const std::int64_t bytes = tile.Handle.ImageBytes();
    // The pixel size must match the slot size before anything is read into the tile.
    if (!tile.IsAllocated() || bytes != std::int64_t(st.Size))
        return false;
    // Packed is 0 for a slot holding raw pixels; otherwise it is the length of the compressed
    // block at the same offset.
    if (st.Packed == 0)
        return swap_.ReadAt(st.Offset, tile.Handle.Bits.get(), std::size_t(bytes));
    std::vector<std::uint8_t> packed;
    try {
        packed.resize(st.Packed);
    } catch (const std::bad_alloc&) {
        // Running out of memory counts as a failed read, which LoadTile turns into the background.
        return false;
    }
    return swap_.ReadAt(st.Offset, packed.data(), packed.size()) &&
           InflateBlock(packed.data(), st.Packed, tile.Handle.Bits.get(), st.Size);
}

// Writes a tile's compressed block to its slot ahead of time, so that a later SwapOutTile can drop
// the pixels without writing. The block must be smaller than the slot: for a slot of 196608 bytes,
// one of 50000 is kept, while one of 196608 is refused and the tile will go out raw.
bool TUnionBitmap::HoldPackedInSwap(int index, int level, const std::vector<std::uint8_t>& block) {
    TTileState& st = layout_.states[level][std::size_t(index)];
    // Cleared before the write, as a failed one may leave the slot half overwritten. With SwapHeld
    // at 0, SwapOutTile writes the pixels again.
    st.SwapHeld = 0;
    st.Packed = 0;
    if (st.Blank || block.empty() || block.size() >= st.Size || !swap_.WriteAt(st.Offset, block.data(), block.size()))
        return false;
    st.Packed = std::uint32_t(block.size());
    st.SwapHeld = 1;
    return true;
}

// Gives up the tile's pixels and its place in the budget without saving them. The caller must know
// that the swap file already has them or that nobody needs them.
void TUnionBitmap::DropTileUnwritten(int index, int level) {
    TSelvanBitmap& tile = *tiles_[level][std::size_t(index)];
    if (tile.IsAllocated()) {
        const std::int64_t bytes = tile.Handle.ImageBytes();
        tilebuffers::Give(tile.TakePixels(), std::size_t(bytes));
    }
    DropResidentEntry(index, level);
}

// Returns false when the pixels could not be written; the tile then stays in memory, listed and
// charged. Blank tiles and tiles whose block is already held in the swap file go without a write.
bool TUnionBitmap::SwapOutTile(int index, int level) {
    TSelvanBitmap& tile = *tiles_[level][std::size_t(index)];
    if (tile.IsAllocated()) {
        TTileState& st = layout_.states[level][std::size_t(index)];
        if (!st.Blank && !st.SwapHeld) {
            const std::int64_t bytes = tile.Handle.ImageBytes();
            // The raw pixels overwrite a compressed block in the same slot, so the next read must
            // not try to inflate them.
            st.Packed = 0;
            if (bytes != std::int64_t(st.Size) ||
                !swap_.WriteAt(st.Offset, tile.Handle.Bits.get(), std::size_t(bytes))) {
                // The pixels stay in memory rather than being lost.
                tilecache::NoteWriteShortfall(bytes != std::int64_t(st.Size) ? ENOSPC : errno);
                return false;
            }
        }
        // The hold serves for one swap-out. Once read back the tile may change, and must then be
        // written again. Packed stays, because the next read needs it to know the form of the
        // slot.
        st.SwapHeld = 0;
    }
    DropTileUnwritten(index, level);
    return true;
}

// Releases the bytes recorded when the tile was charged. A tile not in the list is passed over, so
// callers need not check first.
void TUnionBitmap::DropResidentEntry(int index, int level) {
    auto& list = resident_[level];
    const auto found =
        std::find_if(list.begin(), list.end(), [index](const TResidentEntry& e) { return e.index == index; });
    if (found == list.end())
        return;
    tilecache::Release(found->bytes);
    list.erase(found);
}

// Searches the levels together and skips open tiles. When it returns false, level and use are left
// as the caller had them. On equal use counts the tile found first stays chosen.
bool TUnionBitmap::LeastRecentlyUsedTile(int& level, std::uint64_t& use) const {
    bool any = false;
    for (int l = 0; l < kLevelCount; ++l)
        for (const TResidentEntry& entry : resident_[l]) {
            const std::uint64_t u = lastUse_[l][std::size_t(entry.index)];
            if (!tiles_[l][std::size_t(entry.index)]->IsOpen && (!any || u < use)) {
                any = true;
                level = l;
                use = u;
            }
        }
    return any;
}

// Works within one level, unlike LeastRecentlyUsedTile. False means that the open tiles left
// nothing to choose, or that the chosen tile could not be written.
bool TUnionBitmap::EvictLeastRecentlyUsed(int level) {
    int chosen = -1;
    std::uint64_t oldest = 0;
    for (const TResidentEntry& entry : resident_[level]) {
        const std::uint64_t u = lastUse_[level][std::size_t(entry.index)];
        if (!tiles_[level][std::size_t(entry.index)]->IsOpen && (chosen < 0 || u < oldest)) {
            chosen = entry.index;
            oldest = u;
        }
    }
    return chosen >= 0 && SwapOutTile(chosen, level);
}

// Lists and charges the tile before its pixels exist. Two limits apply in turn: the number of
// tiles of this level, then the bytes shared by the images. When it returns false nothing is
// listed or charged for this tile.
bool TUnionBitmap::MakeRoomForTile(int index, int level) {
    // A tile made again is counted once.
    DropResidentEntry(index, level);
    TResidentEntry entry;
    entry.column = index % layout_.across;
    entry.row = index / layout_.across;
    entry.index = index;
    // The stamp gives the order of loading, which EvictTile goes by; the shared budget goes by
    // lastUse_ instead.
    entry.stamp = ++g_loadStamp;
    entry.bytes = std::int64_t(layout_.states[level][std::size_t(index)].Size);
    auto& list = resident_[level];
    // Leaves room for one more: with a limit of 10 and 10 tiles resident, one goes and the new
    // tile makes 10 again. When none can be evicted the list grows past the limit.
    if (!list.empty())
        while (std::int32_t(list.size()) >= limits_[level])
            if (!EvictTile(level))
                break;
    // Beyond the budget the least recently used tiles of every image go first;
    // when all are busy the tile is made all the same. One that cannot be
    // written out keeps its memory, and the new tile is made only below the
    // ceiling (a design saved while the disk is full still reads its tiles):
    // past it the memory would run out for everything else the program does.
    if (tilecache::MakeRoom(entry.bytes) == tilecache::TRoom::Unwritten &&
        tilecache::ResidentBytes() + entry.bytes > tilecache::Ceiling())
        return false;
    // Charged after the check above, so a refusal has nothing to take back.
    tilecache::Charge(entry.bytes);
    lastUse_[level][std::size_t(index)] = ++g_useCounter;
    list.push_back(entry);
    return true;
}

bool TUnionBitmap::EvictTile(int level) {
    auto& list = resident_[level];
    if (list.empty())
        return false;
    // One pass carries the entry with the smallest stamp to the end without sorting the rest:
    // stamps 3, 1, 2 become 3, 2, 1. The oldest load is therefore the first candidate below.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i + 1].stamp > list[i].stamp)
            std::swap(list[i], list[i + 1]);
    std::size_t chosen = list.size();
    // Searches from the end for a tile that is not open, so an open tile there makes way for the
    // one before it.
    for (std::size_t i = list.size(); i-- > 0;)
        if (!tiles_[level][std::size_t(list[i].index)]->IsOpen) {
            chosen = i;
            break;
        }
    if (chosen == list.size())
        return false;
    return SwapOutTile(list[chosen].index, level);
}

// A job's tiles stay resident until it finishes: an open tile is never evicted.
void TUnionBitmap::PinTile(int index, int level, std::int8_t& previous) {
    TSelvanBitmap& tile = *Tile(index, level);
    // The former value goes to the caller, so a pin inside another restores the outer pin instead
    // of opening the tile to eviction.
    previous = std::int8_t(tile.IsOpen);
    tile.IsOpen = 1;
}

void TUnionBitmap::UnpinTile(int index, int level, std::int8_t& previous) {
    // A negative value means that no pin is held, so unpinning twice does nothing the second time.
    if (previous < 0)
        return;
    Tile(index, level)->IsOpen = std::uint8_t(previous);
    previous = -1;
}

void TUnionBitmap::SwapOutLevel(int level) {
    auto& list = resident_[level];
    while (!list.empty()) {
        const int index = list.back().index;
        // Clears the open mark, so pinned tiles go out as well; a job that still uses its tiles
        // must not be running.
        tiles_[level][std::size_t(index)]->IsOpen = 0;
        // SwapOutTile removes the entry when it succeeds. When the write fails the entry is
        // removed here, or the loop would meet the same tile again without end; the pixels then
        // stay in the bitmap.
        if (!SwapOutTile(index, level))
            DropResidentEntry(index, level);
    }
}

void TUnionBitmap::ReleaseTileCache() {
    LOG_SCOPE("");
    for (int level = 0; level < kLevelCount; ++level)
        SwapOutLevel(level);
}

// Works tile by tile, so neither image needs to be wholly in memory. Without the same tiling a
// tile index would mean different areas in the two images, and nothing is copied.
void TUnionBitmap::CopyTilesFrom(TUnionBitmap& source) {
    LOG_SCOPE("");
    if (!SameTiling(source))
        return;
    for (int i = 0; i < layout_.Count(); ++i) {
        EnsureTile(i, 0);
        source.EnsureTile(i, 0);
        source.Tile(i, 0)->CopyTo(*tiles_[0][std::size_t(i)]);
        MarkWritten(i);
    }
}

// --- reduced levels ---

bool TUnionBitmap::StretchToLevel(int index, int level, int fromLevel) {
    // Both tiles are needed, the target as well, because the reduction writes into its existing
    // pixels.
    EnsureTile(index, fromLevel);
    EnsureTile(index, level);
    return ReduceTilePixels(*tiles_[fromLevel][std::size_t(index)], *tiles_[level][std::size_t(index)]);
}

bool TUnionBitmap::ReduceTilePixels(TSelvanBitmap& from, TSelvanBitmap& to) {
    // Tiles of one image share depth and palette: their pixels are copied
    // directly; the device context converts every row through its own form.
    if (ReduceTileNearest(from, to))
        return true;
    auto source = from.CreateDC();
    auto target = to.CreateDC();
    if (!source || !target)
        return false;
    // This mode drops the surplus rows and columns instead of combining them, so no pixel gets a
    // value that its source did not have.
    target->SetStretchBltMode(platform::COLORONCOLOR);
    return target->StretchBlt(0, 0, to.Width, to.Height, source.get(), 0, 0, from.Width, from.Height,
                              platform::SRCCOPY);
}

// Brings the levels below up to date first and makes each from the one under it. Modified moves
// upwards with the change: asked for level 2 after a change at level 0, it makes level 1 and then
// level 2, clears the mark on 0 and 1 and leaves it on 2 for the next level.
void TUnionBitmap::RefreshReducedTile(int index, int level) {
    if (level <= 0)
        return;
    RefreshReducedTile(index, level - 1);
    TTileState& below = layout_.states[level - 1][std::size_t(index)];
    TTileState& here = layout_.states[level][std::size_t(index)];
    if (!below.Modified)
        return;
    ReduceTileFrom(index, level, level - 1);
    here.Modified = 1;
    below.Modified = 0;
}

namespace {
std::atomic<std::uint64_t> reducedCopies{0};
} // namespace

std::uint64_t TUnionBitmap::ReducedCopiesMade() { return reducedCopies.load(std::memory_order_relaxed); }

// Relaxed order is enough, as the counter guards no other data.
void TUnionBitmap::NoteReducedCopy() { reducedCopies.fetch_add(1, std::memory_order_relaxed); }

// Writes the reduced pixels, or passes on the blank mark without loading the source tile. The
// Modified marks are left to the callers.
void TUnionBitmap::ReduceTileFrom(int index, int level, int fromLevel) {
    NoteReducedCopy();
    TTileState& here = layout_.states[level][std::size_t(index)];
    if (!layout_.states[fromLevel][std::size_t(index)].Blank) {
        StretchToLevel(index, level, fromLevel);
        here.Blank = 0;
        return;
    }
    // A blank tile stays blank at every level; resident pixels show its colour.
    here.Blank = 1;
    // Looks without making a record, and FillTileBackground passes over a tile without pixels, so
    // a blank tile is not brought into memory for this.
    if (TSelvanBitmap* tile = TileIfMade(index, level))
        FillTileBackground(*tile, BlankColor(index));
}

// Reduces straight from level 0, where RefreshReducedTile goes through the levels between. When
// this level is already current, updated is left as it was, so the caller must give it a value
// first.
void TUnionBitmap::UpdateReducedTile(int index, int level, bool force, bool& updated) {
    TTileState& s0 = layout_.states[0][std::size_t(index)];
    TTileState& here = layout_.states[level][std::size_t(index)];
    if (!s0.Modified && !force) {
        updated = false;
        return;
    }
    if (!here.Modified && here.Current)
        return;
    if (level >= 1)
        ReduceTileFrom(index, level, 0);
    s0.Modified = 0;
    updated = true;
    if (force)
        here.Current = 1;
}

HDC TUnionBitmap::GetTileDC(int index) {
    EnsureTile(index, 0);
    // Whoever draws through the context writes the tile: as a row write, its
    // before-image goes into the open undo step and it stops counting as blank.
    // Without one kept (or without the tile) there is nothing to draw on.
    TSelvanBitmap& tile = *tiles_[0][std::size_t(index)];
    if (!tile.IsAllocated() || !PrepareTileWrite(index))
        return nullptr;
    return tile.GetDC();
}

void TUnionBitmap::ReleaseTileDC(HDC dc, int index) { tiles_[0][std::size_t(index)]->ReleaseDC(dc); }

HDC TUnionBitmap::GetLevelTileDC(int index, int level) {
    // An index of -1 stands for the first resident tile of the level, or for tile 0 when none is
    // resident.
    if (index == -1)
        index = std::max(FirstResidentTile(level), 0);
    EnsureTile(index, level);
    if (level >= 1) {
        bool updated = false;
        UpdateReducedTile(index, level, true, updated);
    }
    return tiles_[level][std::size_t(index)]->GetDC();
}

void TUnionBitmap::ReleaseLevelTileDC(HDC dc, int index, int level) {
    if (index == -1)
        index = std::max(FirstResidentTile(level), 0);
    tiles_[level][std::size_t(index)]->ReleaseDC(dc);
}

// The device context belongs to the caller and ends with its pointer, so no release call goes with
// it. The tile is refreshed through the levels below before the context is made.
std::unique_ptr<platform::TDeviceContext> TUnionBitmap::GetLevelTileMemDC(int index, int level) {
    if (index == -1)
        index = std::max(FirstResidentTile(level), 0);
    EnsureTile(index, level);
    RefreshReducedTile(index, level);
    return tiles_[level][std::size_t(index)]->CreateDC();
}
