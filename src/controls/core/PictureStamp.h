#pragma once
// Whether a reduced picture drawn from tiled images (the navigator's full
// view, a layer's panel picture) still shows them, so that a repaint need not
// draw it again: the same images, sizes, backgrounds and blank tiles, every
// tile with pixels current at the reduced level the picture reads, and no
// reduced tile copy made anywhere since it was drawn (every change of pixels
// puts its tile's reduced copies out of date, and only a new copy brings them
// back).
#include "controls/core/TileCompositor.h"

#include <cstdint>
#include <span>
#include <vector>

class TPictureStamp {
public:
    // True when drawing the steps at `level` into a picture of width x height
    // again gives what the picture holds since the last Remember with them.
    bool Holds(std::span<const TComposeStep> steps, int level, std::int32_t width, std::int32_t height) const;
    // After the picture was drawn from the steps at that level. Pictures read
    // from level 0, or from tiles not current there, are never held.
    void Remember(std::span<const TComposeStep> steps, int level, std::int32_t width, std::int32_t height);
    // After the picture was written some other way.
    void Forget() { key_.clear(); }

private:
    std::vector<std::uint64_t> key_;
};
