#pragma once
// Whether a picture drawn from tiled images (the navigator's full view, a
// layer's panel picture, the composed design view) still shows them, so that a
// repaint need not draw it again: the same images, part of them, sizes,
// backgrounds and blank tiles, no tile with pixels written since its reduced
// copies were made, every such tile current at the reduced level the picture
// reads, and no tile changed nor reduced copy made anywhere since it was drawn.
// A stroke marks a tile written only on its first write while the tile's
// reduced copies are out of date, so a tile written since they were made may
// change again unnoticed: such pictures are never held.
#include "controls/core/TileCompositor.h"

#include <cstdint>
#include <span>
#include <vector>

// The image rectangle (x, y, w, h) a picture shows; all zero: the whole image.
struct TPictureSource {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

class TPictureStamp {
public:
    // True when drawing the steps at `level` into a picture of width x height
    // again gives what the picture holds since the last Remember with them.
    bool Holds(std::span<const TComposeStep> steps, int level, std::int32_t width, std::int32_t height,
               TPictureSource source = {}) const;
    // After the picture was drawn from the steps at that level. Pictures read
    // from tiles written since their reduced copies were made, or not current
    // at the level, are never held.
    void Remember(std::span<const TComposeStep> steps, int level, std::int32_t width, std::int32_t height,
                  TPictureSource source = {});
    // After the picture was written some other way.
    void Forget() { key_.clear(); }

private:
    std::vector<std::uint64_t> key_;
};
