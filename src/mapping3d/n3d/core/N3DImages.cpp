#include "mapping3d/n3d/core/N3DImages.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "platform/ParallelRows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace n3dimages {

TScanScope::TScanScope(TUnionBitmap& bitmap) : bitmap_(bitmap), open_(bitmap.BeginScanLine()) {}

TScanScope::~TScanScope() {
    if (open_) bitmap_.EndScanLine();
}

namespace {

bool SameShape(std::int32_t w1, std::int32_t h1, int b1, std::int32_t w2, std::int32_t h2, int b2) {
    return w1 == w2 && h1 == h2 && b1 == b2;
}

// Whether row y of `image` holds the bytes of `plain`, compared in the
// tiles' own memory (no row copy); false when a tile could not be opened,
// and the caller compares through a row copy as before.
bool SameRowInTiles(TUnionBitmap& image, std::int32_t y, const std::uint8_t* plain, bool& same) {
    const std::int64_t bits = image.BitsPerPixel;
    same = true;
    for (std::int32_t x = 0; x < image.Width;) {
        std::ptrdiff_t stride = 0;
        TTileRect rect;
        const std::uint8_t* top = image.TileRows(x, y, false, stride, rect);
        if (!top || rect.right <= x) return false;
        // Tiles start on whole bytes at every depth.
        const std::size_t from = std::size_t(x * bits / 8), to = std::size_t((rect.right * bits + 7) / 8);
        if (std::memcmp(top + std::ptrdiff_t(y - rect.top) * stride + from, plain + from, to - from) != 0) {
            same = false;
            return true;
        }
        x = rect.right;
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

bool Update(TUnionBitmap& target, TUnionBitmap& source, bool& changed) {
    if (&target == &source) return true;
    if (!SameShape(target.Width, target.Height, target.BitsPerPixel, source.Width, source.Height, source.BitsPerPixel))
        return false;
    TScanScope in(source), out(target);
    if (!in.Open() || !out.Open()) return false;
    const std::size_t bytes = std::size_t(RowBytes(source.Width, source.BitsPerPixel));
    // The row is written tile by tile in whole words: its copy holds them.
    std::vector<std::uint8_t> wanted(std::size_t(platform::PaddedRowBytes(source.Width, source.BitsPerPixel)));
    for (std::int32_t y = 0; y < source.Height; ++y) {
        // The source row kept apart: the target's row is read next.
        const std::uint8_t* row = source.GetScanLine(y);
        if (!row) return false;
        std::memcpy(wanted.data(), row, bytes);
        const std::uint8_t* had = target.GetScanLine(y);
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
    TScanScope out(target);
    if (!out.Open()) return false;
    const std::size_t bytes = std::size_t(RowBytes(source.Width, source.BitsPerPixel));
    for (std::int32_t y = 0; y < source.Height; ++y) {
        bool same = false;
        if (SameRowInTiles(target, y, source.PixelRow(y), same) && same) continue;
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
    changed = changed || !rows.isEmpty();
    return true;
}

bool UpdateRows(TSelvanBitmap& target, TUnionBitmap& source, QRect& rows) {
    if (!SameShape(target.Width, target.Height, target.BitsPerPixel, source.Width, source.Height, source.BitsPerPixel) ||
        !target.IsAllocated())
        return false;
    TScanScope in(source);
    if (!in.Open()) return false;
    const std::size_t bytes = std::size_t(RowBytes(source.Width, source.BitsPerPixel));
    for (std::int32_t y = 0; y < source.Height; ++y) {
        bool same = false;
        if (SameRowInTiles(source, y, target.PixelRow(y), same) && same) continue;
        const std::uint8_t* row = source.GetScanLine(y);
        if (!row) return false;
        if (std::memcmp(target.PixelRow(y), row, bytes) == 0) continue;
        std::memcpy(target.PixelRow(y), row, bytes);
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
    if (part.isEmpty()) return true;
    TScanScope out(target);
    if (!out.Open()) return false;
    const std::size_t pixel = std::size_t(source.BitsPerPixel / 8);
    const std::size_t offset = pixel * std::size_t(part.left()), bytes = pixel * std::size_t(part.width());
    for (std::int32_t y = part.top(); y <= part.bottom(); ++y) {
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
    if (image.IsAllocated() && image.Width == width && image.Height == height && image.BitsPerPixel == bits) return true;
    return image.Create(width, height, bits, nullptr);
}

bool Reshape(TUnionBitmap& target, std::int32_t width, std::int32_t height, int bits, std::uint32_t fill, bool stretch) {
    if (!target.IsCreated() || target.BitsPerPixel != bits) {
        target.SetBackColor(fill);
        if (!target.Create(width, height, bits, nullptr)) return false;
        target.FillRect(fill, 0, 0, width, height);
        return true;
    }
    if (target.Width == width && target.Height == height) return true;
    return stretch ? target.ScaleImage(width, height, false) : target.ResizeCanvas(width, height, fill);
}

bool Reshape(TSelvanBitmap& target, std::int32_t width, std::int32_t height, int bits, std::uint32_t fill, bool stretch) {
    if (!target.IsAllocated() || target.BitsPerPixel != bits) {
        if (!target.Create(width, height, bits, nullptr)) return false;
        target.FillColor(fill, 0, 0, width, height);
        return true;
    }
    if (target.Width == width && target.Height == height) return true;
    return stretch ? target.ScaleImage(width, height, 0) : target.ResizeCanvas(width, height, fill);
}

} // namespace n3dimages
