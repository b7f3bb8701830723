/*
 * Moves pixel rows between tiled and plain bitmaps, and reports or limits what really changed. The
 * whole-image calls first demand equal width, height and depth, then hold a TScanScope on each
 * tiled bitmap while rows are read or written through it. The Update calls that pair a tiled with
 * a plain image first let MarkDifferingRows compare the tiles directly on the workers, then visit
 * only the marked rows, or every row when marking failed. A failure part-way returns false and
 * leaves the rows already written in place.
 */
#include "mapping3d/n3d/core/N3DImages.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "platform/ParallelRows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace n3dimages {

// The result of BeginScanLine is kept so that the destructor ends only a scan that did begin.
// Callers must ask Open() before they touch rows.
TScanScope::TScanScope(TUnionBitmap& bitmap) : bitmap_(bitmap), open_(bitmap.BeginScanLine()) {}

TScanScope::~TScanScope() {
    if (open_) bitmap_.EndScanLine();
}

namespace {

bool SameShape(std::int32_t w1, std::int32_t h1, int b1, std::int32_t w2, std::int32_t h2, int b2) {
    return w1 == w2 && h1 == h2 && b1 == b2;
}

// Marks in `differs` every row of `image` unlike the same row of `plain`
// (of its shape), compared in the tiles' own memory a band of tile rows at
// a time: the band's tiles made resident and pinned here, its rows compared
// on the workers. False when a tile could not be had; the caller then
// compares through row copies.
bool MarkDifferingRows(TUnionBitmap& image, const TSelvanBitmap& plain, std::vector<std::uint8_t>& differs) {
    // One byte per row, so workers busy with different rows write different elements; a
    // vector<bool> would pack several rows into shared storage.
    differs.assign(std::size_t(std::max(image.Height, 0)), 0);
    // Refused while a scan is open on the image, which is why both callers run this before they
    // construct their TScanScope.
    if (image.ScanNest() != 0 || !image.IsCreated()) return false;
    struct TShare {
        const TSelvanBitmap* tile = nullptr;
        std::size_t from = 0, bytes = 0;
        int index = 0;
        std::int8_t pin = -1;
    };
    const std::int64_t bits = image.BitsPerPixel;
    const int across = image.TilesAcross();
    std::vector<TShare> band(std::size_t(std::max(across, 0)));
    // `first` is the index of the leftmost tile of a band: with 3 tiles across it runs 0, 3, 6,
    // and the band's tiles are first to first + 2.
    for (int first = 0; first < image.Layout().Count(); first += across) {
        bool held = true;
        for (int k = 0; k < across; ++k) {
            TShare& share = band[std::size_t(k)];
            share.index = first + k;
            image.EnsureTile(share.index, 0);
            image.PinTile(share.index, 0, share.pin);
            share.tile = image.Tile(share.index, 0);
            const TTileRect& r = image.TileRect(share.index);
            // Tiles start on whole bytes at every depth.
            share.from = std::size_t(r.left * bits / 8);
            // The right edge is rounded up to a whole byte. At 24 bits, left 256 and right 300
            // give from 768 and bytes 900 - 768 = 132, which is 44 pixels of 3 bytes.
            share.bytes = std::size_t((r.right * bits + 7) / 8) - share.from;
            // The tile must have exactly the expected shape, or the comparison could read past its
            // rows. One bad tile makes the band unusable, yet the loop goes on, so that the
            // release below can treat all shares alike.
            held = held && share.tile && share.tile->IsAllocated() && share.tile->Width == r.Width() &&
                   share.tile->Height == r.Height() && share.tile->BitsPerPixel == image.BitsPerPixel;
        }
        const TTileRect& rows = image.TileRect(first);
        if (held)
            ParallelRows(rows.Height(), [&](int from, int end) {
                // The workers get row numbers counted from the top of the band; y is the row in
                // the whole image, and y - rows.top the row in the tile.
                for (int y = rows.top + from; y < rows.top + end; ++y)
                    for (const TShare& share : band)
                        if (std::memcmp(share.tile->PixelRow(y - rows.top), plain.PixelRow(y) + share.from, share.bytes) != 0) {
                            // One differing tile settles the row, so the remaining tiles are not
                            // compared.
                            differs[std::size_t(y)] = 1;
                            break;
                        }
            });
        // Released before the failure return, so no pin outlives its band whether or not it was
        // compared.
        for (TShare& share : band) image.UnpinTile(share.index, 0, share.pin);
        if (!held) return false;
    }
    return true;
}

} // namespace

