#pragma once
// Small layered designs for the layer engine's tests: a grey-ramp colour
// table, stacks of n layers and pixel helpers on layer images and masks.
#include "controls/core/LayerStack.h"

#include <array>
#include <memory>

namespace layertest {

inline std::array<RGBQUAD, 256> GreyTable()
{
    std::array<RGBQUAD, 256> t{};
    for (int i = 0; i < 256; ++i) t[std::size_t(i)] = RGBQUAD{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    return t;
}

// A stack with its own view state.
struct TStackFixture {
    TImageViewState view;
    std::unique_ptr<TLayerStack> stack = std::make_unique<TLayerStack>(view);
    std::array<RGBQUAD, 256> table = GreyTable();

    // n layers of w x h at the depth; the background is filled with `base`.
    void Build(int n, int w, int h, int bits, COLORREF base)
    {
        const RGBQUAD* t = bits == 8 ? table.data() : nullptr;
        stack->Create(w, h, bits, bits == 8 ? platform::PALETTEINDEX(0) : 0xFFFFFF, t);
        stack->CurrentBitmap->FillRect(base, 0, 0, w, h);
        for (int i = 1; i < n; ++i)
            stack->AddLayer(QStringLiteral("L%1").arg(i), w, h, bits, bits == 8 ? platform::PALETTEINDEX(0) : 0xFFFFFF,
                            t);
    }
    TSvLayer& L(int i) { return *stack->Layers[std::size_t(i)]; }
};

} // namespace layertest
