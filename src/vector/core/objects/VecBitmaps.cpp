/*
 * Copies a bitmap by creating a second one of the same size and depth and then copying its pixel
 * block, and hands pictures on as a QImage.
 */
#include "vector/core/objects/VecBitmaps.h"

#include "image/SelvanBitmap.h"
#include "image/SelvanBitmapPicture.h"

#include <cstring>
#include <new>

std::unique_ptr<TSelvanBitmap> CloneVecBitmap(const TSelvanBitmap& source) {
    const TBitmapHandle& from = source.Handle;
    if (!from.Allocated) return nullptr;
    std::unique_ptr<TSelvanBitmap> copy(new (std::nothrow) TSelvanBitmap);
    if (!copy) return nullptr;
    const bool indexed = from.BitsPerPixel <= 8;
    if (!copy->Create(from.Width, from.Height, from.BitsPerPixel, indexed ? from.Palette.data() : nullptr))
        return nullptr;
    // The memcpy below trusts this: both blocks must have the same byte count, or it would run
    // past one of them.
    if (copy->Handle.ImageBytes() != from.ImageBytes()) return nullptr;
    std::memcpy(copy->Handle.Bits.get(), from.Bits.get(), std::size_t(from.ImageBytes()));
    copy->Handle.Palette = from.Palette;
    return copy;
}

QImage VecBitmapImage(const TSelvanBitmap& picture) { return SelvanBitmapPicture(picture); }
