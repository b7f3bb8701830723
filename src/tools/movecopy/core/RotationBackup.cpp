/*
 * Copies a rectangle of the layer and its mask into bitmaps of its own and has the work area write
 * the selection to a file, so that all three can be put back later. Take fills the backup, Restore
 * or Drop ends it, and SwapPixels may run any number of times between them. A non-null image_ is
 * the one sign that a backup is held, so it is set last, after every step that can fail.
 */
#include "tools/movecopy/core/RotationBackup.h"

#include "image/UnionBitmap.h"
#include "platform/PixelTypes.h"
#include "tools/workarea/core/WorkArea.h"

#include <QFile>

TRotationBackup::TRotationBackup(QString regionPath) : path_(std::move(regionPath)) {}

TRotationBackup::~TRotationBackup() { Drop(); }

void TRotationBackup::Drop() {
    image_.reset();
    mask_.reset();
    if (!path_.isEmpty()) QFile::remove(path_);
}

bool TRotationBackup::CopyArea(TUnionBitmap& layer, TUnionBitmap* layerMask, int x, int y, int w, int h,
                               const platform::RGBQUAD* palette, std::unique_ptr<TUnionBitmap>& image,
                               std::unique_ptr<TUnionBitmap>& mask) {
    const bool eight = layer.BitsPerPixel == 8;
    image = std::make_unique<TUnionBitmap>();
    mask = std::make_unique<TUnionBitmap>();
    if (!image->Create(w, h, eight ? 8 : 24, eight ? palette : nullptr) ||
        !mask->Create(w, h, eight ? 8 : 1, eight ? palette : nullptr))
        return false;
    if (!image->CopyFrom(layer, x, y, platform::SRCCOPY)) return false;
    // Without a layer mask the mask bitmap is still made but gets no pixels, so a backup taken
    // without one has to be restored without one.
    return !layerMask || mask->CopyFrom(*layerMask, x, y, platform::SRCCOPY);
}

bool TRotationBackup::Take(TUnionBitmap& layer, TUnionBitmap* layerMask, int x, int y, int w, int h,
                           TSvWorkArea& area, const platform::RGBQUAD* palette) {
    // An earlier backup is gone from here on, even if this take then fails.
    Drop();
    if (path_.isEmpty() || w < 1 || h < 1) return false;
    std::unique_ptr<TUnionBitmap> image, mask;
    if (!CopyArea(layer, layerMask, x, y, w, h, palette, image, mask)) return false;
    if (!area.SaveRegionToFile(area.RegionBitmap(), path_)) return false;
    image_ = std::move(image);
    mask_ = std::move(mask);
    x_ = x, y_ = y;
    return true;
}

bool TRotationBackup::SwapPixels(TUnionBitmap& layer, TUnionBitmap* layerMask, const platform::RGBQUAD* palette) {
    if (!Held()) return true;
    std::unique_ptr<TUnionBitmap> image, mask;
    // The layer is copied before the kept pixels are drawn over it, and a failed copy returns with
    // nothing drawn.
    if (!CopyArea(layer, layerMask, x_, y_, image_->Width, image_->Height, palette, image, mask)) return false;
    bool ok = layer.Draw(x_, y_, *image_, platform::SRCCOPY);
    if (layerMask) ok = layerMask->Draw(x_, y_, *mask_, platform::SRCCOPY) && ok;
    image_ = std::move(image);
    mask_ = std::move(mask);
    return ok;
}

bool TRotationBackup::Restore(TUnionBitmap& layer, TUnionBitmap* layerMask, TSvWorkArea& area) {
    if (!Held()) return true;
    bool ok = layer.Draw(x_, y_, *image_, platform::SRCCOPY);
    // The call stands before "&& ok" so that the mask is still drawn when the layer's draw failed.
    if (layerMask) ok = layerMask->Draw(x_, y_, *mask_, platform::SRCCOPY) && ok;
    ok = area.LoadRegionFromFile(area.RegionBitmap(), path_, true) && ok;
    Drop();
    return ok;
}