bool Copy(TUnionBitmap& target, TUnionBitmap& source) {
    if (&target == &source) return true;
    if (!SameShape(target.Width, target.Height, target.BitsPerPixel, source.Width, source.Height, source.BitsPerPixel))
        return false;
    TScanScope in(source), out(target);
    if (!in.Open() || !out.Open()) return false;
    for (std::int32_t y = 0; y < source.Height; ++y) {
        const std::uint8_t* row = source.GetScanLine(y);
        if (!row) return false;
        target.SetScanLineFrom(y, row);
    }
    return true;
}

bool Copy(TUnionBitmap& target, const TSelvanBitmap& source) {
    if (!SameShape(target.Width, target.Height, target.BitsPerPixel, source.Width, source.Height, source.BitsPerPixel) ||
        !source.IsAllocated())
        return false;
    TScanScope out(target);
    if (!out.Open()) return false;
    for (std::int32_t y = 0; y < source.Height; ++y) target.SetScanLineFrom(y, source.PixelRow(y));
    return true;
}

bool Copy(TSelvanBitmap& target, TUnionBitmap& source) {
    // A plain row that already holds the source's is only compared.
    bool changed = false;
    return Update(target, source, changed);
}

// `changed` is only ever set, never cleared, so a caller can gather the outcome of several calls
// in one flag and must initialise it itself.
bool Update(TUnionBitmap& target, TUnionBitmap& source, bool& changed) {
    if (&target == &source) return true;
    if (!SameShape(target.Width, target.Height, target.BitsPerPixel, source.Width, source.Height, source.BitsPerPixel))
        return false;
    TScanScope in(source), out(target);
    if (!in.Open() || !out.Open()) return false;
    // Only the bytes that carry pixels are compared, so differing row padding does not count as a
    // change. A row of 5 pixels at 24 bits compares 15 bytes.
    const std::size_t bytes = std::size_t(RowBytes(source.Width, source.BitsPerPixel));
    // The row is written tile by tile in whole words: its copy holds them.
    std::vector<std::uint8_t> wanted(std::size_t(platform::PaddedRowBytes(source.Width, source.BitsPerPixel)));
    for (std::int32_t y = 0; y < source.Height; ++y) {
        // The source row kept apart: the target's row is read next.
        const std::uint8_t* row = source.GetScanLine(y);
        if (!row) return false;
        std::memcpy(wanted.data(), row, bytes);
        const std::uint8_t* had = target.GetScanLine(y);
        // A target row that cannot be read counts as different and is written.
        if (had && std::memcmp(had, wanted.data(), bytes) == 0) continue;
        target.SetScanLineFrom(y, wanted.data());
        changed = true;
    }
    return true;
}

bool Update(TUnionBitmap& target, const TSelvanBitmap& source, bool& changed) {
    if (!SameShape(target.Width, target.Height, target.BitsPerPixel, source.Width, source.Height, source.BitsPerPixel) ||
        !source.IsAllocated())
        return false;
    std::vector<std::uint8_t> differs;
    const bool marked = MarkDifferingRows(target, source, differs);
    TScanScope out(target);
    if (!out.Open()) return false;
    const std::size_t bytes = std::size_t(RowBytes(source.Width, source.BitsPerPixel));
    for (std::int32_t y = 0; y < source.Height; ++y) {
        // An unmarked row was found equal in every tile. Marked rows are still compared below,
        // since without marks that comparison is the only one.
        if (marked && !differs[std::size_t(y)]) continue;
        const std::uint8_t* had = target.GetScanLine(y);
        if (had && std::memcmp(had, source.PixelRow(y), bytes) == 0) continue;
        target.SetScanLineFrom(y, source.PixelRow(y));
        changed = true;
    }
    return true;
}

bool Update(TSelvanBitmap& target, TUnionBitmap& source, bool& changed) {
    QRect rows;
    if (!UpdateRows(target, source, rows)) return false;
    // An earlier true survives a call that copied nothing.
    changed = changed || !rows.isEmpty();
    return true;
}

// The tiled image is the source here, so it is the one whose tiles are compared, with the plain
// target as the reference.
bool UpdateRows(TSelvanBitmap& target, TUnionBitmap& source, QRect& rows) {
    if (!SameShape(target.Width, target.Height, target.BitsPerPixel, source.Width, source.Height, source.BitsPerPixel) ||
        !target.IsAllocated())
        return false;
    std::vector<std::uint8_t> differs;
    const bool marked = MarkDifferingRows(source, target, differs);
    TScanScope in(source);
    if (!in.Open()) return false;
    const std::size_t bytes = std::size_t(RowBytes(source.Width, source.BitsPerPixel));
    for (std::int32_t y = 0; y < source.Height; ++y) {
        if (marked && !differs[std::size_t(y)]) continue;
        const std::uint8_t* row = source.GetScanLine(y);
        if (!row) return false;
        if (std::memcmp(target.PixelRow(y), row, bytes) == 0) continue;
        std::memcpy(target.PixelRow(y), row, bytes);
        // Uniting rectangles gives their bounding box: when only rows 2 and 9 differ, `rows`
        // covers 2 to 9, including the equal rows between.
        rows |= QRect(0, y, source.Width, 1);
    }
    return true;
}

