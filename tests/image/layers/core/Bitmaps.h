#pragma once
// Small bitmaps the engine tests start from.
#include "image/UnionBitmap.h"

#include <algorithm>
#include <memory>

// An 8-bit bitmap of w x h pixels, every one `value`.
inline std::unique_ptr<TUnionBitmap> FilledBitmap8(int w, int h, std::uint8_t value) {
    auto b = std::make_unique<TUnionBitmap>();
    platform::RGBQUAD table[256]{};
    b->Create(w, h, 8, table);
    b->BeginScanLine();
    for (int y = 0; y < h; ++y) {
        std::fill_n(b->GetScanLine(y), w, value);
        b->SetScanLine(y);
    }
    b->EndScanLine();
    return b;
}
