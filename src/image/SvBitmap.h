#pragma once
// TSvBitmap: a plain device-independent pixel block (1, 8, 16 or 24 bits) in
// one owned, zero-filled buffer. The caller locks it to get the pixels and
// addresses the rows itself.
#include <cstdint>
#include <memory>

namespace platform { class TFile; }

class TSvBitmap {
public:
    TSvBitmap() = default;
    ~TSvBitmap() { Free(); }
    TSvBitmap(const TSvBitmap&) = delete;
    TSvBitmap& operator=(const TSvBitmap&) = delete;

    bool Create(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel);
    void Free();
    std::uint8_t* Lock();
    void Unlock() { Bits = nullptr; }
    void Reset(std::uint8_t value);
    bool ReadFromHandle(platform::TFile& file, std::uint8_t mode);
    bool WriteToHandle(platform::TFile& file, std::uint8_t mode);
    // Packed source rows (width x 2 bytes at 16 bits, x 3 at 24, else width bytes).
    void SetRows(const std::uint8_t* source, std::uint8_t bottomUp);
    std::uint8_t* ScanLine(std::int32_t y) const { return Bits + std::ptrdiff_t(y) * BytesPerLine; }
    std::int64_t BlockSize() const { return std::int64_t(BytesPerLine) * Height; }

    std::unique_ptr<std::uint8_t[]> Block;
    std::uint8_t* Bits = nullptr;  // valid while locked
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t BitsPerPixel = 0;
    std::int32_t BytesPerLine = 0;
};
