#pragma once
// TSelvanBitmap: one bitmap whose pixels we hold ourselves in DIB layout
// (1, 4, 8, 24 or 32 bits, rows top row first padded to 4 bytes, 24-bit
// pixels blue-green-red, a 256-entry RGBQUAD palette). Every tile of a
// tiled image is one; so are masks, thumbnails and temporary images.
#include "image/WarpinBitmap.h"
#include "platform/Canvas.h"
#include "platform/DeviceContext.h"

#include <QRect>
#include <QRegion>
#include "platform/Region.h"
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform { class TFile; }

// Format codes for SaveToFile and the file information record.
constexpr std::int32_t FILE_PCX = 1;
constexpr std::int32_t FILE_TIF = 3;
constexpr std::int32_t FILE_TGA = 4;
constexpr std::int32_t FILE_BMP = 6;
constexpr std::int32_t FILE_JPEG = 10;
constexpr std::int32_t FILE_EPS = 16;
constexpr std::int32_t FILE_JPEG_411 = 21;
constexpr std::int32_t FILE_JPEG_422 = 23;
constexpr std::int32_t FILE_RAS = 55;
constexpr std::int32_t FILE_PCT = 56;
constexpr std::int32_t FILE_PNG = 75;
constexpr std::int32_t FILE_PSD = 76;

// What the file information call reports of a picture file.
struct TFileInfo {
    std::int32_t Format = 0;  // one of the FILE_ codes, 0 when not one of them
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t BitsPerPixel = 0;
    std::int32_t XResolution = 0;
    std::int32_t YResolution = 0;
};

// Region combine mode of SetRegion / SetRegionEx: replace the region.
constexpr std::int32_t REGION_SET = 1;

// Colour layout codes of SetColorOrder: 0 the normal blue-green-red rows,
// 4 red and blue exchanged.
constexpr std::uint8_t COLOR_ORDER_NORMAL = 0;
constexpr std::uint8_t COLOR_ORDER_SWAPPED = 4;

class TSelvanBitmap final : public WarpinBitmap {
public:
    static constexpr int MaxRowBuffers = 11;

    TSelvanBitmap();
    ~TSelvanBitmap();

