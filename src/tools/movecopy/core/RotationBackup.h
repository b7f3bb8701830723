#pragma once
// The rotation backup of the move and copy tool. An expansion made for a
// rotation type stamps the stretched copy into the layer and makes it the
// selection, so that the rotation or bend can read it as any selection; the
// backup keeps the layer's pixels (and its mask's) under that rectangle and
// the selection as it was, and puts both back once the turned or bent
// floating image has been built. The selection is kept in a region file in
// this process's private temporary folder, removed with the backup.
#include "platform/PixelTypes.h"

#include <QString>

#include <memory>

class TUnionBitmap;
class TSvWorkArea;

class TRotationBackup {
public:
    // `regionPath`: where the selection is kept while a backup is held.
    explicit TRotationBackup(QString regionPath);
    ~TRotationBackup();
    TRotationBackup(const TRotationBackup&) = delete;
    TRotationBackup& operator=(const TRotationBackup&) = delete;

    // Keeps the w x h pixels of `layer` (and of `layerMask`) at (x, y) and the
    // selection of `area`. 8-bit layers keep their colour table (`palette`,
    // 256 entries). False, nothing held, when a bitmap or the region file
    // cannot be made.
    bool Take(TUnionBitmap& layer, TUnionBitmap* layerMask, int x, int y, int w, int h, TSvWorkArea& area,
              const platform::RGBQUAD* palette);
    bool Held() const { return image_ != nullptr; }
    // Puts the kept pixels back where they were taken and the selection back
    // as it was, and drops the backup. False when a part could not be put back
    // (the backup is dropped all the same); true without a backup.
    bool Restore(TUnionBitmap& layer, TUnionBitmap* layerMask, TSvWorkArea& area);
    // Drops what is held without putting it back.
    void Drop();
    // Exchanges the kept pixels (and the mask's) with the layer's under
    // them, the selection left as it is: twice, and all is as before. A save
    // writes the layer without a stamp this way and puts the stamp back.
    // False, nothing changed, when the layer's pixels cannot be copied.
    bool SwapPixels(TUnionBitmap& layer, TUnionBitmap* layerMask, const platform::RGBQUAD* palette);

    int Left() const { return x_; }
    int Top() const { return y_; }

private:
    // The w x h pixels of `layer` and `layerMask` at (x, y), as Take keeps them.
    static bool CopyArea(TUnionBitmap& layer, TUnionBitmap* layerMask, int x, int y, int w, int h,
                         const platform::RGBQUAD* palette, std::unique_ptr<TUnionBitmap>& image,
                         std::unique_ptr<TUnionBitmap>& mask);

    QString path_;
    std::unique_ptr<TUnionBitmap> image_;
    std::unique_ptr<TUnionBitmap> mask_;
    int x_ = 0, y_ = 0;
};