namespace {

// `area` inside an image of that size; empty when it misses.
QRect Inside(const QRect& area, std::int32_t width, std::int32_t height) {
    return area & QRect(0, 0, width, height);
}

} // namespace

bool UpdateArea(TUnionBitmap& target, const TSelvanBitmap& source, const QRect& area, bool& changed) {
    if (!SameShape(target.Width, target.Height, target.BitsPerPixel, source.Width, source.Height, source.BitsPerPixel) ||
        !source.IsAllocated() || source.BitsPerPixel % 8 != 0)
        return false;
    const QRect part = Inside(area, source.Width, source.Height);
    // An area that misses the image is a success with nothing to do, and no scan is opened for it.
    if (part.isEmpty()) return true;
    TScanScope out(target);
    if (!out.Open()) return false;
    const std::size_t pixel = std::size_t(source.BitsPerPixel / 8);
    // Byte offsets need whole bytes per pixel, hence the depth test above. At 24 bits, left 10 and
    // width 5 give offset 30 and bytes 15.
    const std::size_t offset = pixel * std::size_t(part.left()), bytes = pixel * std::size_t(part.width());
    // QRect::bottom() is the last row inside the rectangle, so the loop includes it: top 10 with
    // height 4 ends at 13.
    for (std::int32_t y = part.top(); y <= part.bottom(); ++y) {
        // The returned pointer is indexed from the start of the row, not of the span, so `offset`
        // is added to both sides. The span is edited in place and then handed back by
        // SetScanLineSpan.
        std::uint8_t* had = target.GetScanLineSpan(y, part.left(), part.width());
        if (!had) return false;
        if (std::memcmp(had + offset, source.PixelRow(y) + offset, bytes) == 0) continue;
        std::memcpy(had + offset, source.PixelRow(y) + offset, bytes);
        target.SetScanLineSpan(y, part.left(), part.width());
        changed = true;
    }
    return true;
}

void CopyArea(TSelvanBitmap& target, const TSelvanBitmap& source, const QRect& area) {
    // Clipped to the smaller of the two images, so neither is accessed outside its rows. Unequal
    // or sub-byte depths make the call do nothing.
    const QRect part = Inside(area, std::min(target.Width, source.Width), std::min(target.Height, source.Height));
    if (part.isEmpty() || target.BitsPerPixel != source.BitsPerPixel || source.BitsPerPixel % 8 != 0) return;
    const std::size_t pixel = std::size_t(source.BitsPerPixel / 8);
    const std::size_t offset = pixel * std::size_t(part.left()), bytes = pixel * std::size_t(part.width());
    ParallelRows(part.height(), [&](int first, int end) {
        for (int y = part.top() + first; y < part.top() + end; ++y)
            std::memcpy(target.PixelRow(y) + offset, source.PixelRow(y) + offset, bytes);
    });
}

bool Fit(TSelvanBitmap& image, std::int32_t width, std::int32_t height, int bits) {
    // A matching image keeps its pixels. TN3DSimulation::Prepare relies on this: it fits the last
    // picture, then compares it with the new one.
    if (image.IsAllocated() && image.Width == width && image.Height == height && image.BitsPerPixel == bits) return true;
    return image.Create(width, height, bits, nullptr);
}

bool Reshape(TUnionBitmap& target, std::int32_t width, std::int32_t height, int bits, std::uint32_t fill, bool stretch) {
    // With no image yet, or another depth, the content is not converted: the target is created
    // anew and filled, whatever `stretch` says.
    if (!target.IsCreated() || target.BitsPerPixel != bits) {
        target.SetBackColor(fill);
        if (!target.Create(width, height, bits, nullptr)) return false;
        target.FillRect(fill, 0, 0, width, height);
        return true;
    }
    if (target.Width == width && target.Height == height) return true;
    // Reached only when the depth matches and the size differs.
    return stretch ? target.ScaleImage(width, height, false) : target.ResizeCanvas(width, height, fill);
}

bool Reshape(TSelvanBitmap& target, std::int32_t width, std::int32_t height, int bits, std::uint32_t fill, bool stretch) {
    // The same choice as for the tiled target, but with no back colour to set first.
    if (!target.IsAllocated() || target.BitsPerPixel != bits) {
        if (!target.Create(width, height, bits, nullptr)) return false;
        target.FillColor(fill, 0, 0, width, height);
        return true;
    }
    if (target.Width == width && target.Height == height) return true;
    return stretch ? target.ScaleImage(width, height, 0) : target.ResizeCanvas(width, height, fill);
}

} // namespace n3dimages
