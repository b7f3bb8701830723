#pragma once
// The floating image over the design: the preview that shows, for one
// position, which pixels a click will write (gauze or plain, under the mask
// mode, the protected colours and the image's own mask), placing that preview
// into the design (mixed with what lies under it in display mode Overlap),
// and the colour mixer of the overlap level.
#include "image/window/core/BlendColour.h"
#include "image/layers/core/FloatingImage.h"

#include <array>
#include <cstdint>
#include <vector>

class TPalette;
class TUnionBitmap;

// What the preview honours besides the floating image.
struct TMergeSwitches {
    int DisplayMode = sdmNormal;
    TUnionBitmap* Mask = nullptr;  // the design's mask while the mask mode is on (8-bit byte / 1-bit)
    const std::array<bool, 256>* Protected = nullptr;  // 8-bit designs with protection on
    std::uint32_t Background24 = 0xFFFFFF;  // COLORREF of palette entry 1
};

// The sub image for one position: design-depth pixels and a byte per pixel,
// 0xFF where the design is kept (transparent in the sub image).
struct TMergePreview {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int BitsPerPixel = 8;
    std::vector<std::uint8_t> Sub;
    std::vector<std::uint8_t> Keep;
    int RowBytes() const { return BitsPerPixel == 8 ? Width : Width * 3; }
};

// Top-left of the floating image for the mouse at (x, y), carried by its
// centre and kept inside the design.
void PlacementCorner(int x, int y, int hotX, int hotY, int subWidth, int subHeight, int designWidth,
                     int designHeight, int& left, int& top);

// Builds the preview at (left, top). Pixels that lie outside the design are
// kept (transparent). False when the design's rows cannot be read.
bool BuildMergePreview(TUnionBitmap& design, const TFloatingImage& floating, int left, int top,
                       const TMergeSwitches& switches, TMergePreview& out);

// The part of a preview from its column `column` and row `row`, at most
// width x height, standing at (left, top) (nothing when none of it remains).
TMergePreview CropPreview(const TMergePreview& p, int left, int top, int column, int row, int width, int height);

// Mixes colours at the overlap level (0 the design, 63 the floating colour)
// with the design window's one blend (BlendColour.h): on an 8-bit design a
// mixed pair of different entries becomes a palette entry after the used
// ones (at most up to entry 251), remembered per pair for this blender's life.
class TColourBlender {
public:
    TColourBlender(TPalette* palette, int level);
    // Palette index of the mix, 255 when the palette has no room.
    int Blend8(int under, int floating);
    // COLORREF values (red in the low byte).
    std::uint32_t Blend24(std::uint32_t under, std::uint32_t floating) const;
    int Level() const { return level_; }

private:
    TPalette* palette_;
    int level_;
    TWorkBuffer pairs_;
};

// Writes the preview's opaque pixels into `design` (the current bitmap).
// Overlap mixes with `under` (the composite of the layers below, or the
// design itself when null). With a layer mask the written pixels become
// present on the layer. 0, 0x40000010 when rows cannot be had, or 0xC0000001
// when a mix found no palette room (the design is then as it was: nothing is
// written before every row is mixed).
std::uint32_t PlaceMergePreview(TUnionBitmap& design, TUnionBitmap* layerMask, TUnionBitmap* under,
                                const TMergePreview& preview, int displayMode, TColourBlender* blender,
                                std::uint32_t background24);
