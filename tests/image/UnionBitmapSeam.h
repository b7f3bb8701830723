#pragma once
// Reaches into a tiled image for the counts no window shows: how many tile
// records exist and which tiles of a level hold their pixels in memory.
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <cstddef>
#include <vector>

struct TUnionBitmapSeam {
    static std::size_t TileRecordCount(const TUnionBitmap& image) {
        std::size_t count = 0;
        for (const auto& level : image.tiles_)
            level.ForEachMade([&count](const TSelvanBitmap&) { ++count; });
        return count;
    }
    static std::size_t ResidentCount(const TUnionBitmap& image, int level) { return image.GetTileLists()[std::size_t(level)].size(); }
};
