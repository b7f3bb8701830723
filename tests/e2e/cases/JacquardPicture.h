#pragma once
// .jqd files made by our own writer, with one weave entry: a design's
// picture, or a 40 x 30 picture of palette entry 5 at the given resolution.
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "textile/core/JacquardFile.h"
#include "textile/core/JacquardList.h"

#include <QString>
#include <cstdint>

namespace e2ejacquard {

constexpr int kPictureWidth = 40, kPictureHeight = 30;

// A .jqd file of the whole `picture` at the given resolution, with one
// weave entry: 0 or the writer's error code.
inline std::uint32_t WritePictureWithOneWeave(const QString& path, TUnionBitmap& picture, int dpi, const TPalette& palette) {
    tagTexureData entry;
    entry.Name = QStringLiteral("4 x 4");
    entry.BitName = QStringLiteral("diagonal");
    entry.Zoom = 3;
    entry.Used = 1;
    TJacquardFileSaving how;
    how.Canvas.Resolution = std::uint16_t(dpi);
    how.Canvas.Width = picture.Width;
    how.Canvas.Height = picture.Height;
    how.Palette = &palette;
    how.Layer = &picture;
    return WriteJacquardFile(path, {entry}, how);
}

// 0 or the writer's error code; 0xFFFFFFFF when the picture could not be made.
inline std::uint32_t WriteEntryFivePicture(const QString& path, int dpi, const TPalette& palette) {
    TUnionBitmap picture;
    platform::RGBQUAD quads[256] = {};
    if (!picture.Create(kPictureWidth, kPictureHeight, 8, quads)) return 0xFFFFFFFFu;
    picture.FillRect(5, 0, 0, kPictureWidth, kPictureHeight);
    return WritePictureWithOneWeave(path, picture, dpi, palette);
}

} // namespace e2ejacquard
