#pragma once
// Helpers shared by the files of TSelvanBitmap.
#include "image/WarpinBitmap.h"

#include <algorithm>
#include <memory>

namespace selvanbitmap {

// Fresh zero-filled pixels with the default palette; false when the size is
// not allowed or memory is short. With `buffer` (of exactly the image's bytes)
// the pixels are that buffer as it is, for a maker that overwrites it whole.
bool NewPixels(TBitmapHandle& handle, std::int32_t width, std::int32_t height, int bitsPerPixel,
               std::unique_ptr<std::uint8_t[]> buffer = nullptr);

// Pure white palette entries are moved aside (to 253, 252, 253) while an
// 8-bit palette is reworked, so white keeps its own entry; Restore puts
// them back in the handle's palette as it is then.
class TWhiteGuard {
public:
    explicit TWhiteGuard(TBitmapHandle& handle) : handle_(handle) {
        for (auto& e : handle_.Palette)
            if (e.rgbRed == 255 && e.rgbGreen == 255 && e.rgbBlue == 255) {
                e.rgbRed = 253; e.rgbGreen = 252; e.rgbBlue = 253;
                changed_ = true;
            }
    }
    void Restore() {
        if (!changed_)
            return;
        const int n = std::clamp(handle_.ColorCount, 0, 256);
        for (int i = 0; i < n; ++i) {
            auto& e = handle_.Palette[i];
            if (e.rgbRed == 253 && e.rgbGreen == 252 && e.rgbBlue == 253) {
                e.rgbRed = 255; e.rgbGreen = 255; e.rgbBlue = 255;
            }
        }
        changed_ = false;
    }
    bool Changed() const { return changed_; }

private:
    TBitmapHandle& handle_;
    bool changed_ = false;
};

} // namespace selvanbitmap
