#pragma once
// Motif design files and library files made by the writers, for the tests.
#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"

#include <QByteArray>
#include <QString>

namespace motiftest {

inline SelvanFileHeader Header(int width, int height, int bits) {
    SelvanFileHeader header;
    header.Number = SELVAN_CURRENT_VERSION;
    header.Resolution = 200;
    header.Width = width;
    header.Height = height;
    header.BitsPerPixel = std::uint16_t(bits);
    header.Mode = 2;
    return header;
}

// A design of width x height filled with one colour, written at the file's position.
inline bool WriteDesign(platform::TFile& file, int width, int height, int bits, std::uint32_t colour) {
    TUnionBitmap image;
    if (!image.Create(width, height, bits, nullptr))
        return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, colour);
    TSelvanBitmap tag;
    MakeSelvanTag(image, tag, TSelvanRect{0, 0, width, height});
    TPalette palette;
    palette.SetColorCount(5);
    return SaveToSelvanFile(file, palette, Header(width, height, bits), tag, &image);
}

inline bool WriteDesignFile(const QString& path, int width, int height, int bits, std::uint32_t colour) {
    platform::TFile file(path, platform::TFileMode::CreateAlways);
    return file.IsOpen() && WriteDesign(file, width, height, bits, colour);
}

} // namespace motiftest
