#pragma once
// Styles placed onto a design: a style file read into a line mask (0 on the
// style's lines, 255 elsewhere), the list of styles loaded onto the design
// with where each was drawn, the pick of the smallest placed style under the
// pointer, and the drawing of a mask's lines into a design's rows.
#include "vector/core/objects/VecData.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

class TUnionBitmap;

struct TStyleMask {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Bits;  // row after row, top row first
    bool IsLine(int x, int y) const { return Bits[std::size_t(y) * std::size_t(Width) + std::size_t(x)] == 0; }
    void MirrorLeftRight();
};

// Codes of loading a style.
namespace stylecodes {
constexpr std::uint32_t kCannotOpen = 0x40000101;
constexpr std::uint32_t kLargerThanDesign = 0xC0000010;
constexpr std::uint32_t kNewerVersion = 0xC0000017;
constexpr std::uint32_t kNoUndoRecord = 0x80000001;
constexpr std::uint32_t kPaletteFull = 0xC0000001;
} // namespace stylecodes

struct TLoadedStyle {
    TStyleMask Mask;
    // The vector objects a style carries (a .vst, or a bitmap style's block).
    TVecDataList Objects;
    // A vector style puts only its objects onto the design; its mask shows
    // them while the style floats.
    bool VectorOnly = false;
};

namespace platform { class TFile; }

// The vector objects a bitmap style of the vector library carries: those of
// the window lying wholly in the style's rectangle `area` (right and bottom
// exclusive), stored relative to its corner and without their colours.
struct TStyleVectors {
    const TVecDataList* objects = nullptr;
    std::int32_t windowNumber = 0;
    TVecRect area;
};
// What follows a bitmap style's container: the byte 0 and, with `vectors`,
// the vector block in the form of `containerVersion`. False when a write failed.
bool WriteBitmapStyleTail(platform::TFile& file, std::int32_t containerVersion, const TStyleVectors* vectors);

// Reads a style file for a design of the given size: a bitmap style must fit
// the design (kLargerThanDesign); a vector style is drawn through the vector
// renderer at its stored size cut to the design's. 0 or the failure's code.
std::uint32_t LoadStyleFile(const QString& path, int designWidth, int designHeight, TLoadedStyle& style);

// A bitmap style's pixels as a mask: indices 0 and 1 (the style's paper) are
// clear, every other index a line.
TStyleMask MaskFromIndexedRows(const std::uint8_t* pixels, int width, int height, std::ptrdiff_t stride);

struct TStyleImageItem {
    TStyleMask Mask;
    QRect Area;         // where it was drawn on the design; empty until drawn
    bool Placed = false;
    bool LinesInPixels = true;  // false for a vector style
};

// The index of the placed style whose area holds (x, y) with the smallest
// area (the first of equal ones), -1 when none.
int PickPlacedStyle(const std::vector<TStyleImageItem>& items, int x, int y);

// Draws the mask's lines into the design with its top-left at (x0, y0),
// clipped to the design: `indexedColour` on an 8-bit design, black on a
// 24-bit one. Rows are written back over the changed span only. False when
// row access fails. `drawn` tells whether a pixel was written.
bool DrawStyleLines(TUnionBitmap& design, const TStyleMask& mask, int x0, int y0, std::uint8_t indexedColour,
                    bool& drawn);

// Combines the style's mask (0 on its lines, 255 elsewhere) into the design's
// mask (8-bit, or 1-bit on full-colour designs) with its top-left at (x0, y0)
// by AND, clipped to the design's mask: the drawn lines leave the masked
// area. False when row access fails.
bool AndStyleMask(TUnionBitmap& designMask, const TStyleMask& mask, int x0, int y0);
