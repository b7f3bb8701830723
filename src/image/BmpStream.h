#pragma once
// Reads rectangles of an uncompressed 24- or 32-bit Windows bitmap file
// straight from the file, row by row, so that a picture of any size can be
// taken in tile by tile with the memory of one tile.
#include "platform/File.h"

#include <QString>
#include <cstdint>
#include <vector>

class TBmpStream {
public:
    // False when the file is not a bitmap this reader takes.
    bool Open(const QString& fileName);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // Horizontal resolution in dots per inch (0 when not stored).
    std::int32_t Resolution() const { return dpi_; }

    // Rows top..top+height-1 of columns left..left+width-1 as 24-bit
    // blue-green-red pixels into rows of `stride` bytes.
    bool ReadRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, std::uint8_t* out,
                  std::int64_t stride);

private:
    platform::TFile file_;
    std::int32_t width_ = 0, height_ = 0, dpi_ = 0;
    int bits_ = 0;
    bool bottomUp_ = true;
    std::int64_t pixelOffset_ = 0, rowBytes_ = 0;
    std::vector<std::uint8_t> row_;
};
