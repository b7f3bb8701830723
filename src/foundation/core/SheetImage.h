#pragma once
// Printed sheets drawn as one 24-bit picture: a white picture of a size the
// caller checked, the chip painters' row access on it and the page printer's
// row source over it. Sheets are drawn at a fixed resolution and printed or
// saved whole.
#include "foundation/core/ColourChips.h"
#include "foundation/core/PrintImageSource.h"

#include <QImage>

// Resolution of printed colour sheets, in dots per inch.
constexpr double SheetDpi = 160.0;

// A white width x height picture (blue, green, red bytes) marked with `dpi`;
// a null picture when a side is not positive or the pixels would pass
// `maxBytes` (checked in 64 bits before anything is allocated).
QImage MakeSheetImage(int width, int height, double dpi = SheetDpi, long long maxBytes = 1LL << 31);

// The chip painters' rows of a sheet picture made by MakeSheetImage.
class TSheetChipTarget : public IChipRowTarget {
public:
    explicit TSheetChipTarget(QImage& image) : image_(image) {}
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    int BitsPerPixel() const override { return 24; }
    bool BeginRows() override { return !image_.isNull(); }
    std::uint8_t* GetRow(int y) override { return image_.scanLine(y); }
    bool SetRow(int) override { return true; }
    void EndRows() override {}

private:
    QImage& image_;
};

// The page printer's rows of a sheet picture.
class TSheetPrintSource : public IPrintImageSource {
public:
    explicit TSheetPrintSource(const QImage& image) : image_(image) {}
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    int BitsPerPixel() const override { return 24; }
    void GetPalette(std::uint32_t colours[256]) const override;
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override;
    std::uint32_t BackgroundColor(int, int) override { return 0xFFFFFF; }

private:
    const QImage& image_;
};
