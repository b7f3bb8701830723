#pragma once
// The raster bitmap interface shared by the tiled image and the single bitmap,
// and the handle record that describes and owns one bitmap's pixel memory.
#include "platform/PixelBuffer.h"
#include "platform/PixelTypes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform { class TDeviceContext; }

using platform::COLORREF;
using platform::RGBQUAD;
using HDC = platform::TDeviceContext*;

// Pixel memory of one bitmap: rows top row first, padded to 4 bytes.
struct TBitmapHandle {
    bool Allocated = false;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t BitsPerPixel = 0;
    std::int32_t BytesPerLine = 0;
    std::int32_t ColorCount = 0;   // palette entries in use (1 << depth for indexed depths)
    std::int32_t ViewPerspective = 0;  // 0: top row first in memory
    std::int32_t XResolution = 0;
    std::int32_t YResolution = 0;
    std::unique_ptr<std::uint8_t[]> Bits;
    std::array<RGBQUAD, 256> Palette{};

    std::uint8_t* Row(int y) const { return Bits.get() + std::ptrdiff_t(y) * BytesPerLine; }
    std::int64_t ImageBytes() const { return std::int64_t(BytesPerLine) * Height; }
    platform::TPixelBufferView View();
};

using TNotifyEvent = std::function<void()>;

// No virtual destructor: owners hold and delete bitmaps through their own class.
class WarpinBitmap {
public:
    virtual void SetBottomUp(std::uint8_t flag) {}
    // Slot 0 by its first name: the option byte is the row-order flag.
    void SetOption(std::uint8_t flag) { SetBottomUp(flag); }
    // False when the pixels could not be converted; the depth is then kept.
    virtual bool SetBitsPerPixel(std::uint16_t bitsPerPixel) { return false; }
    virtual bool Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel, const RGBQUAD* palette) {
        return false;
    }
    virtual void GetColors(std::int32_t first, std::int32_t count, RGBQUAD* entries) {}
    virtual void SetColors(std::int32_t first, std::int32_t count, const RGBQUAD* entries) {}
    virtual bool LoadFromFile(const QString& fileName) { return false; }
    virtual HDC GetDC() { return nullptr; }
    virtual void ReleaseDC(HDC dc) {}
    virtual TBitmapHandle* GetHandle() { return nullptr; }

    std::uint8_t BottomUp = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t BitsPerPixel = 0;
    TNotifyEvent OnChange;
    TBitmapHandle Handle;
    std::uint8_t IsOpen = 0;

protected:
    WarpinBitmap() = default;
    ~WarpinBitmap() = default;
    WarpinBitmap(const WarpinBitmap&) = delete;
    WarpinBitmap& operator=(const WarpinBitmap&) = delete;
};