    // --- interface slots ---
    void SetBottomUp(std::uint8_t flag) override;
    bool SetBitsPerPixel(std::uint16_t bitsPerPixel) override;
    bool Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel, const RGBQUAD* palette) override;
    void GetColors(std::int32_t first, std::int32_t count, RGBQUAD* entries) override;
    void SetColors(std::int32_t first, std::int32_t count, const RGBQUAD* entries) override;
    bool LoadFromFile(const QString& fileName) override { return LoadFromFile(fileName, 0); }
    HDC GetDC() override;
    void ReleaseDC(HDC dc) override;
    TBitmapHandle* GetHandle() override;

    // --- core ---
    bool CreateEx(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel, std::int32_t memoryKind,
                  const RGBQUAD* palette, std::int32_t resolution);
    // Same as CreateEx with the resolution for both axes.
    bool Allocate(std::int32_t width, std::int32_t height, std::int32_t xResolution, std::int32_t yResolution,
                  const RGBQUAD* palette, std::int32_t memoryKind, std::int32_t bitsPerPixel);
    void Free();
    // As Create, with `buffer` (exactly PixelBytes of the size) as the pixels,
    // left as they are: for a maker that overwrites them whole.
    bool CreateIn(std::unique_ptr<std::uint8_t[]> buffer, std::int32_t width, std::int32_t height,
                  std::int32_t bitsPerPixel, const RGBQUAD* palette);
    // Frees the pixels and hands their buffer to the caller (null when none).
    std::unique_ptr<std::uint8_t[]> TakePixels();
    // Bytes of the pixels of a bitmap of that size, -1 when it cannot be made.
    static std::int64_t PixelBytes(std::int32_t width, std::int32_t height, int bitsPerPixel);
    std::int32_t GetBytesPerLine() const { return Handle.Allocated ? Handle.BytesPerLine : 0; }
    bool IsAllocated() const { return Handle.Allocated; }

    // A further device context on the pixels; IsOpen is neither tested nor set.
    std::unique_ptr<platform::TDeviceContext> CreateDC();
    std::unique_ptr<platform::TDeviceContext> GetDCUnmarked() { return CreateDC(); }
    // Canvas on a device context of the pixels; null while IsOpen is set.
    std::unique_ptr<platform::TCanvas> GetCanvas();
    void ReleaseCanvas(std::unique_ptr<platform::TCanvas> canvas);

    // Colour values 0x00BBGGRR (palette index for 8 bits); no bounds checks.
    COLORREF GetPixel(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, COLORREF color);

    // Row access: the outermost begin allocates all MaxRowBuffers row buffers,
    // nested begins only count.
    bool BeginScanLine();
    bool BeginScanLines(int n);
    void EndScanLine();
    std::uint8_t* GetScanLine(std::int32_t y);
    std::uint8_t* GetScanLineBuffer(std::int32_t y, int k);
    void SetScanLine(std::int32_t y);
    void SetScanLineBuffer(std::int32_t y, int k);
    // Direct pointer to pixel row y (top row 0) for row loops of this library.
    std::uint8_t* PixelRow(std::int32_t y) const { return Handle.Row(y); }
    platform::TPixelBufferView View() { return Handle.View(); }

    void ReadRows(const std::uint8_t* buffer, std::int32_t bytesPerRow, std::uint8_t bottomUp);
    void WriteRows(std::uint8_t* buffer, std::int32_t bytesPerRow, std::uint8_t bottomUp) const;

    bool LoadFromHandle(platform::TFile& file, std::uint8_t mode);
    bool SaveToHandle(platform::TFile& file, std::uint8_t mode);

    // --- files (GraphicsMagick) ---
    static bool GetFileInfo(const QString& fileName, TFileInfo& info);
    // keep: the bitmap was already created with the file's size and depth.
    bool LoadFromFile(const QString& fileName, std::uint8_t keep);
    bool LoadPicture(const QString& fileName, std::uint8_t keep) { return LoadFromFile(fileName, keep); }
    bool LoadTileFromFile(const QString& fileName, const TFileInfo& info, std::int32_t left, std::int32_t top,
                          std::int32_t width, std::int32_t height);
    bool LoadPictureRect(const QString& fileName, std::int32_t left, const TFileInfo& info, std::int32_t top,
                         std::int32_t width, std::int32_t height) {
        return LoadTileFromFile(fileName, info, left, top, width, height);
    }
    bool SaveToFile(const QString& fileName, std::int32_t format);
    bool SaveToFile(const QString& fileName, std::int32_t format, std::int32_t quality, std::uint16_t resolution);

    // --- conversions and geometry ---
    bool ChangeBitsPerPixel(std::uint16_t bitsPerPixel, std::int32_t option, const RGBQUAD* palette,
                            std::int32_t colorCount);
    void CopyTo(TSelvanBitmap& target) const;
    bool Assign(TSelvanBitmap& source, std::uint32_t rop);
    bool ResizeCanvas(std::int32_t width, std::int32_t height, COLORREF fill);
    bool ScaleImage(std::int32_t width, std::int32_t height, std::uint8_t resample);
    bool Rotate(std::int32_t angle, std::uint8_t resize, COLORREF fill);
    bool FlipVertical();
    bool Mirror();
    void FillColor(COLORREF color, QRect rect);  // rect as left, top, right (excl.), bottom (excl.)
    void FillColor(COLORREF color, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
        FillColor(color, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    }

    // Regions limit fills. GetRegion hands the caller a copy. The region is
    // always clipped to the bitmap.
    std::optional<QRegion> GetRegion(std::uint8_t freeAfter);
    void SetRegion(const QRegion& region, std::int32_t mode);
    void SetRegion(const platform::TRegion& region);
    void SetRegionEx(std::int32_t mode, QRect rect);
    void FreeRegion();
    bool HasRegion() const { return Region.has_value(); }

    bool SetColorOrder(std::uint8_t code);

    // --- members ---
    std::unique_ptr<std::uint8_t[]> RowBlock;
    std::uint8_t* RowBuffer[MaxRowBuffers] = {};
    std::uint8_t ColorOrder = 0;
    std::uint8_t UndoEmpty = 1;
    std::int32_t ScanNest = 0;
    std::optional<platform::TRegion> Region;

private:
    void SyncFromHandle();
    // Create and CreateEx: new pixels, keeping the resolution unless one is given.
    bool CreatePixels(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel, const RGBQUAD* palette,
                      std::optional<std::int32_t> resolution, std::unique_ptr<std::uint8_t[]> buffer = nullptr);
    // The common frame of ResizeCanvas and ScaleImage: new pixels when there
    // are none, rebuild() when the size changes.
    bool Reshape(std::int32_t width, std::int32_t height, const std::function<bool()>& rebuild);
    bool AllocatePixels(std::int32_t width, std::int32_t height, int bitsPerPixel,
                        std::unique_ptr<std::uint8_t[]> buffer = nullptr);
    bool ConvertDepth(int bitsPerPixel, std::int32_t option, const RGBQUAD* palette, std::int32_t colorCount);
    void FillAll(COLORREF color);
    std::unique_ptr<platform::TDeviceContext> openDC_;
    std::size_t rowBufferBytes_ = 0;  // length of each row buffer
};
