#pragma once
// Selections for the scratch walk made from a test's bytes (one a pixel of
// the processed rectangle, non-zero where selected): as bytes over exactly
// the rectangle, or as a bottom-up mask of one bit a pixel in rows padded to
// four bytes over a box `margin` pixels wider on every side, as a selection
// whose bounds pass the image's edge is cut to the rectangle. The view points
// into `rows`, which a move keeps in place.
#include "tools/pens/core/ScratchEffect.h"

#include <cstdint>
#include <vector>

struct TTestSelectionMask {
    std::vector<std::uint8_t> rows;
    TScratchSelection selection;
};

inline TTestSelectionMask SelectionBytes(const std::vector<std::uint8_t>& bytes, const TTileRect& rect) {
    TTestSelectionMask m;
    if (bytes.empty()) return m;
    m.rows = bytes;
    m.selection.Mask = {m.rows.data(), rect.Width(), rect.Height(), 8, rect.Width(), nullptr, false};
    m.selection.Left = rect.left, m.selection.Top = rect.top;
    return m;
}

inline TTestSelectionMask SelectionBits(const std::vector<std::uint8_t>& bytes, const TTileRect& rect, int margin) {
    TTestSelectionMask m;
    if (bytes.empty()) return m;
    const int width = rect.Width() + 2 * margin, height = rect.Height() + 2 * margin;
    const int stride = (width + 31) / 32 * 4;
    m.rows.assign(std::size_t(stride) * std::size_t(height), 0);
    m.selection.Mask = {m.rows.data(), width, height, 1, stride, nullptr, true};
    m.selection.Left = rect.left - margin, m.selection.Top = rect.top - margin;
    // The margin is selected too: the walk must keep to the rectangle by itself.
    for (int my = 0; my < height; ++my)
        for (int mx = 0; mx < width; ++mx) {
            const int x = mx - margin, y = my - margin;
            const bool inside = x >= 0 && y >= 0 && x < rect.Width() && y < rect.Height();
            if (!inside || bytes[std::size_t(y) * std::size_t(rect.Width()) + std::size_t(x)])
                m.selection.Mask.Row(my)[mx >> 3] |= std::uint8_t(0x80 >> (mx & 7));
        }
    return m;
}
