#pragma once
// Adapters that let the foundation's chip painters and page printing work on
// the program's bitmaps (the tiled image or a single bitmap) through their
// row access. The printing source keeps row access open for its lifetime, so
// reading a row costs no allocation.
#include "foundation/core/ColourChips.h"
#include "platform/BgrPixel.h"
#include "foundation/core/PrintImageSource.h"
#include "image/WholeRead.h"
#include "platform/PixelTypes.h"

#include <algorithm>
#include <cstring>

template <class TBitmap>
class TBitmapChipTarget : public IChipRowTarget {
public:
    explicit TBitmapChipTarget(TBitmap& bitmap) : bitmap_(bitmap) {}
    int Width() const override { return bitmap_.Width; }
    int Height() const override { return bitmap_.Height; }
    int BitsPerPixel() const override { return bitmap_.BitsPerPixel; }
    bool BeginRows() override { return bitmap_.BeginScanLine(); }
    std::uint8_t* GetRow(int y) override { return bitmap_.GetScanLine(y); }
    bool SetRow(int y) override {
        bitmap_.SetScanLine(y);
        return true;
    }
    void EndRows() override { bitmap_.EndScanLine(); }

private:
    TBitmap& bitmap_;
};

template <class TBitmap>
class TBitmapPrintSource : public IPrintImageSource {
public:
    explicit TBitmapPrintSource(TBitmap& bitmap) : bitmap_(bitmap), open_(bitmap.BeginScanLine()) {
        if (bitmap_.BitsPerPixel == 8)
            bitmap_.GetColors(0, 256, palette_);
    }
    ~TBitmapPrintSource() override {
        if (open_)
            bitmap_.EndScanLine();
    }
    TBitmapPrintSource(const TBitmapPrintSource&) = delete;
    TBitmapPrintSource& operator=(const TBitmapPrintSource&) = delete;

    int Width() const override { return bitmap_.Width; }
    int Height() const override { return bitmap_.Height; }
    int BitsPerPixel() const override { return bitmap_.BitsPerPixel; }
    void GetPalette(std::uint32_t colours[256]) const override {
        for (int i = 0; i < 256; ++i)
            colours[i] = (std::uint32_t(palette_[i].rgbRed) << 16) | (std::uint32_t(palette_[i].rgbGreen) << 8) |
                         palette_[i].rgbBlue;
    }
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override {
        if (!open_ || y < 0 || y >= bitmap_.Height || x < 0 || count < 0 || x + count > bitmap_.Width)
            return false;
        const int bytes = bitmap_.BitsPerPixel / 8;
        // A row whose tiles could not be had fails the print, not printed as zeros.
        const TWholeRead read;
        const std::uint8_t* row = bitmap_.GetScanLine(y);
        if (!row || read.Failure() != 0)
            return false;
        std::memcpy(dst, row + std::size_t(x) * bytes, std::size_t(count) * bytes);
        return true;
    }
    // The pixel's colour, red in the low byte; 8-bit pixels through the palette.
    std::uint32_t BackgroundColor(int x, int y) override {
        if (!open_ || x < 0 || y < 0 || x >= bitmap_.Width || y >= bitmap_.Height)
            return 0xFFFFFF;
        const std::uint8_t* row = bitmap_.GetScanLine(y);
        if (bitmap_.BitsPerPixel == 8) {
            const platform::RGBQUAD& q = palette_[row[x]];
            return platform::ToColorRef(q);
        }
        return platform::BgrToColorRef(row + std::size_t(x) * 3);
    }

private:
    TBitmap& bitmap_;
    bool open_;
    platform::RGBQUAD palette_[256] = {};
};
