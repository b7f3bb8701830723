#pragma once
// Colour chips: filled blocks (optionally shaped by a mask) painted into the
// rows of a target image, and the label text printed under a chip. The image
// and colour libraries sit above this layer, so targets come through a small
// row-access interface and colour-table names through a lookup.
#include <QString>
#include <cstdint>
#include <functional>

// Row access on an 8-bit (one palette index per pixel) or 24-bit (blue, green,
// red) image. GetRow gives row y's pixels to change; SetRow writes it back
// (for the tiled image this records the undo before-images).
class IChipRowTarget {
public:
    virtual ~IChipRowTarget() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int BitsPerPixel() const = 0;
    virtual bool BeginRows() = 0;
    virtual std::uint8_t* GetRow(int y) = 0;
    virtual bool SetRow(int y) = 0;
    virtual void EndRows() = 0;
};

// The shape of a chip: 16-bit pixels, 0 marks a chip pixel. Rows top-down,
// `stride` pixels apart (0: the width).
struct TChipMask {
    int width = 0;
    int height = 0;
    const std::uint16_t* pixels = nullptr;
    int stride = 0;
    std::uint16_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(stride ? stride : width) + std::size_t(x)]; }
};

// Left, top, right, bottom in image pixels; right and bottom exclusive.
struct TChipRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Writes `count` 3-byte pixels of a colour reference (red in the low byte) as
// blue, green, red; returns dst. A count of 0 or less writes nothing.
std::uint8_t* FillPixels24(std::uint8_t* dst, std::uint32_t colorRef, int count);

// Chip painters. Without a mask the rectangle is filled; with one, the mask is
// placed at the rectangle's top-left corner and right/bottom are not used.
// Chips and masks are clipped to the target. False when the target's depth
// does not match or its rows cannot be opened.
bool PrintColorChip8(IChipRowTarget& target, std::uint8_t index, const TChipMask* mask, const TChipRect& rect);
bool PrintColorChip24(IChipRowTarget& target, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                      const TChipMask* mask, const TChipRect& rect);
// The same for a display bitmap; its adapter gives the same row access.
bool PrintColorChip24TSv(IChipRowTarget& target, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                         const TChipMask* mask, const TChipRect& rect);

// What the label needs of a colour record.
struct TChipColorInfo {
    std::uint16_t infor = 0;   // information word; the protect bit (15) is ignored
    std::uint16_t page = 0;
    std::uint8_t number = 0;
    std::uint8_t red = 0, green = 0, blue = 0;
    QString name;              // the colour's own name
    QString tag101;            // text of tag 101 of its additional data (empty when absent)
};

enum TColorTableKind { ctPrinterColor, ctPantone1000, ctPantoneTextile, ctStandardColor, ctTextileColor };
// The name (or code text) of (page, number) in one of the program-wide colour tables.
using TColorTableLookup = std::function<QString(TColorTableKind table, int page, int number)>;

QString GetColorChipText(const TChipColorInfo& colour, const TColorTableLookup& tables);
