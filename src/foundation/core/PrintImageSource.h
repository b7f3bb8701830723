#pragma once
// What page printing reads of an image, kept apart from the printer code so the
// image model can offer it without depending on printing.
#include <cstdint>

// Rows of an 8-bit (palette indexes) or 24-bit (blue, green, red) image.
class IPrintImageSource {
public:
    virtual ~IPrintImageSource() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int BitsPerPixel() const = 0;
    // 256 colours as 0xRRGGBB (8-bit images).
    virtual void GetPalette(std::uint32_t colours[256]) const = 0;
    // Copies `count` pixels of row y from column x into dst (1 or 3 bytes each).
    virtual bool ReadRow(int y, int x, int count, std::uint8_t* dst) = 0;
    // The colour (red in the low byte) the vector layer takes as background at (x, y).
    virtual std::uint32_t BackgroundColor(int x, int y) = 0;
};
