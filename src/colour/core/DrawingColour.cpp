/*
 * Scans the palette upward for the first colour that differs from the paper.
 */
#include "colour/core/DrawingColour.h"

#include "colour/core/Palette.h"

namespace {
constexpr int kPaper = 1, kFirstDrawing = 2, kEntries = 256;
constexpr std::uint32_t kRgb = 0xFFFFFF;
} // namespace

int FirstDrawingIndex(const TPalette& palette) {
    // The mask drops the top byte, so only red, green and blue decide.
    const std::uint32_t paper = palette.GetColor(kPaper) & kRgb;
    for (int i = kFirstDrawing; i < kEntries; ++i)
        if ((palette.GetColor(i) & kRgb) != paper) return i;
    return kFirstDrawing;
}
